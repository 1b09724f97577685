// The player's helps: Check marks wrong digits, Hint and Show solution fill cells in from
// the stored solution. Plain rules over the board; the caller repaints and reports.
#pragma once

#include <cstdint>

#include "core/board.h"

// Draws an index uniformly from 0..count − 1.
using DrawIndex = int64_t (*)(int64_t count);

// Fills cell c with its solution digit and makes it Revealed and unmarked.
void RevealCell(Board& board, int64_t c);

// Marks every wrong non-Given digit and gives how many are marked (0..81).
int64_t CheckBoard(Board& board);

// Reveals the selected cell when it is neither Given nor right; otherwise reveals a cell
// drawn among those that are not right and selects it. False when every cell is right:
// then nothing changed and nothing is to be shown.
bool GiveHint(Board& board, DrawIndex drawIndex);

// Reveals every cell that is not right and records that the solution was shown.
void ShowSolution(Board& board);
