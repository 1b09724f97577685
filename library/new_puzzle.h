// Starting a new game with a random puzzle of the checked level.
#pragma once

#include <cstdint>

#include "core/game.h"

enum class PuzzleLoad { FileMissing, NoRecord, Loaded };

struct PuzzleLoadResult {
    PuzzleLoad outcome;
    int64_t index;             // Loaded: the record's 0-based index in its file
    int givenCount;            // Loaded: as stored in the record
    int hardestTechnique;      // Loaded: the stored technique code
};

// The file half: finds and opens the level's library file, reads a random record and,
// only when the whole record was read, starts a game of it. FileMissing also stands for a
// file that cannot be opened or whose header is invalid. The game is untouched unless the
// outcome is Loaded.
PuzzleLoadResult LoadRandomPuzzle(Game& game, int64_t level);

// The level of the first checked level option; 1 when none is checked.
int64_t SelectedLevel();

// Loads a random puzzle of the selected level and shows it: title, info panel, board and
// focus. A missing file is reported in a warning box; any failure leaves everything as
// it was.
void NewPuzzle();
