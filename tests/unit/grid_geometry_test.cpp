// Where screen readers find the cells of a canvas described as a grid: boxes at a scale, the
// cell under a point and navigation.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/common/grid_geometry.h"

namespace {

// A grid of nine by nine cells, each 40 units wide behind a 2-unit margin, is given to the three
// functions tested. ElementBox turns a cell into a pixel box at a scale, ElementAt finds the cell
// under a pixel, and NavigateGrid moves from one element to another. Elements count from 0 to 80
// by rows, GridItself is the grid as a whole, and −1 means none.
tk::AccessibleGrid Board() {
    tk::AccessibleGrid grid;
    grid.rows = grid.columns = 9;
    grid.firstCell = {2, 2, 40, 40};
    return grid;
}

// Pixels per unit on a 364-unit canvas at the DPI, as the canvas is made: its width rounded.
double ScaleAt(int dpi) { return ((364 * dpi + 48) / 96) / 364.0; }

// The edges of a box are scaled and then rounded, halves upwards. At 120 dpi the scale is 455 /
// 364 = 1.25, so cell 0 runs from 2.5 → 3 to 52.5 → 53.
TEST(GridGeometry, BoxesTileTheGridAtEveryDpiAndMatchTheBoardsCells) {
    const struct {
        int dpi, element;
        PixelBox box;
    } cases[] = {
        {96, 0, {2, 2, 42, 42}},       {96, 80, {322, 322, 362, 362}},
        {120, 0, {3, 3, 53, 53}},      {120, 10, {53, 53, 103, 103}},  // 2.5 → 3
        {144, 0, {3, 3, 63, 63}},      {144, 80, {483, 483, 543, 543}},
        {192, 40, {324, 324, 404, 404}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.dpi << " dpi, element " << test.element);
        const PixelBox box = ElementBox(Board(), ScaleAt(test.dpi), test.element);
        EXPECT_EQ(std::tie(box.left, box.top, box.right, box.bottom),
                  std::tie(test.box.left, test.box.top, test.box.right, test.box.bottom));
    }
    for (int dpi : {96, 120, 144, 192}) {
        for (int element = 0; element + 1 < 81; ++element) {
            // The last cell of a row has no right neighbour; the next element starts a new row.
            if (element % 9 == 8) continue;
            EXPECT_EQ(ElementBox(Board(), ScaleAt(dpi), element).right,
                      ElementBox(Board(), ScaleAt(dpi), element + 1).left) << dpi << " dpi, element " << element;
        }
    }
}

// A box holds its left and top edges but not its right and bottom ones: at 120 dpi cell 0 covers
// pixels 3 to 52, and 53 belongs to cell 1.
TEST(GridGeometry, ThePointUnderAPixelIsTheCellWhoseBoxHoldsIt) {
    const struct {
        int dpi, x, y, element;
    } cases[] = {
        {96, 2, 2, 0},     {96, 41, 41, 0},   {96, 42, 2, 1},   {96, 361, 361, 80},
        {96, 1, 1, -1},    {96, 362, 100, -1}, {96, 100, 0, -1},
        {120, 52, 3, 0},   {120, 53, 3, 1},   {120, 2, 3, -1},  {120, 452, 452, 80}, {120, 453, 10, -1},
        {144, 62, 62, 0},  {144, 63, 63, 10}, {144, 542, 542, 80}, {144, 543, 3, -1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ElementAt(Board(), ScaleAt(test.dpi), test.x, test.y), test.element)
            << test.dpi << " dpi at " << test.x << "," << test.y;
}

// Arrows wrap around, while Next and Previous stop with −1 at the ends of the grid. A cell has no
// children, and an element past the last, such as 81, leads nowhere.
TEST(GridGeometry, NavigationWrapsWithinRowAndColumnAndRunsInReadingOrder) {
    using D = GridDirection;
    const std::tuple<int, D, int> moves[] = {
        {0, D::Left, 8},      {0, D::Up, 72},       {0, D::Right, 1},      {0, D::Down, 9},
        {80, D::Right, 72},   {80, D::Down, 8},     {40, D::Left, 39},     {40, D::Up, 31},
        {0, D::Next, 1},      {80, D::Next, -1},    {0, D::Previous, -1},  {9, D::Previous, 8},
        {0, D::FirstChild, -1},
        {GridItself, D::FirstChild, 0}, {GridItself, D::LastChild, 80}, {GridItself, D::Next, -1},
        {GridItself, D::Up, -1},        {81, D::Left, -1},
    };
    for (const auto& [from, direction, to] : moves)
        EXPECT_EQ(NavigateGrid(Board(), from, direction), to) << "from " << from << " way " << int(direction);
    tk::AccessibleGrid empty;
    EXPECT_EQ(NavigateGrid(empty, GridItself, D::FirstChild), -1);
}

}  // namespace
