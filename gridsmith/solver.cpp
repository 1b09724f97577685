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
    // The candidates of the cells still to fill, as the node at hand found them; 0 for every cell
    // with a digit, so that a unit is read whole without asking which of its cells are filled.
    DigitMask candidates[CellCount] = {};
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

// Looks in every unit for a digit that the unit still lacks: with no place left, gives false;
// with one place, makes that cell and digit the branch (best, the position in s.empties, and
// bestMask). s.candidates must hold the candidates of every cell still to fill.
bool FindForcedDigit(const Search& s, int depth, int& best, DigitMask& bestMask) {
    for (int unit = 0; unit < UnitCount; ++unit) {
        const DigitMask placed = unit < 9 ? s.rowUsed[unit] : unit < 18 ? s.columnUsed[unit - 9] : s.boxUsed[unit - 18];
        DigitMask once = 0, twice = 0;
        for (int cell : Tables.units[unit]) {
            twice |= once & s.candidates[cell];
            once |= s.candidates[cell];
        }
        if ((once | placed) != AllDigits) return false;
        const DigitMask single = once & ~twice;
        if (!single) continue;
        const DigitMask bit = single & -single;
        for (int cell : Tables.units[unit]) {
            if (!(s.candidates[cell] & bit)) continue;
            for (int i = depth; i < s.emptyCount; ++i)
                if (s.empties[i] == cell) best = i;
            bestMask = bit;
            return true;
        }
    }
    return true;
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
        const DigitMask mask = s.candidates[s.empties[i]] = Candidates(s, s.empties[i]);
        const int count = DigitCount(mask);
        if (count < bestCount) {
            best = i, bestCount = count, bestMask = mask;
            if (count <= 1) break;
        }
    }
    if (bestCount == 0) return false;
    // Without a cell of one candidate, a digit with one place left in a unit is forced there, and
    // a digit with none ends the branch: this cuts the search for a missing solution from
    // seconds to milliseconds. Filling grids in a given digit order keeps to plain branching.
    if (bestCount > 1 && !s.digitOrder && !FindForcedDigit(s, depth, best, bestMask)) return false;
    const uint8_t cell = s.empties[best];
    s.empties[best] = s.empties[depth];
    s.empties[depth] = cell;
    s.candidates[cell] = 0;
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
