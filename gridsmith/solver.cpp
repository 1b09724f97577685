// Depth-first search with bit masks: a cell's candidates are the digits that its row, column
// and box do not use yet, and the search always branches on the cell with the fewest.
#include "gridsmith/solver.h"

namespace {

struct Search {
    DigitMask rowUsed[9] = {}, columnUsed[9] = {}, boxUsed[9] = {};
    Grid digits{};
    uint8_t empties[CellCount];  // empties[depth..] are the cells still to fill
    int emptyCount = 0;
    int bannedCell = -1;  // a cell that must not take bannedDigits
    DigitMask bannedDigits = 0;
    const uint8_t* digitOrder = nullptr;  // null: lowest digit first
    int limit = 1, found = 0;
    Grid* firstSolution = nullptr;
};

// Enters the givens; false when two of them clash or a digit is out of range.
bool StartSearch(Search& s, const Grid& puzzle) {
    s.digits = puzzle;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = puzzle[cell];
        if (digit == 0) {
            s.empties[s.emptyCount++] = static_cast<uint8_t>(cell);
            continue;
        }
        if (digit > 9) return false;
        const DigitMask bit = DigitBit(digit);
        DigitMask& row = s.rowUsed[Tables.row[cell]];
        DigitMask& column = s.columnUsed[Tables.column[cell]];
        DigitMask& box = s.boxUsed[Tables.box[cell]];
        if ((row | column | box) & bit) return false;
        row |= bit, column |= bit, box |= bit;
    }
    return true;
}

inline DigitMask Candidates(const Search& s, int cell) {
    DigitMask mask = AllDigits & ~(s.rowUsed[Tables.row[cell]] | s.columnUsed[Tables.column[cell]] |
                                   s.boxUsed[Tables.box[cell]]);
    if (cell == s.bannedCell) mask &= ~s.bannedDigits;
    return mask;
}

inline void Toggle(Search& s, int cell, DigitMask bit) {
    s.rowUsed[Tables.row[cell]] ^= bit;
    s.columnUsed[Tables.column[cell]] ^= bit;
    s.boxUsed[Tables.box[cell]] ^= bit;
}

// True when the limit has been reached and the search must stop.
bool SearchFrom(Search& s, int depth) {
    if (depth == s.emptyCount) {
        if (s.found++ == 0 && s.firstSolution) *s.firstSolution = s.digits;
        return s.found >= s.limit;
    }
    int best = depth, bestCount = 10;
    DigitMask bestMask = 0;
    for (int i = depth; i < s.emptyCount; ++i) {
        const DigitMask mask = Candidates(s, s.empties[i]);
        const int count = DigitCount(mask);
        if (count < bestCount) {
            best = i, bestCount = count, bestMask = mask;
            if (count <= 1) break;
        }
    }
    if (bestCount == 0) return false;
    const uint8_t cell = s.empties[best];
    s.empties[best] = s.empties[depth];
    s.empties[depth] = cell;
    for (int k = 0; k < 9 && bestMask; ++k) {
        const int digit = s.digitOrder ? s.digitOrder[k] : LowestDigit(bestMask);
        const DigitMask bit = DigitBit(digit);
        if (!(bestMask & bit)) continue;
        bestMask &= ~bit;
        Toggle(s, cell, bit);
        s.digits[cell] = static_cast<uint8_t>(digit);
        const bool stop = SearchFrom(s, depth + 1);
        Toggle(s, cell, bit);
        s.digits[cell] = 0;
        if (stop) return true;
    }
    return false;
}

}  // namespace

int CountSolutions(const Grid& puzzle, int limit, Grid* solution) {
    Search s;
    if (!StartSearch(s, puzzle)) return 0;
    s.limit = limit;
    s.firstSolution = solution;
    SearchFrom(s, 0);
    return s.found;
}

bool HasSolutionWithout(const Grid& puzzle, int cell, int digit) {
    Grid emptied = puzzle;
    emptied[cell] = 0;
    Search s;
    if (!StartSearch(s, emptied)) return false;
    s.bannedCell = cell;
    s.bannedDigits = DigitBit(digit);
    SearchFrom(s, 0);
    return s.found > 0;
}

bool SolveInOrder(Grid& grid, const uint8_t digitOrder[9]) {
    Search s;
    if (!StartSearch(s, grid)) return false;
    s.digitOrder = digitOrder;
    s.firstSolution = &grid;
    SearchFrom(s, 0);
    return s.found > 0;
}
