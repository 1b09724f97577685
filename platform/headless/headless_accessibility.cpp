// Headless accessibility: the described grids are kept for tests to read, and what would
// be announced to screen readers is recorded.
#include <string>

#include "platform/headless/headless_state.h"

namespace headless {

const tk::AccessibleGrid* AccessibleGridOf(const tk::Control* canvas) { return canvas->grid.get(); }
std::string AccessibleNameOf(const tk::Control* control) { return control->accessibleName; }
const std::vector<std::string>& Announcements() { return state().announcements; }

static void Announce(const std::string& what, int element) {
    state().announcements.push_back(what + " " + std::to_string(element + 1));
}

void AnnounceFocusedElement(const tk::Control* canvas) {
    if (!canvas || !canvas->grid || state().focus != canvas || !canvas->grid->selectedElement) return;
    const int element = canvas->grid->selectedElement();
    Announce("focus", element);
    Announce("selection", element);
}

}  // namespace headless

namespace tk {

void DescribeCanvas(Control* canvas, const AccessibleGrid& grid) {
    if (canvas) canvas->grid = std::make_unique<AccessibleGrid>(grid);
}

void AnnounceSelection(Control* canvas) {
    if (headless::state().owedFocus == canvas) headless::state().owedFocus = nullptr;
    headless::AnnounceFocusedElement(canvas);
}

void AnnounceValueChange(Control* canvas, int element) {
    if (canvas && canvas->grid) headless::Announce("value", element);
}

void AnnounceDescriptionChange(Control* canvas, int element) {
    if (canvas && canvas->grid) headless::Announce("description", element);
}

void SetAccessibleName(Control* imageView, const std::string& name) {
    if (imageView) imageView->accessibleName = name;
}

}  // namespace tk
