// Test controls of the headless toolkit: a model of windows, controls, drawings, events,
// message boxes and randomness that the unit tests drive and inspect. Only tests see it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/grid_access.h"
#include "platform/common/grid_geometry.h"
#include "platform/toolkit.h"

namespace headless {

// ---- Setting up --------------------------------------------------------------------

// Forgets every window, control, font, queued event and record; DPI back to 96.
void Reset();
void SetDpi(int dpi);
// What TextWidth and TextHeight answer for any text.
void SetTextSize(double width, double height);
// While set, BeginDrawing gives none.
void SetDrawingFails(bool fails);
// While set, OpenWindow gives none.
void SetWindowsFail(bool fail);
// While set, OpenFont gives none.
void SetFontsFail(bool fail);
void SetExecutablePath(const std::string& path);
// What UserDataFolder and SharedDataFolder answer; empty (none) unless set.
void SetDataFolders(const std::string& user, const std::string& shared);
// From now on the path names a file of these bytes, read from memory through the toolkit's
// file calls; the bytes must outlive its use. Reset forgets it.
void SetMemoryFile(const std::string& path, const uint8_t* data, size_t size);
// The next answers of RandomInteger, in order; each is clamped to 0..n. When none are
// left it answers 0.
void SetRandomAnswers(const std::vector<int64_t>& answers);
// The n of the calls made so far, in order.
const std::vector<int64_t>& RandomRequests();

// The top-left corner of the monitor's work area, the screen without a task bar at its left
// or top; (0, 0) unless set.
void SetWorkAreaCorner(int left, int top);
// Moves the window's outer top-left corner to (left, top) screen pixels.
void MoveWindowTo(tk::Window* window, int left, int top);

// ---- Events, returned by WaitEvent in order -----------------------------------------
// An empty queue answers with the close request of the newest window, so every test's
// script of events ends, nested loops included.
void QueueEvent(const tk::Event& event);
// A click on a button; a radio button is checked when WaitEvent delivers the click, as an
// automatic radio button is.
void QueueClick(tk::Control* control);
void QueueMouseDown(tk::Control* canvas, int x, int y);
void QueueRightMouseDown(tk::Control* canvas, int x, int y);
// The right button's release at (x, y): the system's request for a context menu there.
void QueueRightMouseUp(tk::Control* canvas, int x, int y);
void QueueCharacter(tk::Control* canvas, int code);
// modifiers: tk::modifier bits held with the key. Shift+F10 and the menu key are followed by
// the system's request for a context menu from the keyboard.
void QueueKey(tk::Control* canvas, int virtualKey, int modifiers = 0);
// An assistive tool asks for the canvas's context menu, as the keyboard does.
void QueueContextMenuRequest(tk::Control* canvas);
// A screen reader selects an element of a described canvas (ReaderSelect below) and the
// select is queued for the program, unless it was refused.
void QueueSelectElement(tk::Control* canvas, int element);
// How many events are queued.
size_t QueuedEventCount();
void QueueClose(tk::Window* window);
void QueueMenu(tk::Window* window, int number);
// The window moves to a screen with this DPI: its DPI changes at once and a Rescaled
// event is queued.
void ChangeDpi(tk::Window* window, int dpi);
// The user's high-contrast setting and system colours (Windows' defaults until set). Each
// change queues ColorsChanged for every open window, as the system tells every window.
void SetHighContrast(bool on);
void SetSystemColor(tk::SystemColorRole role, tk::Color color);
// Called when ShowMessage runs, before it returns (a test can look at the screen then).
void OnMessage(void (*callback)());
// Called each time WaitEvent is entered, before it takes an event (a test can look at a
// modal window's screen then).
void OnWaitEvent(void (*callback)());

// ---- Popup menus -----------------------------------------------------------------------
// Each PopupMenu takes the next of these ids as the player's choice; 0, or none left, closes
// the menu without a choice. An id that names no enabled item of the menu or its submenus
// cannot be chosen and closes it too.
void SetMenuChoices(const std::vector<int>& ids);

struct ShownMenu {
    const tk::Control* control;
    int x, y;
    std::vector<tk::MenuItem> items;
};
// Every menu shown, in order.
const std::vector<ShownMenu>& Menus();
// Called when PopupMenu runs, while the menu is open (a test can look at the screen then).
void OnMenu(void (*callback)());

// ---- Accessibility ---------------------------------------------------------------------
// The grid a canvas is described as; none when it is not described.
const tk::AccessibleGrid* AccessibleGridOf(const tk::Control* canvas);
std::string AccessibleNameOf(const tk::Control* control);
// What screen readers were told, in order, with elements numbered from 1 as screen readers
// see them: "focus 5", "selection 5", "unfocus 5" (the canvas lost the keyboard focus),
// "value 12", "description 12".
const std::vector<std::string>& Announcements();
// A screen reader's questions about a described canvas, answered by the grid logic that every
// backend shares. Select (or the default action): false when refused; accepted, the canvas
// takes the focus silently, SelectElement is queued, and the element is announced at the next
// WaitEvent once the program has answered, unless the program announced it already.
bool ReaderSelect(tk::Control* canvas, int element);
ElementStates ReaderStates(const tk::Control* canvas, int element);
// In the canvas's pixels: the element under a point (-1: none), and an element's box.
int ReaderHitTest(const tk::Control* canvas, int x, int y);
tk::Rect ReaderBox(const tk::Control* canvas, int element);
int ReaderNavigate(const tk::Control* canvas, int from, GridDirection direction);

// ---- Inspecting ----------------------------------------------------------------------

enum class ControlKind { Canvas, RadioButton, PushButton, Label, ImageView };

struct DrawCall {
    enum Kind { Fill, Text } kind;
    int left, top, width, height;  // Fill
    double x, y;                   // Text: the box's corner as given
    std::string text;
    tk::Color color;
    const tk::Font* font;
};

struct Message {
    std::string title, text;
    tk::MessageIcon icon;
    const tk::Window* owner;
};

struct FontInfo {
    std::string face;
    int points;
    bool bold;
};
// The pixel height of the font's characters in a window of this DPI.
int FontPixelHeight(const FontInfo& font, int dpi);

// Every window opened and not closed, in order of opening.
std::vector<tk::Window*> Windows();
std::string WindowTitle(const tk::Window* window);
bool WindowEnabled(const tk::Window* window);
// The client area in pixels.
int WindowClientWidth(const tk::Window* window);
int WindowClientHeight(const tk::Window* window);
// The outer rectangle in screen pixels: the client area with a frame of 8 logical units
// and a title bar of 23 more above it.
tk::Rect WindowOuterRect(const tk::Window* window);
const tk::WindowSettings& WindowSettingsOf(const tk::Window* window);
// The window's keyboard shortcuts as (virtual key, menu number), in order of adding.
std::vector<std::pair<int, int>> Shortcuts(const tk::Window* window);

// Controls of a window in order of creation.
std::vector<tk::Control*> Controls(const tk::Window* window);
ControlKind KindOf(const tk::Control* control);
std::string ControlText(const tk::Control* control);
tk::Rect ControlPixels(const tk::Control* control);  // position and size in pixels
bool StartsGroup(const tk::Control* control);
bool IsDefault(const tk::Control* control);
const tk::Color* LabelBackground(const tk::Control* control);
const tk::Font* ControlFont(const tk::Control* control);
const tk::Control* FocusedControl();

// The last finished picture of a canvas, in drawing order.
const std::vector<DrawCall>& CanvasPicture(const tk::Control* canvas);
// How many drawings were finished on any canvas.
int DrawingCount();

const std::vector<Message>& Messages();
// Fonts open now.
std::vector<FontInfo> OpenFonts();
// Images decoded and not released.
int OpenImageCount();
FontInfo FontOf(const tk::Font* font);

// A running record of what the player would notice, in order: "draw", "message <text>", "menu",
// "focus <control text or kind>", "title <text>", "panel <text>", and for a window given
// by its title "disable <title>", "enable <title>", "close <title>", "activate <title>".
const std::vector<std::string>& Journal();

}  // namespace headless
