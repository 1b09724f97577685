// The same solution grid in disguise: two full grids are the same when one becomes the other by
// relabelling its digits, swapping rows within a band or columns within a stack, swapping bands
// or stacks, and transposing. Each grid has one canonical form, the same for all its disguises.
#pragma once

#include <cstdint>

#include "gridsmith/grid.h"

// The smallest of the grid's disguises, row after row read as 81 digits: its first row is always
// 1 to 9. grid must be a valid full grid.
Grid CanonicalGrid(const Grid& grid);

// A canonical grid in 20 bytes: the ranks of its rows 2 to 8 among the orders of 1 to 9 (its
// first row is 1 to 9, and its last follows from the others, one digit a column).
struct GridKey {
    uint64_t rows2to4 = 0, rows5to7 = 0;  // 19 bits a rank
    uint32_t row8 = 0;
};
inline bool operator==(const GridKey& a, const GridKey& b) {
    return a.rows2to4 == b.rows2to4 && a.rows5to7 == b.rows5to7 && a.row8 == b.row8;
}

// The key of the grid's canonical form: equal for two grids exactly when they are the same in
// disguise.
GridKey KeyOfGrid(const Grid& grid);
