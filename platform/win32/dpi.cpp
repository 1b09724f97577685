// Dots per inch: scaling logical units, a window's and the system's DPI, outer window
// sizes and the message font per DPI.
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

// The per-DPI functions of user32 exist from Windows 10 1607 on; they are looked up at
// run time so that the program still starts where they are missing.
template <typename Function>
Function User32Function(const char* name) {
    return LibraryFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

int ScreenDeviceDpi(int axis) {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, axis) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

int ScaleToDpi(int logical, int dpi) {
    return MulDiv(logical, dpi, 96);  // rounds to the nearest pixel
}

int SystemDpi() {
    static const auto getDpiForSystem = User32Function<decltype(&::GetDpiForSystem)>("GetDpiForSystem");
    if (getDpiForSystem) {
        if (UINT dpi = getDpiForSystem()) return static_cast<int>(dpi);
    }
    return ScreenDeviceDpi(LOGPIXELSY);
}

namespace {

// Windows 8.1 (Per-Monitor V1) has no GetDpiForWindow, but knows each monitor's DPI; shcore
// is loaded only there.
int MonitorDpi(HWND handle) {
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto getDpiForMonitor =
        LibraryFunction<GetDpiForMonitorFunction>(LoadLibraryW(L"shcore.dll"), "GetDpiForMonitor");
    constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    UINT x = 0, y = 0;
    if (getDpiForMonitor &&
        SUCCEEDED(getDpiForMonitor(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), EffectiveDpi, &x, &y)) && x)
        return static_cast<int>(x);
    return 0;
}

}  // namespace

int DpiOfWindow(HWND handle) {
    static const auto getDpiForWindow = User32Function<decltype(&::GetDpiForWindow)>("GetDpiForWindow");
    if (getDpiForWindow) {
        if (UINT dpi = getDpiForWindow(handle)) return static_cast<int>(dpi);
    } else if (int dpi = MonitorDpi(handle)) {
        return dpi;
    }
    return ScreenDeviceDpi(LOGPIXELSX);
}

void ClientToOuterRect(RECT& rect, DWORD style, int dpi) {
    static const auto adjustForDpi =
        User32Function<decltype(&::AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
    if (adjustForDpi && adjustForDpi(&rect, style, FALSE, 0, static_cast<UINT>(dpi))) return;
    AdjustWindowRectEx(&rect, style, FALSE, 0);
}

int SystemMetricForDpi(int metric, int dpi) {
    static const auto metricsForDpi = User32Function<decltype(&::GetSystemMetricsForDpi)>("GetSystemMetricsForDpi");
    if (metricsForDpi) return metricsForDpi(metric, static_cast<UINT>(dpi));
    // Without the per-DPI call the metrics come at the system DPI.
    return MulDiv(GetSystemMetrics(metric), dpi, SystemDpi());
}

bool MessageFontForDpi(int dpi, LOGFONTW& font) {
    static const auto parametersForDpi =
        User32Function<decltype(&::SystemParametersInfoForDpi)>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (parametersForDpi &&
        parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        font = metrics.lfMessageFont;
        return true;
    }
    // Without the per-DPI call the metrics come at the system DPI.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    font = metrics.lfMessageFont;
    font.lfHeight = MulDiv(font.lfHeight, dpi, SystemDpi());
    return true;
}

}  // namespace tk
