// The user's system colours and high-contrast setting, the backgrounds that follow them, and
// the repaint when either changes.
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

// Read once and again after each change, not at every paint of every control.
bool highContrastKnown = false;
bool highContrast = false;

int SystemColorIndex(SystemColorRole role) {
    switch (role) {
        case SystemColorRole::Window: return COLOR_WINDOW;
        case SystemColorRole::WindowText: return COLOR_WINDOWTEXT;
        case SystemColorRole::Highlight: return COLOR_HIGHLIGHT;
        case SystemColorRole::HighlightText: return COLOR_HIGHLIGHTTEXT;
        case SystemColorRole::GrayText: return COLOR_GRAYTEXT;
        case SystemColorRole::HotLight: return COLOR_HOTLIGHT;
    }
    return COLOR_WINDOW;
}

}  // namespace

bool HighContrastOn() {
    if (!highContrastKnown) {
        HIGHCONTRASTW setting{};
        setting.cbSize = sizeof setting;
        highContrast = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
                       (setting.dwFlags & HCF_HIGHCONTRASTON);
        highContrastKnown = true;
    }
    return highContrast;
}

Color SystemColor(SystemColorRole role) {
    const COLORREF color = GetSysColor(SystemColorIndex(role));
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

COLORREF ShownBackgroundColor(const Window* window) {
    return HighContrastOn() ? GetSysColor(COLOR_WINDOW) : window->backgroundColor;
}

HBRUSH ShownBackgroundBrush(const Window* window) {
    return HighContrastOn() ? GetSysColorBrush(COLOR_WINDOW) : window->backgroundBrush;
}

COLORREF ShownLabelColor(const Control* label) {
    return HighContrastOn() ? GetSysColor(COLOR_WINDOW) : label->labelColor;
}

HBRUSH ShownLabelBrush(const Control* label) {
    return HighContrastOn() ? GetSysColorBrush(COLOR_WINDOW) : label->labelBrush;
}

void ColorsChanged(Window* window) {
    highContrastKnown = false;
    // The common controls keep colours of their own and learn of the change from their parent.
    for (Control* control : window->controls) SendMessageW(control->handle, WM_SYSCOLORCHANGE, 0, 0);
    RedrawWindow(window->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Event event;
    event.kind = EventKind::ColorsChanged;
    event.window = window;
    QueueEvent(event);
}

}  // namespace tk
