// The board picture: fills, lines and digits in pixels at several screen scales.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/unit/test_support.h"
#include "ui/board_drawing.h"
#include "ui/screen.h"

namespace {

using headless::DrawCall;
using Fill = std::tuple<int, int, int, int>;  // left, top, width, height

bool SameColor(tk::Color a, tk::Color b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Reads the picture last drawn on the board, in drawing order, so call DrawBoard after a change to
// the game and before this.
std::vector<DrawCall> Calls(DrawCall::Kind kind) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : headless::CanvasPicture(BoardCanvas))
        if (call.kind == kind) found.push_back(call);
    return found;
}

// Keeps the drawing order, so comparing the result with a list checks the order and the number of
// fills too.
std::vector<Fill> FillsOf(tk::Color color) {
    std::vector<Fill> found;
    for (const DrawCall& call : Calls(DrawCall::Fill))
        if (SameColor(call.color, color)) found.emplace_back(call.left, call.top, call.width, call.height);
    return found;
}

// The fill of a cell: the fills come as canvas, then cells 1..81 in order.
DrawCall CellFill(int cell) { return Calls(DrawCall::Fill).at(static_cast<size_t>(cell)); }

constexpr tk::Color White{255, 255, 255}, Grey{160, 160, 160}, Black{0, 0, 0};
constexpr tk::Color Selected{180, 220, 255}, WrongCell{255, 200, 200}, GivenFill{230, 230, 230},
    SameUnit{235, 242, 250};

// What one DPI should give, in device pixels. The positions in thin and thick serve twice, as the
// x of the vertical lines and the y of the horizontal ones.
struct ScaleCase {
    int dpi;
    int canvas;
    double scale;
    int cellStep, firstCell, thinWidth, thinLength, thickWidth, thickLength;
    std::vector<int> thin, thick;
};

class BoardDrawing : public ProgramTest {};

TEST_F(BoardDrawing, LinesAndCellsStandWhereTheyBelongAtEveryScale) {
    // The rows are the 96 DPI numbers times the scale, halves rounded up: at 120 DPI the first
    // cell is at 2 × 1.25 = 2.5, so 3, and a thick line is 3 × 1.25 = 3.75, so 4 wide. Thin lines
    // skip 122 and 242, where the thick lines at 121 and 241 lie.
    const ScaleCase cases[] = {
        {96, 364, 1.0, 40, 2, 1, 360, 3, 363, {42, 82, 162, 202, 282, 322}, {1, 121, 241, 361}},
        {120, 455, 1.25, 50, 3, 1, 450, 4, 454, {53, 103, 203, 253, 353, 403}, {1, 151, 301, 451}},
        {144, 546, 1.5, 60, 3, 2, 540, 5, 545, {63, 123, 243, 303, 423, 483}, {2, 182, 362, 542}},
    };
    for (const ScaleCase& sc : cases) {
        SCOPED_TRACE(sc.dpi);
        TearDown();
        Start(sc.dpi);
        DrawBoard();
        EXPECT_DOUBLE_EQ(drawScale, sc.scale);
        EXPECT_EQ(Calls(DrawCall::Fill).front().width, sc.canvas);

        const int thinStart = sc.firstCell;
        std::vector<Fill> thin, thick;
        for (int p : sc.thin) {
            thin.emplace_back(p, thinStart, sc.thinWidth, sc.thinLength);
            thin.emplace_back(thinStart, p, sc.thinLength, sc.thinWidth);
        }
        // Thick lines start at the first thick line instead of the first cell, so that the corners
        // are filled: at 96 DPI they run from 1 to 1 + 363 = 364, the far edge of the line at 361.
        const int thickStart = sc.thick.front();
        for (int p : sc.thick) {
            thick.emplace_back(p, thickStart, sc.thickWidth, sc.thickLength);
            thick.emplace_back(thickStart, p, sc.thickLength, sc.thickWidth);
        }
        EXPECT_EQ(FillsOf(Grey), thin);
        EXPECT_EQ(FillsOf(Black), thick);

        // Cells tile the board without gaps: each starts where its neighbour ends.
        for (int cell = 1; cell <= 81; ++cell) {
            const DrawCall fill = CellFill(cell);
            EXPECT_TRUE(SameColor(fill.color, White));
            // Cells count from 1 along the rows: cell 50 gives c = 49 % 9 = 4 and r = 49 / 9 = 5.
            const int c = (cell - 1) % 9, r = (cell - 1) / 9;
            EXPECT_EQ(fill.left, sc.firstCell + c * sc.cellStep) << "cell " << cell;
            EXPECT_EQ(fill.top, sc.firstCell + r * sc.cellStep) << "cell " << cell;
            EXPECT_EQ(fill.width, sc.cellStep);
            EXPECT_EQ(fill.height, sc.cellStep);
        }
    }
}

TEST_F(BoardDrawing, CellFillFollowsSelectionMarkGivenAndUnitInThatOrder) {
    // Cell 1 is empty; 11 (same box as 1) is Given; 5 (row of 1) is marked; 2 is Given in
    // the selected row.
    game.board = BoardWith(PuzzleWithout({1, 3, 4, 5, 6, 7, 8, 9, 50, 73}));
    game.board.errorMark[5] = 1;
    // The selected cell is marked as well, so that the two fills compete.
    game.board.errorMark[1] = 1;
    game.board.selectedCell = 1;
    DrawBoard();
    // Cells 4, 73 and 11 each share just one unit with cell 1: its row, its column and its box.
    // Cell 11 shows that a Given cell keeps its own fill inside the selection's units.
    const std::pair<int, tk::Color> expected[] = {
        {1, Selected},   // selected wins over its mark
        {5, WrongCell},  // marked in the selected row
        {2, GivenFill},  // Given in the selected row and box
        {11, GivenFill},
        {4, SameUnit},   // row
        {73, SameUnit},  // column
        {50, White},     // elsewhere and open
        {60, GivenFill},
    };
    for (const auto& [cell, color] : expected) EXPECT_TRUE(SameColor(CellFill(cell).color, color)) << "cell " << cell;

    game.board.selectedCell = 2;  // a selected Given cell: selected fill, black digit
    DrawBoard();
    EXPECT_TRUE(SameColor(CellFill(2).color, Selected));
}

TEST_F(BoardDrawing, WithoutAGameNoCellIsHighlighted) {
    game.board.errorMark[7] = 1;  // not possible in play, but shows that marks still draw
    DrawBoard();
    // No cell gets the selected or the unit fill without a game.
    for (int cell = 1; cell <= 81; ++cell)
        EXPECT_TRUE(SameColor(CellFill(cell).color, cell == 7 ? WrongCell : White)) << "cell " << cell;
    EXPECT_TRUE(Calls(DrawCall::Text).empty());
}

TEST_F(BoardDrawing, DigitsAreCentredInTheirCellInTheirOriginsColour) {
    headless::SetTextSize(13, 23);
    game.board = BoardWith(PuzzleWithout({2, 81}));
    game.board.digit[2] = 7;                             // the player's
    game.board.digit[81] = 4, game.board.origin[81] = Revealed;
    DrawBoard();
    const std::vector<DrawCall> texts = Calls(DrawCall::Text);
    // One text for each cell, in cell order, so texts[i] belongs to cell i + 1. The ASSERT guards
    // the index 80 below.
    ASSERT_EQ(texts.size(), 81u);
    EXPECT_EQ(texts[0].left, 15);  // 22 − 6.5 and 22 − 11.5, cut toward zero
    EXPECT_EQ(texts[0].top, 10);
    EXPECT_EQ(texts[0].text, std::to_string(SolutionGrid()[0]));
    EXPECT_TRUE(SameColor(texts[0].color, Black));
    EXPECT_EQ(texts[0].font, BoardFont);
    EXPECT_EQ(texts[1].text, "7");
    EXPECT_TRUE(SameColor(texts[1].color, (tk::Color{0, 80, 192})));
    EXPECT_EQ(texts[80].text, "4");
    EXPECT_TRUE(SameColor(texts[80].color, (tk::Color{32, 128, 32})));
    // The centre of the last column is 2 + 8 × 40 + 20 = 342, and 335.5 is cut to 335.
    EXPECT_EQ(texts[80].left, 335);  // 342 − 6.5
}

TEST_F(BoardDrawing, DigitPlacementAtOneAndAHalf) {
    TearDown();
    Start(144);
    headless::SetTextSize(20, 33);
    game.board = BoardWith(PuzzleWithout({}));
    DrawBoard();
    const DrawCall first = Calls(DrawCall::Text).front();
    // x and y keep the exact position, while left and top are cut to whole pixels: 33 − 16.5 =
    // 16.5 gives a top of 16.
    EXPECT_DOUBLE_EQ(first.x, 33 - 10.0);  // ToPixels(22) is 33
    EXPECT_DOUBLE_EQ(first.y, 33 - 16.5);
    EXPECT_EQ(first.top, 16);
}

TEST_F(BoardDrawing, AFailedOpeningChangesNeitherPictureNorScale) {
    DrawBoard();
    const int drawings = headless::DrawingCount();
    // A value that drawing at 96 DPI would not set, so any write to the scale by the failed call
    // would show.
    drawScale = 0.5;
    headless::SetDrawingFails(true);
    DrawBoard();
    EXPECT_EQ(headless::DrawingCount(), drawings);
    EXPECT_DOUBLE_EQ(drawScale, 0.5);
}

// Halves are where rounding rules differ: 2 × 1.25 = 2.5 must give 3 and 3 × 1.5 = 4.5 must give
// 5, where rounding to even would give 2 and 4. For −2.5 the result is −3, not −2.
TEST(ToPixels, RoundsHalvesAwayFromZero) {
    drawScale = 1.25;
    EXPECT_EQ(ToPixels(2), 3);
    EXPECT_EQ(ToPixels(-2), -3);
    EXPECT_EQ(ToPixels(1), 1);
    drawScale = 1.5;
    EXPECT_EQ(ToPixels(1), 2);
    EXPECT_EQ(ToPixels(3), 5);
    // The scale is global and no fixture resets it here, so it is put back for the tests that
    // follow.
    drawScale = 1.0;
}

}  // namespace
