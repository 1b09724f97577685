// The colours the board is drawn in: its own, or the user's system colours while high
// contrast is on, with shapes for the states that no system colour carries.
#pragma once

#include "platform/toolkit.h"

struct BoardPalette {
    // With high contrast the fills below are all the window colour but the selected cell's,
    // and the board draws two shapes: a frame inside each other cell of the selected cell's
    // row, column and box, and a bar under a digit marked wrong.
    bool highContrast = false;
    tk::Color background;  // the canvas, and every cell without a fill of its own
    tk::Color selectedFill, wrongFill, givenFill, sameUnitFill;
    tk::Color givenDigit, revealedDigit, playerDigit, note;
    tk::Color selectedText;  // high contrast: the digit, notes and bar of the selected cell
    tk::Color unitFrame;     // high contrast: the frame of the selected cell's row, column and box
    tk::Color thinLine, thickLine;
};

// The palette for the user's settings now.
BoardPalette CurrentBoardPalette();
bool SamePalette(const BoardPalette& a, const BoardPalette& b);
