// Test controls of the headless toolkit: a model of windows, controls, drawings, events,
// message boxes and randomness that the unit tests drive and inspect. Only tests see it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
void SetExecutablePath(const std::string& path);
// The next answers of RandomInteger, in order; each is clamped to 0..n. When none are
// left it answers 0.
void SetRandomAnswers(const std::vector<int64_t>& answers);
// The n of the calls made so far, in order.
const std::vector<int64_t>& RandomRequests();

// ---- Events, returned by WaitEvent in order -----------------------------------------
// An empty queue answers with the close request of the first window opened, so every
// test's script of events ends.
void QueueEvent(const tk::Event& event);
// A click on a button; a radio button is checked when WaitEvent delivers the click, as an
// automatic radio button is.
void QueueClick(tk::Control* control);
void QueueMouseDown(tk::Control* canvas, int x, int y);
void QueueCharacter(tk::Control* canvas, int code);
void QueueKey(tk::Control* canvas, int virtualKey);
void QueueClose(tk::Window* window);
// Called when ShowMessage runs, before it returns (a test can look at the screen then).
void OnMessage(void (*callback)());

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

// Every window opened and not closed, in order of opening.
std::vector<tk::Window*> Windows();
std::string WindowTitle(const tk::Window* window);
bool WindowEnabled(const tk::Window* window);
// The client area in pixels.
int WindowClientWidth(const tk::Window* window);
int WindowClientHeight(const tk::Window* window);
const tk::WindowSettings& WindowSettingsOf(const tk::Window* window);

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
FontInfo FontOf(const tk::Font* font);

// A running record of what the player would notice, in order: "draw", "message <text>",
// "focus <control text or kind>", "title <text>", "panel <text>".
const std::vector<std::string>& Journal();

}  // namespace headless
