// Notes, steps and their history: the rules of the game core, without any window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game.h"
#include "tests/unit/test_support.h"

namespace {

NoteSet Set(std::initializer_list<int> digits) {
    NoteSet set = 0;
    for (int d : digits) set |= NoteBit(d);
    return set;
}

bool SameCells(const Snapshot& a, const Snapshot& b) {
    for (int c = 1; c <= CellCount; ++c) {
        const CellState &x = a.cell[c], &y = b.cell[c];
        if (x.digit != y.digit || x.origin != y.origin || x.errorMark != y.errorMark || x.notes != y.notes) return false;
    }
    return true;
}

// A running game of the core alone, of a puzzle with eight empty cells.
Game Running(const std::vector<int>& empty = {1, 2, 3, 10, 11, 20, 41, 81}) {
    Game game{};
    game.board = BoardWith(PuzzleWithout(empty));
    return game;
}

Snapshot Now(const Game& game) { return TakeSnapshot(game.board, game.notes); }

// Selects the cell and plays the action on it; true when the action became a step.
bool Step(Game& game, int64_t cell, Action action) {
    game.board.selectedCell = cell;
    const size_t done = game.history.done;
    Play(game, action);
    return game.history.done == done + 1;
}
bool Enter(Game& game, int64_t cell, int64_t d) { return Step(game, cell, {ActionKind::EnterDigit, d}); }
bool Note(Game& game, int64_t cell, int64_t d) { return Step(game, cell, {ActionKind::ToggleNote, d}); }
Outcome Travel(Game& game, ActionKind undoOrRedo) { return Play(game, {undoOrRedo}).outcome; }

uint8_t Right(int cell) { return SolutionGrid()[cell - 1]; }
uint8_t Wrong(int cell) { return static_cast<uint8_t>(Right(cell) % 9 + 1); }

TEST(Notes, AreWrittenOnlyIntoEmptyOpenCellsOfARunningGame) {
    Game game = Running();
    EXPECT_TRUE(ToggleNote(game.notes, game.board, 1, 4));
    EXPECT_TRUE(ToggleNote(game.notes, game.board, 1, 9));
    EXPECT_EQ(game.notes.cell[1], Set({4, 9}));
    EXPECT_TRUE(ToggleNote(game.notes, game.board, 1, 4));  // a second toggle takes it away
    EXPECT_EQ(game.notes.cell[1], Set({9}));

    game.board.digit[2] = 5;  // a filled cell
    game.board.origin[3] = Revealed;
    for (auto [cell, d] : {std::pair{4, 1}, {2, 1}, {1, 0}, {1, 10}})
        EXPECT_FALSE(ToggleNote(game.notes, game.board, cell, d)) << cell << " " << d;  // Given, filled, no digit
    EXPECT_TRUE(ToggleNote(game.notes, game.board, 3, 1));  // a revealed cell cleared again
    Board noGame{};
    EXPECT_FALSE(ToggleNote(game.notes, noGame, 1, 1));
}

TEST(Notes, FillInAllGivesEachEmptyCellTheDigitsItsUnitsLackCountingWrongDigits) {
    Game game = Running();
    game.board.digit[2] = Wrong(2);        // a 3 where a 2 belongs: it counts like any digit
    game.notes.cell[81] = Set({1, 2, 3});  // replaced, not added to
    FillInAllNotes(game.notes, game.board);
    EXPECT_EQ(game.notes.cell[1], Set({1}));
    EXPECT_EQ(game.notes.cell[3], 0);  // its 3 is taken by the wrong digit beside it
    EXPECT_EQ(game.notes.cell[10], Set({4}));
    EXPECT_EQ(game.notes.cell[41], Set({Right(41)}));
    EXPECT_EQ(game.notes.cell[81], Set({Right(81)}));
    EXPECT_EQ(game.notes.cell[2], 0);  // filled
    EXPECT_EQ(game.notes.cell[4], 0);  // Given
}

TEST(Notes, ADigitClearsItsCellsNotesAndItsOwnNoteAcrossRowColumnAndBox) {
    Game game = Running();
    const int d = Right(11);
    // Peers of cell 11 (row 1, column 1, box 0): 10 (row), 2 (column), 1 and 3 (box), 20 (box);
    // 41 and 81 are outside.
    for (int cell : {1, 2, 3, 10, 20, 41, 81}) game.notes.cell[cell] = Set({d, Wrong(11)});
    game.notes.cell[11] = Set({1, 2, 3});
    ASSERT_TRUE(Enter(game, 11, d));
    EXPECT_EQ(game.notes.cell[11], 0);
    for (int cell : {1, 2, 3, 10, 20}) EXPECT_EQ(game.notes.cell[cell] & NoteBit(d), 0) << cell;
    for (int cell : {1, 2, 3, 10, 20}) EXPECT_NE(game.notes.cell[cell], 0) << cell;  // other notes stay
    for (int cell : {41, 81}) EXPECT_NE(game.notes.cell[cell] & NoteBit(d), 0) << cell;
}

TEST(Notes, ADigitOutsideOneToNineFromABadFileTouchesNoOtherCell) {
    Game game = Running();
    game.board.digit[5] = 131;  // a record's byte, which the reader does not check
    FillInAllNotes(game.notes, game.board);
    const Notes filled = game.notes;
    game.notes.cell[1] = Set({3, 7});
    game.board.digit[1] = 200;
    SettleNotesForDigit(game.notes, 1, 200);
    EXPECT_EQ(game.notes.cell[1], 0);
    for (int cell = 2; cell <= CellCount; ++cell) EXPECT_EQ(game.notes.cell[cell], filled.cell[cell]) << cell;
}

// Every kind of step, taken back by one undo and brought again by one redo.
TEST(History, UndoAndRedoRestoreEveryKindOfStepExactly) {
    struct Case {
        std::string name;
        std::function<void(Game&)> prepare;  // not a step
        std::function<bool(Game&)> step;
        int64_t selectsAgain;  // 0: the selection is left where it is
    };
    auto noteSomeCells = [](Game& g) {
        g.notes.cell[1] = Set({Right(1), 7});
        g.notes.cell[10] = Set({Right(1), 5});
        g.notes.cell[81] = Set({Right(1)});
    };
    const Case cases[] = {
        {"a digit", noteSomeCells, [](Game& g) { return Enter(g, 1, Right(1)); }, 1},
        {"a wrong digit over a marked one", [](Game& g) { Enter(g, 2, Wrong(2)); Play(g, {ActionKind::Check}); },
         [](Game& g) { return Enter(g, 2, Right(2)); }, 2},
        {"a clear", [](Game& g) { Enter(g, 41, Right(41)); }, [](Game& g) { return Enter(g, 41, 0); }, 41},
        {"a note", {}, [](Game& g) { return Note(g, 20, 6); }, 20},
        {"a cell's notes cleared", noteSomeCells, [](Game& g) { return Step(g, 1, {ActionKind::ClearCellNotes}); }, 1},
        {"all notes filled in", noteSomeCells, [](Game& g) { return Step(g, 5, {ActionKind::FillInAllNotes}); }, 0},
        {"all notes cleared", noteSomeCells, [](Game& g) { return Step(g, 5, {ActionKind::ClearAllNotes}); }, 0},
        {"a hint", noteSomeCells, [](Game& g) { return Step(g, 1, {ActionKind::Hint}); }, 1},
        {"show solution", [noteSomeCells](Game& g) { noteSomeCells(g); Enter(g, 2, Wrong(2)); Play(g, {ActionKind::Check}); },
         [](Game& g) { return Step(g, 5, {ActionKind::ShowSolution}); }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Game game = Running();
        if (test.prepare) test.prepare(game);
        const Snapshot before = Now(game);
        const size_t steps = game.history.steps.size();
        ASSERT_TRUE(test.step(game));
        ASSERT_EQ(game.history.steps.size(), steps + 1);
        const Snapshot after = Now(game);
        ASSERT_FALSE(SameCells(before, after));

        game.board.selectedCell = 77;
        ASSERT_EQ(Travel(game, ActionKind::Undo), Outcome::Changed);
        EXPECT_TRUE(SameCells(Now(game), before));
        EXPECT_EQ(game.board.selectedCell, test.selectsAgain ? test.selectsAgain : 77);
        game.board.selectedCell = 77;
        ASSERT_EQ(Travel(game, ActionKind::Redo), Outcome::Changed);
        EXPECT_TRUE(SameCells(Now(game), after));
        EXPECT_EQ(game.board.selectedCell, test.selectsAgain ? test.selectsAgain : 77);
        EXPECT_FALSE(CanRedo(game.history));
    }
}

TEST(History, AnActionThatChangesNothingIsNoStep) {
    Game game = Running();
    Enter(game, 2, Wrong(2));
    Play(game, {ActionKind::Check});
    ASSERT_EQ(game.board.errorMark[2], 1);
    EXPECT_FALSE(Enter(game, 2, Wrong(2)));  // the same digit again: only its mark goes
    EXPECT_EQ(game.board.errorMark[2], 0);
    EXPECT_FALSE(Enter(game, 4, 7));         // a Given cell refuses
    EXPECT_FALSE(Enter(game, 1, 0));         // clearing an empty cell
    EXPECT_FALSE(Note(game, 4, 3));          // no notes in a Given cell
    EXPECT_FALSE(Step(game, 1, {ActionKind::ClearAllNotes}));  // no notes to clear
    EXPECT_FALSE(Step(game, 1, {ActionKind::ClearCellNotes}));
    EXPECT_FALSE(Step(game, 1, {ActionKind::Check}));  // marks are no step
    Step(game, 1, {ActionKind::ShowSolution});
    EXPECT_FALSE(Step(game, 4, {ActionKind::Hint}));  // a finished board
    EXPECT_FALSE(Step(game, 4, {ActionKind::ShowSolution}));
    EXPECT_FALSE(Step(game, 4, {ActionKind::FillInAllNotes}));  // no cell takes notes
    EXPECT_EQ(game.history.steps.size(), 2u);
}

TEST(History, ANewStepAfterUndosDropsWhatCouldHaveBeenRedone) {
    Game game = Running();
    Enter(game, 1, 5);
    Enter(game, 2, 6);
    Enter(game, 3, 7);
    Travel(game, ActionKind::Undo);
    Travel(game, ActionKind::Undo);
    ASSERT_TRUE(CanRedo(game.history));
    Note(game, 41, 2);
    EXPECT_FALSE(CanRedo(game.history));
    EXPECT_EQ(Travel(game, ActionKind::Redo), Outcome::Nothing);
    EXPECT_EQ(game.history.steps.size(), 2u);
    EXPECT_EQ(Travel(game, ActionKind::Undo), Outcome::Changed);
    EXPECT_EQ(Travel(game, ActionKind::Undo), Outcome::Changed);
    EXPECT_EQ(Travel(game, ActionKind::Undo), Outcome::Nothing);
    EXPECT_EQ(game.board.digit[1], 0);
    EXPECT_EQ(game.board.digit[2], 0);
}

TEST(History, FlagsNeverGoBackAndAnUndoOrRedoThatFinishesTheBoardIsAnnouncedOnce) {
    // A board finished by a hint is not announced; taking the hint back and bringing it
    // again finishes it by a redo, which is.
    Game game = Running({81});
    game.board.selectedCell = 81;
    ASSERT_EQ(Play(game, {ActionKind::Hint}).outcome, Outcome::Changed);
    ASSERT_TRUE(IsSolved(game.board));
    EXPECT_EQ(Travel(game, ActionKind::Undo), Outcome::Changed);
    EXPECT_EQ(Travel(game, ActionKind::Redo), Outcome::Completed);
    EXPECT_EQ(game.board.solvedAnnounced, 1);
    Travel(game, ActionKind::Undo);
    EXPECT_EQ(Travel(game, ActionKind::Redo), Outcome::Changed);  // once a puzzle

    // Show solution stays shown through undo, and no redo or undo congratulates after it.
    Game shown = Running({81});
    Play(shown, {ActionKind::ShowSolution});
    Travel(shown, ActionKind::Undo);
    EXPECT_EQ(shown.board.digit[81], 0);
    EXPECT_EQ(shown.board.solutionShown, 1);
    EXPECT_EQ(Travel(shown, ActionKind::Redo), Outcome::Changed);
    EXPECT_EQ(shown.board.solvedAnnounced, 0);
}

TEST(Game, StartingAGameClearsNotesAndHistoryAndKeepsTheSelection) {
    Game game = Running();
    Note(game, 1, 4);
    Enter(game, 2, 5);
    game.board.selectedCell = 30;
    const std::vector<uint8_t> puzzle = PuzzleWithout({5}), solution = SolutionGrid();
    StartGame(game, puzzle.data(), solution.data(), 3);
    EXPECT_EQ(game.notes.cell[1], 0);
    EXPECT_FALSE(CanUndo(game.history));
    EXPECT_FALSE(CanRedo(game.history));
    EXPECT_EQ(game.board.selectedCell, 30);
    EXPECT_EQ(game.board.currentLevel, 3);
    EXPECT_EQ(game.board.digit[2], solution[1]);
}

TEST(Game, NothingIsPlayedBeforeAGameRuns) {
    for (ActionKind kind : {ActionKind::EnterDigit, ActionKind::ToggleNote, ActionKind::ClearCellNotes,
                            ActionKind::FillInAllNotes, ActionKind::ClearAllNotes, ActionKind::Hint,
                            ActionKind::ShowSolution, ActionKind::Check, ActionKind::Undo, ActionKind::Redo}) {
        Game game{};
        game.board.selectedCell = 1;
        EXPECT_EQ(Play(game, {kind, 1}).outcome, Outcome::Nothing) << static_cast<int>(kind);
        EXPECT_EQ(game.board.solutionShown, 0);
        EXPECT_TRUE(game.history.steps.empty());
    }
}

}  // namespace
