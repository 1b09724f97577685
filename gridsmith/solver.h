// The exact solver: singles placed on bit boards, then depth-first search. It counts solutions
// and stops at a limit; telling whether a clue is needed is gridsmith's hot loop.
#pragma once

#include "gridsmith/grid.h"

// The number of solutions of puzzle (0 = empty cell), counting no further than limit (≥ 1).
// The first solution found is copied into *solution when that is given. Givens that clash
// in a unit, or digits above 9, give 0.
int CountSolutions(const Grid& puzzle, int limit, Grid* solution = nullptr);

// Whether puzzle has a solution in which cell (0..80) does not hold digit (1..9). With digit the
// cell's value in a known solution, "no" means that emptying the cell keeps that solution unique.
bool HasSolutionWithout(const Grid& puzzle, int cell, int digit);
