// Headless fonts, images, message boxes, randomness and executable path.
#include <algorithm>

#include "platform/common/modality.h"
#include "platform/common/png_decoder.h"
#include "platform/headless/headless_state.h"

namespace headless {

void SetExecutablePath(const std::string& path) { state().executablePath = path; }
void SetRandomAnswers(const std::vector<int64_t>& answers) { state().randomAnswers = answers; }
const std::vector<int64_t>& RandomRequests() { return state().randomRequests; }
void OnMessage(void (*callback)()) { state().onMessage = callback; }
void SetFontsFail(bool fail) { state().fontsFail = fail; }
const std::vector<Message>& Messages() { return state().messages; }

std::vector<FontInfo> OpenFonts() {
    std::vector<FontInfo> open;
    for (auto& f : state().fonts) open.push_back(f->info);
    return open;
}
FontInfo FontOf(const tk::Font* font) { return font->info; }
// Adding 36, half of 72, before the division rounds to the nearest pixel: 11 points at 96 dpi is
// 14.67, computed as 1092 / 72, which gives 15.
int FontPixelHeight(const FontInfo& font, int dpi) { return (font.points * dpi + 36) / 72; }
int OpenImageCount() { return static_cast<int>(state().images.size()); }

}  // namespace headless

namespace tk {

using headless::state;

Font* OpenFont(const std::string& face, int points, bool bold) {
    if (state().fontsFail) return nullptr;
    // The list owns the font through a pointer, so the handle given out stays valid when the
    // vector grows.
    state().fonts.push_back(std::make_unique<Font>(Font{{face, points, bold}}));
    return state().fonts.back().get();
}

// Controls only borrow their font, so each one that uses it is set back to null before the font is
// destroyed; otherwise ControlFont would hand out a dangling pointer.
void CloseFont(Font* font) {
    for (auto& control : state().controls)
        if (control->font == font) control->font = nullptr;
    auto& fonts = state().fonts;
    fonts.erase(std::remove_if(fonts.begin(), fonts.end(), [font](const auto& f) { return f.get() == font; }),
                fonts.end());
}

void RegisterPngDecoder() { state().pngDecoderRegistered = true; }

Image* DecodePng(const uint8_t* begin, const uint8_t* end) {
    DecodedPng png;
    // Without registration the bytes are not even looked at. Of a decoded picture only the width
    // and height are kept.
    if (!state().pngDecoderRegistered || !DecodePngToRgba(begin, end, png)) return nullptr;
    state().images.push_back(std::make_unique<Image>(Image{png.width, png.height}));
    return state().images.back().get();
}

void ReleaseImage(Image* image) {
    auto& images = state().images;
    images.erase(std::remove_if(images.begin(), images.end(), [image](const auto& i) { return i.get() == image; }),
                 images.end());
}

// The message is recorded before the callback runs, so the callback finds it last in Messages().
// There is no player to wait for: the box counts as closed when the callback returns.
void ShowMessage(Window* owner, const std::string& title, const std::string& text, MessageIcon icon) {
    state().messages.push_back({title, text, icon, owner});
    state().journal.push_back("message " + text);
    modality::BeginModalWait();
    if (state().onMessage) state().onMessage();
    modality::EndModalWait();
}

std::string ExecutablePath() { return state().executablePath; }

// Each request is recorded, answered or not. Answers are taken from the front of the queue, and an
// empty queue gives 0.
int64_t RandomInteger(int64_t n) {
    headless::State& s = state();
    s.randomRequests.push_back(n);
    if (s.randomAnswers.empty()) return 0;
    // An answer outside 0..n is pulled to the nearer end: 9 with n = 5 gives 5. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int64_t answer = std::clamp<int64_t>(s.randomAnswers.front(), 0, std::max<int64_t>(n, 0));
    s.randomAnswers.erase(s.randomAnswers.begin());
    return answer;
}

}  // namespace tk
