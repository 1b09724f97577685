// The toolkit: everything the program needs of its platform, as plain functions over
// opaque handles. Exactly one backend (platform/win32, platform/gtk, platform/headless)
// implements it per executable. Texts are UTF-8. Nothing here throws: failures come back as results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

struct Window;   // a top-level window
struct Control;  // a child control of a window
struct Font;
struct Image;
struct File;
struct Drawing;  // an open drawing on a canvas

struct Color {
    uint8_t red, green, blue;
};

// Position and size in logical units (96 dots per inch); the toolkit scales them by the
// window's DPI ÷ 96, rounding to the nearest pixel, and again when the window moves to a
// screen with another DPI.
struct Rect {
    int x, y, width, height;
};

// ---- Lifetime ----------------------------------------------------------------------

// Starts the toolkit (and the system's common controls). False when it cannot.
bool Initialize();
// Destroys every window and control still open and releases every font still open.
void Shutdown();

// ---- Top-level windows -------------------------------------------------------------

struct WindowSettings {
    std::string title;
    int clientWidth = 0, clientHeight = 0;  // logical units
    int left = 0, top = 0;                  // outer top-left corner, logical units; ignored
                                            // when the window is centred on its owner
    Window* owner = nullptr;                // centred on it, in screen pixels, never at a
                                            // negative coordinate
    bool minimizeBox = false;
    bool programIcon = false;               // the executable's own icon in the title bar
    bool hasBackground = false;             // false: the system's button-face colour
    Color background{255, 255, 255};
};

// Creates, shows and activates the window (caption, system menu with close box, fixed
// size). Gives none when the window cannot be created.
Window* OpenWindow(const WindowSettings& settings);
// Destroys the window with its controls; closing an owned window activates its owner.
void CloseWindow(Window* window);
void SetWindowTitle(Window* window, const std::string& title);
// A disabled window takes no input until it is enabled again: its controls raise no events,
// screen readers' selects on its canvases fail, and those canvases and their elements read as
// unavailable. A message box or a popup menu does the same to every window of the program
// while it waits: one model of modality in every backend. (GTK cannot disable a whole window
// without greying its controls; the GTK backend makes the newest other window modal instead.)
void SetWindowEnabled(Window* window, bool enabled);
void ActivateWindow(Window* window);
// Dots per inch of the window's screen (96 when unknown); it changes when the window moves
// to a screen with another DPI (a Rescaled event tells).
int WindowDpi(const Window* window);

// ---- Controls ----------------------------------------------------------------------
// Each Add* creates a visible child control and gives none on failure.

// A drawable surface that keeps its last picture, repaints it by itself and can take
// the keyboard focus. It raises MouseDown (every press of the left button, the second of
// a double click included; the press also focuses it), RightMouseDown (every press of the
// right button; it focuses the canvas too), Character (typed characters with a code of 32
// or more), KeyDown (every press and auto-repeat, whatever modifiers, which it carries) and
// ContextMenu (the system's request for a context menu: after the right button's release,
// and after the KeyDown of Shift+F10 or the menu key, or when an assistive tool asks).
Control* AddCanvas(Window* window, Rect rect);
// Automatic radio buttons: a click checks the clicked one and unchecks the rest of its
// group. startsGroup opens a new group.
Control* AddRadioButton(Window* window, Rect rect, const std::string& text, bool startsGroup);
Control* AddPushButton(Window* window, Rect rect, const std::string& text, bool isDefault);
// Left-aligned, wrapping text; "\n" starts a line and "&" shows as itself. background
// none: the window's background.
Control* AddLabel(Window* window, Rect rect, const std::string& text, const Color* background);
// Shows the image unscaled from its top-left corner at (rect.x, rect.y).
Control* AddImageView(Window* window, Rect rect, Image* image);

void SetChecked(Control* control, bool checked);
bool IsChecked(const Control* control);
void SetControlText(Control* control, const std::string& text);
void SetControlFont(Control* control, Font* font);
void FocusControl(Control* control);

// ---- Events ------------------------------------------------------------------------

// Rescaled: the window now stands on a screen with another DPI. Its controls are placed
// and sized again from their logical rectangles, with their fonts at the new DPI; each
// canvas has a surface of its new size that shows its old picture stretched until the
// program draws it again.
enum class EventKind {
    Control,
    Menu,
    Close,
    Rescaled,
    ColorsChanged,  // the system colours or the high-contrast setting changed; event.window is the
                    // window; the program repaints
};
// SelectElement: a screen reader selected an element of a canvas described as a grid (its
// number in code); the canvas has the keyboard focus then, as after a click, and the element
// is announced as focused once the program has handled the event.
enum class ControlEventType {
    Click,
    MouseDown,
    RightMouseDown,
    Character,
    KeyDown,
    SelectElement,
    ContextMenu,  // a canvas: the system's request for a context menu. It follows the release of the right
                  // button (x, y: the pointer in device pixels from the control's top-left), or Shift+F10 /
                  // the menu key / an assistive tool's request (fromKeyboard true, x and y 0)
};

// Windows virtual-key codes, which KeyDown events carry on every backend.
namespace key {
constexpr int Backspace = 8;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int Digit0 = 0x30;  // Digit0 + d: the digit d on the main keyboard
constexpr int Y = 0x59;
constexpr int Z = 0x5A;
constexpr int Apps = 0x5D;     // the context-menu key
constexpr int Numpad0 = 0x60;  // Numpad0 + d: the digit d on the keypad with Num Lock on
constexpr int F10 = 0x79;
}  // namespace key

// The modifier keys held with a KeyDown, as bits.
namespace modifier {
constexpr int Shift = 1;
constexpr int Control = 2;
constexpr int Alt = 4;  // AltGr counts as Control with Alt, as Windows reports it
}  // namespace modifier

struct Event {
    EventKind kind = EventKind::Close;
    Window* window = nullptr;    // the top-level window the event belongs to
    Control* control = nullptr;  // Control: the control that raised it
    ControlEventType type = ControlEventType::Click;
    int x = 0, y = 0;   // MouseDown, RightMouseDown: pointer in device pixels from the control's top-left
    int code = 0;       // Character: UTF-16 code; KeyDown: virtual-key code; Menu: number;
                        // SelectElement: the element
    int modifiers = 0;  // KeyDown: the modifier bits held
    bool fromKeyboard = false;  // ContextMenu: requested from the keyboard or by a tool, not at the pointer
};

// Blocks until the next event of any window of the program.
Event WaitEvent();
// A keyboard shortcut of the window: the key raises a Menu event with the given number.
void AddShortcut(Window* window, int virtualKey, int menuNumber);

// ---- Popup menus -------------------------------------------------------------------

struct MenuItem {
    std::string text;      // an "&" marks the next character as the item's key; empty: a separator
    int id = 0;            // what PopupMenu gives when the item is chosen (not 0)
    std::string shortcut;  // shown at the right, e.g. "Ctrl+Z"
    bool checked = false;
    // A check item even while unchecked, so that screen readers say "not checked"; where the
    // platform shows no box for an unchecked item (Windows) it looks as any other.
    bool checkable = false;
    bool enabled = true;       // false: greyed out, cannot be chosen
    bool startsColumn = false; // starts a new column, beside the items before it
    std::vector<MenuItem> submenu;  // not empty: the item opens these instead of being chosen
};

// Shows a popup menu with its top-left corner at (x, y), device pixels from the control's
// top-left, and waits, modal (no window of the program takes input meanwhile), until the player chooses an item or closes the menu. Gives the
// chosen item's id, or 0 when the menu was closed without a choice (Escape, or a click
// elsewhere, which the program then does not see).
int PopupMenu(Control* control, int x, int y, const std::vector<MenuItem>& items);

// ---- Accessibility -----------------------------------------------------------------
// What screen readers learn of the controls that the program draws itself. Nothing of it
// is prepared before a screen reader first asks.

struct AccessibleElement {
    std::string name, value, description;
    bool readOnly = false;
};

// A canvas seen as a grid of rows × columns equal cells. Element k (from 0) stands in row
// k / columns and column k % columns; moving past the end of a row or column wraps to its
// other end. The element that is selected reads as focused and selected while the canvas has
// the keyboard focus, and as neither otherwise. Every backend keeps the same rules:
// - a screen reader's select or default action on an element fails while the canvas's window
//   takes no input (see SetWindowEnabled), and every element then reads as unavailable;
// - otherwise it works as a click does: the element reads as selected at once, the canvas takes
//   the keyboard focus without announcing the element selected before, SelectElement is raised,
//   and the new element alone is announced as focused once the program has handled it;
// - selection and focus are announced only while the canvas has the keyboard focus, and the
//   focused element is told when the canvas loses it;
// - hit testing and an element's box follow the grid's geometry at the window's scale.
// Navigation (up, down, left, right with wrap; next and previous) is MSAA's: ATK has no such
// call, its readers walk the table by row and column. ATK gives boxes in GTK's logical units.
struct AccessibleGrid {
    std::string name;           // of the grid as a whole
    std::string defaultAction;  // the name of every element's default action, which selects it
    std::string help;           // of the grid and its elements: how to use them
    int rows = 0, columns = 0;
    Rect firstCell;             // the top-left cell, logical units on the canvas; the rest follow without gaps
    AccessibleElement (*describe)(int element) = nullptr;
    int (*selectedElement)() = nullptr;
};

// Describes the canvas to screen readers from now on; when it takes the keyboard focus, its
// selected element is announced as focused.
void DescribeCanvas(Control* canvas, const AccessibleGrid& grid);
// The selected element moved: announced as focused and selected while the canvas has the
// keyboard focus, otherwise not at all.
void AnnounceSelection(Control* canvas);
// An element's value or description changed.
void AnnounceValueChange(Control* canvas, int element);
void AnnounceDescriptionChange(Control* canvas, int element);
// The name by which screen readers know an image view, shown as a graphic.
void SetAccessibleName(Control* imageView, const std::string& name);

// ---- Drawing on a canvas -----------------------------------------------------------

// None when the canvas cannot be drawn on now.
Drawing* BeginDrawing(Control* canvas);
int SurfaceWidth(const Drawing* drawing);   // pixels
int SurfaceHeight(const Drawing* drawing);  // pixels
void FillRectangle(Drawing* drawing, int left, int top, int width, int height, Color color);
// Text is drawn with a transparent background in the font chosen here (none: the
// toolkit's default font).
void UseFont(Drawing* drawing, Font* font);
double TextWidth(Drawing* drawing, const std::string& text);   // pixels
double TextHeight(Drawing* drawing, const std::string& text);  // the font's line height
// The text box's top-left corner in pixels, each cut toward zero.
void DrawTextAt(Drawing* drawing, double left, double top, const std::string& text, Color color);
// Shows the new picture at once; the canvas keeps it.
void EndDrawing(Drawing* drawing);

// ---- System colours ----------------------------------------------------------------
// While high contrast is on, the backgrounds of windows and labels are the user's window
// colour, whatever colour the program gave them; what a canvas shows is the program's to
// choose. A change of either raises ColorsChanged for every window.

// The user's high-contrast setting is on: on Windows the system's setting (which Wine cannot
// turn on), on Linux a GTK theme whose name says HighContrast.
bool HighContrastOn();
enum class SystemColorRole { Window, WindowText, Highlight, HighlightText, GrayText, HotLight };
// The user's colour for that role.
Color SystemColor(SystemColorRole role);

// ---- Fonts and images --------------------------------------------------------------

// A face, a size in points and a weight. Each window realises it at its own DPI: the
// character height is points × DPI ÷ 72 pixels. None when it cannot be made.
Font* OpenFont(const std::string& face, int points, bool bold);
void CloseFont(Font* font);

// Registers the PNG decoder with the image loader; a second call finds it registered.
void RegisterPngDecoder();
// Decodes PNG bytes with the registered decoder; none before registration and for
// anything that is not a valid PNG.
Image* DecodePng(const uint8_t* begin, const uint8_t* end);
void ReleaseImage(Image* image);

// ---- Message boxes -----------------------------------------------------------------

enum class MessageIcon { None, Information, Warning };
// A modal box with one OK button over the owner (and every other window of the
// program, none of which takes input meanwhile); returns when the player has closed it.
void ShowMessage(Window* owner, const std::string& title, const std::string& text, MessageIcon icon);

// ---- Files -------------------------------------------------------------------------

constexpr int64_t NoSuchFile = -1;
constexpr int64_t IsDirectory = -2;
// Size in bytes, or NoSuchFile, or IsDirectory.
int64_t FileSize(const std::string& path);
// Opens an existing regular file read-only; none on failure, and for a directory, a FIFO or a
// device (opening never waits for a FIFO's writer). Windows opens it without sharing: no one
// else may open it meanwhile, and a file that another holds open does not open. POSIX cannot
// open without sharing: on Linux others may open the file too, and a writer that replaces it
// (a new file renamed over it) leaves the open one as it was.
File* OpenFileForReading(const std::string& path);
// Moves to an absolute position; false on failure.
bool SeekFile(File* file, int64_t position);
// Reads up to count bytes; gives how many came (0 at the end or on failure).
int64_t ReadBytes(File* file, void* buffer, int64_t count);
// Little-endian integers; bytes the file no longer holds read as 0.
uint8_t ReadUInt8(File* file);
int16_t ReadInt16(File* file);
int32_t ReadInt32(File* file);
void CloseFile(File* file);

// The full path of the running executable; empty when unknown.
std::string ExecutablePath();

// Where programs keep data, each folder ending with a separator and empty when the platform
// names none: the user's own (Linux: $XDG_DATA_HOME, by default ~/.local/share/; Windows:
// %LOCALAPPDATA%\) and the one for every user of the machine that its administrator fills
// (Linux: /usr/local/share/; Windows: %ProgramData%\).
std::string UserDataFolder();
std::string SharedDataFolder();

// ---- Randomness --------------------------------------------------------------------

// Uniform in 0..n (n ≥ 0), from a generator seeded differently on each run.
int64_t RandomInteger(int64_t n);

}  // namespace tk

// The program's own entry, called by the backend's process entry point; gives the exit
// status.
int RunProgram();
