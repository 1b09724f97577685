// Mouse and keys on the board canvas.
#include <gtest/gtest.h>

#include "tests/unit/test_support.h"
#include "ui/board_input.h"
#include "ui/event_loop.h"
#include "ui/screen.h"

namespace {

// Each test queues headless events on the board canvas, takes them back with WaitEvent and hands
// them to RouteEvent, so input travels through the event loop's own routing. The effect is then
// read from the shared game object and from the headless records of drawings and messages.
// Comparing the drawing count before and after tells an input that was acted on from one that was
// ignored. A helper handles one event per call, so the queue should be empty before it.
class BoardInput : public ProgramTest {
protected:
    void Press(int x, int y) {
        headless::QueueMouseDown(BoardCanvas, x, y);
        RouteEvent(tk::WaitEvent());
    }
    void Key(int code) {
        headless::QueueKey(BoardCanvas, code);
        RouteEvent(tk::WaitEvent());
    }
    void Type(int code) {
        headless::QueueCharacter(BoardCanvas, code);
        RouteEvent(tk::WaitEvent());
    }
};

// A pixel becomes a column or row by dividing by the scale, subtracting the 2-unit margin,
// rounding, and dividing by 40. At scale 2.0, x 83 gives 39.5, which rounds to 40 and so to the
// second column; x 81 gives 38.5, which rounds to 38 and stays in the first.
TEST_F(BoardInput, APressSelectsTheCellUnderThePointerRoundingHalvesToEven) {
    struct Case {
        double scale;
        int x, y;
        int64_t cell;  // 0: ignored
    };
    const Case cases[] = {
        {1.0, 2, 2, 1},    {1.0, 41, 41, 1},   {1.0, 42, 2, 2},   {1.0, 361, 361, 81},
        {1.0, 1, 1, 0},    {1.0, 0, 200, 0},   {1.0, 362, 100, 0},
        {1.25, 2, 2, 1},   {1.25, 1, 100, 0},  {1.25, 452, 100, 0},  // −0.4 → 0; −1.2; 359.6 → 360
        {2.0, 83, 4, 2},   {2.0, 81, 4, 1},    {2.0, 3, 4, 1},    {2.0, 1, 4, 0},  // 39.5 → 40, 38.5 → 38, −0.5 → 0, −1.5 → −2
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.scale << " at " << test.x << "," << test.y);
        // No case expects 50, so finding it afterwards means that the press was ignored.
        game.board.selectedCell = 50;
        drawScale = test.scale;
        const int drawings = headless::DrawingCount();
        headless::SetDrawingFails(true);  // keep drawScale as the case sets it
        Press(test.x, test.y);
        headless::SetDrawingFails(false);
        EXPECT_EQ(game.board.selectedCell, test.cell ? test.cell : 50);
        EXPECT_EQ(headless::DrawingCount(), drawings);
    }
}

TEST_F(BoardInput, APressRepaintsAndWorksBeforeAnyPuzzle) {
    DrawBoard();
    const int drawings = headless::DrawingCount();
    Press(100, 300);
    // (100 − 2) / 40 is column 2 and (300 − 2) / 40 is row 7, both counted from 0, which makes
    // cell 66.
    EXPECT_EQ(game.board.selectedCell, 7 * 9 + 2 + 1);
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);
    Press(0, 0);
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);
}

TEST_F(BoardInput, ArrowsMoveAndWrapWithinRowAndColumn) {
    // Cells run from 1 to 81 by rows, so Left from 1 wraps to 9 in the same row and Up from 1 to
    // 73 in the same column.
    const std::tuple<int64_t, int, int64_t> moves[] = {
        {1, tk::key::Left, 9},   {1, tk::key::Up, 73},    {1, tk::key::Right, 2}, {1, tk::key::Down, 10},
        {81, tk::key::Right, 73}, {81, tk::key::Down, 9}, {41, tk::key::Left, 40}, {41, tk::key::Up, 32},
    };
    for (const auto& [from, key, to] : moves) {
        game.board.selectedCell = from;
        const int drawings = headless::DrawingCount();
        Key(key);
        EXPECT_EQ(game.board.selectedCell, to) << "from " << from << " key " << key;
        EXPECT_EQ(headless::DrawingCount(), drawings + 1);
    }
}

TEST_F(BoardInput, DigitsAndClearsReachTheSelectedCellAndOtherInputIsIgnored) {
    game.board = BoardWith(PuzzleWithout({1, 2}));
    game.board.selectedCell = 1;
    const std::pair<bool, int> inputs[] = {
        // {is a character, code}, then the digit expected in cell 1 afterwards
        {true, '7'}, {true, 'a'}, {true, '+'}, {true, '.'}, {false, '7'},  // '.' shares code 46 with Delete
        {true, '0'}, {true, '3'}, {true, ' '}, {true, '9'}, {false, tk::key::Backspace},
        {true, '1'}, {false, tk::key::Delete},
    };
    // An input that must be ignored repeats the digit before it. The clearing inputs, 0, space,
    // Backspace and Delete, each come while the cell holds a digit, so that a clear shows.
    const int64_t expected[] = {7, 7, 7, 7, 7, 0, 3, 0, 9, 0, 1, 0};
    for (size_t i = 0; i < std::size(inputs); ++i) {
        if (inputs[i].first) Type(inputs[i].second);
        else Key(inputs[i].second);
        EXPECT_EQ(game.board.digit[1], expected[i]) << "input " << i;
    }
    EXPECT_EQ(game.board.origin[1], Open);
}

TEST_F(BoardInput, IgnoredInputRepaintsNothingAndGivenCellsRefuseSilently) {
    game.board = BoardWith(PuzzleWithout({2}));
    game.board.selectedCell = 1;  // Given
    const int drawings = headless::DrawingCount();
    for (int code : {'5', '0', 'x'}) Type(code);
    for (int code : {tk::key::Delete, 65, tk::key::Return}) Key(code);
    EXPECT_EQ(headless::DrawingCount(), drawings);
    EXPECT_EQ(game.board.digit[1], SolutionGrid()[0]);
    tk::Event other;
    other.kind = tk::EventKind::Control;
    other.control = BoardCanvas;
    other.type = tk::ControlEventType::Click;
    OnBoardEvent(other);
    EXPECT_EQ(headless::DrawingCount(), drawings);
}

TEST_F(BoardInput, CompletingTheBoardRepaintsThenCongratulatesOnce) {
    game.board = BoardWith(PuzzleWithout({81}));
    game.board.selectedCell = 81;
    const char right = static_cast<char>('0' + SolutionGrid()[80]);
    Type(right);
    const std::vector<std::string>& journal = headless::Journal();
    ASSERT_GE(journal.size(), 2u);
    // The last digit has to be on the board before the message is shown.
    EXPECT_EQ(journal[journal.size() - 2], "draw");
    EXPECT_EQ(journal.back(), "message Congratulations, the puzzle is solved!");
    ASSERT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].icon, tk::MessageIcon::Information);
    EXPECT_EQ(headless::Messages()[0].title, "Sudoku");
    // Deleting and retyping completes the board a second time, which must bring no second message.
    Key(tk::key::Delete);
    Type(right);
    EXPECT_EQ(headless::Messages().size(), 1u);
}

}  // namespace
