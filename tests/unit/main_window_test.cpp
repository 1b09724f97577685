// The main window's layout, the start-up order and the routing of events.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/test_support.h"
#include "ui/event_loop.h"
#include "ui/screen.h"

namespace {

using headless::ControlKind;

// Runs the Sudoku program on a headless toolkit and checks its layout, start-up and event
// handling. A fixture test queues an event, passes it from tk::WaitEvent to RouteEvent, then reads
// the result from the controls, drawings, messages and the journal, which lists what happened in
// order. The two ProgramStart tests do without the fixture and let RunProgram do everything, from
// opening the window to tearing it down. The board, the draw scale and the controls are globals,
// so later steps of a test build on what earlier steps left there.
class MainWindowTest : public ProgramTest {
protected:
    // Handles exactly one event: the queueing function is a parameter, and the single WaitEvent
    // takes what it has just queued.
    void Route(void (*queue)(tk::Control*), tk::Control* control) {
        queue(control);
        RouteEvent(tk::WaitEvent());
    }
    // The file must be written before the click, because the click is what reads it. Easy has to
    // be the chosen level, as makkelijk.sdb is its file. The stored count of 30 givens is
    // independent of how many cells the caller leaves empty.
    void LoadEasyPuzzle(const std::vector<int>& empty) {
        folder.Write("makkelijk.sdb", LibraryBytes({RecordBytes(PuzzleWithout(empty), SolutionGrid(), 30, 4)}));
        headless::QueueClick(NewPuzzleButton);
        RouteEvent(tk::WaitEvent());
    }
};

TEST_F(MainWindowTest, ControlsStandAtTheirScaledPlacesInOrder) {
    struct Expected {
        ControlKind kind;
        std::string text;
        // Pixels at 96 and at 144 DPI. The second is the first times 1.5, so the canvas width 364
        // becomes 546.
        tk::Rect at96, at144;
    };
    const Expected expected[] = {
        {ControlKind::Canvas, "", {30, 30, 364, 364}, {45, 45, 546, 546}},
        {ControlKind::RadioButton, "Easy", {440, 32, 120, 20}, {660, 48, 180, 30}},
        {ControlKind::RadioButton, "Medium", {440, 58, 120, 20}, {660, 87, 180, 30}},
        {ControlKind::RadioButton, "Hard", {440, 84, 120, 20}, {660, 126, 180, 30}},
        {ControlKind::RadioButton, "Expert", {440, 110, 120, 20}, {660, 165, 180, 30}},
        {ControlKind::PushButton, "New puzzle", {440, 150, 150, 28}, {660, 225, 225, 42}},
        {ControlKind::PushButton, "Check", {440, 186, 150, 28}, {660, 279, 225, 42}},
        {ControlKind::PushButton, "Hint", {440, 222, 150, 28}, {660, 333, 225, 42}},
        {ControlKind::PushButton, "Show solution", {440, 258, 150, 28}, {660, 387, 225, 42}},
        {ControlKind::Label, "", {440, 302, 180, 60}, {660, 453, 270, 90}},
        {ControlKind::PushButton, "About Sudoku", {440, 366, 150, 28}, {660, 549, 225, 42}},
    };
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The fixture's program is already running, so it is ended first; otherwise a second main
        // window would join the first. The run of the last round is ended by the test framework's
        // own TearDown call.
        TearDown();
        Start(dpi);
        ASSERT_EQ(headless::Windows().size(), 1u);
        EXPECT_EQ(headless::WindowClientWidth(MainWindow), dpi == 96 ? 640 : 960);
        EXPECT_EQ(headless::WindowClientHeight(MainWindow), dpi == 96 ? 440 : 660);
        const tk::WindowSettings& settings = headless::WindowSettingsOf(MainWindow);
        EXPECT_EQ(settings.title, "Sudoku");
        EXPECT_TRUE(settings.minimizeBox && settings.programIcon && settings.hasBackground);
        // The position is the same 100 at both DPIs, unlike the client size, which grows from 640
        // to 960.
        EXPECT_EQ(settings.left, 100);
        EXPECT_EQ(settings.top, 100);
        const std::vector<tk::Control*> controls = headless::Controls(MainWindow);
        // Must stop the test on a mismatch, since the loop below uses the index of a control to
        // read the table.
        ASSERT_EQ(controls.size(), std::size(expected));
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(i);
            const tk::Rect want = dpi == 96 ? expected[i].at96 : expected[i].at144;
            const tk::Rect got = headless::ControlPixels(controls[i]);
            EXPECT_EQ(headless::KindOf(controls[i]), expected[i].kind);
            EXPECT_EQ(headless::ControlText(controls[i]), expected[i].text);
            EXPECT_EQ(std::tie(got.x, got.y, got.width, got.height), std::tie(want.x, want.y, want.width, want.height));
        }
        EXPECT_TRUE(headless::StartsGroup(LevelOption[1]));
        EXPECT_FALSE(headless::StartsGroup(LevelOption[2]));
        EXPECT_TRUE(tk::IsChecked(LevelOption[1]));
        const tk::Color* panel = headless::LabelBackground(InfoPanel);
        ASSERT_TRUE(panel);
        // With channels of at most 255, a sum of 765 is reached by white alone.
        EXPECT_EQ(panel->red + panel->green + panel->blue, 3 * 255);
    }
}

TEST(ProgramStart, ShowsTheEmptyBoardThenWarnsAndEndsWhenTheWindowCloses) {
    TempFolder folder;
    headless::Reset();
    // Puzzle files are looked for beside the program, so this path points the run at a folder that
    // is still empty.
    headless::SetExecutablePath(folder.Path("morvane.exe"));
    // Look at the screen while the warning is open, before the program tears it down.
    static std::vector<headless::FontInfo> fontsDuringPlay;
    // Static locals can be written by the lambda below without a capture.
    static std::string titleDuringPlay;
    headless::OnMessage([] {
        fontsDuringPlay = headless::OpenFonts();
        titleDuringPlay = headless::WindowTitle(headless::Windows().front());
    });
    EXPECT_EQ(RunProgram(), 0);  // the empty event queue closes the main window
    ASSERT_EQ(fontsDuringPlay.size(), 1u);
    EXPECT_EQ(fontsDuringPlay[0].face, "Arial Black");
    EXPECT_EQ(fontsDuringPlay[0].points, 16);
    EXPECT_FALSE(fontsDuringPlay[0].bold);
    EXPECT_EQ(titleDuringPlay, "Sudoku");
    // The draw comes before the message, so the player sees an empty board behind the warning. No
    // title, panel or focus entry follows, because nothing was loaded.
    const std::vector<std::string> expected = {"draw", "message Puzzle file makkelijk.sdb not found.\nRun gridsmith first."};
    EXPECT_EQ(headless::Journal(), expected);
    ASSERT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].icon, tk::MessageIcon::Warning);
    EXPECT_TRUE(headless::Windows().empty());  // torn down
    EXPECT_TRUE(headless::OpenFonts().empty());
}

TEST(ProgramStart, LoadsAnEasyPuzzleOverTheEmptyBoard) {
    TempFolder folder;
    headless::Reset();
    headless::SetExecutablePath(folder.Path("morvane.exe"));
    folder.Write("makkelijk.sdb", LibraryBytes({RecordBytes(PuzzleWithout({1}), SolutionGrid(), 80, 2)}));
    tk::Event check;
    check.kind = tk::EventKind::Control;
    headless::QueueEvent(check);  // an event of no control is ignored
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(headless::Messages().empty());
    // The first draw is the empty board, the second the loaded puzzle. Title and panel are set
    // between them, and technique 2 of the record appears by its name.
    const std::vector<std::string> expected = {"draw", "title Sudoku - Easy #1",
                                               "panel 80 given digits\nHardest technique:\nHidden single", "draw",
                                               "focus canvas"};
    EXPECT_EQ(headless::Journal(), expected);
    EXPECT_EQ(game.board.currentLevel, 1);
}

TEST_F(MainWindowTest, HelpsDoNothingWithoutAGame) {
    tk::FocusControl(NewPuzzleButton);
    // Counted after FocusControl, so that anything this call logs is not taken for the work of a
    // button.
    const size_t journal = headless::Journal().size();
    for (tk::Control* button : {CheckButton, HintButton, ShowSolutionButton}) Route(headless::QueueClick, button);
    EXPECT_EQ(headless::Journal().size(), journal);
    EXPECT_EQ(headless::FocusedControl(), NewPuzzleButton);
}

TEST_F(MainWindowTest, CheckRepaintsThenReportsThenFocusesTheBoard) {
    LoadEasyPuzzle({1, 2, 3, 4});
    // The remainder plus 1 gives a different digit that is still from 1 to 9: 4 becomes 5, and 9
    // becomes 1. Cell 4 stays empty and is not counted, hence 3 wrong cells below.
    game.board.digit[1] = game.board.solution[1] % 9 + 1;
    game.board.digit[2] = game.board.solution[2] % 9 + 1;
    game.board.digit[3] = game.board.solution[3] % 9 + 1;
    tk::FocusControl(CheckButton);
    const size_t before = headless::Journal().size();
    Route(headless::QueueClick, CheckButton);
    const std::vector<std::string> after(headless::Journal().begin() + static_cast<long>(before), headless::Journal().end());
    // The repaint has to come before the message, so that the red marks are already visible while
    // the box is open.
    EXPECT_EQ(after, (std::vector<std::string>{"draw", "message 3 cell(s) wrong, marked red.", "focus canvas"}));
    EXPECT_EQ(headless::Messages().back().icon, tk::MessageIcon::None);
    EXPECT_EQ(headless::Messages().back().title, "Sudoku");

    // Emptying the cells is enough for a clean check, as an empty cell is no mistake. The marks
    // are reset by hand because these writes bypass the game's own moves.
    for (int cell : {1, 2, 3}) game.board.digit[cell] = 0, game.board.errorMark[cell] = 0;
    Route(headless::QueueClick, CheckButton);
    EXPECT_EQ(headless::Messages().back().text, "No mistakes found.");
}

TEST_F(MainWindowTest, HintFocusesTheBoardAndShowSolutionLeavesTheFocus) {
    LoadEasyPuzzle({1, 2});
    tk::FocusControl(HintButton);
    Route(headless::QueueClick, HintButton);
    EXPECT_EQ(game.board.origin[1], Revealed);
    EXPECT_EQ(headless::Journal().back(), "focus canvas");
    tk::FocusControl(ShowSolutionButton);
    const size_t before = headless::Journal().size();
    Route(headless::QueueClick, ShowSolutionButton);
    EXPECT_EQ(game.board.origin[2], Revealed);
    // One new entry, the draw, shows that the focus was not moved; Hint above ended with a focus
    // entry instead.
    EXPECT_EQ(headless::Journal().size(), before + 1);
    EXPECT_EQ(headless::Journal().back(), "draw");
    // On a board where every cell is right, Hint does nothing at all.
    Route(headless::QueueClick, HintButton);
    EXPECT_EQ(headless::Journal().size(), before + 1);
    EXPECT_TRUE(headless::Messages().empty());
}

TEST_F(MainWindowTest, AboutFocusesTheBoardAfterwards) {
    Route(headless::QueueClick, AboutButton);
    EXPECT_EQ(headless::Journal().back(), "focus canvas");
}

TEST_F(MainWindowTest, AMoveToAnotherDpiWhileAboutIsOpenIsDrawnWhenAboutCloses) {
    LoadEasyPuzzle({1});
    // Inside the About window the main window moves to 144 DPI; then About closes.
    headless::OnWaitEvent([] {
        // The hook runs at each wait. Two open windows mean that About is showing, and the test
        // for 96 DPI keeps the change from being made again at the next wait.
        if (headless::Windows().size() == 2 && tk::WindowDpi(MainWindow) == 96) headless::ChangeDpi(MainWindow, 144);
    });
    headless::QueueClick(AboutButton);
    EXPECT_TRUE(RouteEvent(tk::WaitEvent()));
    // Removed before the next WaitEvent, which is meant to deliver just the mouse click.
    headless::OnWaitEvent(nullptr);
    EXPECT_EQ(drawScale, 1.5);
    // A click maps at the new scale: pixel (92, 32) is logical (61.3, 21.3), cell 2.
    headless::QueueMouseDown(BoardCanvas, 92, 32);
    RouteEvent(tk::WaitEvent());
    EXPECT_EQ(game.board.selectedCell, 2);
}

TEST_F(MainWindowTest, AMoveToAScreenWithAnotherDpiRepaintsTheBoardAtItsNewScale) {
    LoadEasyPuzzle({1});
    EXPECT_EQ(drawScale, 1.0);
    const int drawings = headless::DrawingCount();
    headless::ChangeDpi(MainWindow, 144);
    EXPECT_TRUE(RouteEvent(tk::WaitEvent()));
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);
    EXPECT_EQ(drawScale, 1.5);
    const tk::Rect canvas = headless::ControlPixels(BoardCanvas);
    EXPECT_EQ(std::tie(canvas.x, canvas.width), std::make_tuple(45, 546));
    // The picture is the one a start at 144 DPI draws: cell 81 at 483, thick lines 5 wide.
    const std::vector<headless::DrawCall>& picture = headless::CanvasPicture(BoardCanvas);
    // Counts the filled rectangles whose top left corner is at this pixel, so a result of 1 also
    // rules out a cell painted twice.
    auto fillAt = [&picture](int left, int top) {
        return std::count_if(picture.begin(), picture.end(), [=](const headless::DrawCall& call) {
            return call.kind == headless::DrawCall::Fill && call.left == left && call.top == top;
        });
    };
    // Logical 322 times 1.5 is 483.
    EXPECT_EQ(fillAt(483, 483), 1);
    EXPECT_EQ(picture.back().width, 545);
    EXPECT_EQ(picture.back().height, 5);
    // Mouse pixels are read at the new scale: (546, 546) pixels is the last cell's corner.
    headless::QueueMouseDown(BoardCanvas, 540, 540);
    RouteEvent(tk::WaitEvent());
    // Pixel 540 is logical 360 at scale 1.5, past the start of cell 81 at 322.
    EXPECT_EQ(game.board.selectedCell, 81);
    // A DPI change of another window leaves the board alone.
    tk::WindowSettings other;
    tk::Window* about = tk::OpenWindow(other);
    headless::ChangeDpi(about, 96);
    EXPECT_TRUE(RouteEvent(tk::WaitEvent()));
    // One drawing came from the main window's DPI change and one from selecting cell 81; the other
    // window's change added none.
    EXPECT_EQ(headless::DrawingCount(), drawings + 2);
}

TEST_F(MainWindowTest, OnlyTheMainWindowsCloseRequestEndsTheLoop) {
    headless::QueueClose(MainWindow);
    // The result tells the loop whether to go on: false ends it, while the menu event for the same
    // window below gives true.
    EXPECT_FALSE(RouteEvent(tk::WaitEvent()));
    tk::Event other;
    other.kind = tk::EventKind::Menu;
    other.window = MainWindow;
    EXPECT_TRUE(RouteEvent(other));
}

}  // namespace
