// Fonts by face and point size, and the default control font (the system's message font)
// per DPI. Every font still open is released at shutdown.
#include <algorithm>

#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

struct DefaultFont {
    int dpi;
    HFONT handle;
};

std::vector<Font*> openFonts;
std::vector<DefaultFont> defaultFonts;

}  // namespace

Font* OpenFont(const std::string& face, int points, bool bold) {
    int height = -MulDiv(points, SystemDpi(), 72);  // negative: character height, not cell height
    HFONT handle = CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(face).c_str());
    if (!handle) return nullptr;
    Font* font = new Font{handle};
    openFonts.push_back(font);
    return font;
}

void CloseFont(Font* font) {
    if (!font) return;
    openFonts.erase(std::remove(openFonts.begin(), openFonts.end(), font), openFonts.end());
    DeleteObject(font->handle);
    delete font;
}

HFONT DefaultControlFont(int dpi) {
    for (const DefaultFont& font : defaultFonts) {
        if (font.dpi == dpi) return font.handle;
    }
    LOGFONTW description;
    HFONT handle = MessageFontForDpi(dpi, description) ? CreateFontIndirectW(&description) : nullptr;
    if (!handle) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    defaultFonts.push_back({dpi, handle});
    return handle;
}

void ReleaseAllFonts() {
    while (!openFonts.empty()) CloseFont(openFonts.back());
    for (const DefaultFont& font : defaultFonts) DeleteObject(font.handle);
    defaultFonts.clear();
}

}  // namespace tk
