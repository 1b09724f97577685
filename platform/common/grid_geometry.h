// A canvas seen as a grid of equal cells, in the canvas's pixels: where each element stands,
// which element lies under a point, and where navigation leads. What screen readers learn of
// the grid is computed here, without any window.
#pragma once

#include "platform/toolkit.h"

struct PixelBox {
    int left, top, right, bottom;  // right and bottom just past the box
};

// The element's box at a scale (pixels per logical unit): its logical edges scaled and each
// rounded by itself, halves away from zero, so that neighbours meet without gap or overlap.
PixelBox ElementBox(const tk::AccessibleGrid& grid, double scale, int element);

// The element whose box holds the pixel (x, y); -1 when none does.
int ElementAt(const tk::AccessibleGrid& grid, double scale, int x, int y);

enum class GridDirection { Up, Down, Left, Right, Next, Previous, FirstChild, LastChild };

// Where navigation from an element (or from the grid itself, GridItself) leads: up, down,
// left and right wrap within the row or column, as the arrow keys do; next and previous run
// in reading order and stop at the ends; from the grid itself only the first and the last
// child lead anywhere. -1 when the direction leads nowhere.
constexpr int GridItself = -1;
int NavigateGrid(const tk::AccessibleGrid& grid, int from, GridDirection direction);
