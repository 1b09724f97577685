// Headless accessibility: the described grids are kept for tests to read, what would be
// announced to screen readers is recorded, and a test can ask what a screen reader asks; all of
// it through the grid logic that every backend shares.
#include <string>

#include "platform/common/grid_geometry.h"
#include "platform/common/modality.h"
#include "platform/headless/headless_state.h"

namespace headless {

// Each described canvas carries its grid and a gridFocus, and the functions below hand both to the
// shared grid logic, mostly with whether state().focus is that canvas. What that logic decides to
// say comes back through the callbacks of AnnouncerOf and ends as text in state().announcements. A
// reader's select takes several steps: ReaderSelect has it accepted and queues it, WaitEvent marks
// it delivered, and SettleOwedSelects, run at the start of WaitEvent, settles what is still owed.
const tk::AccessibleGrid* AccessibleGridOf(const tk::Control* canvas) { return canvas->grid.get(); }
std::string AccessibleNameOf(const tk::Control* control) { return control->accessibleName; }
const std::vector<std::string>& Announcements() { return state().announcements; }

// Elements count from 0 in the program and from 1 in the record: "focus" with element 4 is kept as
// "focus 5".
static void Announce(const std::string& what, int element) {
    state().announcements.push_back(what + " " + std::to_string(element + 1));
}

// The callbacks ignore the canvas they are given, so a record does not tell which canvas spoke.
GridAnnouncer AnnouncerOf(tk::Control* canvas) {
    return {canvas, [](void*, int element, int) { Announce("focus", element); },
            [](void*, int element) { Announce("selection", element); },
            [](void*, int element) { Announce("unfocus", element); }};
}

void MoveFocus(tk::Control* control) {
    tk::Control* old = state().focus;
    if (old == control) return;
    // Set before either canvas announces, so the old one's "unfocus" precedes anything the new one
    // says. A null control just takes the focus away.
    state().focus = control;
    if (old && old->grid) GridLostFocus(old->gridFocus, AnnouncerOf(old));
    if (control && control->grid) GridTookFocus(*control->grid, control->gridFocus, AnnouncerOf(control));
}

void SettleOwedSelects() {
    for (auto& control : state().controls) {
        if (control->grid)
            SettleOwedSelect(*control->grid, control->gridFocus, AnnouncerOf(control.get()),
                             state().focus == control.get());
    }
}

static bool TakesInput(const tk::Control* canvas) { return modality::TakesInput(canvas->window); }

static double ScaleOf(const tk::Control* canvas) { return canvas->window->dpi / 96.0; }

// AcceptSelect stands last in the condition because it needs the grid. A refusal returns before
// the journal, the focus and the queue are touched.
bool ReaderSelect(tk::Control* canvas, int element) {
    if (!canvas || !canvas->grid || !AcceptSelect(*canvas->grid, canvas->gridFocus, element, TakesInput(canvas)))
        return false;
    // As a click: the canvas takes the focus, which announces nothing while the select waits.
    if (state().focus != canvas) state().journal.push_back("focus " + Describe(canvas));
    MoveFocus(canvas);
    tk::Event event;
    event.kind = tk::EventKind::Control;
    event.window = canvas->window;
    event.control = canvas;
    event.type = tk::ControlEventType::SelectElement;
    event.code = element;
    QueueEvent(event);
    return true;
}

// The canvas must be described: this and the questions below use its grid unchecked, where
// ReaderSelect answers false.
ElementStates ReaderStates(const tk::Control* canvas, int element) {
    return StatesOf(*canvas->grid, canvas->gridFocus, element, state().focus == canvas, TakesInput(canvas));
}

int ReaderHitTest(const tk::Control* canvas, int x, int y) { return ElementAt(*canvas->grid, ScaleOf(canvas), x, y); }

tk::Rect ReaderBox(const tk::Control* canvas, int element) {
    const PixelBox box = ElementBox(*canvas->grid, ScaleOf(canvas), element);
    // From edges to a size: left 10 and right 34 give a width of 24.
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

int ReaderNavigate(const tk::Control* canvas, int from, GridDirection direction) {
    return NavigateGrid(*canvas->grid, from, direction);
}

}  // namespace headless

namespace tk {

void DescribeCanvas(Control* canvas, const AccessibleGrid& grid) {
    if (!canvas) return;
    canvas->grid = std::make_unique<AccessibleGrid>(grid);
    // A new description starts with a fresh focus record, so nothing noted for the former grid
    // carries over.
    canvas->gridFocus = GridFocus{};
}

void AnnounceSelection(Control* canvas) {
    if (!canvas || !canvas->grid) return;
    GridSelectionMoved(*canvas->grid, canvas->gridFocus, headless::AnnouncerOf(canvas),
                       headless::state().focus == canvas);
}

// Recorded whether or not the canvas has the focus; a canvas without a grid records nothing.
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
