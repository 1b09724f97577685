// The generator: a random full grid, clues removed in random order while the solution stays
// unique, the result graded and kept for the level whose band holds its code.
#pragma once

#include <cstdint>

#include "gridsmith/dig_order.h"
#include "gridsmith/full_grid.h"

// What a level accepts: its band of technique codes and its range of givens; and how attempts
// aimed at a code of its band dig.
struct LevelRule {
    const char* name;
    int lowestCode, highestCode;
    int fewestGivens, mostGivens;
    DigOrder targetedDig;
};
// Levels 1..4: Easy, Medium, Hard, Expert.
const LevelRule& RuleOf(int level);
// The level whose band holds a technique code 1..11; 0 for any other code.
int LevelOfCode(int code);

struct GeneratedPuzzle {
    Grid puzzle{}, solution{};
    int code = 0;    // the hardest technique needed, 1..11
    int givens = 0;  // the non-zero digits of puzzle
};

// Removes the clues of a full grid in a random order of the kind asked for while the solution
// stays unique, stopping when stopAt givens are left (0: when no clue can go). Lists the removed
// cells in removal order and gives their number.
int DigPuzzle(Grid& puzzle, Random& random, int stopAt, uint8_t removed[CellCount],
              DigOrder kind = DigOrder::Shuffled);

// Attempt number index of a level's generation in the natural mix, with a random generator of its own derived
// from (seed, level, index), so that its outcome depends on nothing else. True, with out
// filled, when the puzzle it makes belongs to the level.
bool TryLevelAttempt(int level, uint64_t seed, uint64_t index, GeneratedPuzzle& out);

// Attempt number index of a level's generation aimed at the technique code target of its band:
// a fresh grid dug to a minimal puzzle, which is searched toward target when it is too hard
// (technique_search.h). True, with out filled, when it made a puzzle of the level: of code target,
// or of another code of the band when the minimal puzzle had one and was too easy to aim higher.
// Its outcome depends only on its arguments, and every puzzle comes from a grid of its own.
bool TryTargetedAttempt(int level, int target, uint64_t seed, uint64_t index, GeneratedPuzzle& out);
