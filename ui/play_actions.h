// The play operations as the player sees them: each runs a rule of the game, then
// repaints, tells and moves the focus in the order the player expects. Every change of
// the board becomes one step that Undo takes back.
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

// Notes: toggles note d (1..9) of the selected cell, clears its notes, gives every empty
// cell its candidates, or clears every note; each repaints when it changed something.
void ToggleNoteAndShow(int64_t d);
void ClearCellNotesAndShow();
void FillInAllNotesAndShow();
void ClearAllNotesAndShow();

// Undo and redo the last step; they repaint, and congratulate when the board comes out
// solved for the first time.
void UndoAndShow();
void RedoAndShow();
