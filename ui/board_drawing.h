// Drawing the board: geometry and colours in logical units, converted to pixels.
#pragma once

#include <cstdint>

constexpr int CellUnits = 40;
constexpr int BoardOrigin = 2;  // the cells start at logical 2 on the canvas

// Logical units to pixels at drawScale, halves away from zero.
int64_t ToPixels(double v);
