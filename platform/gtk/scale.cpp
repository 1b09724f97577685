// The desktop's scale factor (GTK's integer scale, GDK_SCALE or the XSETTINGS value) and
// text DPI (Xft/DPI, GDK_DPI_SCALE). A change of either while the program runs makes each
// canvas take a picture of its new size and raises Rescaled, as a move to a monitor with
// another DPI does on Windows; GTK itself lays out the controls again.
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

void Rescale(Window* window) {
    window->scale = gtk_widget_get_scale_factor(window->widget);
    for (Control* control : window->controls) {
        if (control->kind == ControlKind::Canvas) ResizeCanvasPicture(control);
        gtk_widget_queue_resize(control->widget);
    }
    Event event;
    event.kind = EventKind::Rescaled;
    event.window = window;
    QueueEvent(event);
}

void OnScaleFactorChanged(GObject*, GParamSpec*, gpointer data) {
    Window* window = static_cast<Window*>(data);
    if (IsOpen(window) && !window->closing && gtk_widget_get_scale_factor(window->widget) != window->scale) {
        Rescale(window);
    }
}

void OnTextDpiChanged(GObject*, GParamSpec*, gpointer) {
    for (Window* window : OpenWindows()) {
        if (!window->closing) Rescale(window);
    }
}

}  // namespace

int ScaleOf(const Window* window) {
    return window && window->scale > 0 ? window->scale : 1;
}

double TextDpi() {
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    return dpi > 0 ? dpi : 96;
}

void WatchScale(Window* window) {
    g_signal_connect(window->widget, "notify::scale-factor", G_CALLBACK(OnScaleFactorChanged), window);
    static bool watchingTextDpi = false;
    if (!watchingTextDpi) {
        g_signal_connect(gtk_settings_get_default(), "notify::gtk-xft-dpi", G_CALLBACK(OnTextDpiChanged), nullptr);
        watchingTextDpi = true;
    }
}

}  // namespace tk
