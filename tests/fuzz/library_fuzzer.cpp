// Feeds arbitrary bytes as the Easy library file through a real file into a new puzzle,
// then plays notes, the helps and undo on whatever was loaded. No input may crash or read
// out of bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "library/library_file.h"
#include "library/new_puzzle.h"
#include "platform/headless/headless.h"
#include "ui/main_window.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

static std::string folder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (folder.empty()) {
        char pattern[] = "/tmp/sudoku-fuzz-XXXXXX";
        folder = mkdtemp(pattern);
    }
    const std::string path = folder + "/makkelijk.sdb";
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return 0;
    fwrite(data, 1, size, out);
    fclose(out);

    headless::Reset();
    headless::SetExecutablePath(folder + "/morvane.exe");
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
