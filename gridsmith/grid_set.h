// The solution grids of a library's records, for finding the records that share a grid: each
// record's grid key under its number, in slots of 24 bytes kept at most 85 % full. That is 28
// bytes a record when the number of records is known ahead, and at most 34 bytes a record, 62
// while it grows, when it is not: a count of records needs no more whatever it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gridsmith/grid_identity.h"

struct GridSet {
    struct Slot {
        uint64_t rows2to4, rows5to7;
        uint32_t row8, numberPlusOne;  // numberPlusOne 0: a free slot
    };
    std::vector<Slot> slots;
    int64_t size = 0;
};

// Makes room for expected records in all, so that adding them does not grow the set.
void ReserveGrids(GridSet& set, int64_t expected);

// Adds a record's grid; number is 0..UINT32_MAX − 1. Several records may have the same grid.
void AddGrid(GridSet& set, const GridKey& key, int64_t number);

// The numbers of the records added with this grid, smallest first; none when no record has it.
std::vector<int64_t> RecordsWithGrid(const GridSet& set, const GridKey& key);
