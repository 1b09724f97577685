// Checks on whole grids, and their transpose.
#include "gridsmith/grid.h"

bool IsValidSolution(const Grid& grid) {
    for (const auto& unit : Tables.units) {
        unsigned seen = 0;
        for (int cell : unit) {
            // The range check comes first because DigitBit shifts by digit − 1, which would be
            // negative for an empty cell's 0.
            if (grid[cell] < 1 || grid[cell] > 9) return false;
            seen |= DigitBit(grid[cell]);
        }
        // Nine cells set all nine bits only when no digit repeats.
        if (seen != AllDigits) return false;
    }
    return true;
}

Grid Transposed(const Grid& grid) {
    Grid t{};
    for (int cell = 0; cell < CellCount; ++cell) t[cell % 9 * 9 + cell / 9] = grid[cell];
    return t;
}
