// Top-level windows: a GtkWindow of fixed client size holding a GtkFixed, placed at its
// logical position or centred on its owner, with its background, title, enabled state
// and close requests turned into events.
#include <algorithm>

#include "platform/common/modality.h"
#include "platform/gtk/gtk_internal.h"

// The client area: a GtkFixed whose size is its size request alone. GtkFixed would grow
// to hold its children's sizes as measured without a width, and a wrapping label measured
// so is one word wide and many lines high; each child still gets its height for its width.
struct TkClientArea {
    GtkFixed parent;
};
struct TkClientAreaClass {
    GtkFixedClass parentClass;
};
G_DEFINE_TYPE(TkClientArea, tk_client_area, GTK_TYPE_FIXED)

static void NoPreferredSize(GtkWidget*, gint* minimum, gint* natural) {
    *minimum = *natural = 0;  // GTK raises both to the size request
}

static void tk_client_area_class_init(TkClientAreaClass* areaClass) {
    GTK_WIDGET_CLASS(areaClass)->get_preferred_width = NoPreferredSize;
    GTK_WIDGET_CLASS(areaClass)->get_preferred_height = NoPreferredSize;
}

static void tk_client_area_init(TkClientArea*) {}

namespace tk {
namespace {

std::vector<Window*> openWindows;  // in order of opening

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
    Window* window = static_cast<Window*>(data);
    // The program decides whether the window goes. A window that takes no input cannot be
    // closed, as on Windows, where its close box does nothing while a modal window is open.
    if (!window->closing && modality::TakesInput(window)) {
        Event event;
        event.kind = EventKind::Close;
        event.window = window;
        QueueEvent(event);
    }
    return TRUE;
}

// The background under the controls; the theme's window colour when the window has none or
// high contrast is on.
gboolean OnDrawBackground(GtkWidget* fixed, cairo_t* cairo, gpointer data) {
    const Window* window = static_cast<const Window*>(data);
    if (window->hasBackground && !HighContrastOn()) {
        const Color& c = window->background;
        cairo_set_source_rgb(cairo, c.red / 255.0, c.green / 255.0, c.blue / 255.0);
        cairo_rectangle(cairo, 0, 0, gtk_widget_get_allocated_width(fixed), gtk_widget_get_allocated_height(fixed));
        cairo_fill(cairo);
    }
    return FALSE;  // the controls are drawn over it
}

// Fixed size with a minimise box or without: the window manager learns the functions that
// it offers from the window's hints, and so draws only their buttons.
void OnRealize(GtkWidget* widget, gpointer data) {
    const bool minimizeBox = GPOINTER_TO_INT(data) != 0;
    int functions = GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
    if (minimizeBox) functions |= GDK_FUNC_MINIMIZE;
    GdkWindow* window = gtk_widget_get_window(widget);
    gdk_window_set_functions(window, static_cast<GdkWMFunction>(functions));
    // Some window managers draw the buttons from the decorations alone.
    int decorations = GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU;
    if (minimizeBox) decorations |= GDK_DECOR_MINIMIZE;
    gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(decorations));
}

// Looking the icon up loads the icon theme and its SVG loader, some 30 ms here: it waits until
// the program has nothing else to do, so that the window and its first picture come first.
gboolean SetProgramIconWhenIdle(gpointer widget) {
    // The icon theme's folders, and icons/ beside the executable, where a build puts the icon.
    static bool searchesBesideProgram = false;
    const std::string program = ExecutablePath();
    if (!searchesBesideProgram && !program.empty()) {
        gchar* folder = g_path_get_dirname(program.c_str());
        gchar* icons = g_build_filename(folder, "icons", nullptr);
        gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), icons);
        g_free(icons);
        g_free(folder);
        searchesBesideProgram = true;
    }
    gtk_window_set_icon_name(GTK_WINDOW(widget), TK_PROGRAM_ICON_NAME);
    g_object_unref(widget);
    return G_SOURCE_REMOVE;
}

Window* FirstOwnedBy(const Window* owner) {
    for (Window* window : openWindows) {
        if (window->owner == owner) return window;
    }
    return nullptr;
}

}  // namespace

void OfferWindowFunctions(GtkWidget* widget, bool minimizeBox) {
    g_signal_connect(widget, "realize", G_CALLBACK(OnRealize), GINT_TO_POINTER(minimizeBox ? 1 : 0));
}

const std::vector<Window*>& OpenWindows() {
    return openWindows;
}

bool IsOpen(const Window* window) {
    return std::find(openWindows.begin(), openWindows.end(), window) != openWindows.end();
}

Window* OpenWindow(const WindowSettings& settings) {
    Window* window = new Window;
    window->owner = settings.owner;
    window->clientWidth = settings.clientWidth;
    window->clientHeight = settings.clientHeight;
    window->hasBackground = settings.hasBackground;
    window->background = settings.background;

    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    window->widget = widget;
    gtk_window_set_title(GTK_WINDOW(widget), settings.title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(widget), FALSE);
    // The program's icon is the icon theme's, installed under the name the build was given.
    if (settings.programIcon) g_idle_add_full(G_PRIORITY_LOW, SetProgramIconWhenIdle, g_object_ref(widget), nullptr);
    if (settings.owner) {
        gtk_window_set_transient_for(GTK_WINDOW(widget), GTK_WINDOW(settings.owner->widget));
        gtk_window_set_position(GTK_WINDOW(widget), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        // GTK places in logical units, which it scales like everything else.
        gtk_window_move(GTK_WINDOW(widget), settings.left, settings.top);
    }
    // Its controls' places are laid out for Windows' 9-point font (see lifetime.cpp).
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), "tk-fixed-layout");
    if (!settings.minimizeBox) gtk_window_set_type_hint(GTK_WINDOW(widget), GDK_WINDOW_TYPE_HINT_DIALOG);

    window->fixed = GTK_WIDGET(g_object_new(tk_client_area_get_type(), nullptr));
    gtk_widget_set_size_request(window->fixed, settings.clientWidth, settings.clientHeight);
    gtk_container_add(GTK_CONTAINER(widget), window->fixed);
    g_signal_connect(window->fixed, "draw", G_CALLBACK(OnDrawBackground), window);
    g_signal_connect(widget, "delete-event", G_CALLBACK(OnDeleteEvent), window);
    OfferWindowFunctions(widget, settings.minimizeBox);
    window->scale = gtk_widget_get_scale_factor(widget);
    WatchScale(window);
    WatchColors();

    openWindows.push_back(window);
    gtk_widget_show_all(widget);
    gtk_window_present(GTK_WINDOW(widget));
    return window;
}

void CloseWindow(Window* window) {
    if (!window || !IsOpen(window)) return;
    // Owned windows go with their owner: close ours first, records and all.
    while (Window* owned = FirstOwnedBy(window)) CloseWindow(owned);
    openWindows.erase(std::find(openWindows.begin(), openWindows.end(), window));
    ForgetEventsOf(window);
    for (Window* other : openWindows) {
        if (other->madeModal == window) other->madeModal = nullptr;
    }
    window->closing = true;  // from here on its signals raise no more events
    // Accessibles may outlive their widgets: they find no record from here on.
    for (Control* control : window->controls) {
        g_object_set_data(G_OBJECT(control->widget), ControlKey, nullptr);
        if (control->accessible) g_object_remove_weak_pointer(G_OBJECT(control->accessible), reinterpret_cast<gpointer*>(&control->accessible));
    }
    Window* owner = window->owner;
    modality::ForgetWindow(window);
    gtk_widget_destroy(window->widget);
    for (Control* control : window->controls) ReleaseControl(control);
    delete window;
    if (owner && IsOpen(owner)) gtk_window_present(GTK_WINDOW(owner->widget));
}

void SetWindowTitle(Window* window, const std::string& title) {
    if (window) gtk_window_set_title(GTK_WINDOW(window->widget), title.c_str());
}

// A disabled window takes no input. GTK has no such state for a whole window without
// greying its controls, which Windows does not; its modal windows give the same effect:
// the newest other window becomes modal and holds the input until this one is enabled.
void SetWindowEnabled(Window* window, bool enabled) {
    if (!window) return;
    modality::SetWindowEnabled(window, enabled);
    if (!enabled) {
        if (window->madeModal) return;
        for (auto other = openWindows.rbegin(); other != openWindows.rend(); ++other) {
            if (*other == window) continue;
            gtk_window_set_modal(GTK_WINDOW((*other)->widget), TRUE);
            window->madeModal = *other;
            return;
        }
        return;
    }
    if (window->madeModal) gtk_window_set_modal(GTK_WINDOW(window->madeModal->widget), FALSE);
    window->madeModal = nullptr;
}

void ActivateWindow(Window* window) {
    if (window) gtk_window_present(GTK_WINDOW(window->widget));
}

int WindowDpi(const Window* window) {
    return window ? 96 * window->scale : 96;
}

}  // namespace tk
