// Private to the Win32 toolkit: the records behind the toolkit's opaque handles and the
// helpers that its files share. Only files of this folder include it.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>
#include <vector>

#include "platform/common/grid_access.h"
#include "platform/toolkit.h"

namespace tk {

class AccessibleObject;

enum class ControlKind { Canvas, RadioButton, PushButton, Label, ImageView };

struct Window {
    HWND handle = nullptr;
    Window* owner = nullptr;
    int dpi = 96;
    int clientWidth = 0, clientHeight = 0;  // logical units
    HBRUSH backgroundBrush = nullptr;
    bool ownsBackgroundBrush = false;  // false: a system colour brush, never deleted
    COLORREF backgroundColor = 0;
    std::vector<Control*> controls;    // in order of creation
    std::vector<ACCEL> shortcuts;
    HACCEL shortcutTable = nullptr;
    HWND lastFocus = nullptr;          // the child that had the focus when the window lost it
    bool programIcon = false;                      // shows the executable's icon
    HICON bigIcon = nullptr, smallIcon = nullptr;  // that icon loaded for a DPI other than the system's
};

struct Control {
    HWND handle = nullptr;
    Window* window = nullptr;
    ControlKind kind = ControlKind::Label;
    Rect rect{};            // logical units, placed again when the window's DPI changes
    Font* font = nullptr;   // none: the default control font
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
    // What screen readers learn of it: a canvas's grid, or an image view's name; the COM
    // object that answers them, made on their first question.
    AccessibleGrid* grid = nullptr;
    GridFocus gridFocus;  // what the shared grid logic keeps of a described canvas
    std::string accessibleName;
    AccessibleObject* accessible = nullptr;
};

struct RealisedFont {
    int dpi;
    HFONT handle;
};

struct Font {
    std::wstring face;
    int points = 0;
    bool bold = false;
    std::vector<RealisedFont> realised;  // one GDI font per DPI asked for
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
constexpr const wchar_t* IconTopLevelClassName = L"TkTopLevelIcon";  // with the program's icon
constexpr const wchar_t* CanvasClassName = L"TkCanvas";
constexpr const wchar_t* ImageViewClassName = L"TkImageView";

// A function of a system library looked up at run time, for calls that not every Windows has
// or that only some runs need; none when the library or the function is missing. Through
// void (*)() so that GCC's -Wcast-function-type accepts the cast.
template <typename Function>
Function LibraryFunction(HMODULE library, const char* name) {
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// text.cpp
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// dpi.cpp
int ScaleToDpi(int logical, int dpi);
int SystemDpi();
int DpiOfWindow(HWND handle);
// Grows a client rectangle to the outer rectangle of a window with this style.
void ClientToOuterRect(RECT& rect, DWORD style, int dpi);
// A system metric (a size in pixels) at the given DPI.
int SystemMetricForDpi(int metric, int dpi);
// The system's message font at the given DPI; false when the system gives none.
bool MessageFontForDpi(int dpi, LOGFONTW& font);

// fonts.cpp
// The font made for this DPI (kept with the font); none when it cannot be made.
HFONT RealiseFont(Font* font, int dpi);
HFONT DefaultControlFont(int dpi);
// The font at this DPI, or the default control font when font is none or cannot be made.
HFONT FontForDpi(Font* font, int dpi);
void ReleaseAllFonts();

// rescale.cpp
// The window moved to a screen of another DPI: it takes the suggested outer rectangle
// (none: it keeps its corner), fits its client area and places every control again.
void RescaleWindow(Window* window, int dpi, const RECT* suggested);

// windows.cpp
// The window's outer size for its logical client size at its DPI.
SIZE OuterSize(const Window* window);
// The executable's icon (group 1) at the size of a system metric (SM_CXICON, SM_CXSMICON) at
// the given DPI; none when it cannot be loaded.
HICON LoadProgramIcon(int sizeMetric, int dpi);
// Shows the executable's icon in the window's title bar and task bar entry, at the sizes for
// the window's DPI.
void SetProgramIcon(Window* window);
LRESULT CALLBACK TopLevelProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
const std::vector<Window*>& OpenWindows();
Window* FindOpenWindow(HWND handle);

// controls.cpp
// Creates a visible child control at the logical rect scaled to the window's DPI, with
// the default control font; none on failure.
Control* CreateControl(Window* window, ControlKind kind, const wchar_t* className, DWORD style,
                       const std::string& text, Rect rect);
Control* FindControl(const Window* window, HWND handle);
// Puts the control at its logical rect scaled to its window's DPI, with its font for that DPI.
void PlaceControl(Control* control);
// Controls that show this font go back to the default control font.
void ForgetControlFont(const Font* font);
// The brush behind a control's text (WM_CTLCOLOR*), with the DC's colours set; none for
// controls that keep the system's look.
HBRUSH ControlBackground(const Window* window, HWND controlHandle, HDC dc);
// Frees what the control owns besides its window, then the record.
void ReleaseControl(Control* control);

// canvas.cpp
LRESULT CALLBACK CanvasProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
void ReleaseCanvasPicture(Control* canvas);
// A picture of the canvas's new pixel size that shows the old one stretched.
void ResizeCanvasPicture(Control* canvas, int width, int height);

// ole.cpp
// The COM and accessibility functions that screen readers need, from libraries loaded on
// first use.
struct Ole {
    HRESULT(WINAPI* CoInitializeEx)(void*, DWORD);
    void(WINAPI* CoUninitialize)();
    BSTR(WINAPI* SysAllocString)(const OLECHAR*);
    LRESULT(WINAPI* LresultFromObject)(REFIID, WPARAM, IUnknown*);
    HRESULT(WINAPI* CreateStdAccessibleObject)(HWND, LONG, REFIID, void**);
    HRESULT(WINAPI* LoadRegTypeLib)(REFGUID, WORD, WORD, LCID, ITypeLib**);
};
// Loads them and makes sure COM runs on this thread at the first call; none when that failed.
const Ole* LoadOle();
// IAccessible's type information from the system's Accessibility type library, loaded at the
// first call; none when it is not registered.
ITypeInfo* AccessibleTypeInfo();
// Ends COM on this thread, if this program started it, and releases the type information.
void UnloadOle();

// accessibility.cpp
// Answers WM_GETOBJECT for a control that screen readers may know; 0 for any other.
LRESULT AnswerAccessibilityRequest(Control* control, WPARAM wParam, LPARAM lParam);
// The described canvas took or lost the keyboard focus: screen readers hear of its element.
void CanvasTookFocus(Control* canvas);
void CanvasLostFocus(Control* canvas);
// WaitEvent is entered: screen readers' selects that the program has answered are announced.
void SettleOwedSelects();
// WaitEvent gives the program the event: a screen reader's select has reached it.
void NoteDelivered(const Event& event);
// Cuts the control's COM object loose: clients still holding it get CO_E_OBJNOTCONNECTED.
void ReleaseAccessibility(Control* control);

// colors.cpp
// The background that the window shows, and that labels of their own colour show: the
// program's colours, or the user's window colour while high contrast is on.
COLORREF ShownBackgroundColor(const Window* window);
HBRUSH ShownBackgroundBrush(const Window* window);
COLORREF ShownLabelColor(const Control* label);
HBRUSH ShownLabelBrush(const Control* label);
// The system colours or the high-contrast setting changed: the window and its controls are
// painted again, and the program hears of it.
void ColorsChanged(Window* window);

// images.cpp
LRESULT CALLBACK ImageViewProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// events.cpp
void QueueEvent(const Event& event);
Event ControlEvent(Control* control, ControlEventType type);
// Drops every queued event of the window and its controls.
void ForgetEventsOf(const Window* window);
void ForgetAllEvents();

}  // namespace tk
