// Fonts: a face, a size in points and a weight, realised as a GDI font once per DPI that a
// window asks for; and the default control font (the system's message font) per DPI.
// Every font still open is released at shutdown.
#include <algorithm>

#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

std::vector<Font*> openFonts;
std::vector<RealisedFont> defaultFonts;

HFONT FindRealised(const std::vector<RealisedFont>& fonts, int dpi) {
    for (const RealisedFont& font : fonts) {
        if (font.dpi == dpi) return font.handle;
    }
    return nullptr;
}

HFONT CreateFontAtDpi(const Font& font, int dpi) {
    int height = -MulDiv(font.points, dpi, 72);  // negative: character height, not cell height
    return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       font.face.c_str());
}

void DeleteRealised(std::vector<RealisedFont>& fonts) {
    for (const RealisedFont& font : fonts) DeleteObject(font.handle);
    fonts.clear();
}

}  // namespace

Font* OpenFont(const std::string& face, int points, bool bold) {
    Font* font = new Font{WideFromUtf8(face), points, bold, {}};
    // Made at once for the system's DPI, where most windows stand, so that a font that
    // cannot be made is known now.
    if (!RealiseFont(font, SystemDpi())) {
        delete font;
        return nullptr;
    }
    openFonts.push_back(font);
    return font;
}

void CloseFont(Font* font) {
    if (!font) return;
    openFonts.erase(std::remove(openFonts.begin(), openFonts.end(), font), openFonts.end());
    ForgetControlFont(font);
    DeleteRealised(font->realised);
    delete font;
}

HFONT RealiseFont(Font* font, int dpi) {
    if (HFONT handle = FindRealised(font->realised, dpi)) return handle;
    HFONT handle = CreateFontAtDpi(*font, dpi);
    if (handle) font->realised.push_back({dpi, handle});
    return handle;
}

HFONT DefaultControlFont(int dpi) {
    if (HFONT handle = FindRealised(defaultFonts, dpi)) return handle;
    LOGFONTW description;
    HFONT handle = MessageFontForDpi(dpi, description) ? CreateFontIndirectW(&description) : nullptr;
    if (!handle) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    defaultFonts.push_back({dpi, handle});
    return handle;
}

HFONT FontForDpi(Font* font, int dpi) {
    HFONT handle = font ? RealiseFont(font, dpi) : nullptr;
    return handle ? handle : DefaultControlFont(dpi);
}

void ReleaseAllFonts() {
    while (!openFonts.empty()) CloseFont(openFonts.back());
    DeleteRealised(defaultFonts);
}

}  // namespace tk
