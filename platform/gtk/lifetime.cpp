// Starting GTK for the program and tearing its windows down.
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

// Controls at the Windows build's sizes in logical units: the theme's padding and minimum
// heights would make a 28-unit button or a 20-unit radio button taller than its place, and its
// 10- or 11-point text wider than the places that Windows' 9-point message font fills. Only the
// program's own windows, whose places are fixed, keep that size (About's lines would wrap into
// each other otherwise); menus and message boxes follow the desktop's font.
constexpr const char* CompactControls =
    ".tk-fixed-layout { font-size: 9pt; }"
    "button { padding: 2px 8px; min-height: 0; min-width: 0; }"
    "radiobutton { padding: 0; min-height: 0; }";

void UseCompactControls() {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, CompactControls, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

}  // namespace

bool Initialize() {
    // The game draws with cairo on image surfaces and needs no OpenGL; GDK's probe for it
    // loads the GL driver at start-up (some 100 ms under Xvfb). GDK_GL set by the user wins.
    g_setenv("GDK_GL", "disable", FALSE);
    // Whatever its file is called, the program names itself by its desktop entry's id: the
    // window manager's class on X11 (both of WM_CLASS's names) and the app_id on Wayland, by
    // which docks and the compositor find the entry and its icon.
    g_set_prgname(TK_DESKTOP_ENTRY_ID);
    if (!gtk_init_check(nullptr, nullptr)) return false;
    gdk_set_program_class(TK_DESKTOP_ENTRY_ID);  // after GTK's start, which sets "Morvane"
    UseCompactControls();
    return true;
}

void Shutdown() {
    // Newest first, so that owned windows go before their owners.
    while (!OpenWindows().empty()) CloseWindow(OpenWindows().back());
    ReleaseAllFonts();
    ForgetAllEvents();
}

}  // namespace tk
