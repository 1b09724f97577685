// The event queue that the signal handlers fill, WaitEvent over GTK's main context, and
// per-window keyboard shortcuts. The program owns the loop: GTK runs only inside WaitEvent
// and the modal waits, on the one thread that calls them.
#include <algorithm>
#include <deque>

#include "platform/common/modality.h"
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

std::deque<Event> queue;

// Keys are the window's before they are its focused control's, as with accelerators on
// Windows: a shortcut's key with no modifier held raises its Menu event.
gboolean OnWindowKeyPress(GtkWidget*, GdkEventKey* key, gpointer data) {
    Window* window = static_cast<Window*>(data);
    if (window->closing || !modality::TakesInput(window)) return FALSE;
    const int virtualKey = VirtualKeyOf(key);
    if (!virtualKey || (ModifiersOf(key) & (modifier::Shift | modifier::Control | modifier::Alt))) return FALSE;
    for (const Shortcut& shortcut : window->shortcuts) {
        if (shortcut.virtualKey != virtualKey) continue;
        Event event;
        event.kind = EventKind::Menu;
        event.window = window;
        event.code = shortcut.menuNumber;
        QueueEvent(event);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void QueueEvent(const Event& event) {
    queue.push_back(event);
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

void RunUntil(const bool& done) {
    modality::BeginModalWait();
    while (!done) g_main_context_iteration(nullptr, TRUE);
    modality::EndModalWait();
}

Event WaitEvent() {
    SettleOwedSelects();
    // A blocking wait for the next source that is ready; signal handlers only queue.
    while (queue.empty()) g_main_context_iteration(nullptr, TRUE);
    Event event = queue.front();
    queue.pop_front();
    NoteDelivered(event);
    return event;
}

void AddShortcut(Window* window, int virtualKey, int menuNumber) {
    if (!window) return;
    if (window->shortcuts.empty()) g_signal_connect(window->widget, "key-press-event", G_CALLBACK(OnWindowKeyPress), window);
    window->shortcuts.push_back({virtualKey, menuNumber});
}

}  // namespace tk
