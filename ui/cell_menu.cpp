// The cell menu: the digits and the notes each as a 3 × 3 keypad, beside a column with
// the commands.
#include "ui/cell_menu.h"

#include <string>

#include "resources/texts.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

namespace {

// Item ids: a base plus the digit for the two keypads, one id for each command.
constexpr int EnterDigitId = 0;   // + d: enter digit d (ids 1..9)
constexpr int ClearId = 10;
constexpr int ToggleNoteId = 10;  // + d: toggle note d (ids 11..19)
constexpr int FillInAllNotesId = 20;
constexpr int ClearAllNotesId = 21;
constexpr int UndoId = 22;
constexpr int RedoId = 23;

// Nine digit items, column by column, so that they read 1 2 3 / 4 5 6 / 7 8 9 row by row.
void AddKeypad(std::vector<tk::MenuItem>& items, int firstId, bool enabled, NoteSet checkedDigits) {
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const int d = row * 3 + column + 1;
            tk::MenuItem item;
            item.text = "&" + std::to_string(d);
            item.id = firstId + d;
            item.checked = (checkedDigits & NoteBit(d)) != 0;
            item.enabled = enabled;
            item.startsColumn = column > 0 && row == 0;
            items.push_back(item);
        }
    }
}

tk::MenuItem Command(const char* text, int id, bool enabled, const char* shortcut = "") {
    tk::MenuItem item;
    item.text = text;
    item.id = id;
    item.enabled = enabled;
    item.shortcut = shortcut;
    return item;
}

bool AnyNotes() {
    for (int64_t cell = 1; cell <= CellCount; ++cell)
        if (notes.cell[cell]) return true;
    return false;
}

bool FillingChangesNotes() {
    Notes filled = notes;
    FillInAllNotes(filled, board);
    for (int64_t cell = 1; cell <= CellCount; ++cell)
        if (filled.cell[cell] != notes.cell[cell]) return true;
    return false;
}

std::vector<tk::MenuItem> NotesMenuItems() {
    const int64_t cell = board.selectedCell;
    std::vector<tk::MenuItem> items;
    AddKeypad(items, ToggleNoteId, TakesNotes(board, cell), notes.cell[cell]);
    items.push_back(Command(texts::MenuFillInAllNotes, FillInAllNotesId, board.gameActive && FillingChangesNotes()));
    items.back().startsColumn = true;
    items.push_back(Command(texts::MenuClearAllNotes, ClearAllNotesId, AnyNotes()));
    return items;
}

void Carry(int id) {
    if (id > EnterDigitId && id < ClearId) EnterDigitAndShow(id - EnterDigitId);
    else if (id == ClearId) EnterDigitAndShow(0);
    else if (id > ToggleNoteId && id < FillInAllNotesId) ToggleNoteAndShow(id - ToggleNoteId);
    else if (id == FillInAllNotesId) FillInAllNotesAndShow();
    else if (id == ClearAllNotesId) ClearAllNotesAndShow();
    else if (id == UndoId) UndoAndShow();
    else if (id == RedoId) RedoAndShow();
}

}  // namespace

std::vector<tk::MenuItem> CellMenuItems() {
    const int64_t cell = board.selectedCell;
    const bool takesDigits = board.gameActive && board.origin[cell] != Given;
    const int64_t digit = board.digit[cell];
    std::vector<tk::MenuItem> items;
    AddKeypad(items, EnterDigitId, takesDigits, digit ? NoteBit(digit) : 0);
    items.push_back(Command(texts::MenuClear, ClearId, takesDigits && digit != 0));
    items.back().startsColumn = true;
    tk::MenuItem notesItem = Command(texts::MenuNotes, 0, board.gameActive != 0);
    notesItem.submenu = NotesMenuItems();
    items.push_back(notesItem);
    items.push_back(tk::MenuItem{});  // a separator
    items.push_back(Command(texts::MenuUndo, UndoId, CanUndo(history), "Ctrl+Z"));
    items.push_back(Command(texts::MenuRedo, RedoId, CanRedo(history), "Ctrl+Y"));
    return items;
}

void ShowCellMenu(int x, int y) { Carry(tk::PopupMenu(BoardCanvas, x, y, CellMenuItems())); }
