// The contract test's driver for the GTK toolkit: a screen reader asking through ATK in the
// same process (as GTK's bridge asks for Orca), input as GTK delivers it, modal windows closed
// from the main loop they run in. The runner sets GDK_SCALE and CONTRACT_DPI together, and
// CONTRACT_HIGH_CONTRAST with a high-contrast theme.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/gtk/gtk_internal.h"
#include "tests/contract/driver.h"

namespace driver {
namespace {

std::vector<std::string> heard;
tk::Control* lastCanvas = nullptr;
void (*modalCheck)() = nullptr;

double Scale() { return ExpectedDpi() / 96.0; }

// The canvas's table, through the document that GTK makes for the canvas; a new reference.
AtkObject* TableOf(tk::Control* canvas) {
    AtkObject* document = gtk_widget_get_accessible(canvas->widget);
    return document ? atk_object_ref_accessible_child(document, 0) : nullptr;
}

AtkObject* CellOf(tk::Control* canvas, int element) {
    AtkObject* table = TableOf(canvas);
    AtkObject* cell = table ? atk_object_ref_accessible_child(table, element) : nullptr;
    if (table) g_object_unref(table);
    return cell;
}

// What the bridge would pass on to Orca: the cells' state changes.
gboolean OnStateChange(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 3) return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!ATK_IS_OBJECT(object) || atk_object_get_role(ATK_OBJECT(object)) != ATK_ROLE_TABLE_CELL) return TRUE;
    const std::string state = g_value_get_string(&values[1]);
    const bool on = g_value_get_boolean(&values[2]);
    const std::string element = std::to_string(atk_object_get_index_in_parent(ATK_OBJECT(object)));
    if (state == "focused") heard.push_back((on ? "focus " : "unfocus ") + element);
    if (state == "selected" && on) heard.push_back("selection " + element);
    return TRUE;
}

void Listen() {
    static bool listening = false;
    if (listening) return;
    atk_add_global_event_listener(OnStateChange, "Atk:AtkObject:state-change");
    listening = true;
}

void Extents(AtkObject* object, gint& x, gint& y, gint& width, gint& height) {
    atk_component_get_extents(ATK_COMPONENT(object), &x, &y, &width, &height, ATK_XY_WINDOW);
}

// Runs the check once the modal window it waits for is open, then closes that window.
void RunWhenOpen(GSourceFunc close) {
    g_timeout_add(50, close, nullptr);
}

gboolean CloseMessageBox(gpointer) {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* box = nullptr;
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) box = GTK_WIDGET(item->data);
    g_list_free(windows);
    if (!box) return G_SOURCE_CONTINUE;
    modalCheck();
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    return G_SOURCE_REMOVE;
}

gboolean CloseMenu(gpointer) {
    GList* menus = lastCanvas ? gtk_menu_get_for_attach_widget(lastCanvas->widget) : nullptr;
    GtkWidget* menu = nullptr;
    for (GList* item = menus; item; item = item->next)
        if (gtk_widget_get_visible(GTK_WIDGET(item->data))) menu = GTK_WIDGET(item->data);
    if (!menu) return G_SOURCE_CONTINUE;
    modalCheck();
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    return G_SOURCE_REMOVE;
}

}  // namespace

const char* Name() { return "gtk"; }

int ExpectedDpi() {
    const char* dpi = std::getenv("CONTRACT_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

bool HighContrastExpected() {
    const char* on = std::getenv("CONTRACT_HIGH_CONTRAST");
    return on && std::string(on) == "1";
}

const char* HighContrastAbsence() { return "this run keeps the default theme; the HighContrast theme's run checks it"; }

void Pump() {
    Listen();
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

bool ReaderSelect(tk::Control* canvas, int element) {
    AtkObject* table = TableOf(canvas);
    const bool accepted = table && atk_selection_add_selection(ATK_SELECTION(table), element);
    if (table) g_object_unref(table);
    return accepted;
}

bool ReaderDefaultAction(tk::Control* canvas, int element) {
    AtkObject* cell = CellOf(canvas, element);
    const bool accepted = cell && atk_action_do_action(ATK_ACTION(cell), 0);
    if (cell) g_object_unref(cell);
    return accepted;
}

States ReaderStates(tk::Control* canvas, int element) {
    AtkObject* object = element < 0 ? ATK_OBJECT(g_object_ref(gtk_widget_get_accessible(canvas->widget)))
                                    : CellOf(canvas, element);
    if (!object) return {false, false, true};
    AtkStateSet* states = atk_object_ref_state_set(object);
    const States read{atk_state_set_contains_state(states, ATK_STATE_FOCUSED) != FALSE,
                      atk_state_set_contains_state(states, ATK_STATE_SELECTED) != FALSE,
                      !atk_state_set_contains_state(states, ATK_STATE_ENABLED)};
    g_object_unref(states);
    g_object_unref(object);
    return read;
}

// ATK speaks in GTK's logical units: a device pixel is 1 / scale of one.
int ReaderHitTest(tk::Control* canvas, int x, int y) {
    AtkObject* table = TableOf(canvas);
    if (!table) return -1;
    gint left, top, width, height;
    Extents(table, left, top, width, height);
    AtkObject* hit = atk_component_ref_accessible_at_point(
        ATK_COMPONENT(table), left + static_cast<gint>(x / Scale()), top + static_cast<gint>(y / Scale()), ATK_XY_WINDOW);
    g_object_unref(table);
    if (!hit) return -1;
    const int element = atk_object_get_role(hit) == ATK_ROLE_TABLE_CELL ? atk_object_get_index_in_parent(hit) : -1;
    g_object_unref(hit);
    return element;
}

tk::Rect ReaderBox(tk::Control* canvas, int element) {
    AtkObject* table = TableOf(canvas);
    AtkObject* cell = CellOf(canvas, element);
    tk::Rect box{0, 0, 0, 0};
    if (table && cell) {
        gint left, top, width, height, x, y, cellWidth, cellHeight;
        Extents(table, left, top, width, height);
        Extents(cell, x, y, cellWidth, cellHeight);
        const double scale = Scale();
        box = {static_cast<int>(std::lround((x - left) * scale)), static_cast<int>(std::lround((y - top) * scale)),
               static_cast<int>(std::lround(cellWidth * scale)), static_cast<int>(std::lround(cellHeight * scale))};
    }
    if (table) g_object_unref(table);
    if (cell) g_object_unref(cell);
    return box;
}

// ATK has no navigation call: its readers walk a table by row and column.
int ReaderNavigate(tk::Control*, int, Way) { return Unsupported; }

std::vector<std::string> ReaderHeard() {
    Pump();
    std::vector<std::string> said;
    said.swap(heard);
    return said;
}

void RequestContextMenu(tk::Control* canvas) {
    gboolean handled = FALSE;
    g_signal_emit_by_name(canvas->widget, "popup-menu", &handled);
}

// A press as the X server delivers it to the canvas's window, in logical units.
void PressAt(tk::Control* canvas, int x, int y) {
    lastCanvas = canvas;
    GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
    press->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(canvas->widget)));
    press->button.send_event = TRUE;
    press->button.time = GDK_CURRENT_TIME;
    press->button.x = x;
    press->button.y = y;
    press->button.button = GDK_BUTTON_PRIMARY;
    gdk_event_set_device(press, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(canvas->widget, press);
    gdk_event_free(press);
}

void WhileMessageShows(void (*check)()) {
    modalCheck = check;
    RunWhenOpen(CloseMessageBox);
}

void WhileMenuShows(void (*check)()) {
    modalCheck = check;
    RunWhenOpen(CloseMenu);
}

}  // namespace driver
