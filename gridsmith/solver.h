// The exact solver: depth-first search over digit bit masks per unit, always at the empty cell
// with the fewest candidates. It counts solutions and stops at a limit; this is gridsmith's hot loop.
#pragma once

#include "gridsmith/grid.h"

// The number of solutions of puzzle (0 = empty cell), counting no further than limit (≥ 1).
// The first solution found is copied into *solution when that is given. Givens that clash
// in a unit, or digits above 9, give 0.
int CountSolutions(const Grid& puzzle, int limit, Grid* solution = nullptr);

// Whether puzzle has a solution in which cell does not hold digit. With digit the cell's
// value in a known solution, "no" means that emptying the cell keeps that solution unique.
bool HasSolutionWithout(const Grid& puzzle, int cell, int digit);

// Fills every empty cell of a puzzle that has a solution, trying the digits of each cell in
// digitOrder (a permutation of 1..9); false, with grid unchanged, when there is no solution.
bool SolveInOrder(Grid& grid, const uint8_t digitOrder[9]);
