// Puzzle generation. Easy stops digging within its range of givens; the other levels dig until
// no clue can go, and a puzzle too hard for its level gets clues back within the range.
#include "gridsmith/generator.h"

#include "gridsmith/grader.h"
#include "gridsmith/solver.h"
#include "gridsmith/swap_sets.h"
#include "gridsmith/technique_search.h"

namespace {

// Easy keeps 36..40 givens: digging stops at a count drawn in that range, which gives the same
// puzzles as digging on to a minimal one and adding back clues that were taken out. The other
// ranges hold nearly every minimal puzzle; their tops limit how many clues go back. Hard's
// subsets and Expert's fish and wings come more often from digs of their own (dig_order.h).
const LevelRule levelRules[] = {
    {"", 0, 0, 0, 0, DigOrder::Shuffled},
    {"Easy", NakedSingle, HiddenSingle, 36, 40, DigOrder::Shuffled},
    {"Medium", PointingBoxLine, PointingBoxLine, 20, 30, DigOrder::Shuffled},
    {"Hard", NakedPair, HiddenTriple, 20, 28, DigOrder::DigitsInTurn},
    {"Expert", XWing, XyzWing, 20, 28, DigOrder::FiveDigitsFirst},
};
constexpr int EasyLevel = 1;
// Targeted attempts draw from streams of their own, apart from the natural mix's.
constexpr uint64_t TargetedStream = 16;
// An Easy puzzle aimed at hidden singles is dug this far below the range and then gets clues
// back: with fewer givens, naked singles alone get stuck more often.
constexpr int EasyDigBelowRange = 6;

}  // namespace

const LevelRule& RuleOf(int level) { return levelRules[level]; }

int LevelOfCode(int code) {
    for (int level = 1; level <= 4; ++level)
        if (code >= levelRules[level].lowestCode && code <= levelRules[level].highestCode) return level;
    return 0;
}

namespace {

// The digits given in each row, column and box of a puzzle that is being dug from a full grid.
struct GivenDigits {
    DigitMask row[9], column[9], box[9];
};

// Whether a clue's digit (bit) fits an empty cell as far as the givens of the cell's row, column
// and box say, once the clue's cell gone is emptied. The grid holds the digit once a unit, so a
// unit of both cells holds it nowhere else.
bool FitsWithout(const GivenDigits& givens, int cell, int gone, DigitMask bit) {
    const int row = Tables.row[cell], column = Tables.column[cell], box = Tables.box[cell];
    return !(row != Tables.row[gone] && (givens.row[row] & bit)) &&
           !(column != Tables.column[gone] && (givens.column[column] & bit)) &&
           !(box != Tables.box[gone] && (givens.box[box] & bit));
}

// Whether the other givens alone force a clue's digit into its cell: the only digit its peers
// leave it, or the only place for the digit in one of its units. Such a clue can go without a
// search, and early in the digging most can, which makes digging Easy puzzles cheaper.
bool ForcedWithout(const Grid& puzzle, const GivenDigits& givens, int cell) {
    const DigitMask bit = DigitBit(puzzle[cell]);
    const DigitMask peers =
        (givens.row[Tables.row[cell]] | givens.column[Tables.column[cell]] | givens.box[Tables.box[cell]]) & ~bit;
    if ((AllDigits & ~peers) == bit) return true;
    for (int unit : {int{Tables.row[cell]}, 9 + Tables.column[cell], 18 + Tables.box[cell]}) {
        bool elsewhere = false;
        for (int other : Tables.units[unit]) {
            if (other != cell && !puzzle[other] && FitsWithout(givens, other, cell, bit)) {
                elsewhere = true;
                break;
            }
        }
        if (!elsewhere) return true;
    }
    return false;
}

}  // namespace

int DigPuzzle(Grid& puzzle, Random& random, int stopAt, uint8_t removed[CellCount], DigOrder kind) {
    uint8_t order[CellCount];
    MakeDigOrder(kind, puzzle, random, order);
    const Grid solution = puzzle;
    SwapSets swapSets;
    FindSwapSets(solution, swapSets);
    GivenDigits givens;
    for (int unit = 0; unit < 9; ++unit) givens.row[unit] = givens.column[unit] = givens.box[unit] = AllDigits;
    // The same givens by digit, as the solver enters them: the masks above answer the questions
    // about one cell's units, these build the solver's boards.
    DugGivens entered(solution);
    int removedCount = 0;
    for (int cell : order) {
        if (CellCount - removedCount <= stopAt) break;
        // A clue is needed when another solution needs only its cell: often a swap of two digits,
        // seen at once; otherwise the search finds one or proves there is none.
        if (!ForcedWithout(puzzle, givens, cell) && (OnlyClueOfASwapSet(swapSets, solution, givens.row, cell) ||
                                                     entered.HasSolutionWithout(cell, puzzle[cell])))
            continue;
        entered.TakeOut(cell, puzzle[cell]);
        const DigitMask bit = DigitBit(puzzle[cell]);
        givens.row[Tables.row[cell]] &= ~bit;
        givens.column[Tables.column[cell]] &= ~bit;
        givens.box[Tables.box[cell]] &= ~bit;
        puzzle[cell] = 0;
        removed[removedCount++] = static_cast<uint8_t>(cell);
    }
    return removedCount;
}

bool TryLevelAttempt(int level, uint64_t seed, uint64_t index, GeneratedPuzzle& out) {
    const LevelRule& rule = RuleOf(level);
    Random random = RandomFor(seed, static_cast<uint64_t>(level), index);
    out.solution = MakeFullGrid(random);
    out.puzzle = out.solution;
    const int span = rule.mostGivens - rule.fewestGivens + 1;
    const int stopAt = level == EasyLevel ? rule.fewestGivens + static_cast<int>(RandomBelow(random, span)) : 0;
    uint8_t removed[CellCount];
    int removedCount = DigPuzzle(out.puzzle, random, stopAt, removed);
    out.givens = CellCount - removedCount;
    if (out.givens < rule.fewestGivens) return false;
    // A puzzle too hard for the level gets clues back, each a random one of those removed, as
    // long as its givens stay in range: a clue never makes a puzzle harder, and the digging
    // that made it is the costly part.
    while (out.givens <= rule.mostGivens) {
        out.code = GradePuzzle(out.puzzle, rule.highestCode);
        if (out.code != 0) return out.code >= rule.lowestCode;
        if (out.givens == rule.mostGivens) break;
        const int pick = static_cast<int>(RandomBelow(random, static_cast<uint32_t>(removedCount)));
        const int cell = removed[pick];
        removed[pick] = removed[--removedCount];
        out.puzzle[cell] = out.solution[cell];
        ++out.givens;
    }
    return false;
}

bool TryTargetedAttempt(int level, int target, uint64_t seed, uint64_t index, GeneratedPuzzle& out) {
    const LevelRule& rule = RuleOf(level);
    Random random = RandomFor(seed, TargetedStream * static_cast<uint64_t>(target) + static_cast<uint64_t>(level), index);
    out.solution = MakeFullGrid(random);
    out.puzzle = out.solution;
    int stopAt = 0;
    if (level == EasyLevel) {
        const int span = rule.mostGivens - rule.fewestGivens + 1;
        stopAt = target == rule.lowestCode ? rule.fewestGivens + static_cast<int>(RandomBelow(random, span))
                                           : rule.fewestGivens - EasyDigBelowRange;
    }
    uint8_t removed[CellCount];
    out.givens = CellCount - DigPuzzle(out.puzzle, random, stopAt, removed, rule.targetedDig);
    if (out.givens > rule.mostGivens) return false;
    if (SearchTowardTechnique(out, target, rule.fewestGivens, rule.mostGivens, random)) return true;
    // Too easy for target, the puzzle may still hold another code of the band.
    return out.code >= rule.lowestCode && out.givens >= rule.fewestGivens;
}

