// The a and b of one column must trade places together, and so must those of one box: the
// smallest swap sets of a and b are the groups of rows that columns and boxes link.
#include "gridsmith/swap_sets.h"

void FindSwapSets(const Grid& grid, SwapSets& sets) {
    uint8_t rowInColumn[10][9], rowInBox[10][9];  // by digit, then column or box
    for (int cell = 0; cell < CellCount; ++cell) {
        rowInColumn[grid[cell]][Tables.column[cell]] = Tables.row[cell];
        rowInBox[grid[cell]][Tables.box[cell]] = Tables.row[cell];
    }
    for (int a = 1; a <= 9; ++a) {
        for (int b = a + 1; b <= 9; ++b) {
            RowMask (&setOf)[9] = sets.rows[a][b];
            for (int row = 0; row < 9; ++row) setOf[row] = static_cast<RowMask>(1u << row);
            auto link = [&](int first, int second) {
                if (setOf[first] >> second & 1) return;
                const RowMask joined = setOf[first] | setOf[second];
                for (unsigned rows = joined; rows; rows &= rows - 1) setOf[__builtin_ctz(rows)] = joined;
            };
            for (int i = 0; i < 9; ++i) {
                link(rowInColumn[a][i], rowInColumn[b][i]);
                link(rowInBox[a][i], rowInBox[b][i]);
            }
            for (int row = 0; row < 9; ++row) sets.rows[b][a][row] = setOf[row];
        }
    }
}

bool OnlyClueOfASwapSet(const SwapSets& sets, const Grid& grid, const DigitMask givenInRow[9], int cell) {
    RowMask rowsGiven[10] = {};  // by digit: the rows where its cell is given
    for (int row = 0; row < 9; ++row)
        for (DigitMask digits = givenInRow[row]; digits; digits &= digits - 1)
            rowsGiven[LowestDigit(digits)] |= static_cast<RowMask>(1u << row);
    const int a = grid[cell];
    const RowMask own = static_cast<RowMask>(1u << Tables.row[cell]);
    for (int b = 1; b <= 9; ++b) {
        const RowMask set = sets.rows[a][b][Tables.row[cell]];
        if (b != a && (rowsGiven[a] & set) == own && !(rowsGiven[b] & set)) return true;
    }
    return false;
}
