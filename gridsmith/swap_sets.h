// Where cells of a full grid can trade digits and leave another full grid. Two kinds:
// - for digits a and b, every row, column and box holds one cell of each, and exchanging a and b
//   in a set of their cells gives another full grid when each unit meets the set in both of its
//   cells or in neither;
// - two rows of one band hold the same digits in a set of columns when each digit of the first row
//   there sits under another column of the set in the second: exchanging the two rows' cells in
//   those columns keeps every row, column and box whole. Likewise two columns of one stack.
// The smallest such sets are unavoidable: a puzzle of the grid needs a clue in each of them, or it
// has a second solution. The digging uses them to know a clue is needed without searching for
// that second solution.
#pragma once

#include <cstdint>

#include "gridsmith/grid.h"

// A swap set takes the two cells of a row together or neither, so it is a set of rows: bit r
// stands for row r.
using RowMask = uint16_t;

// A set of positions along a row or column: bit k stands for column or row k.
using LineMask = uint16_t;

struct SwapSets {
    RowMask rows[10][10][9];  // by digit a, digit b and row: the smallest swap set of a and b there
    // By row, the other rows of its band in order and column: the columns of the smallest set of
    // the two rows through that column. The same for columns, by column, partner and row.
    LineMask rowPair[9][2][9], columnPair[9][2][9];
};

// The swap sets of a valid full grid.
void FindSwapSets(const Grid& grid, SwapSets& sets);

// Whether cell, a clue of a puzzle of grid, is the only clue of one of its swap sets: without it,
// the puzzle would have a second solution, the grid with that set's cells exchanged.
// givenInRow holds the digits given in each row of the puzzle.
bool OnlyClueOfASwapSet(const SwapSets& sets, const Grid& grid, const DigitMask givenInRow[9], int cell);
