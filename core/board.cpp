// Loading a puzzle into the board and entering digits.
#include "core/board.h"

void LoadPuzzle(Board& board, const uint8_t puzzle[CellCount], const uint8_t solution[CellCount],
                int64_t level) {
    for (int c = 1; c <= CellCount; ++c) {
        board.digit[c] = puzzle[c - 1];
        board.solution[c] = solution[c - 1];
        board.errorMark[c] = 0;
        board.origin[c] = puzzle[c - 1] != 0 ? Given : Open;
    }
    board.gameActive = 1;
    board.solvedAnnounced = 0;
    board.solutionShown = 0;
    board.currentLevel = level;
}

Entry EnterDigit(Board& board, int64_t d) {
    const int64_t cell = board.selectedCell;
    if (!board.gameActive || board.origin[cell] == Given) return Entry::Refused;
    // The origin stays: a Revealed cell keeps its colour whatever the player types.
    board.digit[cell] = d;
    board.errorMark[cell] = 0;
    if (d != 0 && !board.solvedAnnounced && !board.solutionShown && IsSolved(board)) {
        board.solvedAnnounced = 1;
        return Entry::Completed;
    }
    return Entry::Stored;
}

bool IsSolved(const Board& board) {
    for (int c = 1; c <= CellCount; ++c)
        if (board.digit[c] != board.solution[c]) return false;
    return true;
}
