// Child controls: creation at the window's DPI with the default control font, push
// buttons, radio buttons, labels, and what every control offers (check, text, font, focus).
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

// Identifiers start above IDOK and IDCANCEL, which the dialog manager sends for Return and
// Escape: those must never pass for a click on one of our controls.
constexpr int FirstControlId = 100;

// Where the control stands in pixels. An image view takes its picture's own size.
RECT PixelRect(const Control* control) {
    const int dpi = control->window->dpi;
    const Rect& rect = control->rect;
    const int left = ScaleToDpi(rect.x, dpi), top = ScaleToDpi(rect.y, dpi);
    if (control->kind == ControlKind::ImageView && control->image) {
        return {left, top, left + control->image->width, top + control->image->height};
    }
    return {left, top, left + ScaleToDpi(rect.width, dpi), top + ScaleToDpi(rect.height, dpi)};
}

void ApplyFont(const Control* control, BOOL redraw) {
    HFONT handle = FontForDpi(control->font, control->window->dpi);
    SendMessageW(control->handle, WM_SETFONT, reinterpret_cast<WPARAM>(handle), redraw);
}

}  // namespace

// Tab order is creation order. Every control but a radio button that continues a group
// carries WS_GROUP, so that a radio group ends at the next control: the dialog manager's
// arrow keys and the automatic unchecking both walk the group.

Control* CreateControl(Window* window, ControlKind kind, const wchar_t* className, DWORD style,
                       const std::string& text, Rect rect) {
    if (!window) return nullptr;
    Control* control = new Control;
    control->window = window;
    control->kind = kind;
    control->rect = rect;
    INT_PTR id = FirstControlId + static_cast<INT_PTR>(window->controls.size());
    RECT pixels = PixelRect(control);
    control->handle = CreateWindowExW(0, className, WideFromUtf8(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                      pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
                                      window->handle, reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
    if (!control->handle) {
        delete control;
        return nullptr;
    }
    ApplyFont(control, FALSE);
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

void PlaceControl(Control* control) {
    RECT pixels = PixelRect(control);
    int width = pixels.right - pixels.left, height = pixels.bottom - pixels.top;
    if (control->kind == ControlKind::Canvas) ResizeCanvasPicture(control, width, height);
    SetWindowPos(control->handle, nullptr, pixels.left, pixels.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyFont(control, TRUE);
}

void ForgetControlFont(const Font* font) {
    for (Window* window : OpenWindows()) {
        for (Control* control : window->controls) {
            if (control->font != font) continue;
            control->font = nullptr;
            ApplyFont(control, TRUE);
        }
    }
}

HBRUSH ControlBackground(const Window* window, HWND controlHandle, HDC dc) {
    const Control* control = FindControl(window, controlHandle);
    if (!control || control->kind == ControlKind::Canvas || control->kind == ControlKind::ImageView) return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (control->labelBrush) {
        SetBkColor(dc, ShownLabelColor(control));
        return ShownLabelBrush(control);
    }
    // Radio buttons and the corners around push buttons too, or they show grey on a
    // coloured window.
    SetBkColor(dc, ShownBackgroundColor(window));
    return ShownBackgroundBrush(window);
}

void ReleaseControl(Control* control) {
    if (control->kind == ControlKind::Canvas) ReleaseCanvasPicture(control);
    if (control->labelBrush) DeleteObject(control->labelBrush);
    ReleaseAccessibility(control);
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
    control->font = font;
    ApplyFont(control, TRUE);
}

void FocusControl(Control* control) {
    if (control) SetFocus(control->handle);
}

}  // namespace tk
