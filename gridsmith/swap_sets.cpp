// The a and b of one column must trade places together, and so must those of one box: the
// smallest swap sets of a and b are the groups of rows that columns and boxes link. Two rows of a
// band pair each digit of the first with the digit under it in the second; the smallest sets of
// the two rows are the cycles of that pairing.
#include "gridsmith/swap_sets.h"

namespace {

// The cell at position k of line (a row when rows, else a column).
int CellOf(bool rows, int line, int k) { return rows ? 9 * line + k : 9 * k + line; }

// The other two lines of a line's band or stack, in order.
void PartnersOf(int line, int partners[2]) {
    const int first = line / 3 * 3;
    for (int other = first, n = 0; other < first + 3; ++other)
        if (other != line) partners[n++] = other;
}

void FindLinePairSets(const Grid& grid, bool rows, LineMask (&pair)[9][2][9]) {
    for (int line = 0; line < 9; ++line) {
        int partners[2];
        PartnersOf(line, partners);
        uint8_t positionOf[10];  // by digit, along line
        for (int k = 0; k < 9; ++k) positionOf[grid[CellOf(rows, line, k)]] = static_cast<uint8_t>(k);
        for (int p = 0; p < 2; ++p) {
            LineMask (&setOf)[9] = pair[line][p];
            for (int k = 0; k < 9; ++k) setOf[k] = 0;
            for (int start = 0; start < 9; ++start) {
                if (setOf[start]) continue;
                LineMask cycle = 0;
                for (int k = start; !(cycle >> k & 1); k = positionOf[grid[CellOf(rows, partners[p], k)]])
                    cycle |= static_cast<LineMask>(1u << k);
                for (unsigned ks = cycle; ks; ks &= ks - 1) setOf[__builtin_ctz(ks)] = cycle;
            }
        }
    }
}

bool Given(const Grid& grid, const DigitMask givenInRow[9], int cell) {
    return givenInRow[Tables.row[cell]] & DigitBit(grid[cell]);
}

// Whether cell is the only given of a set of two lines through it.
bool OnlyClueOfALinePair(const LineMask (&pair)[9][2][9], bool rows, const Grid& grid, const DigitMask givenInRow[9],
                         int cell) {
    const int line = rows ? Tables.row[cell] : Tables.column[cell];
    const int position = rows ? Tables.column[cell] : Tables.row[cell];
    int partners[2];
    PartnersOf(line, partners);
    for (int p = 0; p < 2; ++p) {
        bool alone = true;
        for (unsigned ks = pair[line][p][position]; ks && alone; ks &= ks - 1) {
            const int k = __builtin_ctz(ks);
            alone = (k == position || !Given(grid, givenInRow, CellOf(rows, line, k))) &&
                    !Given(grid, givenInRow, CellOf(rows, partners[p], k));
        }
        if (alone) return true;
    }
    return false;
}

}  // namespace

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
    FindLinePairSets(grid, true, sets.rowPair);
    FindLinePairSets(grid, false, sets.columnPair);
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
    return OnlyClueOfALinePair(sets.rowPair, true, grid, givenInRow, cell) ||
           OnlyClueOfALinePair(sets.columnPair, false, grid, givenInRow, cell);
}
