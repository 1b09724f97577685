// The event queue that the window procedures fill, WaitEvent with its message loop, and
// per-window keyboard shortcuts.
#include <algorithm>
#include <deque>

#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

std::deque<Event> queue;

// Shortcuts first, then the dialog manager (Tab between controls, arrows within a radio
// group); true when one of them took the message.
bool HandledByWindow(MSG& message) {
    HWND top = GetAncestor(message.hwnd, GA_ROOT);
    Window* window = top ? FindOpenWindow(top) : nullptr;
    if (!window) return false;
    if (window->shortcutTable && TranslateAcceleratorW(top, window->shortcutTable, &message)) return true;
    return IsDialogMessageW(top, &message) != 0;
}

// When the message loop ends, the newest window is asked to close first, so that a nested
// loop ends before the main one.
Event CloseOfNewestWindow() {
    Event event;
    event.kind = EventKind::Close;
    if (!OpenWindows().empty()) event.window = OpenWindows().back();
    return event;
}

}  // namespace

void QueueEvent(const Event& event) {
    queue.push_back(event);
    // A message sent from another thread (a tool's request) is handled inside GetMessageW,
    // which goes on waiting for a posted one: this wakes it.
    if (InSendMessage()) PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

Event ControlEvent(Control* control, ControlEventType type) {
    Event event;
    event.kind = EventKind::Control;
    event.window = control->window;
    event.control = control;
    event.type = type;
    return event;
}

void ForgetEventsOf(const Window* window) {
    auto belongs = [window](const Event& event) { return event.window == window; };
    queue.erase(std::remove_if(queue.begin(), queue.end(), belongs), queue.end());
}

void ForgetAllEvents() {
    queue.clear();
}

Event WaitEvent() {
    SettleOwedSelects();
    while (queue.empty()) {
        MSG message;
        BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) {
            // Put the quit back, so that a nested wait ends too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return CloseOfNewestWindow();
        }
        if (result == -1) return CloseOfNewestWindow();
        if (HandledByWindow(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Event event = queue.front();
    queue.pop_front();
    NoteDelivered(event);
    return event;
}

void AddShortcut(Window* window, int virtualKey, int menuNumber) {
    if (!window) return;
    ACCEL shortcut{};
    shortcut.fVirt = FVIRTKEY;
    shortcut.key = static_cast<WORD>(virtualKey);
    shortcut.cmd = static_cast<WORD>(menuNumber);
    window->shortcuts.push_back(shortcut);
    // An accelerator table cannot grow: build a new one with every shortcut.
    HACCEL table = CreateAcceleratorTableW(window->shortcuts.data(), static_cast<int>(window->shortcuts.size()));
    if (!table) {
        window->shortcuts.pop_back();
        return;
    }
    if (window->shortcutTable) DestroyAcceleratorTable(window->shortcutTable);
    window->shortcutTable = table;
}

}  // namespace tk
