// A new game as the player sees it: the library picks the puzzle; here the title, the info
// panel, the board and the focus show it, or a warning box says which file is missing.
#include "ui/new_game.h"

#include <string>

#include "library/levels.h"
#include "library/new_puzzle.h"
#include "resources/texts.h"
#include "ui/screen.h"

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
