// Fonts: a face, a size in points and a weight, as Pango descriptions; each drawing
// realises them at its window's text DPI. Pango gives the nearest installed face for
// any name, so opening a font does not fail.
#include <algorithm>

#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

std::vector<Font*> openFonts;

}  // namespace

PangoFontDescription* DescribeFont(const Font* font) {
    if (!font) return nullptr;
    // Parsed as a whole, so that a face named with its weight ("Arial Black") gets it.
    PangoFontDescription* description = pango_font_description_from_string(font->face.c_str());
    pango_font_description_set_size(description, font->points * PANGO_SCALE);
    if (font->bold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    return description;
}

Font* OpenFont(const std::string& face, int points, bool bold) {
    if (points <= 0) return nullptr;
    openFonts.push_back(new Font{face, points, bold});
    return openFonts.back();
}

void CloseFont(Font* font) {
    if (!font) return;
    openFonts.erase(std::remove(openFonts.begin(), openFonts.end(), font), openFonts.end());
    // Controls that show it go back to the theme's font.
    for (Window* window : OpenWindows()) {
        for (Control* control : window->controls) {
            if (control->font != font) continue;
            control->font = nullptr;
            ApplyFont(control);
        }
    }
    delete font;
}

}  // namespace tk

namespace tk {

void ReleaseAllFonts() {
    while (!openFonts.empty()) CloseFont(openFonts.back());
}

}  // namespace tk
