// Random full grids, the start of every generated puzzle.
#pragma once

#include "gridsmith/grid.h"
#include "gridsmith/random.h"

// A random valid full grid.
Grid MakeFullGrid(Random& random);
