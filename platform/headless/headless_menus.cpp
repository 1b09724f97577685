// Headless popup menus: each one is recorded and answered with the choice the test set.
#include "platform/common/modality.h"
#include "platform/headless/headless_state.h"

namespace headless {

void SetMenuChoices(const std::vector<int>& ids) { state().menuChoices.assign(ids.begin(), ids.end()); }
void OnMenu(void (*callback)()) { state().onMenu = callback; }
const std::vector<ShownMenu>& Menus() { return state().menus; }

}  // namespace headless

namespace tk {

namespace {

// Depth-first search. A disabled item or a separator is skipped together with any submenu it has,
// and an item with a submenu is judged by that submenu alone, not by its own id.
bool Choosable(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& item : items) {
        if (!item.enabled || item.text.empty()) continue;
        if (item.submenu.empty() ? item.id == id : Choosable(item.submenu, id)) return true;
    }
    return false;
}

}  // namespace

int PopupMenu(Control* control, int x, int y, const std::vector<MenuItem>& items) {
    headless::State& s = headless::state();
    s.menus.push_back({control, x, y, items});
    s.journal.push_back("menu");
    modality::BeginModalWait();
    // Runs once the menu is recorded and before the queue is read, so the callback can inspect
    // Menus() and still set the choice for this very menu.
    if (s.onMenu) s.onMenu();
    modality::EndModalWait();
    if (s.menuChoices.empty()) return 0;
    // A choice is used up even when it is refused: with 5 and 7 queued and item 5 disabled, this
    // menu gives 0 and the next one takes 7.
    const int id = s.menuChoices.front();
    s.menuChoices.erase(s.menuChoices.begin());
    return id != 0 && Choosable(items, id) ? id : 0;
}

}  // namespace tk
