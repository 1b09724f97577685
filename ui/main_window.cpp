// The main window: a white 640 × 440 client area with the board canvas on the left and
// the level options, buttons and info panel in a column on the right.
#include "ui/main_window.h"

#include "resources/texts.h"
#include "ui/screen.h"

namespace {
constexpr tk::Color White{255, 255, 255};
constexpr int ColumnX = 440;
constexpr int ButtonWidth = 150, ButtonHeight = 28;

tk::Control* AddButton(int y, const char* text) {
    return tk::AddPushButton(MainWindow, {ColumnX, y, ButtonWidth, ButtonHeight}, text, false);
}
}  // namespace

void BuildMainWindow() {
    tk::WindowSettings settings;
    settings.title = "Sudoku";
    settings.clientWidth = 640;
    settings.clientHeight = 440;
    settings.left = 100;
    settings.top = 100;
    settings.minimizeBox = true;
    settings.programIcon = true;
    settings.hasBackground = true;
    settings.background = White;
    MainWindow = tk::OpenWindow(settings);

    BoardCanvas = tk::AddCanvas(MainWindow, {30, 30, 364, 364});
    // The right-hand column runs down from y 32: options 26 apart, then the buttons.
    int y = 32;
    for (int level = 1; level <= 4; ++level) {
        LevelOption[level] = tk::AddRadioButton(MainWindow, {ColumnX, y, 120, 20}, texts::LevelNames[level], level == 1);
        y += 26;
    }
    tk::SetChecked(LevelOption[1], true);
    y += 14;
    NewPuzzleButton = AddButton(y, texts::NewPuzzleButton);
    CheckButton = AddButton(y += 36, texts::CheckButton);
    HintButton = AddButton(y += 36, texts::HintButton);
    ShowSolutionButton = AddButton(y += 36, texts::ShowSolutionButton);
    InfoPanel = tk::AddLabel(MainWindow, {ColumnX, y + 44, 180, 60}, "", &White);
    // Level with the canvas's lower edge (394), whatever the column above adds up to.
    AboutButton = AddButton(366, texts::AboutButton);
}
