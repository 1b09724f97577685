// Recording steps, and undoing and redoing them.
#include "core/history.h"

namespace {

CellState StateOf(const Board& board, const Notes& notes, int64_t cell) {
    return {board.digit[cell], board.origin[cell], board.errorMark[cell], notes.cell[cell]};
}

// Leaves the error mark out, because a mark alone must not make a step; SameState adds it so that
// a recorded step restores marks as well.
bool SameContent(const CellState& a, const CellState& b) {
    return a.digit == b.digit && a.origin == b.origin && a.notes == b.notes;
}

bool SameState(const CellState& a, const CellState& b) { return SameContent(a, b) && a.errorMark == b.errorMark; }

void Apply(Board& board, Notes& notes, int64_t cell, const CellState& state) {
    board.digit[cell] = state.digit;
    board.origin[cell] = state.origin;
    board.errorMark[cell] = state.errorMark;
    notes.cell[cell] = state.notes;
}

// A step lists a cell at most once, so the same forward pass serves both directions.
void Restore(const Step& step, bool after, Board& board, Notes& notes) {
    for (const CellChange& change : step.changes)
        Apply(board, notes, change.cell, after ? change.after : change.before);
    // 0 is no selectable cell, so a step on the whole board leaves the selection alone.
    if (step.cell != 0) board.selectedCell = step.cell;
}

}  // namespace

Snapshot TakeSnapshot(const Board& board, const Notes& notes) {
    Snapshot snapshot{};
    for (int64_t cell = 1; cell <= CellCount; ++cell) snapshot.cell[cell] = StateOf(board, notes, cell);
    return snapshot;
}

bool RecordStep(History& history, const Board& board, const Notes& notes, const Snapshot& before, int64_t cell) {
    // Counted first, so that the step's changes are allocated once.
    size_t count = 0;
    bool changed = false;
    // Retyping a wrong 5 over itself clears only its mark: count becomes 1 but changed stays
    // false, and no step is made.
    for (int64_t c = 1; c <= CellCount; ++c) {
        const CellState now = StateOf(board, notes, c);
        if (SameState(now, before.cell[c])) continue;
        ++count;
        changed = changed || !SameContent(now, before.cell[c]);
    }
    if (!changed) return false;
    Step step{{}, cell};
    step.changes.reserve(count);
    for (int64_t c = 1; c <= CellCount; ++c) {
        const CellState now = StateOf(board, notes, c);
        // The same test as in the counting pass, so exactly count changes are pushed.
        if (!SameState(now, before.cell[c])) step.changes.push_back({c, before.cell[c], now});
    }
    // Undone steps go before the new one is added: with 5 steps and done at 3, steps 3 and 4 are
    // dropped and the new step becomes index 3.
    history.steps.resize(history.done);
    history.steps.push_back(std::move(step));
    history.done = history.steps.size();
    return true;
}

bool Undo(History& history, Board& board, Notes& notes) {
    if (!CanUndo(history)) return false;
    // done is one past the last applied step, so undo decrements before reading, while redo reads
    // and then increments.
    Restore(history.steps[--history.done], false, board, notes);
    return true;
}

bool Redo(History& history, Board& board, Notes& notes) {
    if (!CanRedo(history)) return false;
    Restore(history.steps[history.done++], true, board, notes);
    return true;
}

bool AnnounceIfSolved(Board& board) {
    // Undo and redo leave both flags alone, so returning to a solved board does not announce it
    // twice.
    if (board.solvedAnnounced || board.solutionShown || !IsSolved(board)) return false;
    board.solvedAnnounced = 1;
    return true;
}
