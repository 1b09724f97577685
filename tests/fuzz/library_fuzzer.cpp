// Feeds arbitrary bytes as the Easy library file to the reader, then plays the game on
// whatever was loaded: notes, digits, the helps, undo and redo. No input may crash or read
// out of bounds. new_puzzle_fuzzer takes the same bytes through the screen.
#include "core/game.h"
#include "library/library_file.h"
#include "library/new_puzzle.h"
#include "tests/fuzz/fuzz_input.h"

namespace {
int64_t FirstIndex(int64_t) { return 0; }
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
    Game game{};
    game.board.selectedCell = InputByte(data, size, 14) % 81 + 1;
    if (LoadRandomPuzzle(game, 1).outcome != PuzzleLoad::Loaded) return 0;
    const Action plays[] = {{ActionKind::FillInAllNotes},
                            {ActionKind::ToggleNote, InputByte(data, size, 16) % 10},
                            {ActionKind::EnterDigit, InputByte(data, size, 15) % 10},
                            {ActionKind::Check},
                            {ActionKind::Hint, 0, FirstIndex},
                            {ActionKind::ShowSolution},
                            {ActionKind::Undo},
                            {ActionKind::Undo},
                            {ActionKind::Redo}};
    for (const Action& action : plays) Play(game, action);
    return 0;
}
