// The state of the one game being played, and the rules that fill it and enter digits.
// Standard C++ only: nothing here draws or talks to the player.
#pragma once

#include <cstdint>

constexpr int CellCount = 81;

enum CellOrigin : int64_t { Open = 0, Given = 1, Revealed = 2 };

// Cells are numbered 1..81 row by row from the top left; index 0 of each array is unused.
struct Board {
    int64_t digit[CellCount + 1];      // 0 = empty
    int64_t origin[CellCount + 1];     // a CellOrigin
    int64_t errorMark[CellCount + 1];  // 1: the last Check found this digit wrong
    uint8_t solution[CellCount + 1];   // 0 before the first puzzle
    int64_t selectedCell;              // 1..81
    int64_t gameActive;
    int64_t solvedAnnounced;
    int64_t solutionShown;
    int64_t currentLevel;  // 0: none loaded yet
};

// What EnterDigit did, for the caller to show.
enum class Entry {
    Refused,   // no game, or a Given cell: nothing changed, nothing to repaint
    Stored,    // the digit is stored: repaint
    Completed  // stored, and the board is solved for the first time: repaint, then congratulate
};

inline int64_t RowOf(int64_t cell) { return (cell - 1) / 9; }
inline int64_t ColumnOf(int64_t cell) { return (cell - 1) % 9; }
inline int64_t CellAt(int64_t row, int64_t column) { return row * 9 + column + 1; }

// Starts a game with the puzzle's 81 digits (0 = empty) and its 81 solution digits, cell
// by cell. The selected cell stays where it was.
void LoadPuzzle(Board& board, const uint8_t puzzle[CellCount], const uint8_t solution[CellCount],
                int64_t level);

// Stores d (0 clears) in the selected cell. Marks it announced before answering Completed.
Entry EnterDigit(Board& board, int64_t d);

// Every digit equals its solution digit, whatever its origin.
bool IsSolved(const Board& board);
