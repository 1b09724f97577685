// Board input: a press selects the cell under the pointer, digits are typed or cleared,
// and the arrow keys move the selection, wrapping within its row or column. Beside these,
// Ctrl with a digit writes notes, Ctrl+Z and Ctrl+Y undo and redo, and the system's request
// for a context menu (after a right click, Shift+F10 or the menu key) opens the cell menu.
#include "ui/board_input.h"

#include <cmath>

#include "ui/board_drawing.h"
#include "ui/cell_menu.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

namespace {

void SelectCell(int64_t cell) {
    game.board.selectedCell = cell;
    ShowBoard();
}

// The pointer in device pixels back to logical board units; exact halves go to the even
// neighbour (the default rounding mode).
int64_t ToBoardUnits(int pixels) { return static_cast<int64_t>(std::nearbyint(pixels / drawScale - BoardOrigin)); }

// The cell under the pointer; 0 outside the cells.
int64_t CellUnder(int x, int y) {
    const int64_t bx = ToBoardUnits(x), by = ToBoardUnits(y);
    if (bx < 0 || bx >= 9 * CellUnits || by < 0 || by >= 9 * CellUnits) return 0;
    return CellAt(by / CellUnits, bx / CellUnits);
}

void OnMouseDown(int x, int y) {
    if (const int64_t cell = CellUnder(x, y)) SelectCell(cell);
}

// The press selects like a left one; the menu waits for the release, so that a pointer that
// drifts while the button is down cannot choose an item.
void OnRightMouseDown(int x, int y) {
    if (const int64_t cell = CellUnder(x, y)) SelectCell(cell);
}

// From the keyboard the menu opens at the selected cell's lower left corner.
void ShowCellMenuAtSelection() {
    const int64_t left = ColumnOf(game.board.selectedCell) * CellUnits + BoardOrigin;
    const int64_t bottom = (RowOf(game.board.selectedCell) + 1) * CellUnits + BoardOrigin;
    ShowCellMenu(static_cast<int>(ToPixels(left)), static_cast<int>(ToPixels(bottom)));
}

void EnterDigitAndShow(int64_t d) { PlayAndShow({ActionKind::EnterDigit, d}); }

void OnCharacter(int code) {
    if (code >= '1' && code <= '9') EnterDigitAndShow(code - '0');
    else if (code == '0' || code == ' ') EnterDigitAndShow(0);
}

// The digit of a digit key on the main keyboard or the keypad; -1 for any other key.
int DigitOfKey(int key) {
    if (key >= tk::key::Digit0 && key <= tk::key::Digit0 + 9) return key - tk::key::Digit0;
    if (key >= tk::key::Numpad0 && key <= tk::key::Numpad0 + 9) return key - tk::key::Numpad0;
    return -1;
}

// At the pointer the menu belongs to the cell under it; from the keyboard or a tool, to the
// selected cell. Outside the cells nothing opens.
void OnContextMenu(const tk::Event& event) {
    if (event.fromKeyboard) {
        ShowCellMenuAtSelection();
        return;
    }
    const int64_t cell = CellUnder(event.x, event.y);
    if (!cell) return;
    if (cell != game.board.selectedCell) SelectCell(cell);
    ShowCellMenu(event.x, event.y);
}

// Keys that the board gives no other meaning (Shift+F10 and the menu key come back as the
// system's request for the menu). With Alt nothing happens: AltGr, which types characters on
// many keyboards, arrives as Ctrl with Alt.
void OnOtherKey(int key, int modifiers) {
    if ((modifiers & tk::modifier::Alt) || !(modifiers & tk::modifier::Control)) return;
    const bool shift = (modifiers & tk::modifier::Shift) != 0;
    const int digit = DigitOfKey(key);
    if (digit == 0) PlayAndShow({ActionKind::ClearCellNotes});
    else if (digit > 0) PlayAndShow({ActionKind::ToggleNote, digit});
    else if (key == tk::key::Z && !shift) PlayAndShow({ActionKind::Undo});
    else if (key == tk::key::Y || key == tk::key::Z) PlayAndShow({ActionKind::Redo});
}

void OnKeyDown(int key, int modifiers) {
    int64_t row = RowOf(game.board.selectedCell), column = ColumnOf(game.board.selectedCell);
    switch (key) {
        case tk::key::Left: column = (column + 8) % 9; break;
        case tk::key::Right: column = (column + 1) % 9; break;
        case tk::key::Up: row = (row + 8) % 9; break;
        case tk::key::Down: row = (row + 1) % 9; break;
        case tk::key::Delete:
        case tk::key::Backspace: EnterDigitAndShow(0); return;
        default: OnOtherKey(key, modifiers); return;
    }
    SelectCell(CellAt(row, column));
}

}  // namespace

void OnBoardEvent(const tk::Event& event) {
    switch (event.type) {
        case tk::ControlEventType::MouseDown: OnMouseDown(event.x, event.y); break;
        case tk::ControlEventType::RightMouseDown: OnRightMouseDown(event.x, event.y); break;
        case tk::ControlEventType::ContextMenu: OnContextMenu(event); break;
        case tk::ControlEventType::Character: OnCharacter(event.code); break;
        case tk::ControlEventType::KeyDown: OnKeyDown(event.code, event.modifiers); break;
        // A screen reader's selection moves it as a click does.
        case tk::ControlEventType::SelectElement:
            if (event.code >= 0 && event.code < CellCount) SelectCell(event.code + 1);
            break;
        default: break;
    }
}
