// Check, hint and show solution.
#include "core/helps.h"

// The test against 0 keeps an empty cell from counting as right where the stored solution digit is
// 0 too, as before the first puzzle.
static bool IsRight(const Board& board, int64_t c) { return board.digit[c] == board.solution[c] && board.digit[c] != 0; }

void RevealCell(Board& board, int64_t c) {
    board.digit[c] = board.solution[c];
    board.origin[c] = Revealed;
    board.errorMark[c] = 0;
}

int64_t CheckBoard(Board& board) {
    // Marks are only set here; a mark still standing is still wrong and counts again.
    int64_t wrong = 0;
    for (int c = 1; c <= CellCount; ++c) {
        if (board.origin[c] != Given && board.digit[c] != 0 && board.digit[c] != board.solution[c]) {
            board.errorMark[c] = 1;
            ++wrong;
        }
    }
    return wrong;
}

bool GiveHint(Board& board, DrawIndex drawIndex) {
    const int64_t selected = board.selectedCell;
    // A Given or already right selection falls through to the draw, so the hint still reveals
    // something elsewhere.
    if (board.origin[selected] != Given && !IsRight(board, selected)) {
        RevealCell(board, selected);
        return true;
    }
    int64_t candidates[CellCount];
    int64_t count = 0;
    for (int c = 1; c <= CellCount; ++c)
        if (!IsRight(board, c)) candidates[count++] = c;
    if (count == 0) return false;
    // With cells 5, 9 and 40 not right, index 1 selects cell 9. Play reads the selection after the
    // hint, so the step is recorded on the revealed cell.
    board.selectedCell = candidates[drawIndex(count)];
    RevealCell(board, board.selectedCell);
    return true;
}

void ShowSolution(Board& board) {
    // From here on EnterDigit and AnnounceIfSolved no longer answer Completed for this puzzle.
    board.solutionShown = 1;
    for (int c = 1; c <= CellCount; ++c)
        if (!IsRight(board, c)) RevealCell(board, c);
}
