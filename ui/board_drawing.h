// Drawing the board: geometry and colours in logical units, converted to pixels.
#pragma once

#include <cstdint>

// Logical units to pixels at drawScale, halves away from zero.
int64_t ToPixels(double v);
