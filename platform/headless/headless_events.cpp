// Headless events: queued by the test, returned in order by WaitEvent.
#include "platform/headless/headless_state.h"

namespace headless {

// Tests append events at the back of state().events and WaitEvent takes them from the front, one a
// call. Some effects come at once, when the event is queued: a new DPI, a colour, the focus that a
// reader's select moves. Others wait for delivery, such as the check of a radio button. WaitEvent
// first settles owed selects, then runs the test's callback, and only then looks at the queue.
void QueueEvent(const tk::Event& event) { state().events.push_back(event); }
void OnWaitEvent(void (*callback)()) { state().onWaitEvent = callback; }

static void QueueControlEvent(tk::Control* control, tk::ControlEventType type, int x, int y, int code,
                              int modifiers = 0) {
    tk::Event event;
    event.kind = tk::EventKind::Control;
    // A null control gives an event without a window; WaitEvent tests the control before it looks
    // into it.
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
void QueueRightMouseUp(tk::Control* canvas, int x, int y) {
    QueueControlEvent(canvas, tk::ControlEventType::ContextMenu, x, y, 0);
}
void QueueCharacter(tk::Control* canvas, int code) {
    QueueControlEvent(canvas, tk::ControlEventType::Character, 0, 0, code);
}
void QueueContextMenuRequest(tk::Control* canvas) {
    QueueControlEvent(canvas, tk::ControlEventType::ContextMenu, 0, 0, 0);
    // The request was just appended, so it is the last event. This mark tells it from a right
    // button's release at (0, 0), which has the same type and place.
    state().events.back().fromKeyboard = true;
}
void QueueKey(tk::Control* canvas, int virtualKey, int modifiers) {
    QueueControlEvent(canvas, tk::ControlEventType::KeyDown, 0, 0, virtualKey, modifiers);
    // As the system's default handling of these keys asks for the menu after the key.
    const bool shiftF10 = virtualKey == tk::key::F10 && modifiers == tk::modifier::Shift;
    // Shift must be the only modifier for F10, while the menu key asks with any. Such a key adds
    // two events to the queue, the key first.
    if (virtualKey == tk::key::Apps || shiftF10) QueueContextMenuRequest(canvas);
}
size_t QueuedEventCount() { return state().events.size(); }

// The answer is dropped: a refused select shows only in that the queue does not grow.
void QueueSelectElement(tk::Control* canvas, int element) { ReaderSelect(canvas, element); }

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
    // Events queued earlier but not yet delivered will also find the window at the new DPI.
    window->dpi = dpi;
    QueueWindowEvent(window, tk::EventKind::Rescaled, 0);
}

static void QueueColorsChanged() {
    // One event for each window: with two open, a change queues two, and with none open it queues
    // nothing. Setting the same value again queues them again.
    for (auto& window : state().windows) QueueWindowEvent(window.get(), tk::EventKind::ColorsChanged, 0);
}

void SetHighContrast(bool on) {
    state().highContrast = on;
    QueueColorsChanged();
}

void SetSystemColor(tk::SystemColorRole role, tk::Color color) {
    state().systemColors[role] = color;
    QueueColorsChanged();
}

}  // namespace headless

namespace tk {

Event WaitEvent() {
    headless::State& s = headless::state();
    // The element a screen reader selected, now that the program has answered.
    headless::SettleOwedSelects();
    // Run before the queue is tested, so an event that the callback queues into an empty queue is
    // returned by this same call.
    if (s.onWaitEvent) s.onWaitEvent();
    if (s.events.empty()) {
        Event close;
        // Nothing is stored, so each further call with an empty queue asks again, for whichever
        // window is then the newest. With no window open the event names none.
        close.window = s.windows.empty() ? nullptr : s.windows.back().get();
        return close;
    }
    // Copied out first, since erasing destroys the queue's own.
    Event event = s.events.front();
    s.events.erase(s.events.begin());
    // A click on an automatic radio button checks it as it is delivered, as on screen.
    if (event.kind == EventKind::Control && event.type == ControlEventType::SelectElement && event.control &&
        event.control->grid)
        SelectDelivered(event.control->gridFocus);
    if (event.kind == EventKind::Control && event.control && event.type == ControlEventType::Click &&
        event.control->kind == headless::ControlKind::RadioButton)
        SetChecked(event.control, true);
    // A select marked as delivered above is settled when the program calls again, after it had the
    // chance to move its selection.
    return event;
}

bool HighContrastOn() { return headless::state().highContrast; }

Color SystemColor(SystemColorRole role) {
    const auto& set = headless::state().systemColors;
    // A colour set by the test wins over the defaults, whether high contrast is on or off.
    if (auto found = set.find(role); found != set.end()) return found->second;
    switch (role) {  // Windows' defaults
        case SystemColorRole::Window: return {255, 255, 255};
        case SystemColorRole::WindowText: return {0, 0, 0};
        case SystemColorRole::Highlight: return {0, 120, 215};
        case SystemColorRole::HighlightText: return {255, 255, 255};
        case SystemColorRole::GrayText: return {109, 109, 109};
        case SystemColorRole::HotLight: return {0, 102, 204};
    }
    return {0, 0, 0};
}

void AddShortcut(Window* window, int virtualKey, int menuNumber) {
    // Kept in order of adding and not checked for duplicates: the same key added twice is listed
    // twice.
    if (window) window->shortcuts.push_back({virtualKey, menuNumber});
}

}  // namespace tk
