// The exact solver: singles placed on bit boards, then depth-first search. It counts solutions
// and stops at a limit; telling whether a clue is needed is gridsmith's hot loop.
#pragma once

#include "gridsmith/grid.h"

// The number of solutions of puzzle (0 = empty cell), counting no further than limit (≥ 1).
// The first solution found is copied into *solution when that is given. Givens that clash
// in a unit, or digits above 9, give 0.
int CountSolutions(const Grid& puzzle, int limit, Grid* solution = nullptr);

// The givens of a puzzle that is being dug from a full grid, as the solver enters them: telling
// whether a clue is needed then starts from them instead of entering every given again.
class DugGivens {
public:
    explicit DugGivens(const Grid& solution);  // every cell given
    // Takes out the clue of digit (1..9) at cell.
    void TakeOut(int cell, int digit);
    // Whether the puzzle of these givens has a solution in which cell (0..80) does not hold its
    // digit (1..9). "No" means that taking the clue out keeps the grid the puzzle's one solution.
    bool HasSolutionWithout(int cell, int digit) const;

private:
    // By band of three rows and digit 0..8, the given cells (bit 9 · row within the band + column).
    uint32_t given_[3][9] = {};
    uint16_t rows_[9] = {}, columns_[9] = {}, boxes_[9] = {};  // by digit 0..8: the units it is given in
};
