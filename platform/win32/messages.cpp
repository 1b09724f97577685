// Modal message boxes with one OK button.
#include "platform/common/modality.h"
#include "platform/win32/win32_internal.h"

namespace tk {

void ShowMessage(Window* owner, const std::string& title, const std::string& text, MessageIcon icon) {
    UINT flags = MB_OK;
    if (icon == MessageIcon::Information) flags |= MB_ICONINFORMATION;
    if (icon == MessageIcon::Warning) flags |= MB_ICONWARNING;
    // MessageBoxW disables only its owner; the box is modal for every window of ours.
    std::vector<HWND> disabled;
    for (const Window* window : OpenWindows()) {
        if (window != owner && IsWindowEnabled(window->handle)) {
            EnableWindow(window->handle, FALSE);
            disabled.push_back(window->handle);
        }
    }
    modality::BeginModalWait();
    MessageBoxW(owner ? owner->handle : nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(), flags);
    modality::EndModalWait();
    for (HWND handle : disabled) EnableWindow(handle, TRUE);
}

}  // namespace tk
