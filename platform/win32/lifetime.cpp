// Starting the toolkit (common controls, our window classes) and tearing it down.
#include "platform/win32/win32_internal.h"

#include <commctrl.h>  // after <windows.h>, which it needs

namespace tk {
namespace {

bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style,
                         bool programIcon = false) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    if (programIcon) {
        // At the system's DPI; they live as long as the class, to the end of the process.
        windowClass.hIcon = LoadProgramIcon(SM_CXICON, SystemDpi());
        windowClass.hIconSm = LoadProgramIcon(SM_CXSMICON, SystemDpi());
    }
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
    // Top-level windows with the program's icon have a class of their own: a window that
    // takes its icons from its class has them from the start, where setting them later
    // (WM_SETICON) makes Wine convert both icons for the X server once more per icon set.
    // The canvas takes double clicks as presses of their own.
    return RegisterWindowClass(instance, TopLevelClassName, TopLevelProcedure, 0) &&
           RegisterWindowClass(instance, IconTopLevelClassName, TopLevelProcedure, 0, true) &&
           RegisterWindowClass(instance, CanvasClassName, CanvasProcedure, CS_DBLCLKS) &&
           RegisterWindowClass(instance, ImageViewClassName, ImageViewProcedure, 0);
}

void Shutdown() {
    // Newest first, so that owned windows go before their owners.
    while (!OpenWindows().empty()) CloseWindow(OpenWindows().back());
    ReleaseAllFonts();
    ForgetAllEvents();
    UnloadOle();
}

}  // namespace tk
