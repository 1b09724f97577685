// Notes: the candidate digits a player writes into empty cells, and how entered digits
// and "fill in all notes" change them. Standard C++ only.
#pragma once

#include <cstdint>

#include "core/board.h"

// Bit d (1..9) set: the cell carries note d.
using NoteSet = uint16_t;

// No bit for a digit outside 1..9, which a bad library file can put on the board.
constexpr NoteSet NoteBit(int64_t d) { return d >= 1 && d <= 9 ? static_cast<NoteSet>(1u << d) : 0; }

// Per cell 1..81; index 0 is unused. All clear when a puzzle starts.
struct Notes {
    NoteSet cell[CellCount + 1];
};

// Notes are written only into a cell that is not Given and holds no digit, while a game runs.
bool TakesNotes(const Board& board, int64_t cell);

// Toggles note d (1..9) of the cell; false, changing nothing, where the cell takes no notes.
bool ToggleNote(Notes& notes, const Board& board, int64_t cell, int64_t d);

// The digits that no filled cell of the cell's row, column or box holds, a wrong one too.
NoteSet Candidates(const Board& board, int64_t cell);

// Gives every cell that takes notes exactly its candidates.
void FillInAllNotes(Notes& notes, const Board& board);

// A digit d went into the cell: its own notes go, and so does note d of every cell of
// its row, column and box.
void SettleNotesForDigit(Notes& notes, int64_t cell, int64_t d);

// Calls visit(other) for the 20 other cells of the cell's row, column and box.
template <typename Visit>
void ForEachPeer(int64_t cell, Visit visit) {
    const int64_t row = RowOf(cell), column = ColumnOf(cell);
    for (int64_t i = 0; i < 9; ++i) {
        if (i != column) visit(CellAt(row, i));
        if (i != row) visit(CellAt(i, column));
    }
    // The four cells of the box that share neither its row nor its column.
    const int64_t top = row / 3 * 3, left = column / 3 * 3;
    for (int64_t r = top; r < top + 3; ++r)
        for (int64_t c = left; c < left + 3; ++c)
            if (r != row && c != column) visit(CellAt(r, c));
}
