// Top-level windows: creation at their DPI, placement, background, activation, closing,
// and the window procedure that turns commands and close requests into events.
#include <algorithm>

#include "platform/common/modality.h"
#include "platform/common/placement.h"
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

std::vector<Window*> openWindows;  // in order of opening

Window* WindowFromHandle(HWND handle) {
    return reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void RaiseCommandEvent(Window* window, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == 1 && lParam == 0) {  // from the window's accelerator table
        Event event;
        event.kind = EventKind::Menu;
        event.window = window;
        event.code = LOWORD(wParam);
        QueueEvent(event);
        return;
    }
    Control* control = FindControl(window, reinterpret_cast<HWND>(lParam));
    if (control && HIWORD(wParam) == BN_CLICKED &&
        (control->kind == ControlKind::PushButton || control->kind == ControlKind::RadioButton)) {
        QueueEvent(ControlEvent(control, ControlEventType::Click));
    }
}

// A plain window forgets which child had the focus when it is deactivated; like a dialog,
// ours gives it back, so that a canvas still takes keys after switching programs.
bool RestoreFocusOnActivate(Window* window, WPARAM wParam) {
    HWND handle = window->handle;
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle, focus)) window->lastFocus = focus;
        return false;
    }
    bool minimized = HIWORD(wParam) != 0;
    if (minimized || !window->lastFocus || !IsChild(handle, window->lastFocus)) return false;
    SetFocus(window->lastFocus);
    return true;
}

SIZE OuterSizeFor(int clientWidth, int clientHeight, DWORD style, int dpi) {
    RECT outer{0, 0, ScaleToDpi(clientWidth, dpi), ScaleToDpi(clientHeight, dpi)};
    ClientToOuterRect(outer, style, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace

LRESULT CALLBACK TopLevelProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = WindowFromHandle(handle);
    if (!window) return DefWindowProcW(handle, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE: {  // the program decides whether the window goes
        Event event;
        event.kind = EventKind::Close;
        event.window = window;
        QueueEvent(event);
        return 0;
    }
    case WM_COMMAND:
        RaiseCommandEvent(window, wParam, lParam);
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (HBRUSH brush = ControlBackground(window, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
            return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_ERASEBKGND: {  // the class has no brush: each window has a colour of its own
        RECT client;
        GetClientRect(handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, ShownBackgroundBrush(window));
        return 1;
    }
    case WM_SYSCOLORCHANGE:
        ColorsChanged(window);
        break;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST) ColorsChanged(window);
        break;
    case WM_ACTIVATE:
        if (RestoreFocusOnActivate(window, wParam)) return 0;
        break;
    case WM_GETDPISCALEDSIZE:
        // Per-Monitor V2 would scale the whole outer size linearly; title bar and borders do
        // not scale so, and the window would be resized a second time. The exact outer size
        // for the new DPI makes one move give one size.
        *reinterpret_cast<SIZE*>(lParam) = OuterSizeFor(window->clientWidth, window->clientHeight,
                                                        static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)),
                                                        static_cast<int>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        RescaleWindow(window, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

namespace {

void SetBackground(Window* window, const WindowSettings& settings) {
    if (settings.hasBackground) {
        const Color& background = settings.background;
        window->backgroundColor = RGB(background.red, background.green, background.blue);
        window->backgroundBrush = CreateSolidBrush(window->backgroundColor);
        window->ownsBackgroundBrush = window->backgroundBrush != nullptr;
    }
    if (!window->backgroundBrush) {
        window->backgroundColor = GetSysColor(COLOR_BTNFACE);
        window->backgroundBrush = GetSysColorBrush(COLOR_BTNFACE);
    }
}

// Outer top-left corner: centred on the owner, or the logical position.
POINT OuterPosition(const WindowSettings& settings, SIZE outer, int dpi) {
    if (!settings.owner) return {ScaleToDpi(settings.left, dpi), ScaleToDpi(settings.top, dpi)};
    RECT owner;
    GetWindowRect(settings.owner->handle, &owner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(settings.owner->handle, MONITOR_DEFAULTTONEAREST), &monitor))
        monitor.rcWork = RECT{0, 0, 0, 0};
    ScreenPoint corner = CentreOnOwner(owner.left, owner.top, owner.right - owner.left, owner.bottom - owner.top,
                                       outer.cx, outer.cy, monitor.rcWork.left, monitor.rcWork.top);
    return {corner.x, corner.y};
}

Window* FirstOwnedBy(const Window* owner) {
    for (Window* window : openWindows) {
        if (window->owner == owner) return window;
    }
    return nullptr;
}

void ReleaseWindow(Window* window) {
    for (Control* control : window->controls) ReleaseControl(control);
    if (window->bigIcon) DestroyIcon(window->bigIcon);
    if (window->smallIcon) DestroyIcon(window->smallIcon);
    if (window->shortcutTable) DestroyAcceleratorTable(window->shortcutTable);
    if (window->ownsBackgroundBrush) DeleteObject(window->backgroundBrush);
    delete window;
}

}  // namespace

const std::vector<Window*>& OpenWindows() {
    return openWindows;
}

SIZE OuterSize(const Window* window) {
    return OuterSizeFor(window->clientWidth, window->clientHeight,
                        static_cast<DWORD>(GetWindowLongPtrW(window->handle, GWL_STYLE)), window->dpi);
}

void SetProgramIcon(Window* window) {
    // At the window's DPI; the icons of the DPI before are given up.
    HICON big = LoadProgramIcon(SM_CXICON, window->dpi), small = LoadProgramIcon(SM_CXSMICON, window->dpi);
    if (!big || !small) {
        if (big) DestroyIcon(big);
        if (small) DestroyIcon(small);
        return;
    }
    SendMessageW(window->handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window->handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (window->bigIcon) DestroyIcon(window->bigIcon);
    if (window->smallIcon) DestroyIcon(window->smallIcon);
    window->bigIcon = big;
    window->smallIcon = small;
}

HICON LoadProgramIcon(int sizeMetric, int dpi) {
    // From the group's image of that size, not one shrunk from another.
    int size = SystemMetricForDpi(sizeMetric, dpi);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
}

Window* FindOpenWindow(HWND handle) {
    for (Window* window : openWindows) {
        if (window->handle == handle) return window;
    }
    return nullptr;
}

Window* OpenWindow(const WindowSettings& settings) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (settings.minimizeBox ? WS_MINIMIZEBOX : 0);
    // Created hidden in its place and size at the system's DPI, where most windows land; its
    // own DPI is known only once it exists.
    const int systemDpi = SystemDpi();
    const SIZE created = OuterSizeFor(settings.clientWidth, settings.clientHeight, style, systemDpi);
    const POINT corner = OuterPosition(settings, created, systemDpi);
    const wchar_t* className = settings.programIcon ? IconTopLevelClassName : TopLevelClassName;
    HWND handle = CreateWindowExW(0, className, WideFromUtf8(settings.title).c_str(), style, corner.x, corner.y,
                                  created.cx, created.cy, settings.owner ? settings.owner->handle : nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!handle) return nullptr;

    Window* window = new Window;
    window->handle = handle;
    window->owner = settings.owner;
    window->dpi = DpiOfWindow(handle);
    window->clientWidth = settings.clientWidth;
    window->clientHeight = settings.clientHeight;
    SetBackground(window, settings);
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    window->programIcon = settings.programIcon;
    // The class gives the icon at the system's DPI; a window elsewhere loads its own sizes.
    if (window->programIcon && window->dpi != systemDpi) SetProgramIcon(window);

    // Placed again only where that guess was wrong: a move costs a round of messages.
    const SIZE outer = OuterSize(window);
    if (window->dpi != systemDpi || outer.cx != created.cx || outer.cy != created.cy) {
        POINT position = OuterPosition(settings, outer, window->dpi);
        SetWindowPos(handle, nullptr, position.x, position.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    openWindows.push_back(window);
    ShowWindow(handle, SW_SHOW);
    UpdateWindow(handle);
    SetForegroundWindow(handle);
    return window;
}

void CloseWindow(Window* window) {
    if (!window || std::find(openWindows.begin(), openWindows.end(), window) == openWindows.end()) return;
    // Windows destroys owned windows with their owner: close ours first, records and all.
    while (Window* owned = FirstOwnedBy(window)) CloseWindow(owned);
    openWindows.erase(std::find(openWindows.begin(), openWindows.end(), window));
    ForgetEventsOf(window);
    // From here on the window procedures raise no more events for it.
    SetWindowLongPtrW(window->handle, GWLP_USERDATA, 0);
    for (Control* control : window->controls) SetWindowLongPtrW(control->handle, GWLP_USERDATA, 0);
    DestroyWindow(window->handle);
    modality::ForgetWindow(window);
    ReleaseWindow(window);
}

void SetWindowTitle(Window* window, const std::string& title) {
    if (window) SetWindowTextW(window->handle, WideFromUtf8(title).c_str());
}

void SetWindowEnabled(Window* window, bool enabled) {
    if (!window) return;
    modality::SetWindowEnabled(window, enabled);
    EnableWindow(window->handle, enabled ? TRUE : FALSE);
}

void ActivateWindow(Window* window) {
    if (window) SetForegroundWindow(window->handle);
}

int WindowDpi(const Window* window) {
    return window ? window->dpi : 96;
}

}  // namespace tk
