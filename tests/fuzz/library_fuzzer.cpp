// Feeds arbitrary bytes as the Easy library file into a new puzzle, then plays notes, the
// helps and undo on whatever was loaded. No input may crash or read out of bounds. The file
// is read from memory through the toolkit's file calls (the unit tests read real files), and
// most inputs play the rules alone: one in eight also goes through the screen, window,
// pictures and messages included, which costs a run many times over.
#include <cstddef>
#include <string>

#include "core/helps.h"
#include "core/history.h"
#include "library/library_file.h"
#include "library/new_puzzle.h"
#include "platform/headless/headless.h"
#include "ui/main_window.h"
#include "ui/play_actions.h"
#include "ui/screen.h"

namespace {

const std::string Folder = "/fuzz/";

uint8_t Byte(const uint8_t* data, size_t size, size_t at) { return size > at ? data[at] : 0; }

int64_t FirstIndex(int64_t) { return 0; }

// One step of the rules as the program takes it: a snapshot, the rule, FinishStep.
template <typename Rule>
void Step(Board& game, Notes& marks, History& steps, Rule rule) {
    const Snapshot before = TakeSnapshot(game, marks);
    rule();
    FinishStep(steps, game, marks, before, game.selectedCell);
}

void PlayTheRules(const uint8_t* data, size_t size) {
    Board game{};
    game.selectedCell = Byte(data, size, 14) % 81 + 1;
    Notes marks{};
    History steps;
    if (LoadRandomPuzzle(game, 1).outcome != PuzzleLoad::Loaded) return;
    Step(game, marks, steps, [&] { FillInAllNotes(marks, game); });
    Step(game, marks, steps, [&] { ToggleNote(marks, game, game.selectedCell, Byte(data, size, 16) % 10); });
    Step(game, marks, steps, [&] { EnterDigit(game, Byte(data, size, 15) % 10); });
    CheckBoard(game);
    Step(game, marks, steps, [&] { GiveHint(game, FirstIndex); });
    Step(game, marks, steps, [&] { ShowSolution(game); });
    Undo(steps, game, marks);
    Undo(steps, game, marks);
    Redo(steps, game, marks);
    AnnounceIfSolved(game);
}

void PlayOnTheScreen(const uint8_t* data, size_t size) {
    board = Board{};
    notes = Notes{};
    history = History{};
    board.selectedCell = Byte(data, size, 14) % 81 + 1;
    BuildMainWindow();
    headless::SetRandomAnswers({Byte(data, size, 12), Byte(data, size, 13)});
    NewPuzzle();
    if (board.gameActive) {
        // The new puzzle was drawn, its digits whatever the file held; the plays need no
        // more pictures, which would cost most of the run.
        headless::SetDrawingFails(true);
        FillInAllNotesAndShow();
        ToggleNoteAndShow(Byte(data, size, 16) % 10);
        EnterDigitAndShow(Byte(data, size, 15) % 10);
        CheckAndReport();
        HintAndShow();
        ShowSolutionAndShow();
        UndoAndShow();
        UndoAndShow();
        RedoAndShow();
    }
    tk::Shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    headless::Reset();
    headless::SetExecutablePath(Folder + "morvane.exe");
    headless::SetMemoryFile(Folder + "makkelijk.sdb", data, size);
    // The first bytes pick the record and the hint, so draws beyond the records happen too.
    headless::SetRandomAnswers({Byte(data, size, 12), Byte(data, size, 13)});

    tk::File* file = OpenPuzzleLibrary(Folder + "makkelijk.sdb");
    if (file) {
        PuzzleRecord record;
        const int64_t index = ReadRandomPuzzle(file, record);
        if (index >= 0 && index >= ReadRecordCount(file)) __builtin_trap();  // a record outside the count
        tk::CloseFile(file);
    }
    headless::SetRandomAnswers({Byte(data, size, 12), Byte(data, size, 13)});
    PlayTheRules(data, size);
    // The header's reserved bytes, which the reader never looks at, choose the screen.
    if ((Byte(data, size, 12) ^ Byte(data, size, 13) ^ Byte(data, size, 14) ^ Byte(data, size, 15)) % 8 == 7)
        PlayOnTheScreen(data, size);
    return 0;
}
