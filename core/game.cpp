// Play: every action of the player between a snapshot of the cells and the step it makes.
#include "core/game.h"

namespace {

// The cell a step acts on, selected again when it is undone or redone; 0: the whole board.
int64_t StepCell(const Board& board, ActionKind kind) {
    switch (kind) {
        case ActionKind::EnterDigit:
        case ActionKind::ToggleNote:
        case ActionKind::ClearCellNotes:
        case ActionKind::Hint: return board.selectedCell;
        default: return 0;
    }
}

// The notes follow each digit that went into a cell since the snapshot.
void SettleNotes(Game& game, const Snapshot& before) {
    for (int64_t c = 1; c <= CellCount; ++c) {
        const int64_t d = game.board.digit[c];
        if (d != 0 && d != before.cell[c].digit) SettleNotesForDigit(game.notes, c, d);
    }
}

// Undo and redo: Completed when the board comes out solved for the first time.
ActionResult Travel(Game& game, bool (*travel)(History&, Board&, Notes&)) {
    if (!travel(game.history, game.board, game.notes)) return {};
    return {AnnounceIfSolved(game.board) ? Outcome::Completed : Outcome::Changed};
}

// The actions that make steps: each changes the board or the notes; Nothing when it refused.
ActionResult Act(Game& game, const Action& action) {
    Board& board = game.board;
    Notes& notes = game.notes;
    switch (action.kind) {
        case ActionKind::EnterDigit:
            switch (EnterDigit(board, action.digit)) {
                case Entry::Refused: return {};
                case Entry::Stored: return {Outcome::Changed};
                case Entry::Completed: return {Outcome::Completed};
            }
            return {};
        case ActionKind::ToggleNote: ToggleNote(notes, board, board.selectedCell, action.digit); break;
        case ActionKind::ClearCellNotes: notes.cell[board.selectedCell] = 0; break;
        case ActionKind::FillInAllNotes: FillInAllNotes(notes, board); break;
        case ActionKind::ClearAllNotes: notes = Notes{}; break;
        case ActionKind::Hint:
            if (!GiveHint(board, action.drawIndex)) return {};
            break;
        case ActionKind::ShowSolution: ShowSolution(board); break;
        default: return {};
    }
    return {Outcome::Changed};
}

// Whether an action's changes are shown even when they make no step.
bool ShownWithoutStep(ActionKind kind) {
    return kind == ActionKind::EnterDigit || kind == ActionKind::Hint || kind == ActionKind::ShowSolution;
}

}  // namespace

void StartGame(Game& game, const uint8_t puzzle[CellCount], const uint8_t solution[CellCount], int64_t level) {
    LoadPuzzle(game.board, puzzle, solution, level);
    game.notes = Notes{};
    game.history = History{};
}

ActionResult Play(Game& game, const Action& action) {
    if (!game.board.gameActive) return {};
    switch (action.kind) {
        case ActionKind::Check: return {Outcome::Changed, CheckBoard(game.board)};
        case ActionKind::Undo: return Travel(game, Undo);
        case ActionKind::Redo: return Travel(game, Redo);
        default: break;
    }
    const Snapshot before = TakeSnapshot(game.board, game.notes);
    const ActionResult result = Act(game, action);
    if (result.outcome == Outcome::Nothing) return result;
    SettleNotes(game, before);
    const bool recorded = RecordStep(game.history, game.board, game.notes, before, StepCell(game.board, action.kind));
    // A digit typed again over itself only clears its mark: no step, but the board is shown again.
    if (!recorded && !ShownWithoutStep(action.kind)) return {};
    return result;
}
