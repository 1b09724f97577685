// Notes, steps and their history: the rules of the game core, without any window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/helps.h"
#include "core/history.h"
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

// A game of the core alone: a board with notes and history, and each action the way the
// program runs it, between a snapshot and FinishStep.
struct Game {
    Board board = BoardWith(PuzzleWithout({1, 2, 3, 10, 11, 20, 41, 81}));
    Notes notes{};
    History history;

    bool Act(int64_t cell, const std::function<void()>& action) {
        const Snapshot before = TakeSnapshot(board, notes);
        action();
        return FinishStep(history, board, notes, before, cell);
    }
    bool Enter(int64_t cell, int64_t d) {
        board.selectedCell = cell;
        return Act(cell, [&] { EnterDigit(board, d); });
    }
    bool Note(int64_t cell, int64_t d) {
        return Act(cell, [&] { ToggleNote(notes, board, cell, d); });
    }
    Snapshot Now() const { return TakeSnapshot(board, notes); }
};

uint8_t Right(int cell) { return SolutionGrid()[cell - 1]; }
uint8_t Wrong(int cell) { return static_cast<uint8_t>(Right(cell) % 9 + 1); }

TEST(Notes, AreWrittenOnlyIntoEmptyOpenCellsOfARunningGame) {
    Game game;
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
    Game game;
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
    Game game;
    const int d = Right(11);
    // Peers of cell 11 (row 1, column 1, box 0): 10 (row), 2 (column), 1 and 3 (box), 20 (box);
    // 41 and 81 are outside.
    for (int cell : {1, 2, 3, 10, 20, 41, 81}) game.notes.cell[cell] = Set({d, Wrong(11)});
    game.notes.cell[11] = Set({1, 2, 3});
    ASSERT_TRUE(game.Enter(11, d));
    EXPECT_EQ(game.notes.cell[11], 0);
    for (int cell : {1, 2, 3, 10, 20}) EXPECT_EQ(game.notes.cell[cell] & NoteBit(d), 0) << cell;
    for (int cell : {1, 2, 3, 10, 20}) EXPECT_NE(game.notes.cell[cell], 0) << cell;  // other notes stay
    for (int cell : {41, 81}) EXPECT_NE(game.notes.cell[cell] & NoteBit(d), 0) << cell;
}

TEST(Notes, ADigitOutsideOneToNineFromABadFileTouchesNoOtherCell) {
    Game game;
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
        {"a digit", noteSomeCells, [](Game& g) { return g.Enter(1, Right(1)); }, 1},
        {"a wrong digit over a marked one", [](Game& g) { g.Enter(2, Wrong(2)); CheckBoard(g.board); },
         [](Game& g) { return g.Enter(2, Right(2)); }, 2},
        {"a clear", [](Game& g) { g.Enter(41, Right(41)); }, [](Game& g) { return g.Enter(41, 0); }, 41},
        {"a note", {}, [](Game& g) { return g.Note(20, 6); }, 20},
        {"a cell's notes cleared", noteSomeCells, [](Game& g) { return g.Act(1, [&] { g.notes.cell[1] = 0; }); }, 1},
        {"all notes filled in", noteSomeCells,
         [](Game& g) { return g.Act(0, [&] { FillInAllNotes(g.notes, g.board); }); }, 0},
        {"all notes cleared", noteSomeCells, [](Game& g) { return g.Act(0, [&] { g.notes = Notes{}; }); }, 0},
        {"a hint", noteSomeCells,
         [](Game& g) { g.board.selectedCell = 1; return g.Act(1, [&] { GiveHint(g.board, nullptr); }); }, 1},
        {"show solution", [noteSomeCells](Game& g) { noteSomeCells(g); g.Enter(2, Wrong(2)); CheckBoard(g.board); },
         [](Game& g) { return g.Act(0, [&] { ShowSolution(g.board); }); }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Game game;
        if (test.prepare) test.prepare(game);
        const Snapshot before = game.Now();
        const size_t steps = game.history.steps.size();
        ASSERT_TRUE(test.step(game));
        ASSERT_EQ(game.history.steps.size(), steps + 1);
        const Snapshot after = game.Now();
        ASSERT_FALSE(SameCells(before, after));

        game.board.selectedCell = 77;
        ASSERT_TRUE(Undo(game.history, game.board, game.notes));
        EXPECT_TRUE(SameCells(game.Now(), before));
        EXPECT_EQ(game.board.selectedCell, test.selectsAgain ? test.selectsAgain : 77);
        game.board.selectedCell = 77;
        ASSERT_TRUE(Redo(game.history, game.board, game.notes));
        EXPECT_TRUE(SameCells(game.Now(), after));
        EXPECT_EQ(game.board.selectedCell, test.selectsAgain ? test.selectsAgain : 77);
        EXPECT_FALSE(CanRedo(game.history));
    }
}

TEST(History, AnActionThatChangesNothingIsNoStep) {
    Game game;
    game.Enter(2, Wrong(2));
    CheckBoard(game.board);
    ASSERT_EQ(game.board.errorMark[2], 1);
    EXPECT_FALSE(game.Enter(2, Wrong(2)));  // the same digit again: only its mark goes
    EXPECT_EQ(game.board.errorMark[2], 0);
    EXPECT_FALSE(game.Enter(4, 7));         // a Given cell refuses
    EXPECT_FALSE(game.Enter(1, 0));         // clearing an empty cell
    EXPECT_FALSE(game.Note(4, 3));          // no notes in a Given cell
    EXPECT_FALSE(game.Act(0, [&] { game.notes = Notes{}; }));  // no notes to clear
    game.Act(0, [&] { ShowSolution(game.board); });
    game.board.selectedCell = 4;
    EXPECT_FALSE(game.Act(4, [&] { GiveHint(game.board, nullptr); }));  // a finished board
    EXPECT_FALSE(game.Act(0, [&] { ShowSolution(game.board); }));
    EXPECT_EQ(game.history.steps.size(), 2u);
}

TEST(History, ANewStepAfterUndosDropsWhatCouldHaveBeenRedone) {
    Game game;
    game.Enter(1, 5);
    game.Enter(2, 6);
    game.Enter(3, 7);
    Undo(game.history, game.board, game.notes);
    Undo(game.history, game.board, game.notes);
    ASSERT_TRUE(CanRedo(game.history));
    game.Note(41, 2);
    EXPECT_FALSE(CanRedo(game.history));
    EXPECT_FALSE(Redo(game.history, game.board, game.notes));
    EXPECT_EQ(game.history.steps.size(), 2u);
    EXPECT_TRUE(Undo(game.history, game.board, game.notes));
    EXPECT_TRUE(Undo(game.history, game.board, game.notes));
    EXPECT_FALSE(Undo(game.history, game.board, game.notes));
    EXPECT_EQ(game.board.digit[1], 0);
    EXPECT_EQ(game.board.digit[2], 0);
}

TEST(History, FlagsNeverGoBackAndAnUndoOrRedoThatFinishesTheBoardIsAnnouncedOnce) {
    // A board finished by a hint is not announced; taking the hint back and bringing it
    // again finishes it by a redo, which is.
    Game game;
    game.board = BoardWith(PuzzleWithout({81}));
    game.board.selectedCell = 81;
    game.Act(81, [&] { GiveHint(game.board, nullptr); });
    ASSERT_TRUE(IsSolved(game.board));
    Undo(game.history, game.board, game.notes);
    EXPECT_FALSE(AnnounceIfSolved(game.board));
    Redo(game.history, game.board, game.notes);
    EXPECT_TRUE(AnnounceIfSolved(game.board));
    EXPECT_EQ(game.board.solvedAnnounced, 1);
    Undo(game.history, game.board, game.notes);
    Redo(game.history, game.board, game.notes);
    EXPECT_FALSE(AnnounceIfSolved(game.board));  // once a puzzle

    // Show solution stays shown through undo, and no redo or undo congratulates after it.
    Game shown;
    shown.board = BoardWith(PuzzleWithout({81}));
    shown.Act(0, [&] { ShowSolution(shown.board); });
    Undo(shown.history, shown.board, shown.notes);
    EXPECT_EQ(shown.board.digit[81], 0);
    EXPECT_EQ(shown.board.solutionShown, 1);
    Redo(shown.history, shown.board, shown.notes);
    EXPECT_FALSE(AnnounceIfSolved(shown.board));
    EXPECT_EQ(shown.board.solvedAnnounced, 0);
}

}  // namespace
