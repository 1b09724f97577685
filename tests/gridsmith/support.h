// Helpers for gridsmith's tests: an independent backtracking solver, temporary folders,
// whole files as bytes, and grids written as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gridsmith/grid.h"

// Counts solutions up to limit by plain backtracking over the first empty cell, checking
// each digit against the grid cell by cell: nothing shared with gridsmith's solver.
int BacktrackingCount(Grid grid, int limit);

// An 81-character line: digits, '.' for an empty cell.
Grid GridFromText(const std::string& text);

// A fresh temporary folder, removed with its contents at the end of the test.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    std::string Path(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const;  // the names in the folder, sorted
    std::string path;
};

std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
