// What a library holds, counted as its puzzles go by: the number of puzzles, the range of
// givens and the puzzles per technique. Both generation and check report it.
#pragma once

#include <cstdint>
#include <string>

#include "library/library_format.h"

struct LibrarySummary {
    int64_t count = 0;
    int fewestGivens = 0, mostGivens = 0;
    int64_t byTechnique[LastTechniqueCode + 1] = {};  // by code; index 0 is unused
};

void CountPuzzle(LibrarySummary& summary, int givens, int code);

// For example "1000 puzzles, givens 36-40; Naked single 912, Hidden single 88".
std::string DescribeLibrary(const LibrarySummary& summary);
