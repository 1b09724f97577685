// One game: the board, the player's notes and the history of steps, changed only through
// Play, which carries out a player's action, records it as one step and keeps the notes
// consistent. Standard C++ only: the caller decides what to show.
#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/helps.h"
#include "core/history.h"
#include "core/notes.h"

struct Game {
    Board board;
    Notes notes;
    History history;
};

// Starts a game of the puzzle's 81 digits (0 = empty) and their solution, cell by cell, with
// no notes and nothing to undo. The selected cell stays where it was.
void StartGame(Game& game, const uint8_t puzzle[CellCount], const uint8_t solution[CellCount], int64_t level);

enum class ActionKind {
    EnterDigit,      // the digit (0 clears) into the selected cell
    ToggleNote,      // note digit (1..9) of the selected cell
    ClearCellNotes,  // every note of the selected cell
    FillInAllNotes,  // every cell that takes notes gets exactly its candidates
    ClearAllNotes,
    Hint,          // reveals the selected cell, or one drawn with drawIndex when it needs none
    ShowSolution,  // reveals every cell that is not right
    Check,         // marks the wrong digits; marks are no step
    Undo,
    Redo
};

struct Action {
    ActionKind kind;
    int64_t digit = 0;             // EnterDigit, ToggleNote
    DrawIndex drawIndex = nullptr;  // Hint
};

enum class Outcome {
    Nothing,    // no game runs, or the action did nothing: nothing to show
    Changed,    // the board may have changed (Check: it was checked): repaint
    Completed,  // the board is solved for the first time, by a digit, an undo or a redo:
                // repaint, then congratulate
};

struct ActionResult {
    Outcome outcome = Outcome::Nothing;
    int64_t wrongCells = 0;  // Check: how many digits it marked wrong
};

// Carries out the action while a game runs. A digit that goes into a cell, however it gets
// there, clears that cell's notes and its note in the cell's row, column and box. An action
// that changes a digit, an origin or a note becomes one step of the history (dropping what
// could have been redone); one that only clears an error mark does not.
ActionResult Play(Game& game, const Action& action);
