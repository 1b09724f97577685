// Popup menus: built from the items, shown modal with TrackPopupMenuEx, then destroyed.
#include "platform/common/modality.h"
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

HMENU BuildMenu(const std::vector<MenuItem>& items) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    for (const MenuItem& item : items) {
        UINT flags = item.text.empty() ? MF_SEPARATOR : MF_STRING;
        if (item.checked) flags |= MF_CHECKED;
        if (!item.enabled) flags |= MF_GRAYED;
        if (item.startsColumn) flags |= MF_MENUBARBREAK;
        UINT_PTR id = static_cast<UINT_PTR>(item.id);
        if (!item.submenu.empty()) {
            HMENU submenu = BuildMenu(item.submenu);
            if (!submenu) continue;
            flags |= MF_POPUP;
            id = reinterpret_cast<UINT_PTR>(submenu);
        }
        // A tab puts the shortcut in the menu's right-aligned column.
        const std::wstring text = WideFromUtf8(item.shortcut.empty() ? item.text : item.text + "\t" + item.shortcut);
        AppendMenuW(menu, flags, id, item.text.empty() ? nullptr : text.c_str());
    }
    return menu;
}

// The click that closed a menu without a choice stays queued for the window under it; the
// player meant it for the menu, so it is dropped (its button-up alone does nothing).
void DropClicksThatClosedMenu() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
    while (PeekMessageW(&message, nullptr, WM_NCLBUTTONDOWN, WM_NCMBUTTONDBLCLK, PM_REMOVE)) {
    }
}

}  // namespace

int PopupMenu(Control* control, int x, int y, const std::vector<MenuItem>& items) {
    if (!control) return 0;
    HMENU menu = BuildMenu(items);
    if (!menu) return 0;
    POINT corner{x, y};
    ClientToScreen(control->handle, &corner);
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    modality::BeginModalWait();
    const int chosen = static_cast<int>(
        TrackPopupMenuEx(menu, flags, corner.x, corner.y, control->window->handle, nullptr));
    modality::EndModalWait();
    DestroyMenu(menu);  // with its submenus
    if (chosen == 0) DropClicksThatClosedMenu();
    return chosen;
}

}  // namespace tk
