// The same puzzle in disguise: every disguise is recognised, a clue's difference is not
// overlooked, and no library holds a disguised pair.
#include <gtest/gtest.h>

#include "gridsmith/generator.h"
#include "gridsmith/puzzle_identity.h"
#include "tests/gridsmith/support.h"

namespace {

// Puzzles of every level, and one whose rows are all alike in their counts (a pattern that
// leaves the exact search many mappings to try).
std::vector<Grid> SamplePuzzles() {
    std::vector<Grid> puzzles;
    for (int level = 1; level <= 4; ++level) {
        GeneratedPuzzle made;
        for (uint64_t attempt = 0; puzzles.size() < static_cast<size_t>(level); ++attempt)
            if (TryLevelAttempt(level, 77, attempt, made)) puzzles.push_back(made.puzzle);
    }
    puzzles.push_back(GridFromText("1...5...9.2...6.7..3.4...8....1...5.6...7.....8...9.2.9...3..4..5.6...1.7...8...3"));
    return puzzles;
}

TEST(PuzzleIdentity, EveryDisguiseIsTheSamePuzzle) {
    for (const Grid& puzzle : SamplePuzzles()) {
        for (uint64_t seed = 1; seed <= 24; ++seed) {
            const Grid disguised = Disguised(puzzle, seed);
            EXPECT_EQ(DisguiseInvariant(disguised), DisguiseInvariant(puzzle)) << seed;
            EXPECT_TRUE(SameInDisguise(puzzle, disguised)) << seed;
            EXPECT_TRUE(SameInDisguise(disguised, puzzle)) << seed;
        }
    }
}

TEST(PuzzleIdentity, PuzzlesOneClueApartAreNot) {
    for (const Grid& puzzle : SamplePuzzles()) {
        // A clue taken away, a clue added, a clue moved to another cell, a digit changed: each
        // then disguised, so that only the exact search can tell.
        const int given = static_cast<int>(std::find_if(puzzle.begin(), puzzle.end(), [](uint8_t d) { return d; }) - puzzle.begin());
        const int empty = static_cast<int>(std::find(puzzle.begin(), puzzle.end(), 0) - puzzle.begin());
        Grid fewer = puzzle, more = puzzle, moved = puzzle, changed = puzzle;
        fewer[given] = 0;
        more[empty] = 1;
        moved[empty] = moved[given], moved[given] = 0;
        changed[given] = static_cast<uint8_t>(changed[given] % 9 + 1);
        for (const Grid& other : {fewer, more, moved, changed}) {
            EXPECT_FALSE(SameInDisguise(puzzle, Disguised(other, 5)));
            EXPECT_FALSE(SameInDisguise(puzzle, Disguised(other, 6)));
        }
    }
}

TEST(PuzzleIdentity, ASetFindsADisguisedPuzzleByItsNumber) {
    const std::vector<Grid> puzzles = SamplePuzzles();
    PuzzleSet set;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_EQ(FindInDisguise(set, Disguised(puzzles[i], 3)), -1);
        AddPuzzle(set, puzzles[i], static_cast<int64_t>(i) + 1);
    }
    for (size_t i = 0; i < puzzles.size(); ++i) EXPECT_EQ(FindInDisguise(set, Disguised(puzzles[i], 8 + i)), static_cast<int64_t>(i) + 1);
}

}  // namespace
