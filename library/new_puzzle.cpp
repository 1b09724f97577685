// Picking a puzzle: the level's file, a random record of it, and the game started from it.
#include "library/new_puzzle.h"

#include "library/levels.h"
#include "library/library_file.h"
#include "library/puzzle_search.h"

PuzzleLoadResult LoadRandomPuzzle(Game& target, int64_t level) {
    tk::File* file = OpenPuzzleLibrary(LocatePuzzleFile(level));
    if (!file) return {PuzzleLoad::FileMissing, -1, 0, 0};
    PuzzleRecord record;
    const int64_t index = ReadRandomPuzzle(file, record);
    tk::CloseFile(file);
    if (index < 0) return {PuzzleLoad::NoRecord, -1, 0, 0};
    StartGame(target, RecordPuzzle(record), RecordSolution(record), level);
    return {PuzzleLoad::Loaded, index, RecordGivenCount(record), RecordHardestTechnique(record)};
}
