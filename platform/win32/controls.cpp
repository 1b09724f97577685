// Child controls: creation at the window's DPI with the default control font, push
// buttons, radio buttons, labels, and what every control offers (check, text, font, focus).
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

// Identifiers start above IDOK and IDCANCEL, which the dialog manager sends for Return and
// Escape: those must never pass for a click on one of our controls.
constexpr int FirstControlId = 100;

}  // namespace

// Tab order is creation order. Every control but a radio button that continues a group
// carries WS_GROUP, so that a radio group ends at the next control: the dialog manager's
// arrow keys and the automatic unchecking both walk the group.

Control* CreateControl(Window* window, ControlKind kind, const wchar_t* className, DWORD style,
                       const std::string& text, Rect rect) {
    if (!window) return nullptr;
    int dpi = window->dpi;
    INT_PTR id = FirstControlId + static_cast<INT_PTR>(window->controls.size());
    HWND handle = CreateWindowExW(0, className, WideFromUtf8(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                  ScaleToDpi(rect.x, dpi), ScaleToDpi(rect.y, dpi), ScaleToDpi(rect.width, dpi),
                                  ScaleToDpi(rect.height, dpi), window->handle, reinterpret_cast<HMENU>(id),
                                  GetModuleHandleW(nullptr), nullptr);
    if (!handle) return nullptr;
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultControlFont(dpi)), FALSE);
    Control* control = new Control;
    control->handle = handle;
    control->window = window;
    control->kind = kind;
    window->controls.push_back(control);
    return control;
}

Control* FindControl(const Window* window, HWND handle) {
    if (!handle) return nullptr;
    for (Control* control : window->controls) {
        if (control->handle == handle) return control;
    }
    return nullptr;
}

HBRUSH ControlBackground(const Window* window, HWND controlHandle, HDC dc) {
    const Control* control = FindControl(window, controlHandle);
    if (!control || control->kind == ControlKind::Canvas || control->kind == ControlKind::ImageView) return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (control->labelBrush) {
        SetBkColor(dc, control->labelColor);
        return control->labelBrush;
    }
    // Radio buttons and the corners around push buttons too, or they show grey on a
    // coloured window.
    SetBkColor(dc, window->backgroundColor);
    return window->backgroundBrush;
}

void ReleaseControl(Control* control) {
    if (control->kind == ControlKind::Canvas) ReleaseCanvasPicture(control);
    if (control->labelBrush) DeleteObject(control->labelBrush);
    delete control;
}

Control* AddRadioButton(Window* window, Rect rect, const std::string& text, bool startsGroup) {
    DWORD style = BS_AUTORADIOBUTTON | (startsGroup ? WS_GROUP | WS_TABSTOP : 0);
    return CreateControl(window, ControlKind::RadioButton, L"BUTTON", style, text, rect);
}

Control* AddPushButton(Window* window, Rect rect, const std::string& text, bool isDefault) {
    DWORD style = (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_GROUP;
    return CreateControl(window, ControlKind::PushButton, L"BUTTON", style, text, rect);
}

Control* AddLabel(Window* window, Rect rect, const std::string& text, const Color* background) {
    // SS_NOPREFIX: "&" is shown, not taken as a mnemonic marker.
    Control* label = CreateControl(window, ControlKind::Label, L"STATIC", SS_LEFT | SS_NOPREFIX | WS_GROUP, text, rect);
    if (label && background) {
        label->labelColor = RGB(background->red, background->green, background->blue);
        label->labelBrush = CreateSolidBrush(label->labelColor);
    }
    return label;
}

void SetChecked(Control* control, bool checked) {
    if (control) SendMessageW(control->handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(const Control* control) {
    return control && SendMessageW(control->handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetControlText(Control* control, const std::string& text) {
    if (control) SetWindowTextW(control->handle, WideFromUtf8(text).c_str());
}

void SetControlFont(Control* control, Font* font) {
    if (!control) return;
    HFONT handle = font ? font->handle : DefaultControlFont(control->window->dpi);
    SendMessageW(control->handle, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
}

void FocusControl(Control* control) {
    if (control) SetFocus(control->handle);
}

}  // namespace tk
