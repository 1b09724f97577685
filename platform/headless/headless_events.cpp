// Headless events: queued by the test, returned in order by WaitEvent.
#include "platform/headless/headless_state.h"

namespace headless {

void QueueEvent(const tk::Event& event) { state().events.push_back(event); }
void OnWaitEvent(void (*callback)()) { state().onWaitEvent = callback; }

static void QueueControlEvent(tk::Control* control, tk::ControlEventType type, int x, int y, int code,
                              int modifiers = 0) {
    tk::Event event;
    event.kind = tk::EventKind::Control;
    event.window = control ? control->window : nullptr;
    event.control = control;
    event.type = type;
    event.x = x;
    event.y = y;
    event.code = code;
    event.modifiers = modifiers;
    QueueEvent(event);
}

void QueueClick(tk::Control* control) { QueueControlEvent(control, tk::ControlEventType::Click, 0, 0, 0); }
void QueueMouseDown(tk::Control* canvas, int x, int y) {
    QueueControlEvent(canvas, tk::ControlEventType::MouseDown, x, y, 0);
}
void QueueRightMouseDown(tk::Control* canvas, int x, int y) {
    QueueControlEvent(canvas, tk::ControlEventType::RightMouseDown, x, y, 0);
}
void QueueCharacter(tk::Control* canvas, int code) {
    QueueControlEvent(canvas, tk::ControlEventType::Character, 0, 0, code);
}
void QueueKey(tk::Control* canvas, int virtualKey, int modifiers) {
    QueueControlEvent(canvas, tk::ControlEventType::KeyDown, 0, 0, virtualKey, modifiers);
}

void QueueSelectElement(tk::Control* canvas, int element) {
    QueueControlEvent(canvas, tk::ControlEventType::SelectElement, 0, 0, element);
}

static void QueueWindowEvent(tk::Window* window, tk::EventKind kind, int code) {
    tk::Event event;
    event.kind = kind;
    event.window = window;
    event.code = code;
    QueueEvent(event);
}

void QueueClose(tk::Window* window) { QueueWindowEvent(window, tk::EventKind::Close, 0); }
void QueueMenu(tk::Window* window, int number) { QueueWindowEvent(window, tk::EventKind::Menu, number); }

void ChangeDpi(tk::Window* window, int dpi) {
    window->dpi = dpi;
    QueueWindowEvent(window, tk::EventKind::Rescaled, 0);
}

}  // namespace headless

namespace tk {

Event WaitEvent() {
    headless::State& s = headless::state();
    if (s.onWaitEvent) s.onWaitEvent();
    if (s.events.empty()) {
        Event close;
        close.window = s.windows.empty() ? nullptr : s.windows.back().get();
        return close;
    }
    Event event = s.events.front();
    s.events.erase(s.events.begin());
    // A click on an automatic radio button checks it as it is delivered, as on screen.
    if (event.kind == EventKind::Control && event.control && event.type == ControlEventType::Click &&
        event.control->kind == headless::ControlKind::RadioButton)
        SetChecked(event.control, true);
    if (event.kind == EventKind::Control && event.type == ControlEventType::SelectElement) FocusControl(event.control);
    return event;
}

void AddShortcut(Window* window, int virtualKey, int menuNumber) {
    if (window) window->shortcuts.push_back({virtualKey, menuNumber});
}

}  // namespace tk
