// The geometry of a canvas described as a grid, for screen readers' hit tests, locations and
// navigation.
#include "platform/common/grid_geometry.h"

#include <cmath>

namespace {

int Pixels(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

int ElementCount(const tk::AccessibleGrid& grid) { return grid.rows * grid.columns; }

}  // namespace

// A cell's right edge and its neighbour's left edge come from the same logical value, so they
// round alike. With x 0, width 33 and scale 1.25 the edges are 0, 41, 83 and 124, giving widths of
// 41, 42 and 41. The grid must have columns, since the element is divided by their number.
PixelBox ElementBox(const tk::AccessibleGrid& grid, double scale, int element) {
    const int row = element / grid.columns, column = element % grid.columns;
    const tk::Rect& cell = grid.firstCell;
    return {Pixels(cell.x + column * cell.width, scale), Pixels(cell.y + row * cell.height, scale),
            Pixels(cell.x + (column + 1) * cell.width, scale), Pixels(cell.y + (row + 1) * cell.height, scale)};
}

int ElementAt(const tk::AccessibleGrid& grid, double scale, int x, int y) {
    // The boxes tile the grid, so the row and the column can be found one by one.
    int row = -1, column = -1;
    // The columns test keeps ElementBox from dividing by zero.
    for (int r = 0; r < grid.rows && grid.columns > 0; ++r) {
        const PixelBox box = ElementBox(grid, scale, r * grid.columns);
        if (y >= box.top && y < box.bottom) row = r;
    }
    // Elements 0..columns − 1 form the first row, whose boxes give every column's horizontal
    // extent.
    for (int c = 0; c < grid.columns && grid.rows > 0; ++c) {
        const PixelBox box = ElementBox(grid, scale, c);
        if (x >= box.left && x < box.right) column = c;
    }
    return row < 0 || column < 0 ? -1 : row * grid.columns + column;
}

int NavigateGrid(const tk::AccessibleGrid& grid, int from, GridDirection direction) {
    const int count = ElementCount(grid);
    // An empty grid leaves here, before any division or remainder by its rows or columns.
    if (count == 0) return -1;
    if (from == GridItself) {
        if (direction == GridDirection::FirstChild) return 0;
        if (direction == GridDirection::LastChild) return count - 1;
        return -1;
    }
    if (from < 0 || from >= count) return -1;
    const int rows = grid.rows, columns = grid.columns;
    const int row = from / columns, column = from % columns;
    switch (direction) {
        // Adding rows − 1 instead of subtracting 1 keeps the remainder from going negative: in 9
        // rows, row 0 gives 8 % 9 = 8, the last row.
        case GridDirection::Up: return ((row + rows - 1) % rows) * columns + column;
        case GridDirection::Down: return ((row + 1) % rows) * columns + column;
        case GridDirection::Left: return row * columns + (column + columns - 1) % columns;
        case GridDirection::Right: return row * columns + (column + 1) % columns;
        case GridDirection::Next: return from + 1 < count ? from + 1 : -1;
        // From element 0 this gives −1 by itself, the answer for nowhere.
        case GridDirection::Previous: return from - 1;
        default: return -1;
    }
}
