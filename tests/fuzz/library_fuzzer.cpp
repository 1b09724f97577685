// Feeds arbitrary bytes as the Easy library file to the reader, then plays the rules on
// whatever was loaded: notes, digits, the helps, undo and redo. No input may crash or read
// out of bounds. new_puzzle_fuzzer takes the same bytes through the screen.
#include "core/helps.h"
#include "core/history.h"
#include "library/library_file.h"
#include "library/new_puzzle.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

int64_t FirstIndex(int64_t) { return 0; }

// One step of the rules as the program takes it: a snapshot, the rule, FinishStep.
template <typename Rule>
void PlayStep(Board& game, Notes& marks, History& steps, Rule rule) {
    const Snapshot before = TakeSnapshot(game, marks);
    rule();
    FinishStep(steps, game, marks, before, game.selectedCell);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PutInputAsLibrary(data, size);
    tk::File* file = OpenPuzzleLibrary(FuzzLibrary);
    if (file) {
        PuzzleRecord record;
        const int64_t index = ReadRandomPuzzle(file, record);
        if (index >= 0 && index >= ReadRecordCount(file)) __builtin_trap();  // a record outside the count
        tk::CloseFile(file);
    }

    headless::SetRandomAnswers({InputByte(data, size, 12), InputByte(data, size, 13)});
    Board game{};
    game.selectedCell = InputByte(data, size, 14) % 81 + 1;
    Notes marks{};
    History steps;
    if (LoadRandomPuzzle(game, 1).outcome != PuzzleLoad::Loaded) return 0;
    PlayStep(game, marks, steps, [&] { FillInAllNotes(marks, game); });
    PlayStep(game, marks, steps, [&] { ToggleNote(marks, game, game.selectedCell, InputByte(data, size, 16) % 10); });
    PlayStep(game, marks, steps, [&] { EnterDigit(game, InputByte(data, size, 15) % 10); });
    CheckBoard(game);
    PlayStep(game, marks, steps, [&] { GiveHint(game, FirstIndex); });
    PlayStep(game, marks, steps, [&] { ShowSolution(game); });
    Undo(steps, game, marks);
    Undo(steps, game, marks);
    Redo(steps, game, marks);
    AnnounceIfSolved(game);
    return 0;
}
