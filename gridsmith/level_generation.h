// Makes a level's puzzles on several threads. Attempts are numbered and each depends only on
// (seed, level, number); the accepted ones are delivered in attempt order, so the result is
// the same whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>

#include "gridsmith/generator.h"

// Called on the calling thread with each puzzle in turn; returns false to stop.
using PuzzleSink = std::function<bool(const GeneratedPuzzle&)>;

// Delivers the first count accepted puzzles of level to sink, working on threads (≥ 1) threads,
// and gives how many it delivered: count, or fewer when the sink or stopRequested stopped it.
int64_t GenerateLevel(int level, uint64_t seed, int64_t count, int threads, bool (*stopRequested)(),
                      const PuzzleSink& sink);
