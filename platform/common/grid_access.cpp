// The accessible grid's behaviour that every backend shares: states, refusal and the order of
// announcements.
#include "platform/common/grid_access.h"

#include "platform/common/grid_geometry.h"

namespace {

// A grid without a selectedElement callback counts as having no selection.
int ProgramSelection(const tk::AccessibleGrid& grid) {
    return grid.selectedElement ? grid.selectedElement() : -1;
}

// The old value of announced feeds the focus call, so it is updated last: with 4 announced and 7
// selected, focus gets (7, previous 4). Repeating an element passes −1, so it is never reported as
// losing the focus it gains.
void Announce(const tk::AccessibleGrid& grid, GridFocus& focus, const GridAnnouncer& announcer) {
    const int element = ProgramSelection(grid);
    if (element < 0 || element >= GridElementCount(grid)) return;
    announcer.focus(announcer.canvas, element, focus.announced == element ? -1 : focus.announced);
    announcer.selection(announcer.canvas, element);
    focus.announced = element;
}

}  // namespace

int GridElementCount(const tk::AccessibleGrid& grid) { return grid.rows * grid.columns; }

int ReaderSelectedElement(const tk::AccessibleGrid& grid, const GridFocus& focus) {
    return focus.owed >= 0 ? focus.owed : ProgramSelection(grid);
}

ElementStates StatesOf(const tk::AccessibleGrid& grid, const GridFocus& focus, int element, bool canvasFocused,
                       bool takesInput) {
    ElementStates states{false, false, false, !takesInput};
    // Tested first because GridItself is −1, the same value that stands for no selection; the grid
    // would otherwise match as the chosen element.
    if (element == GridItself) {
        states.focused = canvasFocused;
        return states;
    }
    const bool chosen = canvasFocused && element == ReaderSelectedElement(grid, focus);
    states.focused = states.selected = chosen;
    states.readOnly = grid.describe && grid.describe(element).readOnly;
    return states;
}

bool AcceptSelect(const tk::AccessibleGrid& grid, GridFocus& focus, int element, bool takesInput) {
    if (!takesInput || element < 0 || element >= GridElementCount(grid)) return false;
    focus.owed = element;
    // A newer select replaces one still owed, and its own event has yet to be delivered.
    focus.owedDelivered = false;
    return true;
}

void SelectDelivered(GridFocus& focus) {
    if (focus.owed >= 0) focus.owedDelivered = true;
}

void GridTookFocus(const tk::AccessibleGrid& grid, GridFocus& focus, const GridAnnouncer& announcer) {
    // While a select is owed the program may still hold the old selection, which would be
    // announced wrongly here.
    if (focus.owed < 0) Announce(grid, focus, announcer);
}

void GridLostFocus(GridFocus& focus, const GridAnnouncer& announcer) {
    if (focus.announced >= 0) announcer.lostFocus(announcer.canvas, focus.announced);
    focus.announced = -1;
}

void GridSelectionMoved(const tk::AccessibleGrid& grid, GridFocus& focus, const GridAnnouncer& announcer,
                        bool canvasFocused) {
    // A move made before the select's event was delivered is no answer to it, so owed stays.
    if (focus.owedDelivered) focus.owed = -1;
    if (canvasFocused) Announce(grid, focus, announcer);
}

void SettleOwedSelect(const tk::AccessibleGrid& grid, GridFocus& focus, const GridAnnouncer& announcer,
                      bool canvasFocused) {
    if (focus.owed < 0 || !focus.owedDelivered) return;
    focus.owed = -1;
    // When the program kept its selection, the reader hears that element again only if it is not
    // the one last announced.
    if (canvasFocused && focus.announced != ProgramSelection(grid)) Announce(grid, focus, announcer);
}
