// Notes in empty cells.
#include "core/notes.h"

bool TakesNotes(const Board& board, int64_t cell) {
    return board.gameActive && board.origin[cell] != Given && board.digit[cell] == 0;
}

bool ToggleNote(Notes& notes, const Board& board, int64_t cell, int64_t d) {
    if (d < 1 || d > 9 || !TakesNotes(board, cell)) return false;
    // Exclusive or sets a missing note and clears a present one: toggling 3 flips bit 3 only.
    notes.cell[cell] ^= NoteBit(d);
    return true;
}

NoteSet Candidates(const Board& board, int64_t cell) {
    NoteSet seen = 0;
    ForEachPeer(cell, [&](int64_t other) {
        if (board.digit[other] != 0) seen |= NoteBit(board.digit[other]);
    });
    constexpr NoteSet AllDigits = 0x3FE;  // bits 1..9
    // The complement also sets bit 0 and the bits above 9, which the mask removes. Peers holding 1
    // and 2 give seen 0x006 and the result 0x3F8.
    return static_cast<NoteSet>(AllDigits & ~seen);
}

void FillInAllNotes(Notes& notes, const Board& board) {
    for (int64_t cell = 1; cell <= CellCount; ++cell)
        if (TakesNotes(board, cell)) notes.cell[cell] = Candidates(board, cell);
}

void SettleNotesForDigit(Notes& notes, int64_t cell, int64_t d) {
    notes.cell[cell] = 0;
    // For a d outside 1..9 NoteBit is 0, so the peers keep all their notes.
    ForEachPeer(cell, [&](int64_t other) { notes.cell[other] &= static_cast<NoteSet>(~NoteBit(d)); });
}
