// What a canvas raises: presses of the left and right buttons, keys with their modifiers
// and typed characters, and the keyboard focus that screen readers hear of. The requests for
// a context menu (the right button's release, Shift+F10, the menu key and GTK's own
// "popup-menu") are raised here too, in one place.
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

void RaiseEvent(Control* canvas, ControlEventType type, int code, int x = 0, int y = 0, int modifiers = 0) {
    Event event = ControlEvent(canvas, type);
    event.code = code;
    event.x = x;
    event.y = y;
    event.modifiers = modifiers;
    QueueEvent(event);
}

// A request for the context menu at the pointer, or from the keyboard at no point.
void RaiseContextMenu(Control* canvas, bool fromKeyboard, int x = 0, int y = 0) {
    Event event = ControlEvent(canvas, ControlEventType::ContextMenu);
    event.fromKeyboard = fromKeyboard;
    event.x = x;
    event.y = y;
    QueueEvent(event);
}

// Shift+F10 and the menu key ask for the menu, as Windows makes them do.
bool AsksForContextMenu(int virtualKey, int modifiers) {
    return virtualKey == key::Apps || (virtualKey == key::F10 && modifiers == modifier::Shift);
}

// The press or key that raised the latest event, for a popup menu that the program opens
// on it (GTK's menus take over the pointer and keyboard from their triggering event).
void KeepInput(Control* canvas, GdkEvent* event) {
    if (canvas->lastInput) gdk_event_free(canvas->lastInput);
    canvas->lastInput = gdk_event_copy(event);
}

// In device pixels, as Windows gives them: GTK's coordinates are logical.
int DevicePixels(double logical, const Control* canvas) {
    return static_cast<int>(logical * ScaleOf(canvas->window));
}

gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* press, gpointer data) {
    Control* canvas = static_cast<Control*>(data);
    // GTK adds a 2BUTTON_PRESS after the second press of a double click; each press counts once.
    if (press->type != GDK_BUTTON_PRESS || !TakesInput(canvas)) return TRUE;
    if (press->button != GDK_BUTTON_PRIMARY && press->button != GDK_BUTTON_SECONDARY) return FALSE;
    gtk_widget_grab_focus(widget);
    KeepInput(canvas, reinterpret_cast<GdkEvent*>(press));
    const ControlEventType type =
        press->button == GDK_BUTTON_PRIMARY ? ControlEventType::MouseDown : ControlEventType::RightMouseDown;
    RaiseEvent(canvas, type, 0, DevicePixels(press->x, canvas), DevicePixels(press->y, canvas));
    return TRUE;
}

// The right button's release asks for the menu at the pointer, so that no drag from the
// press can choose an item of it.
gboolean OnButtonRelease(GtkWidget*, GdkEventButton* release, gpointer data) {
    Control* canvas = static_cast<Control*>(data);
    if (release->button != GDK_BUTTON_SECONDARY || !TakesInput(canvas)) return TRUE;
    KeepInput(canvas, reinterpret_cast<GdkEvent*>(release));
    RaiseContextMenu(canvas, false, DevicePixels(release->x, canvas), DevicePixels(release->y, canvas));
    return TRUE;
}

// GTK's own request, as assistive tools make it (the keys are taken before GTK sees them).
gboolean OnPopupMenu(GtkWidget*, gpointer data) {
    Control* canvas = static_cast<Control*>(data);
    if (TakesInput(canvas)) RaiseContextMenu(canvas, true);
    return TRUE;
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer data) {
    Control* canvas = static_cast<Control*>(data);
    // Tab and Shift+Tab move the focus on, as the dialog manager does on Windows.
    if (key->keyval == GDK_KEY_Tab || key->keyval == GDK_KEY_ISO_Left_Tab || key->keyval == GDK_KEY_KP_Tab) return FALSE;
    if (!TakesInput(canvas)) return TRUE;
    KeepInput(canvas, reinterpret_cast<GdkEvent*>(key));
    if (const int virtualKey = VirtualKeyOf(key)) {
        RaiseEvent(canvas, ControlEventType::KeyDown, virtualKey, 0, 0, ModifiersOf(key));
        if (AsksForContextMenu(virtualKey, ModifiersOf(key))) RaiseContextMenu(canvas, true);
    }
    if (const int character = CharacterOf(key)) RaiseEvent(canvas, ControlEventType::Character, character);
    return TRUE;
}

gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
    Control* canvas = static_cast<Control*>(data);
    if (!canvas->window->closing) CanvasTookFocus(canvas);
    return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
    Control* canvas = static_cast<Control*>(data);
    if (!canvas->window->closing) CanvasLostFocus(canvas);
    return FALSE;
}

}  // namespace

void ConnectCanvasInput(Control* canvas) {
    GtkWidget* widget = canvas->widget;
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK |
                                      GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButtonPress), canvas);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(OnButtonRelease), canvas);
    g_signal_connect(widget, "popup-menu", G_CALLBACK(OnPopupMenu), canvas);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKeyPress), canvas);
    g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnFocusIn), canvas);
    g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocusOut), canvas);
}

}  // namespace tk
