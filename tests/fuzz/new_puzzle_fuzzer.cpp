// Feeds arbitrary bytes as the Easy library file into a new puzzle on the screen, title, info
// panel and picture included, then plays notes, the helps and undo as the player would. No
// input may crash or read out of bounds.
#include "tests/fuzz/fuzz_input.h"
#include "ui/new_game.h"
#include "ui/main_window.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PutInputAsLibrary(data, size);
    game = Game{};
    game.board.selectedCell = InputByte(data, size, 14) % 81 + 1;
    BuildMainWindow();
    NewPuzzle();
    if (game.board.gameActive) {
        // The new puzzle was drawn, its digits whatever the file held; the plays need no more
        // pictures, which would cost most of each run.
        headless::SetDrawingFails(true);
        PlayAndShow({ActionKind::FillInAllNotes});
        PlayAndShow({ActionKind::ToggleNote, InputByte(data, size, 16) % 10});
        PlayAndShow({ActionKind::EnterDigit, InputByte(data, size, 15) % 10});
        PlayAndShow({ActionKind::Check});
        PlayAndShow({ActionKind::Hint});
        PlayAndShow({ActionKind::ShowSolution});
        PlayAndShow({ActionKind::Undo});
        PlayAndShow({ActionKind::Undo});
        PlayAndShow({ActionKind::Redo});
    }
    tk::Shutdown();
    return 0;
}
