// The yardstick of the start-up benchmark: a bare Win32 program that only opens a white window
// with a 640 × 440 client area, titled "Bare", and runs a message loop until it is closed.
#include <windows.h>

namespace {

LRESULT CALLBACK BareProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = BareProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"BareWindow";
    if (!RegisterClassExW(&windowClass)) return 1;

    // The players' title bar: a system menu and a minimise box, no sizing border.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, 640, 440};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND handle = CreateWindowExW(0, L"BareWindow", L"Bare", style, 100, 100, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (!handle) return 1;
    ShowWindow(handle, SW_SHOW);
    UpdateWindow(handle);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
