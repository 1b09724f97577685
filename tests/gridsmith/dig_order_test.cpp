// The dig's orders: each visits every cell once, in the shape its kind promises.
#include <gtest/gtest.h>

#include <algorithm>

#include "gridsmith/dig_order.h"
#include "gridsmith/full_grid.h"

namespace {

TEST(DigOrder, EachKindVisitsEveryCellOnceInItsShape) {
    for (DigOrder kind : {DigOrder::Shuffled, DigOrder::DigitsInTurn, DigOrder::FiveDigitsFirst}) {
        for (int trial = 0; trial < 20; ++trial) {
            // Trials stay below 100, so the number tells both apart: kind 2 in trial 7 gives 207.
            SCOPED_TRACE(static_cast<int>(kind) * 100 + trial);
            // The draw depends on the trial alone, so each kind is tried on the same twenty grids.
            Random random = RandomFor(3, 1, static_cast<uint64_t>(trial));
            const Grid grid = MakeFullGrid(random);
            uint8_t order[CellCount];
            MakeDigOrder(kind, grid, random, order);
            uint8_t sorted[CellCount];
            std::copy(order, order + CellCount, sorted);
            std::sort(sorted, sorted + CellCount);
            // Sorted, the order must read 0 to 80, which rules out both a missing and a repeated
            // cell.
            for (int i = 0; i < CellCount; ++i) ASSERT_EQ(sorted[i], i);
            if (kind == DigOrder::DigitsInTurn) {
                // Every run of nine from the start holds each digit once.
                for (int round = 0; round < 9; ++round) {
                    // Nine cells can fill all nine bits only if no digit repeats. Round 2, for
                    // example, covers positions 18 to 26.
                    DigitMask seen = 0;
                    for (int i = 0; i < 9; ++i) seen |= DigitBit(grid[order[9 * round + i]]);
                    EXPECT_EQ(seen, AllDigits) << "round " << round;
                }
            }
            if (kind == DigOrder::FiveDigitsFirst) {
                // A full grid holds each digit nine times, so five digits take 5 × 9 = 45 cells.
                // Five digits early and none of them late means that the first 45 positions hold
                // every cell of those five.
                DigitMask early = 0, late = 0;
                for (int i = 0; i < 45; ++i) early |= DigitBit(grid[order[i]]);
                for (int i = 45; i < CellCount; ++i) late |= DigitBit(grid[order[i]]);
                EXPECT_EQ(DigitCount(early), 5);
                EXPECT_EQ(early & late, 0);
            }
        }
    }
    // Different draws, different orders.
    Random first = RandomFor(3, 2, 0), second = RandomFor(3, 2, 1);
    // Both orders are made for this one grid, so a difference between them can come only from the
    // random draws.
    const Grid grid = MakeFullGrid(first);
    uint8_t a[CellCount], b[CellCount];
    MakeDigOrder(DigOrder::FiveDigitsFirst, grid, first, a);
    MakeDigOrder(DigOrder::FiveDigitsFirst, grid, second, b);
    EXPECT_FALSE(std::equal(a, a + CellCount, b));
}

}  // namespace
