// Feeds arbitrary bytes as the Easy library file into a new puzzle, then plays notes, the
// helps and undo on whatever was loaded. No input may crash or read out of bounds. The file
// is read from memory through the toolkit's file calls; the unit tests read real files.
#include <cstddef>
#include <string>

#include "library/library_file.h"
#include "library/new_puzzle.h"
#include "platform/headless/headless.h"
#include "ui/main_window.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/fuzz/makkelijk.sdb";
    headless::Reset();
    headless::SetExecutablePath("/fuzz/morvane.exe");
    headless::SetMemoryFile(path, data, size);
    // The first bytes pick the record and the hint, so draws beyond the records happen too.
    headless::SetRandomAnswers({size > 12 ? data[12] : 0, size > 13 ? data[13] : 0});
    board = Board{};
    notes = Notes{};
    history = History{};
    board.selectedCell = size > 14 ? data[14] % 81 + 1 : 1;
    BuildMainWindow();

    tk::File* file = OpenPuzzleLibrary(path);
    if (file) {
        PuzzleRecord record;
        const int64_t index = ReadRandomPuzzle(file, record);
        if (index >= 0 && index >= ReadRecordCount(file)) __builtin_trap();  // a record outside the count
        tk::CloseFile(file);
    }
    headless::SetRandomAnswers({size > 12 ? data[12] : 0, size > 13 ? data[13] : 0});
    NewPuzzle();
    if (board.gameActive) {
        FillInAllNotesAndShow();
        ToggleNoteAndShow(size > 16 ? data[16] % 10 : 1);
        EnterDigitAndShow(size > 15 ? data[15] % 10 : 0);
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
