// Feeds arbitrary bytes as the Easy library file into a new puzzle on the screen, title, info
// panel and picture included, then plays notes, the helps and undo as the player would. No
// input may crash or read out of bounds.
#include "tests/fuzz/fuzz_input.h"
#include "library/new_puzzle.h"
#include "ui/main_window.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PutInputAsLibrary(data, size);
    board = Board{};
    notes = Notes{};
    history = History{};
    board.selectedCell = InputByte(data, size, 14) % 81 + 1;
    BuildMainWindow();
    NewPuzzle();
    if (board.gameActive) {
        // The new puzzle was drawn, its digits whatever the file held; the plays need no more
        // pictures, which would cost most of each run.
        headless::SetDrawingFails(true);
        FillInAllNotesAndShow();
        ToggleNoteAndShow(InputByte(data, size, 16) % 10);
        EnterDigitAndShow(InputByte(data, size, 15) % 10);
        CheckAndReport();
        HintAndShow();
        ShowSolutionAndShow();
        UndoAndShow();
        UndoAndShow();
        RedoAndShow();
    }
    tk::Shutdown();
    return 0;
}
