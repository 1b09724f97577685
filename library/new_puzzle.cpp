// New puzzle: the file half loads a record into the board, the screen half shows it.
#include "library/new_puzzle.h"

#include <string>

#include "library/levels.h"
#include "library/library_file.h"
#include "library/puzzle_search.h"
#include "resources/texts.h"
#include "ui/screen.h"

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

int64_t SelectedLevel() {
    for (int64_t level = 1; level <= LevelCount; ++level)
        if (tk::IsChecked(LevelOption[level])) return level;
    return 1;
}

void NewPuzzle() {
    const int64_t level = SelectedLevel();
    const PuzzleLoadResult load = LoadRandomPuzzle(game, level);
    if (load.outcome == PuzzleLoad::FileMissing) {
        // Only the bare file name: the player need not learn our directories.
        tk::ShowMessage(MainWindow, "Sudoku",
                        texts::MissingFileBefore + LevelFileName(level) + texts::MissingFileAfter,
                        tk::MessageIcon::Warning);
        return;
    }
    if (load.outcome == PuzzleLoad::NoRecord) return;
    tk::SetWindowTitle(MainWindow, "Sudoku - " + LevelName(level) + " #" + std::to_string(load.index + 1));
    tk::SetControlText(InfoPanel, std::to_string(load.givenCount) + texts::InfoPanelMiddle +
                                      TechniqueName(load.hardestTechnique));
    ShowBoard();
    tk::FocusControl(BoardCanvas);
}
