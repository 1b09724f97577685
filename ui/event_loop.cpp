// Event routing. Buttons and options count any event they raise as a click; Check, Hint
// and Show solution, like every action of the game, act only while a game runs.
#include "ui/event_loop.h"

#include "build_config.h"
#include "ui/new_game.h"
#include "resources/texts.h"
#include "ui/about_picture.h"
#include "ui/about_window.h"
#include "ui/board_input.h"
#include "ui/board_palette.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

bool RouteEvent(const tk::Event& event) {
    if (event.kind == tk::EventKind::Close) return event.window != MainWindow;
    // On a screen with another DPI the board is drawn afresh at its new size.
    // So are other system colours, or high contrast switched on or off.
    if (event.kind == tk::EventKind::Rescaled || event.kind == tk::EventKind::ColorsChanged) {
        if (event.window == MainWindow) DrawBoard();
        return true;
    }
    if (event.kind != tk::EventKind::Control || !event.control) return true;
    tk::Control* control = event.control;
    if (control == BoardCanvas) {
        OnBoardEvent(event);
    } else if (control == NewPuzzleButton) {
        NewPuzzle();
    } else if (control == CheckButton) {
        PlayAndShow({ActionKind::Check});
    } else if (control == HintButton) {
        PlayAndShow({ActionKind::Hint});
    } else if (control == ShowSolutionButton) {
        PlayAndShow({ActionKind::ShowSolution});
    } else if (control == AboutButton) {
        const int dpi = tk::WindowDpi(MainWindow);
        const BoardPalette palette = CurrentBoardPalette();
        ShowAboutWindow(MainWindow, "Sudoku " SUDOKU_VERSION, AboutImage, AboutImage + AboutImageSize,
                        texts::Dutch ? 1 : 0);
        // The About window drops every event while it is open, the main window's move to a
        // screen with another DPI and a change of colours too: then the board is drawn afresh.
        if (tk::WindowDpi(MainWindow) != dpi || !SamePalette(CurrentBoardPalette(), palette)) DrawBoard();
        tk::FocusControl(BoardCanvas);
    } else {
        // A level option retries its level whenever that level is not the one loaded, so
        // an option whose load failed can be clicked again.
        for (int64_t level = 1; level <= 4; ++level) {
            if (control == LevelOption[level]) {
                if (level != game.board.currentLevel) NewPuzzle();
                break;
            }
        }
    }
    return true;
}

void RunEventLoop() {
    while (RouteEvent(tk::WaitEvent())) {
    }
}
