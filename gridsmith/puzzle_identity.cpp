// The exact search maps rows band by band, then columns stack by stack, and gives up on a mapping
// at the first row count, empty cell or digit that does not fit.
#include "gridsmith/puzzle_identity.h"

#include <algorithm>

namespace {

// One search for a mapping of a's rows and columns (a possibly transposed) onto b's, with the
// digit relabelling that goes with it.
struct Mapping {
    Grid a{}, b{};
    int rowCount[2][9] = {};  // givens per row of a, of b
    int rowFrom[9] = {}, columnFrom[9] = {};  // the row and column of a at each row and column of b
    bool rowUsed[9] = {}, columnUsed[9] = {};
    uint8_t digitTo[10] = {}, digitFrom[10] = {};
};

bool MapColumns(Mapping& m, int column) {
    if (column == 9) return true;
    const int stackFirst = column % 3 == 0 ? 0 : m.columnFrom[column - 1] / 3 * 3;
    const int stackLast = column % 3 == 0 ? 8 : stackFirst + 2;
    for (int from = stackFirst; from <= stackLast; ++from) {
        if (m.columnUsed[from]) continue;
        // A new stack of b starts in a stack of a that is not used yet: its columns are all free.
        const int stack = from / 3 * 3;
        if (column % 3 == 0 && (m.columnUsed[stack] || m.columnUsed[stack + 1] || m.columnUsed[stack + 2])) continue;
        uint8_t savedTo[10], savedFrom[10];
        std::copy(m.digitTo, m.digitTo + 10, savedTo);
        std::copy(m.digitFrom, m.digitFrom + 10, savedFrom);
        bool fits = true;
        for (int row = 0; row < 9 && fits; ++row) {
            const int x = m.a[m.rowFrom[row] * 9 + from], y = m.b[row * 9 + column];
            if ((x == 0) != (y == 0)) {
                fits = false;
            } else if (x) {
                if (!m.digitTo[x] && !m.digitFrom[y]) m.digitTo[x] = static_cast<uint8_t>(y), m.digitFrom[y] = static_cast<uint8_t>(x);
                fits = m.digitTo[x] == y;
            }
        }
        if (fits) {
            m.columnUsed[from] = true, m.columnFrom[column] = from;
            if (MapColumns(m, column + 1)) return true;
            m.columnUsed[from] = false;
        }
        std::copy(savedTo, savedTo + 10, m.digitTo);
        std::copy(savedFrom, savedFrom + 10, m.digitFrom);
    }
    return false;
}

bool MapRows(Mapping& m, int row) {
    if (row == 9) return MapColumns(m, 0);
    const int bandFirst = row % 3 == 0 ? 0 : m.rowFrom[row - 1] / 3 * 3;
    const int bandLast = row % 3 == 0 ? 8 : bandFirst + 2;
    for (int from = bandFirst; from <= bandLast; ++from) {
        if (m.rowUsed[from] || m.rowCount[0][from] != m.rowCount[1][row]) continue;
        // A new band of b starts in a band of a that is not used yet: its rows are all free.
        if (row % 3 == 0 && (m.rowUsed[from / 3 * 3] || m.rowUsed[from / 3 * 3 + 1] || m.rowUsed[from / 3 * 3 + 2])) continue;
        m.rowUsed[from] = true, m.rowFrom[row] = from;
        if (MapRows(m, row + 1)) return true;
        m.rowUsed[from] = false;
    }
    return false;
}

}  // namespace

bool SameInDisguise(const Grid& a, const Grid& b) {
    for (const Grid& from : {a, Transposed(a)}) {
        Mapping m;
        m.a = from, m.b = b;
        for (int cell = 0; cell < CellCount; ++cell) {
            m.rowCount[0][cell / 9] += from[cell] != 0;
            m.rowCount[1][cell / 9] += b[cell] != 0;
        }
        if (MapRows(m, 0)) return true;
    }
    return false;
}
