// The user's colours: high contrast is a theme that says so in its name (GNOME's
// HighContrast and HighContrastInverse, chosen in the settings or with GTK_THEME), and each
// role's colour is the theme's named colour for it. A change of theme raises ColorsChanged for every window and redraws its background.
#include <string>

#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

std::string ThemeName() {
    gchar* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &name, nullptr);
    std::string theme = name ? name : "";
    g_free(name);
    return theme;
}

uint8_t Channel(double value) { return static_cast<uint8_t>(value * 255 + 0.5); }

// A colour that the theme defines by name (@define-color), or the fallback when it has none.
Color ThemeColor(const char* name, Color fallback) {
    GtkStyleContext* context = gtk_style_context_new();
    gtk_style_context_set_screen(context, gdk_screen_get_default());
    GdkRGBA rgba;
    const bool found = gtk_style_context_lookup_color(context, name, &rgba);
    g_object_unref(context);
    return found ? Color{Channel(rgba.red), Channel(rgba.green), Channel(rgba.blue)} : fallback;
}

void OnThemeChanged(GObject*, GParamSpec*, gpointer) {
    for (Window* window : OpenWindows()) {
        if (window->closing) continue;
        for (Control* control : window->controls) ChooseTextColor(control);
        gtk_widget_queue_draw(window->widget);
        Event event;
        event.kind = EventKind::ColorsChanged;
        event.window = window;
        QueueEvent(event);
    }
}

}  // namespace

// GTK_THEME ("HighContrastInverse", or a name with a variant, "Adwaita:dark") replaces the
// desktop's theme without changing its name in the settings, so it is read first.
bool HighContrastOn() {
    const char* forced = g_getenv("GTK_THEME");
    const std::string theme = forced && *forced ? forced : ThemeName();
    return theme.find("HighContrast") != std::string::npos;
}

Color SystemColor(SystemColorRole role) {
    switch (role) {
        case SystemColorRole::Window: return ThemeColor("theme_base_color", {255, 255, 255});
        case SystemColorRole::WindowText: return ThemeColor("theme_text_color", {0, 0, 0});
        case SystemColorRole::Highlight: return ThemeColor("theme_selected_bg_color", {0, 120, 215});
        case SystemColorRole::HighlightText: return ThemeColor("theme_selected_fg_color", {255, 255, 255});
        case SystemColorRole::GrayText: return ThemeColor("insensitive_fg_color", {109, 109, 109});
        case SystemColorRole::HotLight: return ThemeColor("link_color", {0, 102, 204});
    }
    return {0, 0, 0};
}

void WatchColors() {
    static bool watching = false;
    if (watching) return;
    g_signal_connect(gtk_settings_get_default(), "notify::gtk-theme-name", G_CALLBACK(OnThemeChanged), nullptr);
    watching = true;
}

}  // namespace tk
