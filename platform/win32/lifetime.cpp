// Starting the toolkit (common controls, our window classes) and tearing it down.
#include "platform/win32/win32_internal.h"

#include <commctrl.h>  // after <windows.h>, which it needs

namespace tk {
namespace {

bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    // A second Initialize finds the class there already.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool Initialize() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    if (!InitCommonControlsEx(&controls)) return false;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The canvas takes double clicks as presses of their own.
    return RegisterWindowClass(instance, TopLevelClassName, TopLevelProcedure, 0) &&
           RegisterWindowClass(instance, CanvasClassName, CanvasProcedure, CS_DBLCLKS) &&
           RegisterWindowClass(instance, ImageViewClassName, ImageViewProcedure, 0);
}

void Shutdown() {
    // Newest first, so that owned windows go before their owners.
    while (!OpenWindows().empty()) CloseWindow(OpenWindows().back());
    ReleaseAllFonts();
    ForgetAllEvents();
}

}  // namespace tk
