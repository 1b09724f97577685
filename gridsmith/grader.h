// The logical grader: a grid of candidates and the 11 techniques that gridsmith knows, one
// function each, applied simplest first. A puzzle's code is the hardest technique needed.
#pragma once

#include <vector>

#include "gridsmith/grid.h"
#include "library/library_format.h"

// Technique codes, as the library file stores them.
enum TechniqueCode {
    NakedSingle = 1, HiddenSingle, PointingBoxLine, NakedPair, HiddenPair, NakedTriple,
    HiddenTriple, XWing, Swordfish, XyWing, XyzWing,
};
constexpr int HardestTechnique = XyzWing;
static_assert(NakedSingle == FirstTechniqueCode && HardestTechnique == LastTechniqueCode,
              "the grader's techniques are the codes that the library file format names");

struct CandidateGrid {
    Grid digits{};                       // placed digits, the givens included; 0 = empty
    DigitMask candidates[CellCount] = {};  // an empty cell's candidates; 0 for a filled cell
    int emptyCount = 0;
};

// Candidates from the givens of a puzzle whose givens do not clash.
CandidateGrid StartCandidates(const Grid& puzzle);
// Places digit in an empty cell and removes it from the candidates of the cell's peers.
void PlaceDigit(CandidateGrid& grid, int cell, int digit);

// Each technique makes one step, one pattern's placements or eliminations, and says whether
// it changed anything; it does nothing and gives false where it does not apply. The singles
// place every single they find in one sweep.
bool ApplyNakedSingle(CandidateGrid& grid);
bool ApplyHiddenSingle(CandidateGrid& grid);
bool ApplyPointingBoxLine(CandidateGrid& grid);  // both directions: box to line and line to box
bool ApplyNakedPair(CandidateGrid& grid);    // eliminates in every unit that holds the pair
bool ApplyHiddenPair(CandidateGrid& grid);
bool ApplyNakedTriple(CandidateGrid& grid);  // eliminates in every unit that holds the triple
bool ApplyHiddenTriple(CandidateGrid& grid);
bool ApplyXWing(CandidateGrid& grid);      // rows as base and columns as base
bool ApplySwordfish(CandidateGrid& grid);  // rows as base and columns as base
bool ApplyXyWing(CandidateGrid& grid);
bool ApplyXyzWing(CandidateGrid& grid);

// The technique of a code 1..HardestTechnique.
using Technique = bool (*)(CandidateGrid&);
Technique TechniqueOf(int code);

// Applies one step of each technique of codes (1..HardestTechnique), in the order given, round
// after round until a whole round changes nothing: the definition of a code, which the tests
// hold GradePuzzle's simplest-first path to, in orders of their own.
void ApplyUntilNothingChanges(CandidateGrid& grid, const std::vector<int>& codes);

// Runs the techniques 1..hardest in order and stops at the first that changes something; gives
// its code, or 0 when none applies.
int ApplySimplestStep(CandidateGrid& grid, int hardest = HardestTechnique);

// ApplySimplestStep for a grid that has come from settled by clues and steps: a grid of the same
// puzzle, with at least grid's candidates, on which techniques 1..hardest change nothing. A
// pattern that changes something can only lie where the two differ, so the step looks only
// there, and makes the same change.
int ApplySimplestStepSince(CandidateGrid& grid, const CandidateGrid& settled, int hardest);

// Technique code alone, at its first pattern that changes something, for a grid that has come
// from settled as above, on which techniques 1..code change nothing: it looks only where the two
// differ. True when it changed something.
bool ApplyTechniqueSince(CandidateGrid& grid, const CandidateGrid& settled, int code);

// Applies techniques 1..hardest, simplest first, until the grid is solved or none applies;
// gives the hardest code used (0 for none). With settled, each step looks only where the grid
// differs from it, as ApplySimplestStepSince does.
int SolveSimplestFirst(CandidateGrid& grid, int hardest, const CandidateGrid* settled = nullptr);

// The smallest k ≤ hardest such that techniques 1..k solve the puzzle, or 0 when techniques
// 1..hardest do not. The puzzle must have exactly one solution.
int GradePuzzle(const Grid& puzzle, int hardest = HardestTechnique);
