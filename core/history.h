// Steps and their history: a step records each cell that an action changed as it was
// before and after, so that undo and redo are the same operation in two directions.
// Standard C++ only; Play in core/game.h is what records them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/notes.h"

// What a step can change in one cell.
struct CellState {
    int64_t digit, origin, errorMark;
    NoteSet notes;
};

struct CellChange {
    int64_t cell;
    CellState before, after;
};

struct Step {
    std::vector<CellChange> changes;  // in cell order
    int64_t cell;                     // the cell the step acted on; 0 for the whole board
};

// steps[0, done) can be undone, steps[done, end) redone.
struct History {
    std::vector<Step> steps;
    size_t done = 0;
};

// Every cell as it stands, taken before an action.
struct Snapshot {
    CellState cell[CellCount + 1];
};

Snapshot TakeSnapshot(const Board& board, const Notes& notes);

// Ends the action that began with the snapshot: when a digit, an origin or a note changed,
// the action becomes a step acting on the given cell (0: the whole board), which drops
// whatever could have been redone. An error mark cleared on its own makes no step. True when
// a step was recorded.
bool RecordStep(History& history, const Board& board, const Notes& notes, const Snapshot& before, int64_t cell);

// Puts back every cell of the last step as it was before it (Undo) or after it (Redo); a step
// on one cell selects that cell again. The flags stay as they are. False when there is nothing
// to undo or redo.
bool Undo(History& history, Board& board, Notes& notes);
bool Redo(History& history, Board& board, Notes& notes);

inline bool CanUndo(const History& history) { return history.done > 0; }
inline bool CanRedo(const History& history) { return history.done < history.steps.size(); }

// After an undo or redo: when the board now equals the solution and neither the
// congratulation nor the solution was shown, marks the puzzle announced and says so.
bool AnnounceIfSolved(Board& board);
