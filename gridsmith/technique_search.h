// The search toward a technique: a puzzle too hard for a chosen code gets clues of its solution
// back, one at a time, each chosen among a few so that the chosen code does as much of the work
// as it can, until exactly that code is the hardest needed. Rare techniques are found by aiming
// at them instead of by filtering random puzzles.
#pragma once

#include "gridsmith/generator.h"
#include "gridsmith/random.h"

// puzzle holds a unique puzzle, its solution and givens, and is graded as far as target. When
// techniques 1..target − 1 solve it, it is too easy: false, with its code set. Otherwise adds
// clues of the solution until the code is target, with givens in fewest..most (none when it is
// target already and the givens are in range). True, with puzzle updated, when it got there;
// false, with code 0 and the clues unspecified, when it did not (a clue that would make it easier
// than target is never added).
bool SearchTowardTechnique(GeneratedPuzzle& puzzle, int target, int fewest, int most, Random& random);
