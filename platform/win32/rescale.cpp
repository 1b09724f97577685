// A window that moves to a screen with another DPI: new outer size, controls placed again
// from their logical rectangles with their fonts at the new DPI, and a Rescaled event so
// that the program draws its canvases afresh.
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

// The suggested rectangle is sized for the new DPI's frame: exactly, where the system asked
// for it first (WM_GETDPISCALEDSIZE, Per-Monitor V2), and then this does nothing. Where it
// did not ask (Per-Monitor V1, Wine), or draws the frame at another size (Wine draws it at
// the system's DPI), the client area would come out wrong: grow or shrink the window by the
// difference.
void FitClientArea(const Window* window) {
    RECT outer, client;
    if (!GetWindowRect(window->handle, &outer) || !GetClientRect(window->handle, &client)) return;
    int wantWidth = ScaleToDpi(window->clientWidth, window->dpi);
    int wantHeight = ScaleToDpi(window->clientHeight, window->dpi);
    if (client.right == wantWidth && client.bottom == wantHeight) return;
    SetWindowPos(window->handle, nullptr, 0, 0, outer.right - outer.left + wantWidth - client.right,
                 outer.bottom - outer.top + wantHeight - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void RescaleWindow(Window* window, int dpi, const RECT* suggested) {
    if (dpi <= 0 || dpi == window->dpi) return;
    window->dpi = dpi;
    RECT target;
    if (suggested) {
        target = *suggested;
    } else {
        GetWindowRect(window->handle, &target);
        SIZE outer = OuterSize(window);
        target.right = target.left + outer.cx;
        target.bottom = target.top + outer.cy;
    }
    SetWindowPos(window->handle, nullptr, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientArea(window);
    for (Control* control : window->controls) PlaceControl(control);
    if (window->programIcon) SetProgramIcon(window);
    RedrawWindow(window->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);

    Event event;
    event.kind = EventKind::Rescaled;
    event.window = window;
    QueueEvent(event);
}

}  // namespace tk
