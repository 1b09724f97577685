// The cell menu: the digits and the notes each as a 3 × 3 keypad, beside a column with
// the commands.
#include "ui/cell_menu.h"

#include <string>

#include "resources/texts.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

namespace {

// The number PopupMenu gives for each item: a base plus the digit for the two keypads, a
// number of its own for each command.
constexpr int DigitItemBase = 0;  // + d: enter digit d (items 1..9)
constexpr int ClearItem = 10;
constexpr int NoteItemBase = 10;  // + d: toggle note d (items 11..19)
constexpr int FillInAllNotesItem = 20;
constexpr int ClearAllNotesItem = 21;
constexpr int UndoItem = 22;
constexpr int RedoItem = 23;

// Nine digit items, column by column, so that they read 1 2 3 / 4 5 6 / 7 8 9 row by row;
// checkable ones are read as checked or not checked.
void AddKeypad(std::vector<tk::MenuItem>& items, int itemBase, bool enabled, NoteSet checkedDigits, bool checkable) {
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const int d = row * 3 + column + 1;
            tk::MenuItem item;
            item.text = "&" + std::to_string(d);
            item.id = itemBase + d;
            item.checked = (checkedDigits & NoteBit(d)) != 0;
            item.checkable = checkable;
            item.enabled = enabled;
            item.startsColumn = column > 0 && row == 0;
            items.push_back(item);
        }
    }
}

tk::MenuItem Command(const char* text, int number, bool enabled, const char* shortcut = "") {
    tk::MenuItem item;
    item.text = text;
    item.id = number;
    item.enabled = enabled;
    item.shortcut = shortcut;
    return item;
}

bool AnyNotes() {
    for (int64_t cell = 1; cell <= CellCount; ++cell)
        if (game.notes.cell[cell]) return true;
    return false;
}

bool FillingChangesNotes() {
    Notes filled = game.notes;
    FillInAllNotes(filled, game.board);
    for (int64_t cell = 1; cell <= CellCount; ++cell)
        if (filled.cell[cell] != game.notes.cell[cell]) return true;
    return false;
}

std::vector<tk::MenuItem> NotesMenuItems() {
    const int64_t cell = game.board.selectedCell;
    std::vector<tk::MenuItem> items;
    AddKeypad(items, NoteItemBase, TakesNotes(game.board, cell), game.notes.cell[cell], true);
    items.push_back(Command(texts::MenuFillInAllNotes, FillInAllNotesItem, game.board.gameActive && FillingChangesNotes()));
    items.back().startsColumn = true;
    items.push_back(Command(texts::MenuClearAllNotes, ClearAllNotesItem, AnyNotes()));
    return items;
}

// What the chosen item does; 0 (no choice) does nothing.
void Carry(int item) {
    if (item > DigitItemBase && item < ClearItem) PlayAndShow({ActionKind::EnterDigit, item - DigitItemBase});
    else if (item == ClearItem) PlayAndShow({ActionKind::EnterDigit, 0});
    else if (item > NoteItemBase && item < FillInAllNotesItem) PlayAndShow({ActionKind::ToggleNote, item - NoteItemBase});
    else if (item == FillInAllNotesItem) PlayAndShow({ActionKind::FillInAllNotes});
    else if (item == ClearAllNotesItem) PlayAndShow({ActionKind::ClearAllNotes});
    else if (item == UndoItem) PlayAndShow({ActionKind::Undo});
    else if (item == RedoItem) PlayAndShow({ActionKind::Redo});
}

}  // namespace

std::vector<tk::MenuItem> CellMenuItems() {
    const int64_t cell = game.board.selectedCell;
    const bool takesDigits = game.board.gameActive && game.board.origin[cell] != Given;
    const int64_t digit = game.board.digit[cell];
    std::vector<tk::MenuItem> items;
    AddKeypad(items, DigitItemBase, takesDigits, digit ? NoteBit(digit) : 0, false);
    items.push_back(Command(texts::MenuClear, ClearItem, takesDigits && digit != 0));
    items.back().startsColumn = true;
    tk::MenuItem notesItem = Command(texts::MenuNotes, 0, game.board.gameActive != 0);
    notesItem.submenu = NotesMenuItems();
    items.push_back(notesItem);
    items.push_back(tk::MenuItem{});  // a separator
    items.push_back(Command(texts::MenuUndo, UndoItem, CanUndo(game.history), "Ctrl+Z"));
    items.push_back(Command(texts::MenuRedo, RedoItem, CanRedo(game.history), "Ctrl+Y"));
    return items;
}

void ShowCellMenu(int x, int y) { Carry(tk::PopupMenu(BoardCanvas, x, y, CellMenuItems())); }
