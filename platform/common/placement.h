// Where a window that is centred on its owner goes on the screen.
#pragma once

struct ScreenPoint {
    int x, y;
};

// The outer top-left corner that centres a window of the given outer size on its owner's
// outer rectangle, all in screen pixels. Each half is cut toward zero, and a coordinate left
// of or above the work area of the owner's monitor (workLeft, workTop: the screen without
// a task bar at its left or top) becomes the work area's edge. So the window never starts
// beyond that monitor's left or top edge, wherever the monitor stands: a monitor left of or
// above the primary one has negative coordinates.
inline ScreenPoint CentreOnOwner(int ownerLeft, int ownerTop, int ownerWidth, int ownerHeight, int width, int height,
                                 int workLeft, int workTop) {
    const int left = ownerLeft + (ownerWidth - width) / 2;
    const int top = ownerTop + (ownerHeight - height) / 2;
    return {left < workLeft ? workLeft : left, top < workTop ? workTop : top};
}
