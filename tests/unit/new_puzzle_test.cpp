// New puzzle as the player sees it: title, info panel, board, focus, and the warning box.
#include <gtest/gtest.h>

#include <cstring>

#include "library/new_puzzle.h"
#include "ui/new_game.h"
#include "tests/unit/test_support.h"
#include "ui/event_loop.h"
#include "ui/screen.h"

namespace {

// Checks what loading a puzzle does to the title, panel, board, focus and messages, and what stays
// untouched when loading fails. A test writes library files into the program's folder, picks a
// level through its option, and then either calls NewPuzzle directly or clicks a control, which
// also exercises the routing. The file has to be in place before that call. Results are read from
// the global game and from the headless toolkit.
class NewPuzzleTest : public ProgramTest {
protected:
    // The header argument lets a test spoil single fields, such as the version or the record
    // count, while the records stay well formed.
    void WriteLevel(const std::string& file, const std::vector<std::vector<uint8_t>>& records,
                    LibraryHeaderFields header = {}) {
        folder.Write(file, LibraryBytes(records, header));
    }
    // The given count and technique are stored as passed, not worked out from the puzzle. With the
    // default two empty cells there are really 79 givens, whatever givenCount says.
    std::vector<uint8_t> Record(int givenCount, int technique, std::vector<int> empty = {1, 2}) {
        return RecordBytes(PuzzleWithout(empty), SolutionGrid(), givenCount, technique);
    }
    void Click(tk::Control* control) {
        headless::QueueClick(control);
        RouteEvent(tk::WaitEvent());
    }
};

TEST_F(NewPuzzleTest, LoadsARandomRecordAndShowsIt) {
    WriteLevel("makkelijk.sdb", {Record(30, 4), Record(30, 4), Record(25, 12, {5})});
    // The random answer counts from 0 and the title from 1, so answer 2 picks record #3.
    headless::SetRandomAnswers({2});
    game.board.selectedCell = 5;
    NewPuzzle();
    EXPECT_EQ(headless::WindowTitle(MainWindow), "Sudoku - Easy #3");
    // Technique 12 has no name to show, so a dash stands in its place.
    EXPECT_EQ(headless::ControlText(InfoPanel), "25 given digits\nHardest technique:\n-");
    EXPECT_EQ(game.board.currentLevel, 1);
    // Cell 5 empty and cell 1 given fit the third record alone; the other two leave cells 1 and 2
    // empty.
    EXPECT_EQ(game.board.digit[5], 0);
    EXPECT_EQ(game.board.origin[1], Given);
    EXPECT_EQ(game.board.selectedCell, 5);  // the selection carries over
    EXPECT_EQ(headless::FocusedControl(), BoardCanvas);
    // Title and panel first, then the board is repainted and takes the focus.
    const std::vector<std::string> expected = {"title Sudoku - Easy #3",
                                               "panel 25 given digits\nHardest technique:\n-", "draw", "focus canvas"};
    EXPECT_EQ(headless::Journal(), expected);
}

TEST_F(NewPuzzleTest, ShowsTheStoredGivenCountAndTheTechniqueName) {
    WriteLevel("expert.sdb", {Record(30, 11)});  // 79 givens really, 30 stored
    // Checking Expert also has to release Easy, because SelectedLevel takes the first checked
    // option.
    tk::SetChecked(LevelOption[4], true);
    NewPuzzle();
    EXPECT_EQ(headless::WindowTitle(MainWindow), "Sudoku - Expert #1");
    EXPECT_EQ(headless::ControlText(InfoPanel), "30 given digits\nHardest technique:\nXYZ-Wing");
    EXPECT_EQ(game.board.currentLevel, 4);
}

TEST_F(NewPuzzleTest, AMissingOrInvalidFileWarnsAndChangesNothing) {
    WriteLevel("makkelijk.sdb", {Record(30, 4)});
    NewPuzzle();
    // Taken after a successful load, so a failed one has a real game to damage.
    const Board before = game.board;
    const std::string title = headless::WindowTitle(MainWindow);
    const int drawings = headless::DrawingCount();

    LibraryHeaderFields badVersion;
    badVersion.version = 2;
    WriteLevel("moeilijk.sdb", {Record(30, 4)}, badVersion);
    for (int level : {2, 3}) {  // Medium missing, Hard invalid: the same words
        SCOPED_TRACE(level);
        const size_t messages = headless::Messages().size();
        Click(LevelOption[level]);
        ASSERT_EQ(headless::Messages().size(), messages + 1);
        const headless::Message& box = headless::Messages().back();
        EXPECT_EQ(box.title, "Sudoku");
        EXPECT_EQ(box.text, std::string("Puzzle file ") + (level == 2 ? "gemiddeld" : "moeilijk") +
                                ".sdb not found.\nRun gridsmith first.");
        EXPECT_EQ(box.icon, tk::MessageIcon::Warning);
        EXPECT_EQ(box.owner, MainWindow);
        // Compares the whole board at once, so the level, selection and flags are covered along
        // with the cells.
        EXPECT_EQ(0, memcmp(&before, &game.board, sizeof game.board));
        EXPECT_EQ(headless::WindowTitle(MainWindow), title);
        EXPECT_EQ(headless::DrawingCount(), drawings);
    }
}

TEST_F(NewPuzzleTest, ARecordThatCannotBeReadChangesNothingSilently) {
    LibraryHeaderFields none;
    // The header is valid but promises no records. The file therefore opens, which avoids the
    // warning for a missing file, and the load then fails at reading the record.
    none.count = 0;
    WriteLevel("makkelijk.sdb", {Record(30, 4)}, none);
    tk::FocusControl(NewPuzzleButton);
    const size_t journal = headless::Journal().size();
    NewPuzzle();
    EXPECT_EQ(headless::Journal().size(), journal);
    EXPECT_TRUE(headless::Messages().empty());
    EXPECT_EQ(game.board.gameActive, 0);
    EXPECT_EQ(headless::WindowTitle(MainWindow), "Sudoku");
}

TEST_F(NewPuzzleTest, ASingleRecordIsServedAfreshEachTime) {
    WriteLevel("makkelijk.sdb", {Record(79, 1)});
    NewPuzzle();
    game.board.selectedCell = 2;
    // Leftovers of play in a cell that the record leaves empty; the second load must reset the
    // digit, the mark and the announcement.
    game.board.digit[2] = 9, game.board.errorMark[2] = 1, game.board.solvedAnnounced = 1;
    NewPuzzle();
    EXPECT_EQ(headless::WindowTitle(MainWindow), "Sudoku - Easy #1");
    EXPECT_EQ(game.board.digit[2], 0);
    EXPECT_EQ(game.board.errorMark[2], 0);
    EXPECT_EQ(game.board.solvedAnnounced, 0);
}

TEST_F(NewPuzzleTest, AFailedLevelChangeIsRetriedByItsOptionAndTheLoadedLevelIsNot) {
    WriteLevel("makkelijk.sdb", {Record(30, 4)});
    NewPuzzle();
    Click(LevelOption[2]);  // Medium missing
    ASSERT_EQ(headless::Messages().size(), 1u);
    // The option stays on Medium although Easy is still loaded. A click is therefore compared with
    // the loaded level, not with the checked option, which is what makes the retry below possible.
    EXPECT_TRUE(tk::IsChecked(LevelOption[2]));
    EXPECT_EQ(headless::WindowTitle(MainWindow), "Sudoku - Easy #1");
    Click(LevelOption[1]);  // Easy is loaded: nothing
    EXPECT_EQ(headless::Messages().size(), 1u);
    Click(LevelOption[2]);  // retried
    EXPECT_EQ(headless::Messages().size(), 2u);
    WriteLevel("gemiddeld.sdb", {Record(31, 5)});
    Click(LevelOption[2]);
    EXPECT_EQ(headless::WindowTitle(MainWindow), "Sudoku - Medium #1");
    EXPECT_EQ(game.board.currentLevel, 2);
    Click(NewPuzzleButton);  // a new puzzle of the loaded level
    EXPECT_EQ(headless::Journal().back(), "focus canvas");
}

TEST_F(NewPuzzleTest, SelectedLevelIsTheFirstCheckedOptionOrEasy) {
    tk::SetChecked(LevelOption[3], true);
    EXPECT_EQ(SelectedLevel(), 3);
    // With nothing checked there is no level to find, and the answer falls back to 1.
    for (int level = 1; level <= 4; ++level) tk::SetChecked(LevelOption[level], false);
    EXPECT_EQ(SelectedLevel(), 1);
}

}  // namespace
