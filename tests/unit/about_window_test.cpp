// The About window: its contents in both languages, its place over the main window, the
// events that close it and those it drops, what it leaves behind, and its failure paths.
#include <gtest/gtest.h>

#include <regex>

#include "platform/common/placement.h"
#include "tests/unit/test_support.h"
#include "ui/about_picture.h"
#include "ui/about_window.h"
#include "ui/event_loop.h"
#include "ui/screen.h"

namespace {

using headless::ControlKind;

// What the About window shows, taken from inside its loop while it is open.
struct Seen {
    // Null until the hook has looked at an open About window. LookAtAboutWindow uses it to look
    // once per opening, and the tests use it to tell whether a window appeared at all.
    tk::Window* window = nullptr;
    // The vectors from here to ownFont run in parallel: index i is the same control in each. With
    // a picture, 0 is the picture, 1 the title and the last one the Close button; without one,
    // each label moves down by one.
    std::vector<tk::Control*> controls;
    std::vector<std::string> texts;
    std::vector<tk::Rect> rects;
    std::vector<ControlKind> kinds;
    std::vector<bool> ownFont;  // false: the default control font
    // Taken from the second control, and only if that has a font of its own; otherwise it keeps
    // its empty value.
    headless::FontInfo titleFont{};
    bool closeIsDefault = false;
    tk::WindowSettings settings;
    tk::Rect outer{};
    bool mainEnabled = true;
    std::vector<std::pair<int, int>> shortcuts;
    std::string pictureName;  // for screen readers
};
// Global because the wait hook takes no arguments: the hook fills it while the window is open, and
// the tests read it after the window is gone. The pointers in it are then stale, but the copied
// texts, rectangles and fonts stay usable.
Seen seen;

// Runs as the wait hook, so it is called on waits of the main loop too. With fewer than two
// windows there is no About window yet, and once seen.window is set the first look is kept.
void LookAtAboutWindow() {
    const std::vector<tk::Window*> windows = headless::Windows();
    if (windows.size() < 2 || seen.window) return;
    seen.window = windows.back();
    seen.controls = headless::Controls(seen.window);
    for (tk::Control* control : seen.controls) {
        seen.texts.push_back(headless::ControlText(control));
        seen.rects.push_back(headless::ControlPixels(control));
        seen.kinds.push_back(headless::KindOf(control));
        if (headless::KindOf(control) == ControlKind::ImageView) seen.pictureName = headless::AccessibleNameOf(control);
        const tk::Font* font = headless::ControlFont(control);
        seen.ownFont.push_back(font != nullptr);
        // The font flag has just been pushed, so a size of 2 means the control at index 1, which
        // is the title when a picture comes before it.
        if (font && seen.ownFont.size() == 2) seen.titleFont = headless::FontOf(font);
    }
    // The Close button is expected to be the last control. The guard is needed because back() on
    // an empty vector is undefined.
    if (!seen.controls.empty()) seen.closeIsDefault = headless::IsDefault(seen.controls.back());
    seen.settings = headless::WindowSettingsOf(seen.window);
    seen.outer = headless::WindowOuterRect(seen.window);
    seen.mainEnabled = headless::WindowEnabled(windows.front());
    seen.shortcuts = headless::Shortcuts(seen.window);
}

class AboutWindowTest : public ProgramTest {
protected:
    // Starts from an empty record and installs the hook, so that a test opening the window by
    // another way than ShowAbout, such as the About button, is observed as well.
    void SetUp() override {
        ProgramTest::SetUp();
        seen = Seen{};
        headless::OnWaitEvent(LookAtAboutWindow);
    }
    // Opens the About window as the About button does; queued events run inside it, and
    // an empty queue closes it.
    void ShowAbout(int dutch = 0, const uint8_t* begin = AboutImage, const uint8_t* end = AboutImage + AboutImageSize) {
        // Without this reset the hook would see seen.window still set and keep the data of the
        // previous opening. It also makes a null seen.window after the call mean that no window
        // opened.
        seen = Seen{};
        ShowAboutWindow(MainWindow, "Sudoku 1.00", begin, end, dutch);
    }
    // Copies the journal entries from index start on. Take start from the journal's size just
    // before the action, so that entries of the set-up stay out of the comparison.
    std::vector<std::string> JournalSince(size_t start) const {
        return {headless::Journal().begin() + static_cast<long>(start), headless::Journal().end()};
    }
};

TEST_F(AboutWindowTest, ShowsPictureTitleCreditsAndToolchainInTheChosenLanguage) {
    const std::vector<ControlKind> kinds = {ControlKind::ImageView, ControlKind::Label, ControlKind::Label,
                                            ControlKind::Label,     ControlKind::Label, ControlKind::Label,
                                            ControlKind::Label,     ControlKind::PushButton};
    // Each entry is x, y, width, height. The button ends at 490 + 94 = 584 and 256 + 28 = 284,
    // which leaves a margin of 16 in the 600 × 300 client area, the same as left of and above the
    // picture.
    const tk::Rect at96[] = {{16, 16, 256, 256},  {290, 24, 300, 46},  {290, 80, 300, 20},  {290, 120, 300, 20},
                             {290, 142, 300, 20}, {290, 182, 300, 20}, {290, 204, 300, 20}, {490, 256, 94, 28}};
    // At 144 DPI everything grows by half but the picture, which keeps its own pixel size.
    const tk::Rect at144[] = {{24, 24, 256, 256},  {435, 36, 450, 69},  {435, 120, 450, 30}, {435, 180, 450, 30},
                              {435, 213, 450, 30}, {435, 273, 450, 30}, {435, 306, 450, 30}, {735, 384, 141, 42}};
    // The 7 shows that any nonzero value, not just 1, selects Dutch.
    const struct {
        int dpi, dutch;
    } cases[] = {{96, 0}, {96, 1}, {144, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, dutch " << c.dutch);
        // SetUp has already started the program, so that run is ended before Start brings it up at
        // the DPI of the case. The hook is set again afterwards, so the look does not depend on it
        // outliving the restart.
        TearDown();
        Start(c.dpi);
        headless::OnWaitEvent(LookAtAboutWindow);
        ShowAbout(c.dutch);
        ASSERT_TRUE(seen.window);
        EXPECT_EQ(seen.settings.title, c.dutch ? "Over" : "About");
        // The window settings are in unscaled units: they stay 600 × 300 at 144 DPI, although the
        // controls are then placed at scaled pixels such as x = 735.
        EXPECT_EQ(seen.settings.clientWidth, 600);
        EXPECT_EQ(seen.settings.clientHeight, 300);
        EXPECT_EQ(seen.settings.owner, MainWindow);
        EXPECT_FALSE(seen.settings.minimizeBox);
        EXPECT_TRUE(seen.settings.programIcon);
        EXPECT_FALSE(seen.settings.hasBackground);  // the system's button face
        // The main window is disabled while the About window is open, which makes the latter
        // modal.
        EXPECT_FALSE(seen.mainEnabled);
        EXPECT_EQ(seen.pictureName, "Sudoku");

        // An ASSERT, because the loop and the texts below index by these positions and would read
        // past the end if a control were absent.
        ASSERT_EQ(seen.kinds, kinds);
        for (size_t i = 0; i < kinds.size(); ++i) {
            SCOPED_TRACE(i);
            const tk::Rect& want = c.dpi == 96 ? at96[i] : at144[i];
            EXPECT_EQ(std::tie(seen.rects[i].x, seen.rects[i].y, seen.rects[i].width, seen.rects[i].height),
                      std::tie(want.x, want.y, want.width, want.height));
        }
        // The toolchain line depends on the compiler, so the seen text stands in for itself here,
        // and the pattern below checks it instead.
        const std::vector<std::string> texts = {"",
                                                "Sudoku 1.00",
                                                "Sudoku developers 2026",
                                                "Lead Concept & Design: The Sudoku team",
                                                "Lead Programmer & Debugger: The Sudoku team",
                                                c.dutch ? "Gemaakt met:" : "Created using:",
                                                seen.texts[6],
                                                c.dutch ? "Sluiten" : "Close"};
        EXPECT_EQ(seen.texts, texts);
        // The whole text must match: "GCC 12.02 (Linux-x64)" does, "GCC 12.2 (Linux-x64)" does
        // not, as the minor version needs at least two digits. A build with another compiler or
        // platform fails here.
        EXPECT_TRUE(std::regex_match(seen.texts[6], std::regex(R"(GCC [0-9]+\.[0-9]{2,} \(Linux-x64\))")))
            << seen.texts[6];
        EXPECT_TRUE(seen.closeIsDefault);

        // The title alone gets a font of its own; the picture, the other labels and the button use
        // the default.
        const std::vector<bool> ownFont = {false, true, false, false, false, false, false, false};
        EXPECT_EQ(seen.ownFont, ownFont);
        const headless::FontInfo& title = seen.titleFont;
        EXPECT_EQ(std::tie(title.face, title.points, title.bold), std::make_tuple("Segoe UI", 12, true));
        // 12 points of 1/72 inch at 96 DPI are 12 × 96 / 72 = 16 pixels. The size in points is
        // expected to be the same at both DPIs.
        EXPECT_EQ(headless::FontPixelHeight(title, 96), 16);
        // Both keys map to the same number, 1, which the MenuOne case of the closing test queues
        // as a menu event.
        const std::vector<std::pair<int, int>> shortcuts = {{tk::key::Escape, 1}, {tk::key::Return, 1}};
        EXPECT_EQ(seen.shortcuts, shortcuts);
    }
}

// Padding only fills up: 2 becomes "02", 10 stays and 123 is not cut. The dash belongs to the last
// argument, so an empty one leaves "(Windows)" without a stray dash.
TEST(ToolchainLine, PadsTheMinorVersionToTwoDigits) {
    EXPECT_EQ(ToolchainLine("GCC", 12, 2, "Windows", "-x64"), "GCC 12.02 (Windows-x64)");
    EXPECT_EQ(ToolchainLine("GCC", 13, 10, "Windows", "-x64"), "GCC 13.10 (Windows-x64)");
    EXPECT_EQ(ToolchainLine("Clang", 14, 0, "Linux", "-arm64"), "Clang 14.00 (Linux-arm64)");
    EXPECT_EQ(ToolchainLine("X", 1, 123, "Windows", ""), "X 1.123 (Windows)");
}

TEST_F(AboutWindowTest, IsCentredOnTheMainWindowAndNeverStartsOffTheScreen) {
    // Centring adds (656 − 616) / 2 = 20 to the owner's left and (479 − 339) / 2 = 70 to its top,
    // so 100, 100 gives 120, 170. The last case shows each axis clamped by itself: −25 + 20 = −5
    // becomes 0, while 300 + 70 = 370 stays.
    const struct {
        int ownerLeft, ownerTop, left, top;
    } cases[] = {
        // The main window's outer size is 656 × 479 and the About window's 616 × 339.
        {100, 100, 120, 170},
        {0, 0, 20, 70},
        {-19, -69, 1, 1},
        {-21, -71, 0, 0},  // -1 each: clamped
        {-600, -400, 0, 0},
        {-25, 300, 0, 370},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownerLeft << ", " << c.ownerTop);
        headless::MoveWindowTo(MainWindow, c.ownerLeft, c.ownerTop);
        ShowAbout();
        ASSERT_TRUE(seen.window);
        EXPECT_EQ(seen.outer.x, c.left);
        EXPECT_EQ(seen.outer.y, c.top);
    }
}

TEST_F(AboutWindowTest, StaysOnTheOwnersMonitorLeftOfOrAboveThePrimaryOneAndClearOfATopTaskBar) {
    // The limit is the corner of the work area, not zero: −1950 + 20 = −1930 is raised to −1920,
    // and −100 + 70 = −30 is raised to 40, while −1000 + 70 = −930 lies within its monitor and is
    // kept.
    const struct {
        int workLeft, workTop, ownerLeft, ownerTop, left, top;
    } cases[] = {
        {-1920, 0, -1800, 100, -1780, 170},   // a monitor left of the primary one: negative and kept
        {-1920, 0, -1950, 100, -1920, 170},   // half off that monitor: at its left edge, not on the primary one
        {0, -1080, 200, -1000, 220, -930},    // a monitor above the primary one
        {0, 40, 100, -100, 120, 40},          // a task bar 40 pixels high at the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownerLeft << ", " << c.ownerTop);
        headless::SetWorkAreaCorner(c.workLeft, c.workTop);
        headless::MoveWindowTo(MainWindow, c.ownerLeft, c.ownerTop);
        ShowAbout();
        ASSERT_TRUE(seen.window);
        EXPECT_EQ(seen.outer.x, c.left);
        EXPECT_EQ(seen.outer.y, c.top);
    }
    // Odd differences are cut toward zero, negative ones too.
    EXPECT_EQ(CentreOnOwner(10, 10, 101, 51, 50, 20, 0, 0).x, 35);
    EXPECT_EQ(CentreOnOwner(10, 10, 101, 51, 50, 20, 0, 0).y, 25);
    // The window is larger than its owner here: (50 − 101) / 2 is −25 when cut toward zero, giving
    // 75. Rounding down would give −26 and 74.
    EXPECT_EQ(CentreOnOwner(100, 100, 50, 20, 101, 51, 0, 0).x, 75);
    EXPECT_EQ(CentreOnOwner(100, 100, 50, 20, 101, 51, 0, 0).y, 85);
}

TEST_F(AboutWindowTest, ClosesOnEscapeReturnCloseBoxAndButtonAndDropsEverythingElse) {
    enum Event { CloseBox, MenuOne, MenuTwo, ButtonClick, ButtonPress, LabelClick, ImageClick, MainClose,
                 MainNewPuzzle, MainCanvasKey, MainOption };
    const struct {
        Event event;
        bool closes;
    } cases[] = {
        {CloseBox, true},       {MenuOne, true},        {MenuTwo, true},         {ButtonClick, true},
        {ButtonPress, true},    {LabelClick, false},    {ImageClick, false},     {MainClose, false},
        {MainNewPuzzle, false}, {MainCanvasKey, false}, {MainOption, false},
    };
    // Gives the program a puzzle library, so that a New Puzzle click that got through would have a
    // record to load.
    folder.Write("gemiddeld.sdb", LibraryBytes({RecordBytes(PuzzleWithout({1}), SolutionGrid(), 80, 2)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Static, so that the lambda below can use them without a capture. They keep their values
        // between cases and are therefore set anew for each.
        static Event current;
        static bool queued;
        current = c.event;
        queued = false;
        // The event is queued from inside the loop, once the window and its controls exist.
        headless::OnWaitEvent([] {
            LookAtAboutWindow();
            // The hook runs on each wait, and this lets it queue the event once. It also keeps the
            // WaitEvent after ShowAbout from reaching for the controls of a window already closed.
            if (queued || !seen.window) return;
            queued = true;
            tk::Control* button = seen.controls.back();
            switch (current) {
            case CloseBox: headless::QueueClose(seen.window); break;
            case MenuOne: headless::QueueMenu(seen.window, 1); break;
            case MenuTwo: headless::QueueMenu(seen.window, 2); break;
            case ButtonClick: headless::QueueClick(button); break;
            case ButtonPress: headless::QueueMouseDown(button, 3, 3); break;
            case LabelClick: headless::QueueClick(seen.controls[2]); break;
            case ImageClick: headless::QueueMouseDown(seen.controls[0], 10, 10); break;
            case MainClose: headless::QueueClose(MainWindow); break;
            case MainNewPuzzle: headless::QueueClick(NewPuzzleButton); break;
            case MainCanvasKey: headless::QueueCharacter(BoardCanvas, '5'); break;
            case MainOption: headless::QueueClick(LevelOption[2]); break;
            }
            // A marker after it: a window still open takes it too.
            headless::QueueMenu(MainWindow, 99);
        });
        const size_t before = headless::Journal().size();
        ShowAbout();
        // A closing event ends the loop at once and leaves the marker queued; otherwise the
        // marker is dropped too and the empty queue closes the window.
        const bool markerLeft = tk::WaitEvent().code == 99;
        EXPECT_EQ(markerLeft, c.closes);
        // The same for each case, since a dropped event still ends in a normal close on the empty
        // queue. The order matters: on Windows, an owner still disabled when its window closes
        // cannot take the activation, which may then go to another program.
        const std::vector<std::string> expected = {"disable Sudoku", "enable Sudoku", "close About",
                                                   "activate Sudoku"};
        EXPECT_EQ(JournalSince(before), expected);  // nothing of the main window acted on
        EXPECT_EQ(headless::Windows().size(), 1u);
        EXPECT_TRUE(headless::WindowEnabled(MainWindow));
        EXPECT_EQ(game.board.currentLevel, 0);
    }
}

TEST_F(AboutWindowTest, TheAboutButtonGivesTheBoardTheFocusAfterwards) {
    tk::FocusControl(AboutButton);
    headless::QueueClick(AboutButton);
    // Taken after the focus change and the click are set up, so the slice holds just what handling
    // the click writes.
    const size_t before = headless::Journal().size();
    // Does not return until the About window has closed, as the window's loop runs inside this
    // call. The hook from SetUp fills seen meanwhile.
    EXPECT_TRUE(RouteEvent(tk::WaitEvent()));
    EXPECT_TRUE(seen.window);
    const std::vector<std::string> expected = {"disable Sudoku", "enable Sudoku", "close About", "activate Sudoku",
                                               "focus canvas"};
    EXPECT_EQ(JournalSince(before), expected);
    EXPECT_EQ(headless::FocusedControl(), BoardCanvas);
}

TEST_F(AboutWindowTest, ShowsNoPictureWithoutBytesOrWithBytesThatAreNoPng) {
    // Agrees with the PNG signature for four bytes and departs from it at the fifth.
    const uint8_t notPng[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    const struct {
        // Besides no bytes at all, the pairs cover a null start with a real end, an empty range,
        // an end before its start, a picture cut off halfway and bytes of another kind.
        const uint8_t *begin, *end;
    } cases[] = {{nullptr, nullptr}, {nullptr, AboutImage + 10}, {AboutImage, AboutImage},
                 {AboutImage + 10, AboutImage}, {AboutImage, AboutImage + AboutImageSize / 2},
                 {notPng, notPng + sizeof notPng}};
    for (const auto& c : cases) {
        ShowAbout(0, c.begin, c.end);
        ASSERT_TRUE(seen.window);
        // Seven controls instead of eight: the picture's control is left out rather than shown
        // empty, so the title moves to index 0 and the button to 6.
        ASSERT_EQ(seen.kinds.size(), 7u);
        EXPECT_EQ(seen.kinds[0], ControlKind::Label);
        EXPECT_EQ(seen.texts[0], "Sudoku 1.00");
        EXPECT_EQ(seen.kinds[6], ControlKind::PushButton);
        EXPECT_EQ(headless::OpenImageCount(), 0);
    }
}

TEST_F(AboutWindowTest, ReleasesEveryWindowControlFontAndImageOfEachOpening) {
    // Counted before the first opening, because the main window has controls and fonts of its own.
    // Images are compared with zero instead.
    const size_t controls = headless::Controls(MainWindow).size();
    const size_t fonts = headless::OpenFonts().size();
    for (int opening = 0; opening < 300; ++opening) {
        ShowAbout(opening % 2);
        // Makes sure that each opening really built the full window, without which the unchanged
        // counts below would prove nothing.
        ASSERT_EQ(seen.kinds.size(), 8u);
        ASSERT_EQ(headless::Windows().size(), 1u);
        ASSERT_EQ(headless::Controls(MainWindow).size(), controls);
        ASSERT_EQ(headless::OpenFonts().size(), fonts);
        ASSERT_EQ(headless::OpenImageCount(), 0);
    }
}

TEST_F(AboutWindowTest, GoesOnWithoutTheTitleFontAndGivesUpWithoutAWindow) {
    headless::SetFontsFail(true);
    ShowAbout();
    ASSERT_EQ(seen.ownFont.size(), 8u);
    EXPECT_FALSE(seen.ownFont[1]);  // the default control font
    EXPECT_EQ(seen.texts[1], "Sudoku 1.00");
    // Fonts work again before windows are made to fail, so the second half tests that failure by
    // itself.
    headless::SetFontsFail(false);

    headless::SetWindowsFail(true);
    const size_t before = headless::Journal().size();
    ShowAbout();
    EXPECT_FALSE(seen.window);
    EXPECT_TRUE(JournalSince(before).empty());  // the main window was never disabled
    EXPECT_TRUE(headless::WindowEnabled(MainWindow));
    EXPECT_EQ(headless::OpenImageCount(), 0);
}

TEST_F(AboutWindowTest, APictureBuiltIntoTheProgramIsA256PixelSquare) {
    ShowAbout();
    ASSERT_EQ(seen.kinds[0], ControlKind::ImageView);
    // The picture is shown at its own pixel size, so the control's rectangle measures the picture
    // built in. The layout relies on 256: 16 + 256 = 272 leaves a gap of 18 before the labels at
    // 290.
    EXPECT_EQ(seen.rects[0].width, 256);
    EXPECT_EQ(seen.rects[0].height, 256);
}

}  // namespace
