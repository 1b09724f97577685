// The board's own colours, and the system colours that stand in for them in high contrast.
#include "ui/board_palette.h"

namespace {

BoardPalette OwnPalette() {
    BoardPalette palette;
    palette.background = {255, 255, 255};
    palette.selectedFill = {180, 220, 255};
    palette.wrongFill = {255, 200, 200};
    palette.givenFill = {230, 230, 230};
    palette.sameUnitFill = {235, 242, 250};
    palette.givenDigit = {0, 0, 0};
    palette.revealedDigit = {32, 128, 32};
    palette.playerDigit = {0, 80, 192};
    palette.note = {96, 96, 96};  // grey, so that a note never reads as a digit of the player's
    palette.thinLine = {160, 160, 160};
    palette.thickLine = {0, 0, 0};
    palette.selectedText = palette.unitFrame = palette.background;  // not drawn
    return palette;
}

// The selection as the system shows selected items; the three kinds of digit in the three
// text colours that high-contrast themes keep apart from each other and from the window.
BoardPalette HighContrastPalette() {
    using tk::SystemColorRole;
    BoardPalette palette;
    palette.highContrast = true;
    palette.background = palette.wrongFill = palette.givenFill = palette.sameUnitFill =
        tk::SystemColor(SystemColorRole::Window);
    palette.selectedFill = palette.unitFrame = tk::SystemColor(SystemColorRole::Highlight);
    palette.selectedText = tk::SystemColor(SystemColorRole::HighlightText);
    palette.givenDigit = palette.note = palette.thickLine = tk::SystemColor(SystemColorRole::WindowText);
    palette.revealedDigit = palette.thinLine = tk::SystemColor(SystemColorRole::GrayText);
    palette.playerDigit = tk::SystemColor(SystemColorRole::HotLight);
    return palette;
}

bool SameColor(tk::Color a, tk::Color b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace

BoardPalette CurrentBoardPalette() { return tk::HighContrastOn() ? HighContrastPalette() : OwnPalette(); }

bool SamePalette(const BoardPalette& a, const BoardPalette& b) {
    const tk::Color BoardPalette::*colors[] = {
        &BoardPalette::background, &BoardPalette::selectedFill, &BoardPalette::wrongFill,
        &BoardPalette::givenFill,  &BoardPalette::sameUnitFill, &BoardPalette::givenDigit,
        &BoardPalette::revealedDigit, &BoardPalette::playerDigit, &BoardPalette::note,
        &BoardPalette::selectedText, &BoardPalette::unitFrame, &BoardPalette::thinLine,
        &BoardPalette::thickLine,
    };
    if (a.highContrast != b.highContrast) return false;
    for (auto color : colors)
        if (!SameColor(a.*color, b.*color)) return false;
    return true;
}
