// The same puzzle in disguise, and the same solution grid in disguise: every disguise is
// recognised, a clue's or a cell's difference is not overlooked.
#include <gtest/gtest.h>

#include "gridsmith/generator.h"
#include "gridsmith/grid_identity.h"
#include "gridsmith/grid_set.h"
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

std::vector<Grid> SampleGrids() {
    std::vector<Grid> grids;
    Random random = RandomFor(4, 5, 6);
    for (int i = 0; i < 20; ++i) grids.push_back(MakeFullGrid(random));
    // A grid rich in symmetry, whose many automorphisms give many equal arrangements.
    grids.push_back(GridFromText("123456789456789123789123456234567891567891234891234567345678912678912345912345678"));
    return grids;
}

// The canonical form is a disguise of the grid, no larger than any other disguise, and the same
// for all of them.
TEST(GridIdentity, EveryDisguiseHasTheSameCanonicalForm) {
    for (const Grid& grid : SampleGrids()) {
        const Grid canonical = CanonicalGrid(grid);
        EXPECT_TRUE(IsValidSolution(canonical));
        EXPECT_TRUE(SameInDisguise(grid, canonical));
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            const Grid disguised = Disguised(grid, seed);
            EXPECT_LE(canonical, disguised) << seed;
            EXPECT_EQ(CanonicalGrid(disguised), canonical) << seed;
            EXPECT_EQ(KeyOfGrid(disguised), KeyOfGrid(grid)) << seed;
        }
    }
}

// Grids that differ in one unavoidable rectangle (four cells, two digits swapped) are different
// grids, however close.
TEST(GridIdentity, AGridWithARectangleSwappedIsAnother) {
    int swapped = 0;
    for (const Grid& grid : SampleGrids()) {
        for (int a = 0; a < CellCount; ++a) {
            // Rows r and s, columns c and d in two boxes: the digits x and y at (r,c) and (s,d),
            // y and x at (r,d) and (s,c).
            const int r = a / 9, c = a % 9;
            for (int s = r / 3 * 3; s < r / 3 * 3 + 3; ++s) {
                for (int d = 0; d < 9; ++d) {
                    if (s == r || d / 3 == c / 3) continue;
                    const uint8_t x = grid[r * 9 + c], y = grid[r * 9 + d];
                    if (grid[s * 9 + c] != y || grid[s * 9 + d] != x) continue;
                    Grid other = grid;
                    std::swap(other[r * 9 + c], other[r * 9 + d]);
                    std::swap(other[s * 9 + c], other[s * 9 + d]);
                    ASSERT_TRUE(IsValidSolution(other));
                    EXPECT_FALSE(KeyOfGrid(other) == KeyOfGrid(grid));
                    ++swapped;
                }
            }
        }
    }
    EXPECT_GT(swapped, 0);
}

TEST(GridIdentity, ASetFindsEveryRecordOfAGrid) {
    const std::vector<Grid> grids = SampleGrids();
    GridSet set;
    ReserveGrids(set, 4);  // too few: the set grows as grids come
    for (size_t i = 0; i < grids.size(); ++i) {
        EXPECT_TRUE(RecordsWithGrid(set, KeyOfGrid(Disguised(grids[i], 3))).empty());
        AddGrid(set, KeyOfGrid(grids[i]), static_cast<int64_t>(i));
    }
    AddGrid(set, KeyOfGrid(Disguised(grids[2], 9)), 100);
    for (size_t i = 0; i < grids.size(); ++i) {
        const std::vector<int64_t> expected = i == 2 ? std::vector<int64_t>{2, 100} : std::vector<int64_t>{static_cast<int64_t>(i)};
        EXPECT_EQ(RecordsWithGrid(set, KeyOfGrid(Disguised(grids[i], 8 + i))), expected) << i;
    }
    EXPECT_EQ(sizeof(GridSet::Slot), 24u);
}

}  // namespace
