// The order in which the dig visits the cells of a full grid. Which clues a minimal puzzle keeps
// depends on it, and so do the techniques that it needs.
#pragma once

#include <cstdint>

#include "gridsmith/grid.h"
#include "gridsmith/random.h"

enum class DigOrder {
    Shuffled,         // every order alike
    DigitsInTurn,     // one cell of each digit in turn, the digits in a new order each round
    FiveDigitsFirst,  // the cells of five digits first, each part shuffled
};

// Fills order with the cells 0..80 of grid, a full grid, in the order kind asks for. Shuffled
// draws one shuffle from random; the others draw it first too, then what they add.
void MakeDigOrder(DigOrder kind, const Grid& grid, Random& random, uint8_t order[CellCount]);
