// Makes a level's puzzles on several threads. Attempts are numbered and each depends only on
// (seed, level, number); the accepted ones are delivered in attempt order, so the result is
// the same whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>

#include "gridsmith/generator.h"
#include "library/library_format.h"

// Which hardest techniques a library holds. Even: every code of the level's band, each for an
// equal share of the puzzles (as equal as the count allows), found by searches aimed at each
// code. Natural: whatever random puzzles of the level give.
enum class Mix { Even, Natural };

// The number of puzzles of each code (index: code) that the even mix gives a level's count:
// count / k or one more for the band's k codes, the extra ones to the lowest codes.
struct Shares {
    int64_t of[LastTechniqueCode + 1] = {};
};
Shares EvenShares(int level, int64_t count);

// Called on the calling thread with each puzzle in turn; returns false to stop.
using PuzzleSink = std::function<bool(const GeneratedPuzzle&)>;

// Delivers count puzzles of level in the given mix to sink, never two with the same solution grid
// in disguise, working on threads (≥ 1) threads, and gives how many it delivered: count, or
// fewer when the sink or stopRequested stopped it.
int64_t GenerateLevel(int level, Mix mix, uint64_t seed, int64_t count, int threads, bool (*stopRequested)(),
                      const PuzzleSink& sink);
