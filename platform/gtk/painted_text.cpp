// Text on a background that the program paints itself (a window's or a label's own colour)
// takes a colour of the program's choosing, black or white, whichever reads on that background:
// a dark theme's light text would vanish on the white of the main window. In high contrast the
// theme paints every background, and its colours stay.
#include <cmath>

#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

constexpr const char* DarkText = "tk-dark-text";
constexpr const char* LightText = "tk-light-text";

// Both the control's own node (a label) and the label inside it (a radio button's).
constexpr const char* PaintedTextRules =
    ".tk-dark-text, .tk-dark-text label { color: #000000; }"
    ".tk-light-text, .tk-light-text label { color: #ffffff; }";

void LoadRulesOnce() {
    static bool loaded = false;
    if (loaded) return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, PaintedTextRules, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    loaded = true;
}

double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Black text contrasts more than white above this relative luminance (where both give 4.58:1).
bool IsLight(const Color& color) {
    return 0.2126 * Linear(color.red) + 0.7152 * Linear(color.green) + 0.0722 * Linear(color.blue) > 0.179;
}

// Text controls sit on their own background when they have one, else on their window's.
const Color* PaintedBackgroundUnder(const Control* control) {
    if (control->kind != ControlKind::Label && control->kind != ControlKind::RadioButton) return nullptr;
    if (control->hasBackground) return &control->background;
    return control->window->hasBackground ? &control->window->background : nullptr;
}

}  // namespace

void ChooseTextColor(Control* control) {
    LoadRulesOnce();
    GtkStyleContext* style = gtk_widget_get_style_context(control->widget);
    gtk_style_context_remove_class(style, DarkText);
    gtk_style_context_remove_class(style, LightText);
    const Color* background = PaintedBackgroundUnder(control);
    if (!background || HighContrastOn()) return;
    gtk_style_context_add_class(style, IsLight(*background) ? DarkText : LightText);
}

}  // namespace tk
