// The same puzzle in disguise: two puzzles are the same when one becomes the other by relabelling
// its digits, swapping rows within a band or columns within a stack, swapping bands or stacks, and
// transposing. A cheap invariant sorts puzzles into buckets; an exact search settles a bucket.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gridsmith/grid.h"

// A number that those transformations never change: the same for two puzzles that are the same
// in disguise, and for two different ones only rarely.
uint64_t DisguiseInvariant(const Grid& puzzle);

// Whether some of those transformations turn a into b exactly.
bool SameInDisguise(const Grid& a, const Grid& b);

// Puzzles held for finding one again in disguise, each with the number its holder gave it.
struct PuzzleSet {
    std::unordered_map<uint64_t, std::vector<std::pair<Grid, int64_t>>> byInvariant;
};
// The number of a puzzle in the set that is puzzle in disguise, or −1 when there is none.
int64_t FindInDisguise(const PuzzleSet& set, const Grid& puzzle);
void AddPuzzle(PuzzleSet& set, const Grid& puzzle, int64_t number);
