// The rules of play over the board: loading, entering digits, completion, Check, Hint
// and Show solution.
#include <gtest/gtest.h>

#include <cstring>

#include "core/helps.h"
#include "tests/unit/test_support.h"

namespace {

// Each test builds a Board, calls the rule functions on it and reads the changed fields directly,
// without a window or drawing. Cells count from 1 to 81 in the board but from 0 in SolutionGrid,
// hence the minus one between them. GiveHint takes its draw as a function from a candidate count
// to an index, so LastIndex, NeverCalled and a small lambda replace chance with a known choice or
// show that no draw was made.
int64_t LastIndex(int64_t count) { return count - 1; }
// ADD_FAILURE does not stop the test, so a value must still be returned; 0 is a valid index for
// any count above zero.
int64_t NeverCalled(int64_t) {
    ADD_FAILURE() << "no cell should be drawn";
    return 0;
}

// Gives a digit from 1 to 9 that differs from the solution's: 4 becomes 5 and 9 wraps to 1. It
// can't be 0, which would mean an empty cell.
uint8_t Wrong(int cell) { return static_cast<uint8_t>(SolutionGrid()[cell - 1] % 9 + 1); }

TEST(LoadPuzzle, GivesGivenAndOpenCellsAndKeepsTheSelection) {
    Board b{};
    b.selectedCell = 40;
    // The old mark and flags are set first so that the test can see loading clear them; a fresh
    // board would pass either way.
    b.errorMark[5] = 1;
    b.solvedAnnounced = b.solutionShown = 1;
    const auto puzzle = PuzzleWithout({1, 2, 81});
    LoadPuzzle(b, puzzle.data(), SolutionGrid().data(), 3);
    int given = 0;
    for (int c = 1; c <= 81; ++c) {
        given += b.origin[c] == Given;
        EXPECT_EQ(b.origin[c], puzzle[c - 1] ? Given : Open);
        EXPECT_EQ(b.errorMark[c], 0);
        EXPECT_EQ(b.solution[c], SolutionGrid()[c - 1]);
    }
    EXPECT_EQ(given, 78);
    EXPECT_EQ(b.selectedCell, 40);
    EXPECT_EQ(b.gameActive, 1);
    EXPECT_EQ(b.solvedAnnounced, 0);
    EXPECT_EQ(b.solutionShown, 0);
    EXPECT_EQ(b.currentLevel, 3);
}

TEST(EnterDigit, IsRefusedWithoutAGameAndOnGivenCells) {
    Board empty{};
    empty.selectedCell = 1;
    EXPECT_EQ(EnterDigit(empty, 5), Entry::Refused);
    EXPECT_EQ(EnterDigit(empty, 0), Entry::Refused);
    EXPECT_EQ(empty.digit[1], 0);

    Board b = BoardWith(PuzzleWithout({2}));
    b.errorMark[1] = 1;  // even a mark on a Given cell is left alone
    for (int64_t d : {0, 4}) EXPECT_EQ(EnterDigit(b, d), Entry::Refused);
    EXPECT_EQ(b.digit[1], SolutionGrid()[0]);
    EXPECT_EQ(b.errorMark[1], 1);
}

TEST(EnterDigit, StoresClearsAndUnmarksWithoutChangingTheOrigin) {
    Board b = BoardWith(PuzzleWithout({1, 2, 3}));
    // Set by hand, as if a hint had filled the cell. Typing over it or clearing it must keep it
    // Revealed, since the origin records where the cell came from and not what it holds now.
    b.origin[2] = Revealed;
    b.errorMark[2] = 1;
    b.selectedCell = 2;
    EXPECT_EQ(EnterDigit(b, Wrong(2)), Entry::Stored);
    EXPECT_EQ(b.digit[2], Wrong(2));
    EXPECT_EQ(b.origin[2], Revealed);
    EXPECT_EQ(b.errorMark[2], 0);
    b.errorMark[2] = 1;
    EXPECT_EQ(EnterDigit(b, 0), Entry::Stored);
    EXPECT_EQ(b.digit[2], 0);
    EXPECT_EQ(b.errorMark[2], 0);
    EXPECT_EQ(b.origin[2], Revealed);
}

TEST(EnterDigit, CongratulatesOnlyOnceAndNeverAfterTheSolutionWasShown) {
    Board b = BoardWith(PuzzleWithout({81}));
    b.selectedCell = 81;
    const int64_t right = SolutionGrid()[80];
    EXPECT_EQ(EnterDigit(b, Wrong(81)), Entry::Stored);
    EXPECT_EQ(EnterDigit(b, right), Entry::Completed);
    EXPECT_EQ(b.solvedAnnounced, 1);
    // Breaking and completing the board again is not announced again.
    EXPECT_EQ(EnterDigit(b, 0), Entry::Stored);
    EXPECT_EQ(EnterDigit(b, right), Entry::Stored);

    Board shown = BoardWith(PuzzleWithout({81}));
    shown.selectedCell = 81;
    ShowSolution(shown);
    EXPECT_EQ(EnterDigit(shown, Wrong(81)), Entry::Stored);
    EXPECT_EQ(EnterDigit(shown, right), Entry::Stored);
}

TEST(EnterDigit, RetypingTheLastDigitAfterAHintCongratulatesButClearingNever) {
    Board b = BoardWith(PuzzleWithout({81}));
    b.selectedCell = 81;
    // Cell 81 is selected and empty, so the hint goes there without a draw.
    ASSERT_TRUE(GiveHint(b, NeverCalled));  // completes the board, announces nothing
    EXPECT_TRUE(IsSolved(b));
    EXPECT_EQ(b.solvedAnnounced, 0);
    EXPECT_EQ(EnterDigit(b, 0), Entry::Stored);
    // solvedAnnounced was still 0, so this completion by typing is announced although the hint had
    // already filled the board once.
    EXPECT_EQ(EnterDigit(b, SolutionGrid()[80]), Entry::Completed);
}

TEST(IsSolved, ComparesEveryDigitWithItsSolution) {
    Board b = BoardWith(PuzzleWithout({}));
    EXPECT_TRUE(IsSolved(b));
    // An empty cell and a wrong digit both leave the board unsolved. Cell 81 is the last one, so a
    // comparison that stopped early would be noticed.
    b.digit[81] = 0;
    EXPECT_FALSE(IsSolved(b));
    b.digit[81] = Wrong(81);
    EXPECT_FALSE(IsSolved(b));
}

TEST(CheckBoard, MarksAndCountsWrongPlayerAndRevealedDigitsOnly) {
    Board b = BoardWith(PuzzleWithout({1, 2, 3, 4}));
    b.digit[1] = Wrong(1);                         // player's wrong digit
    b.digit[2] = SolutionGrid()[1];                // player's right digit
    b.digit[3] = Wrong(3), b.origin[3] = Revealed;  // revealed, then overwritten wrongly
    // cell 4 stays empty; a Given cell holding a wrong digit is never judged
    b.digit[5] = Wrong(5);
    EXPECT_EQ(CheckBoard(b), 2);
    for (int c = 1; c <= 81; ++c) EXPECT_EQ(b.errorMark[c], c == 1 || c == 3) << "cell " << c;
    // The same board checked again gives the same answer; a corrected cell drops out.
    EXPECT_EQ(CheckBoard(b), 2);
    b.selectedCell = 1;
    // EnterDigit replaces the wrong digit with the right one, which leaves cell 3 as the one
    // mistake for the next check.
    EnterDigit(b, SolutionGrid()[0]);
    EXPECT_EQ(CheckBoard(b), 1);
    EXPECT_EQ(b.errorMark[1], 0);
}

TEST(CheckBoard, FindsNoMistakesOnABoardWithOnlyEmptyOrRightCells) {
    Board b = BoardWith(PuzzleWithout({1, 2, 3}));
    b.digit[2] = SolutionGrid()[1];
    EXPECT_EQ(CheckBoard(b), 0);
    for (int c = 1; c <= 81; ++c) EXPECT_EQ(b.errorMark[c], 0);
}

TEST(GiveHint, RevealsTheSelectedCellOrOneDrawnAmongTheWrongOnes) {
    // Cells 2 and 80 are open in this puzzle; cell 41 is Given. The draw takes the last
    // candidate, so a drawn hint lands on cell 80.
    struct Case {
        const char* name;
        int64_t selected;
        // A plain function pointer, so the lambdas in the table can capture nothing.
        void (*prepare)(Board&);
        int64_t revealed;
    };
    const Case cases[] = {
        {"empty selected cell", 2, [](Board&) {}, 2},
        {"wrong selected digit", 2, [](Board& b) { b.digit[2] = Wrong(2), b.errorMark[2] = 1; }, 2},
        {"wrong digit over a revealed cell", 2,
         [](Board& b) { b.digit[2] = Wrong(2), b.origin[2] = Revealed, b.errorMark[2] = 1; }, 2},
        {"given selected cell", 41, [](Board&) {}, 80},
        {"right selected digit", 2, [](Board& b) { b.digit[2] = SolutionGrid()[1]; }, 80},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Board b = BoardWith(PuzzleWithout({2, 80}));
        b.selectedCell = test.selected;
        test.prepare(b);
        // With cells 2 and 80 both open, LastIndex gets 2 and answers 1, which is cell 80. When
        // cell 2 already holds its right digit the count is 1 and the answer 0, which is cell 80
        // again.
        ASSERT_TRUE(GiveHint(b, LastIndex));
        EXPECT_EQ(b.selectedCell, test.revealed);
        EXPECT_EQ(b.digit[test.revealed], SolutionGrid()[test.revealed - 1]);
        EXPECT_EQ(b.origin[test.revealed], Revealed);
        EXPECT_EQ(b.errorMark[test.revealed], 0);
    }
}

TEST(GiveHint, DrawsAmongEveryCellThatIsNotRightInCellOrder) {
    Board b = BoardWith(PuzzleWithout({10, 20, 30}));
    b.selectedCell = 1;  // Given
    b.digit[20] = Wrong(20);
    int64_t seenCount = 0;
    // A lambda without captures can still reach a static variable, so it can pass as a plain
    // function and yet report the count it was given.
    static int64_t* seen;
    seen = &seenCount;
    ASSERT_TRUE(GiveHint(b, [](int64_t count) -> int64_t {
        *seen = count;
        return 1;
    }));
    EXPECT_EQ(seenCount, 3);
    EXPECT_EQ(b.selectedCell, 20);  // the second of 10, 20, 30
    EXPECT_EQ(b.digit[20], SolutionGrid()[19]);
}

TEST(GiveHint, DoesNothingWhenEveryCellIsRight) {
    Board b = BoardWith(PuzzleWithout({5}));
    ShowSolution(b);
    b.selectedCell = 7;
    // The whole board is compared byte by byte below, so a hint that moved the selection from 7 or
    // changed another field would be caught.
    const Board before = b;
    EXPECT_FALSE(GiveHint(b, NeverCalled));
    EXPECT_EQ(0, memcmp(&before, &b, sizeof b));
}

TEST(ShowSolution, RevealsWhatIsNotRightAndKeepsThePlayersRightDigitsOpen) {
    Board b = BoardWith(PuzzleWithout({1, 2, 3}));
    b.digit[1] = SolutionGrid()[0];  // right, stays Open
    b.digit[2] = Wrong(2);
    b.errorMark[2] = 1;
    ShowSolution(b);
    EXPECT_EQ(b.solutionShown, 1);
    // The game stays active after the solution is shown, so digits can still be entered.
    EXPECT_EQ(b.gameActive, 1);
    EXPECT_TRUE(IsSolved(b));
    EXPECT_EQ(b.origin[1], Open);
    EXPECT_EQ(b.origin[2], Revealed);
    EXPECT_EQ(b.origin[3], Revealed);
    EXPECT_EQ(b.origin[4], Given);
    for (int c = 1; c <= 81; ++c) EXPECT_EQ(b.errorMark[c], 0);
}

TEST(ShowSolution, OnACompleteBoardChangesNoCellButForbidsTheCongratulation) {
    Board b = BoardWith(PuzzleWithout({1}));
    b.selectedCell = 1;
    b.digit[1] = SolutionGrid()[0];
    ShowSolution(b);
    EXPECT_EQ(b.origin[1], Open);
    // The board is solved and has not been announced, so without solutionShown this entry would
    // return Completed.
    EXPECT_EQ(EnterDigit(b, SolutionGrid()[0]), Entry::Stored);
}

}  // namespace
