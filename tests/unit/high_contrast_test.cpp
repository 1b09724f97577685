// The board in the user's system colours while high contrast is on, redrawn at once when the
// setting or the colours change, and exactly its own picture while it is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/unit/test_support.h"
#include "ui/event_loop.h"
#include "ui/screen.h"

namespace {

using headless::DrawCall;
using Role = tk::SystemColorRole;

constexpr tk::Color Window{10, 20, 30}, WindowText{250, 240, 230}, Highlight{0, 0, 200},
    HighlightText{255, 255, 0}, GrayText{0, 200, 0}, HotLight{0, 255, 255};

bool SameColor(tk::Color a, tk::Color b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

bool SamePicture(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawCall &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.left != y.left || x.top != y.top || x.width != y.width || x.height != y.height ||
            x.text != y.text || !SameColor(x.color, y.color) || x.font != y.font)
            return false;
    }
    return true;
}

class HighContrast : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        headless::SetTextSize(10, 20);
    }
    void RouteQueued() {
        while (headless::QueuedEventCount() > 0) RouteEvent(tk::WaitEvent());
    }
    void SetThemeColors() {
        const std::pair<Role, tk::Color> theme[] = {
            {Role::Window, Window},     {Role::WindowText, WindowText}, {Role::Highlight, Highlight},
            {Role::HighlightText, HighlightText}, {Role::GrayText, GrayText}, {Role::HotLight, HotLight},
        };
        for (const auto& [role, color] : theme) headless::SetSystemColor(role, color);
        RouteQueued();
    }
    const std::vector<DrawCall>& Picture() { return headless::CanvasPicture(BoardCanvas); }
    std::vector<DrawCall> Calls(DrawCall::Kind kind, tk::Color color) {
        std::vector<DrawCall> found;
        for (const DrawCall& call : Picture())
            if (call.kind == kind && SameColor(call.color, color)) found.push_back(call);
        return found;
    }
    // The texts centred in a cell: its digit, or its notes (texts measure 10 × 20 here).
    std::vector<DrawCall> TextsIn(int cell) {
        const int left = (cell - 1) % 9 * 40 + 2, top = (cell - 1) / 9 * 40 + 2;
        std::vector<DrawCall> found;
        for (const DrawCall& call : Picture()) {
            const double x = call.x + 5, y = call.y + 10;
            if (call.kind == DrawCall::Text && x >= left && x < left + 40 && y >= top && y < top + 40)
                found.push_back(call);
        }
        return found;
    }
};

TEST_F(HighContrast, OffChangedSystemColoursRedrawTheBoardExactlyAsBefore) {
    LoadEasyPuzzle({1, 2});
    Type('5');
    const std::vector<DrawCall> before = Picture();
    const int drawings = headless::DrawingCount();
    SetThemeColors();
    RouteQueued();
    EXPECT_GT(headless::DrawingCount(), drawings);  // redrawn at once
    EXPECT_TRUE(SamePicture(Picture(), before));
}

TEST_F(HighContrast, OnEveryStateKeepsAColourOrAShapeOfItsOwn) {
    SetThemeColors();
    LoadEasyPuzzle({2, 3, 5, 41});
    game.board.digit[2] = SolutionGrid()[1] % 9 + 1, game.board.errorMark[2] = 1;  // the player's, marked wrong
    game.board.digit[3] = SolutionGrid()[2], game.board.origin[3] = Revealed;
    game.board.digit[41] = SolutionGrid()[40];  // the player's, outside the selected cell's units
    game.notes.cell[5] = NoteBit(2) | NoteBit(7);
    headless::SetHighContrast(true);
    RouteQueued();

    // Fills: the window colour, but the selected cell's highlight; no colour of the board's own.
    const std::vector<DrawCall> highlighted = Calls(DrawCall::Fill, Highlight);
    ASSERT_FALSE(highlighted.empty());
    EXPECT_EQ(highlighted[0].left, 2);
    EXPECT_EQ(highlighted[0].width, 40);
    EXPECT_EQ(Calls(DrawCall::Fill, Window).size(), 81u);  // the canvas and the 80 other cells

    // The selected cell's row, column and box: a frame of four bars inside each other cell.
    EXPECT_EQ(highlighted.size(), 1u + 20 * 4);
    const std::vector<std::tuple<int, int, int, int>> frameOfCell5 = {
        {164, 4, 36, 2}, {164, 38, 36, 2}, {164, 6, 2, 32}, {198, 6, 2, 32}};
    for (const auto& [left, top, width, height] : frameOfCell5) {
        bool found = false;
        for (const DrawCall& bar : highlighted)
            found |= bar.left == left && bar.top == top && bar.width == width && bar.height == height;
        EXPECT_TRUE(found) << "frame bar at " << left << "," << top;
    }

    // Digits: given, the player's and revealed in three text colours; the selected cell's in
    // highlight text; a wrong digit with a bar under it in its colour; notes in window text.
    for (int cell : {1, 2, 3, 4, 41}) ASSERT_EQ(TextsIn(cell).size(), 1u) << "cell " << cell;
    EXPECT_TRUE(SameColor(TextsIn(1).at(0).color, HighlightText));
    EXPECT_TRUE(SameColor(TextsIn(4).at(0).color, WindowText));  // given
    EXPECT_TRUE(SameColor(TextsIn(2).at(0).color, HotLight));
    EXPECT_TRUE(SameColor(TextsIn(41).at(0).color, HotLight));
    EXPECT_TRUE(SameColor(TextsIn(3).at(0).color, GrayText));
    const std::vector<DrawCall> notesDrawn = TextsIn(5);
    ASSERT_EQ(notesDrawn.size(), 2u);
    for (const DrawCall& note : notesDrawn) EXPECT_TRUE(SameColor(note.color, WindowText));
    const std::vector<DrawCall> bars = Calls(DrawCall::Fill, HotLight);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(std::tuple(bars[0].left, bars[0].top, bars[0].width, bars[0].height), std::tuple(54, 33, 16, 2));

    // Lines: thin in grey text, thick in window text.
    EXPECT_EQ(Calls(DrawCall::Fill, GrayText).size(), 12u);
    EXPECT_EQ(Calls(DrawCall::Fill, WindowText).size(), 8u);
}

TEST_F(HighContrast, SwitchingRedrawsAtOnceAndOffGivesTheBoardsOwnPictureBack) {
    SetThemeColors();
    LoadEasyPuzzle({1, 2});
    const std::vector<DrawCall> own = Picture();
    const int drawings = headless::DrawingCount();
    headless::SetHighContrast(true);
    RouteQueued();
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);
    EXPECT_FALSE(SamePicture(Picture(), own));
    headless::SetHighContrast(false);
    RouteQueued();
    EXPECT_EQ(headless::DrawingCount(), drawings + 2);
    EXPECT_TRUE(SamePicture(Picture(), own));
}

bool switchedInAbout = false;

TEST_F(HighContrast, ASwitchWhileTheAboutWindowIsOpenRedrawsTheBoardWhenItCloses) {
    LoadEasyPuzzle({1});
    switchedInAbout = false;
    // The About window drops every event while it is open, the main window's ColorsChanged too.
    headless::OnWaitEvent([] {
        if (headless::Windows().size() == 2 && !switchedInAbout) {
            switchedInAbout = true;
            headless::SetHighContrast(true);
        }
    });
    headless::QueueClick(AboutButton);
    RouteEvent(tk::WaitEvent());
    headless::OnWaitEvent(nullptr);
    ASSERT_TRUE(switchedInAbout);
    const std::vector<std::string>& journal = headless::Journal();
    auto closed = std::find(journal.begin(), journal.end(), "close About");
    ASSERT_NE(closed, journal.end());
    EXPECT_NE(std::find(closed, journal.end(), "draw"), journal.end());
    EXPECT_TRUE(SameColor(Picture().front().color, tk::SystemColor(Role::Window)));
    EXPECT_TRUE(SameColor(Picture().at(1).color, tk::SystemColor(Role::Highlight)));  // cell 1, selected
}

}  // namespace
