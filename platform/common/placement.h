// Where a window that is centred on its owner goes on the screen.
#pragma once

struct ScreenPoint {
    int x, y;
};

// The outer top-left corner that centres a window of the given outer size on its owner's
// outer rectangle, all in screen pixels. Each half is cut toward zero, and a negative
// coordinate becomes 0, so the window never starts beyond the screen's left or top edge.
inline ScreenPoint CentreOnOwner(int ownerLeft, int ownerTop, int ownerWidth, int ownerHeight, int width,
                                 int height) {
    const int left = ownerLeft + (ownerWidth - width) / 2;
    const int top = ownerTop + (ownerHeight - height) / 2;
    return {left < 0 ? 0 : left, top < 0 ? 0 : top};
}
