// The game record under random play: thousands of games of dozens of actions of every kind,
// with the invariants checked after each action and undo and redo checked at the end.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/game.h"
#include "tests/unit/test_support.h"

namespace {

// One generator feeds the puzzles, the actions and the hints' draws, and it is seeded with the run
// number, so a failing run can be repeated from that number. Each run starts a game on a random
// puzzle, sends random actions through Play and asks BrokenInvariant after each one. It then
// redoes to the end of the record, undoes everything and redoes everything, comparing snapshots of
// board and notes along the way.
std::mt19937 engine;

// Both ends of the range are included, hence count − 1. The count must be at least 1, or the range
// would be invalid.
int64_t DrawIndex(int64_t count) { return std::uniform_int_distribution<int64_t>(0, count - 1)(engine); }
int64_t Between(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(engine); }

// The order matters: RandomAction picks from index 2 to 9, so EnterDigit and ToggleNote must stay
// first, and a kind added at the end needs a wider range there.
constexpr ActionKind EveryKind[] = {
    ActionKind::EnterDigit,   ActionKind::ToggleNote, ActionKind::ClearCellNotes, ActionKind::FillInAllNotes,
    ActionKind::ClearAllNotes, ActionKind::Hint,      ActionKind::ShowSolution,   ActionKind::Check,
    ActionKind::Undo,         ActionKind::Redo};

// Digits and notes come often, the helps that fill the board in seldom, so that games last.
Action RandomAction() {
    // Of 100 rolls, 40 enter a digit and 25 toggle a note; the other 35 are shared evenly by eight
    // kinds, about 4.4 each. ShowSolution then keeps one in four of its share and gives the rest
    // to Undo.
    const int64_t roll = Between(0, 99);
    ActionKind kind = roll < 40 ? ActionKind::EnterDigit : roll < 65 ? ActionKind::ToggleNote
                                                                     : EveryKind[Between(2, 9)];
    if (kind == ActionKind::ShowSolution && Between(0, 3) != 0) kind = ActionKind::Undo;
    return {kind, Between(0, 9), DrawIndex};
}

// A puzzle of the solution grid with a random set of empty cells.
std::vector<uint8_t> RandomPuzzle() {
    std::vector<int> empty;
    // Each cell is emptied with a chance of holes in 81: a value of 27 empties about a third of
    // the grid, but the exact number varies and may even be none.
    const int64_t holes = Between(1, 60);
    for (int cell = 1; cell <= CellCount; ++cell)
        if (Between(0, 80) < holes) empty.push_back(cell);
    return PuzzleWithout(empty);
}

// Error marks are left out because a full redo brings back digits, origins and notes, but not the
// marks that Check set.
bool SameContent(const Snapshot& a, const Snapshot& b) {
    for (int c = 1; c <= CellCount; ++c)
        if (a.cell[c].digit != b.cell[c].digit || a.cell[c].origin != b.cell[c].origin ||
            a.cell[c].notes != b.cell[c].notes)
            return false;
    return true;
}

bool SameMarks(const Snapshot& a, const Snapshot& b) {
    for (int c = 1; c <= CellCount; ++c)
        if (a.cell[c].errorMark != b.cell[c].errorMark) return false;
    return true;
}

// Why the game breaks an invariant; empty when it keeps them all.
std::string BrokenInvariant(const Game& game, const std::vector<uint8_t>& puzzle) {
    const Board& board = game.board;
    for (int c = 1; c <= CellCount; ++c) {
        const std::string cell = " in cell " + std::to_string(c);
        if (board.digit[c] != 0 && game.notes.cell[c] != 0) return "notes beside a digit" + cell;
        if (board.errorMark[c] && (board.digit[c] == 0 || board.digit[c] == board.solution[c]))
            return "an error mark on no wrong digit" + cell;
        if ((puzzle[c - 1] != 0) != (board.origin[c] == Given) || (puzzle[c - 1] != 0 && board.digit[c] != puzzle[c - 1]))
            return "a given changed" + cell;
    }
    // The two are equal when no step is undone; the difference is the number of steps that can be
    // redone.
    if (game.history.done > game.history.steps.size()) return "more steps done than recorded";
    return "";
}

TEST(GameProperty, RandomPlayKeepsTheInvariantsAndUndoAndRedoRetraceIt) {
    const std::vector<uint8_t> solution = SolutionGrid();
    for (unsigned run = 0; run < 3000; ++run) {
        engine.seed(run);
        SCOPED_TRACE("run " + std::to_string(run));
        const std::vector<uint8_t> puzzle = RandomPuzzle();
        Game game{};
        game.board.selectedCell = 1;
        StartGame(game, puzzle.data(), solution.data(), 1);
        const Snapshot start = TakeSnapshot(game.board, game.notes);
        int congratulations = 0;
        const int64_t actions = Between(20, 80);
        for (int64_t i = 0; i < actions; ++i) {
            game.board.selectedCell = Between(1, CellCount);
            const Action action = RandomAction();
            // Copied before the action, because these flags may rise but must not fall again, not
            // even through Undo.
            const int64_t shown = game.board.solutionShown, announced = game.board.solvedAnnounced;
            const Outcome outcome = Play(game, action).outcome;
            congratulations += outcome == Outcome::Completed;
            if (outcome == Outcome::Completed) {
                ASSERT_EQ(shown, 0) << "a congratulation after Show solution";
            }
            ASSERT_EQ(BrokenInvariant(game, puzzle), "") << "after action " << i << " of kind " << static_cast<int>(action.kind);
            ASSERT_GE(game.board.solutionShown, shown);
            ASSERT_GE(game.board.solvedAnnounced, announced);
        }
        ASSERT_LE(congratulations, 1);

        // Random play may end with some steps undone. Redoing them first puts the game at the end
        // of its record, so that the undo count below can match the number of steps.
        while (Play(game, {ActionKind::Redo}).outcome != Outcome::Nothing) {
        }
        const Snapshot end = TakeSnapshot(game.board, game.notes);
        size_t undone = 0;
        while (Play(game, {ActionKind::Undo}).outcome != Outcome::Nothing) ++undone;
        ASSERT_EQ(undone, game.history.steps.size());
        const Snapshot back = TakeSnapshot(game.board, game.notes);
        ASSERT_TRUE(SameContent(back, start) && SameMarks(back, start)) << "undoing every step is not the start";
        while (Play(game, {ActionKind::Redo}).outcome != Outcome::Nothing) {
        }
        // Check's marks are no step: a redo brings back each cell's mark as its last step left it.
        ASSERT_TRUE(SameContent(TakeSnapshot(game.board, game.notes), end)) << "redoing every step is not the end";
        ASSERT_EQ(BrokenInvariant(game, puzzle), "");
    }
}

}  // namespace
