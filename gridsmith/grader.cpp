// The 11 techniques over a candidate grid. Each looks for its first pattern that changes
// something, applies it and returns; the grading loop starts again from the simplest.
#include "gridsmith/grader.h"

#include <algorithm>

namespace {

// Removes digits from an empty cell's candidates; true when any was there.
bool Eliminate(CandidateGrid& g, int cell, DigitMask digits) {
    if (!(g.candidates[cell] & digits)) return false;
    g.candidates[cell] &= ~digits;
    return true;
}

// Calls visit with each choice of size (2 or 3) indexes out of 0..count − 1, in increasing order,
// whose 9-bit masks together have exactly size bits, until visit returns true; gives whether it
// did. Every mask has at least two bits, so a choice whose first two masks have more than size
// bits together is dropped without looking further.
template <typename Visit>
bool ForEachTightChoice(const unsigned* masks, int count, int size, Visit visit) {
    int chosen[3];
    for (chosen[0] = 0; chosen[0] < count; ++chosen[0]) {
        for (chosen[1] = chosen[0] + 1; chosen[1] < count; ++chosen[1]) {
            const unsigned two = masks[chosen[0]] | masks[chosen[1]];
            if (DigitCount(two) > size) continue;
            if (size == 2) {
                if (visit(chosen, two)) return true;
                continue;
            }
            for (chosen[2] = chosen[1] + 1; chosen[2] < count; ++chosen[2]) {
                const unsigned three = two | masks[chosen[2]];
                if (DigitCount(three) == 3 && visit(chosen, three)) return true;
            }
        }
    }
    return false;
}

// For every unit and digit, the unit's cells (as a 9-bit mask over the unit's positions) whose
// candidates hold the digit: one pass over the cells instead of nine reads for each pair. A step
// takes it once and returns at its first change, so what it reads is never out of date.
//
// Each unit keeps its nine masks side by side, digit d's at bits 9 · (d − 1): digits 1..7 in
// one word and 8..9 in another. A cell then adds its candidates to a unit in one shift and OR of
// its candidates spread nine bits apart, instead of one write for each candidate.
struct Spread {
    uint64_t low[512];   // bit d − 1 of a digit mask moved to bit 9 · (d − 1), digits 1..7
    uint32_t high[512];  // the same for digits 8 and 9, from bit 0
};
constexpr Spread MakeSpread() {
    Spread t{};
    for (unsigned mask = 0; mask < 512; ++mask) {
        for (int d = 0; d < 7; ++d) t.low[mask] |= static_cast<uint64_t>(mask >> d & 1) << 9 * d;
        for (int d = 7; d < 9; ++d) t.high[mask] |= (mask >> d & 1) << 9 * (d - 7);
    }
    return t;
}
constexpr Spread Spreads = MakeSpread();

struct DigitPlaces {
    uint64_t low[UnitCount];
    uint32_t high[UnitCount];
    unsigned In(int unit, int digit) const {
        return (digit <= 7 ? low[unit] >> 9 * (digit - 1) : high[unit] >> 9 * (digit - 8)) & 0x1FF;
    }
};
DigitPlaces PlacesOfDigits(const CandidateGrid& g) {
    DigitPlaces places{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const DigitMask digits = g.candidates[cell];
        if (!digits) continue;
        const uint64_t low = Spreads.low[digits];
        const uint32_t high = Spreads.high[digits];
        const int row = Tables.row[cell], column = Tables.column[cell], box = 18 + Tables.box[cell];
        const int inBox = row % 3 * 3 + column % 3;
        places.low[row] |= low << column, places.high[row] |= high << column;
        places.low[9 + column] |= low << row, places.high[9 + column] |= high << row;
        places.low[box] |= low << inBox, places.high[box] |= high << inBox;
    }
    return places;
}

// Where to look for a pattern: the units and digits whose candidates may hold a new one. Take a
// settled grid, one on which the techniques in use change nothing, and a grid of the same puzzle
// with fewer candidates. A pattern in a unit or of a digit where the two agree was there in the
// settled grid already, and changed nothing there; its cells to clear have only lost candidates
// since, so it changes nothing now either.
struct Scope {
    uint32_t units = (1u << UnitCount) - 1;
    DigitMask digits = AllDigits;
    bool Holds(int unit) const { return units >> unit & 1; }
};

// Eliminates digits from the cells of a unit outside keep (a mask over the unit's positions).
bool EliminateInUnit(CandidateGrid& g, int unit, unsigned keep, DigitMask digits) {
    bool changed = false;
    for (int i = 0; i < 9; ++i)
        if (!(keep >> i & 1)) changed |= Eliminate(g, Tables.units[unit][i], digits);
    return changed;
}

// The units that hold every one of the cells: their row, column and box when shared.
int CommonUnits(const int* cells, int size, int units[3]) {
    int count = 0;
    const int first = cells[0];
    bool sameRow = true, sameColumn = true, sameBox = true;
    for (int i = 1; i < size; ++i) {
        sameRow &= Tables.row[cells[i]] == Tables.row[first];
        sameColumn &= Tables.column[cells[i]] == Tables.column[first];
        sameBox &= Tables.box[cells[i]] == Tables.box[first];
    }
    if (sameRow) units[count++] = Tables.row[first];
    if (sameColumn) units[count++] = 9 + Tables.column[first];
    if (sameBox) units[count++] = 18 + Tables.box[first];
    return count;
}

// size cells of a unit whose candidates together are size digits: those digits leave every
// other cell of each unit that holds all of them.
bool ApplyNakedSubset(CandidateGrid& g, int size, const Scope& scope = {}) {
    for (int unit = 0; unit < UnitCount; ++unit) {
        if (!scope.Holds(unit)) continue;
        int cells[9], count = 0;
        unsigned masks[9];
        for (int cell : Tables.units[unit]) {
            const int n = DigitCount(g.candidates[cell]);
            if (n >= 2 && n <= size) masks[count] = g.candidates[cell], cells[count++] = cell;
        }
        const bool changed = ForEachTightChoice(masks, count, size, [&](const int* chosen, unsigned digits) {
            int subset[3] = {};
            for (int i = 0; i < size; ++i) subset[i] = cells[chosen[i]];
            int units[3];
            const int unitCount = CommonUnits(subset, size, units);
            bool eliminated = false;
            for (int u = 0; u < unitCount; ++u) {
                for (int cell : Tables.units[units[u]]) {
                    if (std::find(subset, subset + size, cell) == subset + size)
                        eliminated |= Eliminate(g, cell, static_cast<DigitMask>(digits));
                }
            }
            return eliminated;
        });
        if (changed) return true;
    }
    return false;
}

// size digits of a unit that fit only in the same size cells: those cells lose every other
// candidate.
bool ApplyHiddenSubset(CandidateGrid& g, const DigitPlaces& places, int size, const Scope& scope = {}) {
    for (int unit = 0; unit < UnitCount; ++unit) {
        if (!scope.Holds(unit)) continue;
        int digits[9], count = 0;
        unsigned positions[9];
        for (int digit = 1; digit <= 9; ++digit) {
            const unsigned inUnit = places.In(unit, digit);
            const int n = DigitCount(inUnit);
            if (n >= 2 && n <= size) positions[count] = inUnit, digits[count++] = digit;
        }
        const bool changed = ForEachTightChoice(positions, count, size, [&](const int* chosen, unsigned cells) {
            DigitMask kept = 0;
            for (int i = 0; i < size; ++i) kept |= DigitBit(digits[chosen[i]]);
            bool eliminated = false;
            for (int i = 0; i < 9; ++i)
                if (cells >> i & 1) eliminated |= Eliminate(g, Tables.units[unit][i], AllDigits & ~kept);
            return eliminated;
        });
        if (changed) return true;
    }
    return false;
}

// A basic fish of size lines: for one digit, size base lines whose candidates lie in size
// cross lines; the digit leaves the rest of those cross lines. Rows as base, then columns.
bool ApplyFish(CandidateGrid& g, const DigitPlaces& places, int size, const Scope& scope = {}) {
    for (int digit = 1; digit <= 9; ++digit) {
        const DigitMask bit = DigitBit(digit);
        if (!(scope.digits & bit)) continue;
        for (int baseFirst : {0, 9}) {  // rows, then columns
            const int crossFirst = 9 - baseFirst;
            int lines[9], count = 0;
            unsigned positions[9];
            for (int line = 0; line < 9; ++line) {
                const unsigned inLine = places.In(baseFirst + line, digit);
                const int n = DigitCount(inLine);
                if (n >= 2 && n <= size) positions[count] = inLine, lines[count++] = line;
            }
            const bool changed = ForEachTightChoice(positions, count, size, [&](const int* chosen, unsigned crosses) {
                unsigned bases = 0;
                for (int i = 0; i < size; ++i) bases |= 1u << lines[chosen[i]];
                bool eliminated = false;
                // Position i of a row is column i and vice versa, so the base lines are the
                // positions to keep in each cross line.
                for (int cross = 0; cross < 9; ++cross)
                    if (crosses >> cross & 1) eliminated |= EliminateInUnit(g, crossFirst + cross, bases, bit);
                return eliminated;
            });
            if (changed) return true;
        }
    }
    return false;
}

}  // namespace

CandidateGrid StartCandidates(const Grid& puzzle) {
    CandidateGrid g;
    g.emptyCount = CellCount;
    for (DigitMask& c : g.candidates) c = AllDigits;
    for (int cell = 0; cell < CellCount; ++cell)
        if (puzzle[cell]) PlaceDigit(g, cell, puzzle[cell]);
    return g;
}

void PlaceDigit(CandidateGrid& g, int cell, int digit) {
    g.digits[cell] = static_cast<uint8_t>(digit);
    g.candidates[cell] = 0;
    --g.emptyCount;
    for (int peer : Tables.peers[cell]) g.candidates[peer] &= ~DigitBit(digit);
}

bool ApplyNakedSingle(CandidateGrid& g) {
    bool placed = false;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (g.candidates[cell] && DigitCount(g.candidates[cell]) == 1) {
            PlaceDigit(g, cell, LowestDigit(g.candidates[cell]));
            placed = true;
        }
    }
    return placed;
}

bool ApplyHiddenSingle(CandidateGrid& g) {
    bool placed = false;
    for (int unit = 0; unit < UnitCount; ++unit) {
        DigitMask once = 0, twice = 0;
        for (int cell : Tables.units[unit]) {
            twice |= once & g.candidates[cell];
            once |= g.candidates[cell];
        }
        for (DigitMask singles = once & ~twice; singles; singles &= singles - 1) {
            const DigitMask bit = singles & -singles;
            for (int cell : Tables.units[unit]) {
                // An earlier placement of this sweep may have taken the digit already.
                if (g.candidates[cell] & bit) {
                    PlaceDigit(g, cell, LowestDigit(bit));
                    placed = true;
                    break;
                }
            }
        }
    }
    return placed;
}

// A box's positions, row by row: the positions of its first row and of its first column.
constexpr unsigned ThreeInARow = 0x007, ThreeInAColumn = 0x049;

namespace {

bool ApplyPointingBoxLine(CandidateGrid& g, const DigitPlaces& places, const Scope& scope = {}) {
    for (int digit = 1; digit <= 9; ++digit) {
        const DigitMask bit = DigitBit(digit);
        if (!(scope.digits & bit)) continue;
        for (int box = 0; box < 9; ++box) {
            // Pointing: the digit's cells in a box all lie in one row or one column.
            const int boxUnit = 18 + box;
            if (!scope.Holds(boxUnit)) continue;
            const unsigned positions = places.In(boxUnit, digit);
            if (!positions) continue;
            const int firstPosition = __builtin_ctz(positions), first = Tables.units[boxUnit][firstPosition];
            const bool sameRow = !(positions & ~(ThreeInARow << firstPosition / 3 * 3));
            const bool sameColumn = !(positions & ~(ThreeInAColumn << firstPosition % 3));
            for (int line : {sameRow ? Tables.row[first] : -1, sameColumn ? 9 + Tables.column[first] : -1}) {
                if (line < 0) continue;
                bool eliminated = false;
                for (int cell : Tables.units[line])
                    if (Tables.box[cell] != box) eliminated |= Eliminate(g, cell, bit);
                if (eliminated) return true;
            }
        }
        for (int line = 0; line < 18; ++line) {
            // Box-line reduction: the digit's cells in a row or column all lie in one box.
            if (!scope.Holds(line)) continue;
            const unsigned positions = places.In(line, digit);
            if (!positions) continue;
            // Positions 0..2, 3..5 and 6..8 of a row or column lie in one box each.
            const int firstPosition = __builtin_ctz(positions);
            if (positions & ~(ThreeInARow << firstPosition / 3 * 3)) continue;
            const int box = Tables.box[Tables.units[line][firstPosition]];
            bool eliminated = false;
            for (int cell : Tables.units[18 + box]) {
                const bool onLine = line < 9 ? Tables.row[cell] == line : Tables.column[cell] == line - 9;
                if (!onLine) eliminated |= Eliminate(g, cell, bit);
            }
            if (eliminated) return true;
        }
    }
    return false;
}

}  // namespace

bool ApplyPointingBoxLine(CandidateGrid& g) { return ApplyPointingBoxLine(g, PlacesOfDigits(g)); }
bool ApplyNakedPair(CandidateGrid& g) { return ApplyNakedSubset(g, 2); }
bool ApplyHiddenPair(CandidateGrid& g) { return ApplyHiddenSubset(g, PlacesOfDigits(g), 2); }
bool ApplyNakedTriple(CandidateGrid& g) { return ApplyNakedSubset(g, 3); }
bool ApplyHiddenTriple(CandidateGrid& g) { return ApplyHiddenSubset(g, PlacesOfDigits(g), 3); }
bool ApplyXWing(CandidateGrid& g) { return ApplyFish(g, PlacesOfDigits(g), 2); }
bool ApplySwordfish(CandidateGrid& g) { return ApplyFish(g, PlacesOfDigits(g), 3); }

bool ApplyXyWing(CandidateGrid& g) {
    // A pivot {x,y} sees pincers {x,z} and {y,z}: whichever digit the pivot takes, one pincer
    // is z, so z leaves every cell that sees both pincers.
    for (int pivot = 0; pivot < CellCount; ++pivot) {
        const DigitMask pivotDigits = g.candidates[pivot];
        if (DigitCount(pivotDigits) != 2) continue;
        for (int first : Tables.peers[pivot]) {
            const DigitMask firstDigits = g.candidates[first];
            if (DigitCount(firstDigits) != 2 || DigitCount(firstDigits & pivotDigits) != 1) continue;
            const DigitMask z = firstDigits & ~pivotDigits;
            const DigitMask secondDigits = (pivotDigits & ~firstDigits) | z;
            for (int second : Tables.peers[pivot]) {
                if (second == first || g.candidates[second] != secondDigits) continue;
                bool eliminated = false;
                for (int cell : Tables.peers[first])
                    if (Tables.sees[cell][second]) eliminated |= Eliminate(g, cell, z);
                if (eliminated) return true;
            }
        }
    }
    return false;
}

bool ApplyXyzWing(CandidateGrid& g) {
    // A pivot {x,y,z} sees pincers {x,z} and {y,z}: one of the three is z, so z leaves every
    // cell that sees all three.
    for (int pivot = 0; pivot < CellCount; ++pivot) {
        const DigitMask pivotDigits = g.candidates[pivot];
        if (DigitCount(pivotDigits) != 3) continue;
        for (int first : Tables.peers[pivot]) {
            const DigitMask firstDigits = g.candidates[first];
            if (DigitCount(firstDigits) != 2 || (firstDigits & ~pivotDigits)) continue;
            for (int second : Tables.peers[pivot]) {
                const DigitMask secondDigits = g.candidates[second];
                if (DigitCount(secondDigits) != 2 || (secondDigits & ~pivotDigits) || secondDigits == firstDigits)
                    continue;
                const DigitMask z = firstDigits & secondDigits;
                bool eliminated = false;
                for (int cell : Tables.peers[pivot])
                    if (Tables.sees[cell][first] && Tables.sees[cell][second]) eliminated |= Eliminate(g, cell, z);
                if (eliminated) return true;
            }
        }
    }
    return false;
}

Technique TechniqueOf(int code) {
    static const Technique techniques[] = {
        nullptr,          ApplyNakedSingle,  ApplyHiddenSingle, ApplyPointingBoxLine,
        ApplyNakedPair,   ApplyHiddenPair,   ApplyNakedTriple,  ApplyHiddenTriple,
        ApplyXWing,       ApplySwordfish,    ApplyXyWing,       ApplyXyzWing};
    return techniques[code];
}

void ApplyUntilNothingChanges(CandidateGrid& g, const std::vector<int>& codes) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (int code : codes) changed |= TechniqueOf(code)(g);
    }
}

namespace {

// Where g differs from settled: the units and digits of the candidates it has lost since.
Scope ScopeSince(const CandidateGrid& g, const CandidateGrid& settled) {
    Scope scope{0, 0};
    for (int cell = 0; cell < CellCount; ++cell) {
        const DigitMask gone = g.candidates[cell] ^ settled.candidates[cell];
        if (!gone) continue;
        scope.digits |= gone;
        scope.units |= 1u << Tables.row[cell] | 1u << (9 + Tables.column[cell]) | 1u << (18 + Tables.box[cell]);
    }
    return scope;
}

// Technique code from pointing on, with the digits' places of g, within scope.
bool ApplyWithin(CandidateGrid& g, const DigitPlaces& places, const Scope& scope, int code) {
    switch (code) {
        case PointingBoxLine: return ApplyPointingBoxLine(g, places, scope);
        case NakedPair: return ApplyNakedSubset(g, 2, scope);
        case HiddenPair: return ApplyHiddenSubset(g, places, 2, scope);
        case NakedTriple: return ApplyNakedSubset(g, 3, scope);
        case HiddenTriple: return ApplyHiddenSubset(g, places, 3, scope);
        case XWing: return ApplyFish(g, places, 2, scope);
        case Swordfish: return ApplyFish(g, places, 3, scope);
        default: return TechniqueOf(code)(g);
    }
}

// One step of techniques 1..hardest; with settled, only where g differs from it.
int StepWithin(CandidateGrid& g, const CandidateGrid* settled, int hardest) {
    for (int code = NakedSingle; code <= std::min(hardest, int{HiddenSingle}); ++code)
        if (TechniqueOf(code)(g)) return code;
    if (hardest < PointingBoxLine) return 0;
    // Every step below reads the same grid until one changes it: the digits' places and where to
    // look are found once.
    const DigitPlaces places = PlacesOfDigits(g);
    const Scope scope = settled ? ScopeSince(g, *settled) : Scope{};
    for (int code = PointingBoxLine; code <= hardest; ++code)
        if (ApplyWithin(g, places, scope, code)) return code;
    return 0;
}

}  // namespace

int ApplySimplestStep(CandidateGrid& g, int hardest) { return StepWithin(g, nullptr, hardest); }

int ApplySimplestStepSince(CandidateGrid& g, const CandidateGrid& settled, int hardest) {
    return StepWithin(g, &settled, hardest);
}

bool ApplyTechniqueSince(CandidateGrid& g, const CandidateGrid& settled, int code) {
    if (code < PointingBoxLine) return TechniqueOf(code)(g);
    return ApplyWithin(g, PlacesOfDigits(g), ScopeSince(g, settled), code);
}

int SolveSimplestFirst(CandidateGrid& g, int hardest, const CandidateGrid* settled) {
    int hardestUsed = 0;
    while (g.emptyCount > 0) {
        const int used = StepWithin(g, settled, hardest);
        if (used == 0) break;
        hardestUsed = std::max(hardestUsed, used);
    }
    return hardestUsed;
}

int GradePuzzle(const Grid& puzzle, int hardest) {
    CandidateGrid g = StartCandidates(puzzle);
    const int used = SolveSimplestFirst(g, hardest);
    if (g.emptyCount > 0) return 0;
    return std::max(int{NakedSingle}, used);  // a full grid needs nothing, and nothing is naked singles
}
