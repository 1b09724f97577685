// The play operations as the player sees them: each runs a rule of the game, then
// repaints, tells and moves the focus in the order the player expects.
#pragma once

#include <cstdint>

// Enters d (0 clears) in the selected cell; repaints unless refused and congratulates
// once when the board is completed.
void EnterDigitAndShow(int64_t d);
// Check: marks and repaints, reports the number of wrong cells, focuses the board.
void CheckAndReport();
// Hint: reveals a cell, repaints and focuses the board; nothing when every cell is right.
void HintAndShow();
// Show solution: fills in the rest and repaints; the focus stays.
void ShowSolutionAndShow();
