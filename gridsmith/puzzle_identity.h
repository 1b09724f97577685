// The same puzzle in disguise: two puzzles are the same when one becomes the other by relabelling
// its digits, swapping rows within a band or columns within a stack, swapping bands or stacks, and
// transposing. Two such puzzles have the same solution grid in disguise too (grid_identity.h), so
// only puzzles whose grids match need the exact search here.
#pragma once

#include "gridsmith/grid.h"

// Whether some of those transformations turn a into b exactly.
bool SameInDisguise(const Grid& a, const Grid& b);
