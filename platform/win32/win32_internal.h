// Private to the Win32 toolkit: the records behind the toolkit's opaque handles and the
// helpers that its files share. Only files of this folder include it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace tk {

enum class ControlKind { Canvas, RadioButton, PushButton, Label, ImageView };

struct Window {
    HWND handle = nullptr;
    Window* owner = nullptr;
    int dpi = 96;
    HBRUSH backgroundBrush = nullptr;
    bool ownsBackgroundBrush = false;  // false: a system colour brush, never deleted
    COLORREF backgroundColor = 0;
    std::vector<Control*> controls;    // in order of creation
    std::vector<ACCEL> shortcuts;
    HACCEL shortcutTable = nullptr;
    HWND lastFocus = nullptr;          // the child that had the focus when the window lost it
};

struct Control {
    HWND handle = nullptr;
    Window* window = nullptr;
    ControlKind kind = ControlKind::Label;
    // Label with a background colour of its own.
    HBRUSH labelBrush = nullptr;
    COLORREF labelColor = 0;
    // Canvas: the off-screen picture, selected into its memory DC for the canvas's life.
    HDC pictureDc = nullptr;
    HBITMAP picture = nullptr;
    HGDIOBJ initialBitmap = nullptr;
    int pixelWidth = 0, pixelHeight = 0;
    // Image view.
    const Image* image = nullptr;
};

struct Font {
    HFONT handle = nullptr;
};

struct Image {
    HBITMAP bitmap = nullptr;  // 32-bit top-down DIB section
    int width = 0, height = 0;
};

struct File {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

struct Drawing {
    Control* canvas = nullptr;
    HGDIOBJ initialFont = nullptr;
};

// Window class names of our own.
constexpr const wchar_t* TopLevelClassName = L"TkTopLevel";
constexpr const wchar_t* CanvasClassName = L"TkCanvas";
constexpr const wchar_t* ImageViewClassName = L"TkImageView";

// text.cpp
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// dpi.cpp
int ScaleToDpi(int logical, int dpi);
int SystemDpi();
int DpiOfWindow(HWND handle);
// Grows a client rectangle to the outer rectangle of a window with this style.
void ClientToOuterRect(RECT& rect, DWORD style, int dpi);
// The system's message font at the given DPI; false when the system gives none.
bool MessageFontForDpi(int dpi, LOGFONTW& font);

// fonts.cpp
HFONT DefaultControlFont(int dpi);
void ReleaseAllFonts();

// windows.cpp
LRESULT CALLBACK TopLevelProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
const std::vector<Window*>& OpenWindows();
Window* FindOpenWindow(HWND handle);

// controls.cpp
// Creates a visible child control at the logical rect scaled to the window's DPI, with
// the default control font; none on failure.
Control* CreateControl(Window* window, ControlKind kind, const wchar_t* className, DWORD style,
                       const std::string& text, Rect rect);
Control* FindControl(const Window* window, HWND handle);
// The brush behind a control's text (WM_CTLCOLOR*), with the DC's colours set; none for
// controls that keep the system's look.
HBRUSH ControlBackground(const Window* window, HWND controlHandle, HDC dc);
// Frees what the control owns besides its window, then the record.
void ReleaseControl(Control* control);

// canvas.cpp
LRESULT CALLBACK CanvasProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
void ReleaseCanvasPicture(Control* canvas);

// images.cpp
LRESULT CALLBACK ImageViewProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// events.cpp
void QueueEvent(const Event& event);
Event ControlEvent(Control* control, ControlEventType type);
// Drops every queued event of the window and its controls.
void ForgetEventsOf(const Window* window);
void ForgetAllEvents();

}  // namespace tk
