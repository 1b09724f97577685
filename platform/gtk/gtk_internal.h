// Private to the GTK 3 toolkit: the records behind the toolkit's opaque handles and the
// helpers that its files share. Only files of this folder include it.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/common/grid_access.h"
#include "platform/toolkit.h"

namespace tk {

enum class ControlKind { Canvas, RadioButton, PushButton, Label, ImageView };

struct Shortcut {
    int virtualKey;
    int menuNumber;
};

struct Window {
    GtkWidget* widget = nullptr;  // the GtkWindow
    GtkWidget* fixed = nullptr;   // the GtkFixed that places the controls in logical units
    Window* owner = nullptr;
    int clientWidth = 0, clientHeight = 0;  // logical units
    bool hasBackground = false;
    Color background{255, 255, 255};
    int scale = 1;               // device pixels per logical unit
    bool closing = false;        // being destroyed: its signals raise no events
    Window* madeModal = nullptr; // while this window is disabled: the window that holds the input
    std::vector<Control*> controls;  // in order of creation
    std::vector<Shortcut> shortcuts;
};

struct Control {
    GtkWidget* widget = nullptr;
    Window* window = nullptr;
    ControlKind kind = ControlKind::Label;
    Rect rect{};           // logical units
    Font* font = nullptr;  // none: the theme's font
    bool hasBackground = false;
    Color background{255, 255, 255};
    bool settingCheck = false;  // a radio button checked by the program raises no click
    // Canvas: the kept picture in device pixels, and a copy of the input event that raised
    // its latest press or key, which a popup menu needs to take over the pointer and keys.
    cairo_surface_t* picture = nullptr;
    int pixelWidth = 0, pixelHeight = 0;
    GdkEvent* lastInput = nullptr;
    // Image view.
    const Image* image = nullptr;
    // What screen readers learn: a canvas's grid or an image view's name.
    AccessibleGrid* grid = nullptr;
    GridFocus gridFocus;  // what the shared grid logic keeps of a described canvas
    std::string accessibleName;
    AtkObject* accessible = nullptr;  // a canvas's accessible, once a screen reader asked for it
};

// The key under which each control's widget carries its record.
constexpr const char* ControlKey = "tk-control";

struct Font {
    std::string face;
    int points = 0;
    bool bold = false;
};

struct Image {
    cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied
    int width = 0, height = 0;
};

struct Drawing {
    Control* canvas = nullptr;
    cairo_t* cairo = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
};

// windows.cpp
const std::vector<Window*>& OpenWindows();
// The window is still open (a record that a signal may still name).
bool IsOpen(const Window* window);
// The window offers moving and closing, and minimising when asked: no resizing or maximising.
void OfferWindowFunctions(GtkWidget* widget, bool minimizeBox);

// controls.cpp
// Puts a new control into its window at its logical rect; gives the control.
Control* AttachControl(Window* window, ControlKind kind, GtkWidget* widget, Rect rect);
// Applies the control's font (none: the theme's) to the widget's text.
void ApplyFont(Control* control);
void ReleaseControl(Control* control);
// Raises no event while its window is closing, disabled or held by a modal wait.
bool TakesInput(const Control* control);

// canvas.cpp
// A picture of the canvas's size at its window's scale, showing the old one stretched.
void ResizeCanvasPicture(Control* canvas);
void ReleaseCanvasPicture(Control* canvas);

// canvas_input.cpp
void ConnectCanvasInput(Control* canvas);

// keys.cpp
// The Windows virtual-key code of a key press (0 for keys the toolkit does not name) and
// the modifier bits held with it.
int VirtualKeyOf(const GdkEventKey* key);
int ModifiersOf(const GdkEventKey* key);
// The typed character of a key press (0 when it types none that a program sees).
int CharacterOf(const GdkEventKey* key);

// scale.cpp
int ScaleOf(const Window* window);
// The text DPI of the screen in logical units (96 unless the desktop sets another).
double TextDpi();
// Follows the window's scale factor and the desktop's text DPI.
void WatchScale(Window* window);
// system_colors.cpp: raises ColorsChanged when the theme changes; once for the program.
void WatchColors();

// window_accessibility.cpp
// An owned window is a dialog to screen readers, described by its labels' texts; again after
// they change.
void DescribeOwnedWindow(Window* window);

// painted_text.cpp
// Gives a label or radio button on a background that the program paints a text colour that
// reads on it; the theme's in high contrast, or on the theme's background. Again after a change.
void ChooseTextColor(Control* control);

// fonts.cpp
// A Pango description of the font (none: the theme's default font).
PangoFontDescription* DescribeFont(const Font* font);
void ReleaseAllFonts();

// events.cpp
void QueueEvent(const Event& event);
Event ControlEvent(Control* control, ControlEventType type);
void ForgetEventsOf(const Window* window);
void ForgetAllEvents();
// Runs the main context until done is true (a modal wait inside the program's loop, during
// which no window of the program takes input).
void RunUntil(const bool& done);

// accessibility.cpp
// The accessible type of canvas widgets: a table of cells when described as a grid.
GType CanvasAccessibleType();
GType ImageViewAccessibleType();
// The described canvas took or lost the keyboard focus: screen readers hear of its element.
void CanvasTookFocus(Control* canvas);
void CanvasLostFocus(Control* canvas);
// WaitEvent is entered: screen readers' selects that the program has answered are announced.
void SettleOwedSelects();
// WaitEvent gives the program the event: a screen reader's select has reached it.
void NoteDelivered(const Event& event);

}  // namespace tk
