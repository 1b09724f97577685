// The canvas control: a child window of our own class that keeps its picture in an
// off-screen 32-bit bitmap, blits it on paint and raises mouse, character and key events.
#include <cstring>

#include "platform/win32/win32_internal.h"

#include <windowsx.h>  // after <windows.h>

namespace tk {
namespace {

Control* CanvasFromHandle(HWND handle) {
    return reinterpret_cast<Control*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void Paint(HWND handle, const Control* canvas) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    const RECT& area = paint.rcPaint;
    if (canvas && canvas->pictureDc) {
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, canvas->pictureDc, area.left,
               area.top, SRCCOPY);
    } else {
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    EndPaint(handle, &paint);
}

void RaiseEvent(Control* canvas, ControlEventType type, int code, int x = 0, int y = 0, int modifiers = 0) {
    Event event = ControlEvent(canvas, type);
    event.code = code;
    event.x = x;
    event.y = y;
    event.modifiers = modifiers;
    QueueEvent(event);
}

// The system's request for the context menu from the keyboard: at no pointer position.
constexpr LPARAM KeyboardPosition = MAKELPARAM(-1, -1);

void RequestContextMenuFromKeyboard(HWND handle) {
    SendMessageW(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle), KeyboardPosition);
}

bool FirstPress(LPARAM lParam) { return (lParam & (1 << 30)) == 0; }  // not an auto-repeat

// The menu key, and Shift+F10, which comes as a system key on Windows and as a plain one under Wine.
bool AsksForContextMenu(WPARAM key, int held) { return key == VK_APPS || (key == VK_F10 && held == modifier::Shift); }

void RaiseContextMenu(HWND handle, Control* canvas, LPARAM lParam) {
    Event event = ControlEvent(canvas, ControlEventType::ContextMenu);
    if (GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) {
        event.fromKeyboard = true;
    } else {
        POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // on the screen
        ScreenToClient(handle, &pointer);
        event.x = pointer.x;
        event.y = pointer.y;
    }
    QueueEvent(event);
}

// The modifiers as they stood when the key message was made (AltGr comes as Ctrl with Alt).
int HeldModifiers() {
    int held = 0;
    if (GetKeyState(VK_SHIFT) < 0) held |= modifier::Shift;
    if (GetKeyState(VK_CONTROL) < 0) held |= modifier::Control;
    if (GetKeyState(VK_MENU) < 0) held |= modifier::Alt;
    return held;
}

// The dialog manager (IsDialogMessageW) would keep arrows, typed characters, Return and
// Escape from the canvas; Tab still moves the focus on.
LRESULT DialogCode(const MSG* message) {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (message && message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

}  // namespace

LRESULT CALLBACK CanvasProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Control* canvas = CanvasFromHandle(handle);
    switch (message) {
    case WM_PAINT:
        Paint(handle, canvas);
        return 0;
    case WM_ERASEBKGND:  // the paint covers everything
        return 1;
    case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
    }
    if (!canvas) return DefWindowProcW(handle, message, wParam, lParam);
    switch (message) {
    case WM_GETOBJECT:
        if (LRESULT answer = AnswerAccessibilityRequest(canvas, wParam, lParam)) return answer;
        break;
    case WM_SETFOCUS:
        CanvasTookFocus(canvas);
        break;
    case WM_KILLFOCUS:
        CanvasLostFocus(canvas);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the class has CS_DBLCLKS: the second press of a double click
        SetFocus(handle);
        RaiseEvent(canvas, ControlEventType::MouseDown, 0, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        SetFocus(handle);
        RaiseEvent(canvas, ControlEventType::RightMouseDown, 0, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_CONTEXTMENU:
        // After the right button's release (DefWindowProc of WM_RBUTTONUP sends it), from the
        // keys below, or from an assistive tool. Passed on, it would reach the main window,
        // which could show its system menu.
        RaiseContextMenu(handle, canvas, lParam);
        return 0;
    case WM_CHAR:
        if (wParam >= 32) RaiseEvent(canvas, ControlEventType::Character, static_cast<int>(wParam));
        return 0;
    case WM_KEYDOWN: {
        const int held = HeldModifiers();
        RaiseEvent(canvas, ControlEventType::KeyDown, static_cast<int>(wParam), 0, 0, held);
        if (AsksForContextMenu(wParam, held) && FirstPress(lParam)) RequestContextMenuFromKeyboard(handle);
        return 0;
    }
    case WM_KEYUP:
        // The menu key asked for its menu when it went down; the default handling of its release
        // would ask a second time.
        if (wParam == VK_APPS) return 0;
        break;
    case WM_SYSKEYDOWN: {
        // Keys pressed with Alt, and F10, count too; DefWindowProc still turns Alt+F4 into a
        // close and F10 into the window's menu. Shift+F10 asks for the context menu as the
        // default handling would, without the menu mode that it would enter at the release.
        const int held = HeldModifiers();
        RaiseEvent(canvas, ControlEventType::KeyDown, static_cast<int>(wParam), 0, 0, held);
        if (AsksForContextMenu(wParam, held)) {
            if (FirstPress(lParam)) RequestContextMenuFromKeyboard(handle);
            return 0;
        }
        break;
    }
    case WM_SYSCHAR:
        // Alt with a letter or a digit would look for a menu item with that key, find none on
        // the board and beep. Alt+Space still opens the window's menu, and Alt alone, at its
        // release, still enters the menu mode (WM_SYSKEYUP).
        if (wParam != VK_SPACE) return 0;
        break;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

namespace {

// A white 32-bit picture of the canvas's size, selected into a memory DC of its own.
bool CreatePicture(Control* canvas, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!picture) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(picture);
        return false;
    }
    std::memset(pixels, 0xFF, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    canvas->picture = picture;
    canvas->pictureDc = dc;
    canvas->initialBitmap = SelectObject(dc, picture);
    canvas->pixelWidth = width;
    canvas->pixelHeight = height;
    return true;
}

}  // namespace

Control* AddCanvas(Window* window, Rect rect) {
    Control* canvas = CreateControl(window, ControlKind::Canvas, CanvasClassName, WS_TABSTOP | WS_GROUP, "", rect);
    if (!canvas) return nullptr;
    ResizeCanvasPicture(canvas, ScaleToDpi(rect.width, window->dpi), ScaleToDpi(rect.height, window->dpi));
    SetWindowLongPtrW(canvas->handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(canvas));
    return canvas;
}

void ResizeCanvasPicture(Control* canvas, int width, int height) {
    if (canvas->pictureDc && canvas->pixelWidth == width && canvas->pixelHeight == height) return;
    Control old = *canvas;
    canvas->pictureDc = nullptr;
    canvas->picture = nullptr;
    if (!CreatePicture(canvas, width, height)) {
        *canvas = old;  // keep the old picture rather than none
        return;
    }
    if (old.pictureDc) {
        // Until the program draws again, the old picture stretched stands in.
        SetStretchBltMode(canvas->pictureDc, HALFTONE);
        StretchBlt(canvas->pictureDc, 0, 0, width, height, old.pictureDc, 0, 0, old.pixelWidth, old.pixelHeight,
                   SRCCOPY);
        ReleaseCanvasPicture(&old);
    }
}

void ReleaseCanvasPicture(Control* canvas) {
    if (!canvas->pictureDc) return;
    SelectObject(canvas->pictureDc, canvas->initialBitmap);
    DeleteDC(canvas->pictureDc);
    DeleteObject(canvas->picture);
    canvas->pictureDc = nullptr;
    canvas->picture = nullptr;
}

}  // namespace tk
