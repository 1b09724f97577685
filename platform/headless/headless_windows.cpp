// Headless windows and controls: they exist with their texts, places and states, and
// every call a test can observe is noted in the journal.
#include <algorithm>

#include "platform/common/modality.h"
#include "platform/common/placement.h"
#include "platform/headless/headless_state.h"

namespace headless {

// Built on first use, so it is ready whichever source file asks first. Reset assigns into this
// same object, so references to it stay valid.
State& state() {
    static State s;
    return s;
}

// Adding 48, half of 96, rounds non-negative values to the nearest pixel: 3 units at 120 dpi is
// 3.75, computed as 408 / 96, which gives 4.
int Scale(int logical, int dpi) { return (logical * dpi + 48) / 96; }

// Canvases are created with an empty text, so they need a fixed word to be recognisable in the
// journal.
std::string Describe(const tk::Control* control) {
    if (!control) return "none";
    if (control->kind == ControlKind::Canvas) return "canvas";
    return control->text;
}

void Reset() {
    // Assigning a fresh State destroys every window, control, font and image, so handles from
    // before a Reset must not be used again. The modality logic keeps its own record outside State
    // and has to be cleared with it.
    state() = State{};
    modality::Reset();
}
// Reaches only windows opened afterwards: OpenWindow copies the value, and a window already open
// keeps its own.
void SetDpi(int dpi) { state().dpi = dpi; }
void SetWindowsFail(bool fail) { state().windowsFail = fail; }
void SetWorkAreaCorner(int left, int top) {
    state().workLeft = left;
    state().workTop = top;
}

std::vector<tk::Window*> Windows() {
    std::vector<tk::Window*> all;
    for (auto& w : state().windows) all.push_back(w.get());
    return all;
}
std::string WindowTitle(const tk::Window* w) { return w->title; }
bool WindowEnabled(const tk::Window* w) { return w->enabled; }
int WindowClientWidth(const tk::Window* w) { return Scale(w->settings.clientWidth, w->dpi); }
int WindowClientHeight(const tk::Window* w) { return Scale(w->settings.clientHeight, w->dpi); }
// The corner is already in screen pixels; only the sizes are scaled. The frame counts on both
// sides and the caption once: at 96 dpi a 300 × 200 client area gives 316 × 239.
tk::Rect WindowOuterRect(const tk::Window* w) {
    const int frame = Scale(8, w->dpi), caption = Scale(23, w->dpi);
    return {w->left, w->top, WindowClientWidth(w) + 2 * frame, WindowClientHeight(w) + 2 * frame + caption};
}
void MoveWindowTo(tk::Window* w, int left, int top) {
    w->left = left;
    w->top = top;
}
std::vector<std::pair<int, int>> Shortcuts(const tk::Window* w) { return w->shortcuts; }
const tk::WindowSettings& WindowSettingsOf(const tk::Window* w) { return w->settings; }

std::vector<tk::Control*> Controls(const tk::Window* window) {
    std::vector<tk::Control*> found;
    for (auto& c : state().controls)
        if (c->window == window) found.push_back(c.get());
    return found;
}
ControlKind KindOf(const tk::Control* c) { return c->kind; }
std::string ControlText(const tk::Control* c) { return c->text; }
tk::Rect ControlPixels(const tk::Control* c) {
    const int dpi = c->window->dpi;
    // An image view shows its picture at the picture's own pixel size.
    if (c->kind == ControlKind::ImageView) return {Scale(c->rect.x, dpi), Scale(c->rect.y, dpi), c->rect.width, c->rect.height};
    return {Scale(c->rect.x, dpi), Scale(c->rect.y, dpi), Scale(c->rect.width, dpi), Scale(c->rect.height, dpi)};
}
bool StartsGroup(const tk::Control* c) { return c->startsGroup; }
bool IsDefault(const tk::Control* c) { return c->isDefault; }
// The pointer leads into the control itself and is valid only as long as the control exists; null
// means that the label was given no colour of its own.
const tk::Color* LabelBackground(const tk::Control* c) { return c->hasBackground ? &c->background : nullptr; }
const tk::Font* ControlFont(const tk::Control* c) { return c->font; }
const tk::Control* FocusedControl() { return state().focus; }
const std::vector<std::string>& Journal() { return state().journal; }

}  // namespace headless

namespace tk {

using headless::state;

// There is nothing to start, since state() builds itself on first use.
bool Initialize() { return true; }

// Unlike Reset, this leaves the journal, the messages and the test's settings in place, so a test
// can still read them after the program has shut down. The focus is cleared because the control it
// pointed to is gone.
void Shutdown() {
    headless::State& s = state();
    s.controls.clear();
    s.windows.clear();
    s.fonts.clear();
    s.images.clear();
    s.focus = nullptr;
    modality::Reset();
}

Window* OpenWindow(const WindowSettings& settings) {
    if (state().windowsFail) return nullptr;
    auto window = std::make_unique<Window>();
    window->settings = settings;
    window->title = settings.title;
    // Must be set before the outer rectangle is computed below, which scales by it.
    window->dpi = state().dpi;
    if (settings.owner) {
        // Both rectangles are in screen pixels, so the corner found from them is stored unscaled;
        // without an owner the corner comes in logical units and is scaled, 100 becoming 150 at
        // 144 dpi.
        const tk::Rect owner = headless::WindowOuterRect(settings.owner);
        const tk::Rect outer = headless::WindowOuterRect(window.get());
        const ScreenPoint corner = CentreOnOwner(owner.x, owner.y, owner.width, owner.height, outer.width, outer.height,
                                                 state().workLeft, state().workTop);
        window->left = corner.x;
        window->top = corner.y;
    } else {
        window->left = headless::Scale(settings.left, window->dpi);
        window->top = headless::Scale(settings.top, window->dpi);
    }
    state().windows.push_back(std::move(window));
    // The local pointer was emptied by the move, so the handle is taken from the list.
    return state().windows.back().get();
}

// The order matters: the title is noted and the focused control's window is read while both still
// exist, and the controls go before the window that they point to. Closing a null window does
// nothing and leaves no journal entry.
void CloseWindow(Window* window) {
    headless::State& s = state();
    if (!window) return;
    s.journal.push_back("close " + window->title);
    if (s.focus && s.focus->window == window) s.focus = nullptr;
    modality::ForgetWindow(window);
    s.controls.erase(std::remove_if(s.controls.begin(), s.controls.end(),
                                    [window](const auto& c) { return c->window == window; }),
                     s.controls.end());
    s.windows.erase(std::remove_if(s.windows.begin(), s.windows.end(),
                                   [window](const auto& w) { return w.get() == window; }),
                    s.windows.end());
}

void SetWindowTitle(Window* window, const std::string& title) {
    if (!window) return;
    window->title = title;
    state().journal.push_back("title " + title);
}
// The flag kept in the window is what WindowEnabled reports, and the modality logic is told
// separately, so both must change together. The journal gets an entry even when the state stays
// the same.
void SetWindowEnabled(Window* window, bool enabled) {
    if (!window) return;
    window->enabled = enabled;
    modality::SetWindowEnabled(window, enabled);
    state().journal.push_back((enabled ? "enable " : "disable ") + window->title);
}
void ActivateWindow(Window* window) {
    if (window) state().journal.push_back("activate " + window->title);
}
int WindowDpi(const Window* window) { return window ? window->dpi : 96; }

// Every Add* function goes through here. A null window gives null, which is why callers check the
// result before setting more fields. Controls are appended, so Controls() lists them in order of
// creation, and the rectangle is stored unscaled.
static Control* AddControl(Window* window, headless::ControlKind kind, Rect rect, const std::string& text) {
    if (!window) return nullptr;
    auto control = std::make_unique<Control>();
    control->window = window;
    control->kind = kind;
    control->rect = rect;
    control->text = text;
    state().controls.push_back(std::move(control));
    return state().controls.back().get();
}

Control* AddCanvas(Window* window, Rect rect) { return AddControl(window, headless::ControlKind::Canvas, rect, ""); }

Control* AddRadioButton(Window* window, Rect rect, const std::string& text, bool startsGroup) {
    Control* c = AddControl(window, headless::ControlKind::RadioButton, rect, text);
    if (c) c->startsGroup = startsGroup;
    return c;
}

Control* AddPushButton(Window* window, Rect rect, const std::string& text, bool isDefault) {
    Control* c = AddControl(window, headless::ControlKind::PushButton, rect, text);
    if (c) c->isDefault = isDefault;
    return c;
}

Control* AddLabel(Window* window, Rect rect, const std::string& text, const Color* background) {
    Control* c = AddControl(window, headless::ControlKind::Label, rect, text);
    if (c && background) {
        c->hasBackground = true;
        c->background = *background;
    }
    return c;
}

// The control copies the image's size and keeps no pointer to it, so releasing the image later
// leaves the control intact.
Control* AddImageView(Window* window, Rect rect, Image* image) {
    if (!image) return nullptr;
    // The size is the picture's, in pixels.
    return AddControl(window, headless::ControlKind::ImageView, {rect.x, rect.y, image->width, image->height}, "");
}

void SetChecked(Control* control, bool checked) {
    if (!control) return;
    // Automatic radio buttons: checking one unchecks the others of its window's group.
    if (checked && control->kind == headless::ControlKind::RadioButton)
        for (auto& c : state().controls)
            if (c->window == control->window && c->kind == headless::ControlKind::RadioButton) c->checked = false;
    // Has to come after the loop, which clears this button along with the others.
    control->checked = checked;
}

bool IsChecked(const Control* control) { return control && control->checked; }

// Only a label's new text goes into the journal; other kinds of control change silently.
void SetControlText(Control* control, const std::string& text) {
    if (!control) return;
    control->text = text;
    if (control->kind == headless::ControlKind::Label) state().journal.push_back("panel " + text);
}

// The control borrows the font without owning it; null takes its font away.
void SetControlFont(Control* control, Font* font) {
    if (control) control->font = font;
}

void FocusControl(Control* control) {
    if (!control) return;
    // Noted on every call, before the focus moves, even when the control already has it.
    state().journal.push_back("focus " + headless::Describe(control));
    // As on screen, only a control that takes the focus anew announces it.
    headless::MoveFocus(control);
}

}  // namespace tk
