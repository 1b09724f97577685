// Start-up and end of the program: the toolkit, the start state, the board font, the main
// window, the empty board, the first puzzle, then the event loop until the window closes.
#include "ui/new_game.h"
#include "ui/board_accessibility.h"
#include "ui/event_loop.h"
#include "ui/main_window.h"
#include "ui/screen.h"

int RunProgram() {
    tk::Initialize();
    game = Game{};
    game.board.selectedCell = 1;
    drawScale = 1.0;
    BoardFont = tk::OpenFont("Arial Black", 16, false);
    BuildMainWindow();
    DescribeBoard();
    ShowBoard();
    NewPuzzle();
    RunEventLoop();
    tk::Shutdown();
    return 0;
}
