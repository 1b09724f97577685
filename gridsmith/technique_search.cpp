// Adding a clue never makes a puzzle harder, and every deduction made without it stays valid
// with it, so the search keeps two candidate grids solved as far as techniques 1..target − 1 and
// 1..target go, and adds each clue to both instead of grading the puzzle again.
#include "gridsmith/technique_search.h"

#include "gridsmith/grader.h"

#include <algorithm>

namespace {

// How many of the open cells are tried for each clue added.
constexpr int CluesTried = 20;

// Applies techniques 1..hardest, simplest first, until none applies; true when solved. With
// settled (a grid this one has come from by clues and steps, on which techniques 1..hardest
// change nothing), each step looks only where the two differ.
bool SolveWith(CandidateGrid& grid, int hardest, const CandidateGrid* settled = nullptr) {
    SolveSimplestFirst(grid, hardest, settled);
    return grid.emptyCount == 0;
}

// The cells whose clue, added to the puzzle, let techniques 1..target − 1 solve it. More clues
// never make a puzzle harder, so such a clue always will, and so will any clue from which those
// techniques deduce the digit of one of these cells.
struct TooEasyCells {
    bool is[CellCount] = {};
    uint8_t list[CellCount];
    int count = 0;
    void Add(int cell) { is[cell] = true, list[count++] = static_cast<uint8_t>(cell); }
    bool AnyFilledIn(const CandidateGrid& grid) const {
        for (int i = 0; i < count; ++i)
            if (grid.digits[list[i]]) return true;
        return false;
    }
};

// SolveWith for techniques 1..hardest that gives up as soon as a too easy cell is filled: the
// puzzle is then solved, and the solving is not worth finishing.
bool SolvesOrFillsTooEasy(CandidateGrid& grid, int hardest, const CandidateGrid& settled, const TooEasyCells& tooEasy) {
    while (grid.emptyCount > 0) {
        if (tooEasy.AnyFilledIn(grid)) return true;
        if (!ApplySimplestStepSince(grid, settled, hardest)) return false;
    }
    return true;
}

void AddClue(CandidateGrid& grid, int cell, int digit) {
    if (!grid.digits[cell]) PlaceDigit(grid, cell, digit);
}

// What two grids of one puzzle know together: each digit placed in either, and for every other
// cell the candidates that both leave it. Every deduction from the puzzle holds in both, so the
// result holds what either holds and no more than the puzzle allows.
CandidateGrid Joined(const CandidateGrid& a, const CandidateGrid& b) {
    CandidateGrid joined;
    for (int cell = 0; cell < CellCount; ++cell) {
        joined.digits[cell] = a.digits[cell] ? a.digits[cell] : b.digits[cell];
        joined.candidates[cell] = a.candidates[cell] & b.candidates[cell];
        joined.emptyCount += !joined.digits[cell];
    }
    return joined;
}

// Solves with techniques 1..target a grid that holds a clue more than enough (solved as far as
// techniques 1..target go) and whose own deductions are in withEasier, which techniques
// 1..target − 1 leave stuck. Deductions only ever add to what is known and never depend on the
// order they are made in, so both grids may start it. Where enough knew nothing that withEasier
// lacks, only the target technique can go further: one try of it replaces a round of them all,
// which is what the search mostly meets, since target is rare.
CandidateGrid SolvedFrom(const CandidateGrid& withEasier, const CandidateGrid& enough, int target) {
    CandidateGrid grid = Joined(withEasier, enough);
    const bool nothingMore = grid.emptyCount == withEasier.emptyCount &&
                             std::equal(grid.candidates, grid.candidates + CellCount, withEasier.candidates);
    if (!nothingMore || ApplyTechniqueSince(grid, enough, target)) SolveWith(grid, target, &enough);
    return grid;
}

}  // namespace

bool SearchTowardTechnique(GeneratedPuzzle& puzzle, int target, int fewest, int most, Random& random) {
    // Grading the puzzle as far as target makes the two grids that the search starts from.
    CandidateGrid easier = StartCandidates(puzzle.puzzle);  // techniques 1..target − 1
    const int easierCode = SolveSimplestFirst(easier, target - 1);
    if (easier.emptyCount == 0) {  // already too easy
        puzzle.code = std::max(int{NakedSingle}, easierCode);
        return false;
    }
    puzzle.code = 0;
    CandidateGrid enough = easier;  // techniques 1..target
    bool solved = SolveWith(enough, target);
    TooEasyCells tooEasy;
    while (!solved || puzzle.givens < fewest) {
        if (puzzle.givens >= most) return false;
        // Until techniques 1..target solve it, only a cell they leave open can help them; after,
        // any cell that the easier techniques leave open keeps the code while the givens grow.
        const CandidateGrid& helped = solved ? easier : enough;
        uint8_t open[CellCount];
        int openCount = 0;
        for (int cell = 0; cell < CellCount; ++cell)
            if (!helped.digits[cell] && !tooEasy.is[cell]) open[openCount++] = static_cast<uint8_t>(cell);
        Shuffle(random, open, openCount);
        // The clue that leaves the fewest cells to techniques beyond target and the most to
        // target itself; one that lets techniques 1..target − 1 solve the puzzle is never taken.
        int best = -1, bestScore = 0;
        CandidateGrid bestEasier, bestEnough;
        for (int i = 0; i < openCount && i < CluesTried; ++i) {
            const int cell = open[i], digit = puzzle.solution[cell];
            CandidateGrid withEasier = easier;
            AddClue(withEasier, cell, digit);
            if (SolvesOrFillsTooEasy(withEasier, target - 1, easier, tooEasy)) {
                tooEasy.Add(cell);
                continue;
            }
            const CandidateGrid withEnough = SolvedFrom(withEasier, enough, target);
            const int score = withEnough.emptyCount - withEasier.emptyCount;
            if (best < 0 || score < bestScore) {
                best = cell, bestScore = score;
                bestEasier = withEasier, bestEnough = withEnough;
            }
        }
        if (best < 0) return false;
        puzzle.puzzle[best] = puzzle.solution[best];
        ++puzzle.givens;
        easier = bestEasier, enough = bestEnough;
        solved = enough.emptyCount == 0;
    }
    // The grids above follow from the definition of a code; the grader has the last word.
    puzzle.code = GradePuzzle(puzzle.puzzle);
    if (puzzle.code == target) return true;
    puzzle.code = 0;
    return false;
}
