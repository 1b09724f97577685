// Board input: a press selects the cell under the pointer, digits are typed or cleared,
// and the arrow keys move the selection, wrapping within its row or column.
#include "ui/board_input.h"

#include <cmath>

#include "ui/play_actions.h"
#include "ui/screen.h"

namespace {

void SelectCell(int64_t cell) {
    board.selectedCell = cell;
    DrawBoard();
}

// The pointer in device pixels back to logical board units; exact halves go to the even
// neighbour (the default rounding mode).
int64_t ToBoardUnits(int pixels) { return static_cast<int64_t>(std::nearbyint(pixels / drawScale - 2.0)); }

void OnMouseDown(int x, int y) {
    const int64_t bx = ToBoardUnits(x), by = ToBoardUnits(y);
    if (bx < 0 || bx >= 360 || by < 0 || by >= 360) return;
    SelectCell(CellAt(by / 40, bx / 40));
}

void OnCharacter(int code) {
    if (code >= '1' && code <= '9') EnterDigitAndShow(code - '0');
    else if (code == '0' || code == ' ') EnterDigitAndShow(0);
}

void OnKeyDown(int key) {
    int64_t row = RowOf(board.selectedCell), column = ColumnOf(board.selectedCell);
    switch (key) {
        case tk::key::Left: column = (column + 8) % 9; break;
        case tk::key::Right: column = (column + 1) % 9; break;
        case tk::key::Up: row = (row + 8) % 9; break;
        case tk::key::Down: row = (row + 1) % 9; break;
        case tk::key::Delete:
        case tk::key::Backspace: EnterDigitAndShow(0); return;
        default: return;
    }
    SelectCell(CellAt(row, column));
}

}  // namespace

void OnBoardEvent(const tk::Event& event) {
    switch (event.type) {
        case tk::ControlEventType::MouseDown: OnMouseDown(event.x, event.y); break;
        case tk::ControlEventType::Character: OnCharacter(event.code); break;
        case tk::ControlEventType::KeyDown: OnKeyDown(event.code); break;
        default: break;
    }
}
