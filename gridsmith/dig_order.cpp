// Cells dug early are the likeliest to go. Digging the cells of five digits first leaves those
// digits few givens, with room for fish and wings in their places: Swordfish comes nearly twice as
// often, X-Wing and XY-Wing more often too. Subsets are the other way round: they come more often
// when every digit keeps about as many givens as the others.
#include "gridsmith/dig_order.h"

namespace {

constexpr int DigitsDugFirst = 5;

}  // namespace

void MakeDigOrder(DigOrder kind, const Grid& grid, Random& random, uint8_t order[CellCount]) {
    for (int cell = 0; cell < CellCount; ++cell) order[cell] = static_cast<uint8_t>(cell);
    Shuffle(random, order, CellCount);
    if (kind == DigOrder::Shuffled) return;
    uint8_t digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Shuffle(random, digits, 9);
    uint8_t sorted[CellCount];
    int count = 0;
    if (kind == DigOrder::FiveDigitsFirst) {
        bool early[10] = {};
        for (int i = 0; i < DigitsDugFirst; ++i) early[digits[i]] = true;
        for (bool part : {true, false})
            for (int i = 0; i < CellCount; ++i)
                if (early[grid[order[i]]] == part) sorted[count++] = order[i];
    } else {
        uint8_t byDigit[10][9], seen[10] = {};  // each digit's cells in the shuffled order
        for (int i = 0; i < CellCount; ++i) byDigit[grid[order[i]]][seen[grid[order[i]]]++] = order[i];
        for (int round = 0; round < 9; ++round) {
            for (int digit : digits) sorted[count++] = byDigit[digit][round];
            Shuffle(random, digits, 9);
        }
    }
    for (int i = 0; i < CellCount; ++i) order[i] = sorted[i];
}
