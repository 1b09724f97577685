// The search toward a technique: a puzzle too hard for a chosen code gets clues of its solution
// back, one at a time, each chosen among a few so that the chosen code does as much of the work
// as it can, until exactly that code is the hardest needed. Rare techniques are found by aiming
// at them instead of by filtering random puzzles.
#pragma once

#include "gridsmith/generator.h"
#include "gridsmith/random.h"

// puzzle holds a unique puzzle, its solution, code and givens. When its code is above target
// (or 0: beyond the 11 techniques), adds clues of the solution until the code is target, with
// givens in fewest..most. True, with puzzle updated, when it got there; false, with puzzle
// unspecified, when it did not (a clue that would make it easier than target is never added).
bool SearchTowardTechnique(GeneratedPuzzle& puzzle, int target, int fewest, int most, Random& random);
