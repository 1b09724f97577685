// Checks on whole grids.
#include "gridsmith/grid.h"

bool IsValidSolution(const Grid& grid) {
    for (const auto& unit : Tables.units) {
        unsigned seen = 0;
        for (int cell : unit) {
            if (grid[cell] < 1 || grid[cell] > 9) return false;
            seen |= DigitBit(grid[cell]);
        }
        if (seen != AllDigits) return false;
    }
    return true;
}
