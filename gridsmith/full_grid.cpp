// The three boxes of the diagonal do not constrain each other: they are filled freely, and a
// depth-first search completes the grid, always at the empty cell with the fewest candidates,
// trying its digits in an order drawn once a grid. Three filled diagonal boxes always complete.
#include "gridsmith/full_grid.h"

namespace {

struct Filling {
    DigitMask rowUsed[9] = {}, columnUsed[9] = {}, boxUsed[9] = {};
    Grid digits{};
    uint8_t empties[CellCount];  // empties[depth..] are the cells still to fill
    int emptyCount = 0;
    uint8_t digitOrder[9];
};

DigitMask Candidates(const Filling& f, int cell) {
    return AllDigits &
           ~(f.rowUsed[Tables.row[cell]] | f.columnUsed[Tables.column[cell]] | f.boxUsed[Tables.box[cell]]);
}

void Toggle(Filling& f, int cell, int digit) {
    const DigitMask bit = DigitBit(digit);
    f.rowUsed[Tables.row[cell]] ^= bit;
    f.columnUsed[Tables.column[cell]] ^= bit;
    f.boxUsed[Tables.box[cell]] ^= bit;
    f.digits[cell] = f.digits[cell] ? 0 : static_cast<uint8_t>(digit);
}

// True once the grid is full.
bool FillFrom(Filling& f, int depth) {
    if (depth == f.emptyCount) return true;
    int best = depth, bestCount = 10;
    DigitMask bestMask = 0;
    for (int i = depth; i < f.emptyCount; ++i) {
        const DigitMask mask = Candidates(f, f.empties[i]);
        const int count = DigitCount(mask);
        if (count < bestCount) {
            best = i, bestCount = count, bestMask = mask;
            if (count <= 1) break;
        }
    }
    if (bestCount == 0) return false;  // before the cells are reordered, which a retreat keeps
    const uint8_t cell = f.empties[best];
    f.empties[best] = f.empties[depth];
    f.empties[depth] = cell;
    for (int digit : f.digitOrder) {
        if (!(bestMask & DigitBit(digit))) continue;
        Toggle(f, cell, digit);
        if (FillFrom(f, depth + 1)) return true;
        Toggle(f, cell, digit);
    }
    return false;
}

}  // namespace

Grid MakeFullGrid(Random& random) {
    Filling f;
    for (int box = 0; box < 9; box += 4) {
        uint8_t digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        Shuffle(random, digits, 9);
        for (int i = 0; i < 9; ++i) Toggle(f, Tables.units[18 + box][i], digits[i]);
    }
    for (int i = 0; i < 9; ++i) f.digitOrder[i] = static_cast<uint8_t>(i + 1);
    Shuffle(random, f.digitOrder, 9);
    for (int cell = 0; cell < CellCount; ++cell)
        if (!f.digits[cell]) f.empties[f.emptyCount++] = static_cast<uint8_t>(cell);
    FillFrom(f, 0);
    return f.digits;
}
