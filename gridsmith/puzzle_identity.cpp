// The invariant describes each given by counts that the transformations carry along with it (the
// givens of its row and column, box, band and stack; how often its digit is given, in all and
// within its band and stack), collects them per digit, and takes the smaller value of the puzzle
// and its transpose. The exact search maps rows band by band, then columns stack by stack, and
// gives up on a mapping at the first row count, empty cell or digit that does not fit.
#include "gridsmith/puzzle_identity.h"

#include <algorithm>
#include <array>

namespace {

uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    hash = (hash ^ (hash >> 31)) * 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 29);
}

Grid Transposed(const Grid& puzzle) {
    Grid t{};
    for (int cell = 0; cell < CellCount; ++cell) t[cell % 9 * 9 + cell / 9] = puzzle[cell];
    return t;
}

// Invariant under every transformation but transposing.
uint64_t InvariantWithoutTransposing(const Grid& p) {
    int row[9] = {}, column[9] = {}, box[9] = {}, band[3] = {}, stack[3] = {};
    int digit[10] = {}, digitInBand[10][3] = {}, digitInStack[10][3] = {};
    for (int cell = 0; cell < CellCount; ++cell) {
        const int d = p[cell];
        if (!d) continue;
        const int r = cell / 9, c = cell % 9;
        ++row[r], ++column[c], ++box[Tables.box[cell]], ++band[r / 3], ++stack[c / 3];
        ++digit[d], ++digitInBand[d][r / 3], ++digitInStack[d][c / 3];
    }
    std::array<std::vector<uint64_t>, 10> perDigit;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int d = p[cell];
        if (!d) continue;
        const int r = cell / 9, c = cell % 9;
        const int counts[] = {row[r], column[c], box[Tables.box[cell]], band[r / 3], stack[c / 3],
                              digit[d], digitInBand[d][r / 3], digitInStack[d][c / 3]};
        uint64_t feature = 0;
        for (int count : counts) feature = feature << 8 | static_cast<uint64_t>(count);
        perDigit[d].push_back(feature);
    }
    std::vector<uint64_t> digitHashes;
    for (int d = 1; d <= 9; ++d) {
        std::sort(perDigit[d].begin(), perDigit[d].end());
        uint64_t hash = perDigit[d].size();
        for (uint64_t feature : perDigit[d]) hash = Mix(hash, feature);
        digitHashes.push_back(hash);
    }
    std::sort(digitHashes.begin(), digitHashes.end());
    uint64_t hash = 0;
    for (uint64_t h : digitHashes) hash = Mix(hash, h);
    return hash;
}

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

uint64_t DisguiseInvariant(const Grid& puzzle) {
    return std::min(InvariantWithoutTransposing(puzzle), InvariantWithoutTransposing(Transposed(puzzle)));
}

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

int64_t FindInDisguise(const PuzzleSet& set, const Grid& puzzle) {
    const auto bucket = set.byInvariant.find(DisguiseInvariant(puzzle));
    if (bucket == set.byInvariant.end()) return -1;
    for (const auto& [held, number] : bucket->second)
        if (SameInDisguise(held, puzzle)) return number;
    return -1;
}

void AddPuzzle(PuzzleSet& set, const Grid& puzzle, int64_t number) {
    set.byInvariant[DisguiseInvariant(puzzle)].emplace_back(puzzle, number);
}
