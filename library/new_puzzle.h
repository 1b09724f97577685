// Picking a puzzle for a new game: the level's library file is found and opened, and a random
// record of it becomes the game. What the player sees of it is the user interface's to show.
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

// Finds and opens the level's library file, reads a random record and, only when the whole
// record was read, starts a game of it. FileMissing also stands for a file that cannot be
// opened or whose header is invalid. The game is untouched unless the outcome is Loaded.
PuzzleLoadResult LoadRandomPuzzle(Game& game, int64_t level);
