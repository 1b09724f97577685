// Swap sets of full grids: each exchanges two digits into another full grid, none holds a smaller
// one, and a clue alone in one of them is needed.
#include <gtest/gtest.h>

#include <vector>

#include "gridsmith/generator.h"
#include "gridsmith/swap_sets.h"
#include "tests/gridsmith/support.h"

namespace {

// The cells of digits a and b in the rows of a set.
std::vector<int> CellsOf(const Grid& grid, RowMask rows, int a, int b) {
    std::vector<int> cells;
    for (int cell = 0; cell < CellCount; ++cell)
        if ((rows >> (cell / 9) & 1) && (grid[cell] == a || grid[cell] == b)) cells.push_back(cell);
    return cells;
}

// Whether exchanging digits a and b in cells leaves every unit with each digit once.
bool Exchangeable(const Grid& grid, const std::vector<int>& cells, int a, int b) {
    Grid swapped = grid;
    for (int cell : cells) swapped[cell] = static_cast<uint8_t>(swapped[cell] == a ? b : a);
    return IsValidSolution(swapped);
}

// A random full grid of a seed, with its swap sets.
struct GridAndSets {
    Grid grid;
    SwapSets sets;
};
GridAndSets RandomGridAndSets(uint64_t seed) {
    Random random{seed};
    GridAndSets made{MakeFullGrid(random), {}};
    FindSwapSets(made.grid, made.sets);
    return made;
}

TEST(SwapSets, ExchangeTwoDigitsIntoAnotherFullGridAndAreTheSmallest) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const auto [grid, sets] = RandomGridAndSets(seed);
        for (int a = 1; a <= 9; ++a) {
            for (int b = a + 1; b <= 9; ++b) {
                for (int row = 0; row < 9; ++row) {
                    const RowMask rows = sets.rows[a][b][row];
                    ASSERT_EQ(rows, sets.rows[b][a][row]);
                    ASSERT_TRUE(rows >> row & 1);
                    const std::vector<int> cells = CellsOf(grid, rows, a, b);
                    ASSERT_TRUE(Exchangeable(grid, cells, a, b)) << "seed " << seed << ", digits " << a << b;
                    // The rows of a set share that set; no smaller part of it can be exchanged
                    // alone (checked once a set, where that is quick).
                    for (int other = 0; other < 9; ++other) {
                        if (rows >> other & 1) {
                            ASSERT_EQ(sets.rows[a][b][other], rows);
                        }
                    }
                    const int size = static_cast<int>(cells.size());
                    if (__builtin_ctz(rows) != row || size > 10) continue;
                    for (unsigned part = 1; part + 1 < (1u << size); ++part) {
                        std::vector<int> subset;
                        for (int i = 0; i < size; ++i)
                            if (part >> i & 1) subset.push_back(cells[i]);
                        ASSERT_FALSE(Exchangeable(grid, subset, a, b)) << "seed " << seed << ", digits " << a << b;
                    }
                }
            }
        }
    }
}

TEST(SwapSets, FindTheRectangleOfAKnownGridAndTellItsLastClue) {
    // Rows 0 and 3 hold 6 and 7 crosswise in columns 3 and 4, within two boxes.
    const Grid grid = GridFromText("534678912672195348198342567859761423426853791713924856961537284287419635345286179");
    SwapSets sets;
    FindSwapSets(grid, sets);
    EXPECT_EQ(sets.rows[6][7][0], 0x009);

    DigitMask givenInRow[9];
    for (DigitMask& digits : givenInRow) digits = AllDigits;
    givenInRow[0] &= ~DigitBit(7);  // cell 4
    givenInRow[3] &= ~(DigitBit(6) | DigitBit(7));  // cells 30 and 31
    EXPECT_TRUE(OnlyClueOfASwapSet(sets, grid, givenInRow, 3));
    Grid puzzle = grid;
    for (int cell : {3, 4, 30, 31}) puzzle[cell] = 0;
    EXPECT_EQ(BacktrackingCount(puzzle, 3), 2) << "without the last clue, the rectangle flips";
    givenInRow[3] |= DigitBit(7);  // cell 30 given again
    EXPECT_FALSE(OnlyClueOfASwapSet(sets, grid, givenInRow, 3));
    EXPECT_FALSE(OnlyClueOfASwapSet(sets, grid, givenInRow, 30)) << "every other set through a cell still has clues";
}

// The sets of two rows of a band, or two columns of a stack: they split the positions along the
// lines, and exchanging the two lines' cells in one of them gives another full grid.
TEST(SwapSets, TwoLinesTradeTheirCellsAlongEachSetIntoAnotherFullGrid) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const auto [grid, sets] = RandomGridAndSets(seed);
        for (bool rows : {true, false}) {
            for (int line = 0; line < 9; ++line) {
                for (int p = 0; p < 2; ++p) {
                    const int partner = line / 3 * 3 + (p < line % 3 ? p : p + 1);
                    unsigned covered = 0;
                    for (int k = 0; k < 9; ++k) {
                        const LineMask set = (rows ? sets.rowPair : sets.columnPair)[line][p][k];
                        ASSERT_TRUE(set >> k & 1);
                        ASSERT_GE(__builtin_popcount(set), 2);
                        covered |= set;
                        Grid swapped = grid;
                        for (unsigned ks = set; ks; ks &= ks - 1) {
                            const int at = __builtin_ctz(ks);
                            const int here = rows ? 9 * line + at : 9 * at + line;
                            const int there = rows ? 9 * partner + at : 9 * at + partner;
                            std::swap(swapped[here], swapped[there]);
                        }
                        ASSERT_TRUE(IsValidSolution(swapped)) << "seed " << seed << ", line " << line;
                        ASSERT_NE(swapped, grid);
                    }
                    EXPECT_EQ(covered, 0x1FFu);
                }
            }
        }
    }
}

TEST(SwapSets, TellTheLastClueOfASetOfTwoRows) {
    const Grid grid = GridFromText("534678912672195348198342567859761423426853791713924856961537284287419635345286179");
    SwapSets sets;
    FindSwapSets(grid, sets);
    // Rows 0 and 1 hold 5 4 6 8 1 2 and 6 2 1 5 4 8 in columns 0, 2, 3, 5, 7 and 8: the same
    // digits, so the two rows can trade those cells, and no fewer of them.
    const LineMask set = sets.rowPair[0][0][0];
    EXPECT_EQ(set, 0x1AD);
    DigitMask givenInRow[9];
    for (DigitMask& digits : givenInRow) digits = AllDigits;
    Grid puzzle = grid;
    for (int k = 0; k < 9; ++k) {
        if (!(set >> k & 1)) continue;
        for (int row : {0, 1}) {
            if (row == 0 && k == 0) continue;  // cell 0 stays the set's last clue
            givenInRow[row] &= ~DigitBit(grid[9 * row + k]);
            puzzle[9 * row + k] = 0;
        }
    }
    EXPECT_TRUE(OnlyClueOfASwapSet(sets, grid, givenInRow, 0));
    puzzle[0] = 0;
    EXPECT_GE(BacktrackingCount(puzzle, 2), 2) << "without its last clue, the set can be exchanged";
}

}  // namespace
