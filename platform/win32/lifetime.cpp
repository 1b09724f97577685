// Starting the toolkit (common controls, our window classes) and tearing it down.
#include "platform/win32/win32_internal.h"

#include <commctrl.h>  // after <windows.h>, which it needs

namespace tk {
namespace {

bool Registered(bool registered) {
    // A second Initialize finds the classes there already.
    return registered || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool Initialize() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    if (!InitCommonControlsEx(&controls)) return false;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    return Registered(RegisterTopLevelClass(instance)) && Registered(RegisterCanvasClass(instance)) &&
           Registered(RegisterImageViewClass(instance));
}

void Shutdown() {
    // Newest first, so that owned windows go before their owners.
    while (!OpenWindows().empty()) CloseWindow(OpenWindows().back());
    ReleaseAllFonts();
    ForgetAllEvents();
}

}  // namespace tk
