// Helpers for gridsmith's tests: an independent backtracking solver, temporary folders,
// whole files as bytes, grids written as text, and the real program run in a child process.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gridsmith/grid.h"

// Counts solutions up to limit by plain backtracking over the first empty cell, checking
// each digit against the grid cell by cell: nothing shared with gridsmith's solver.
int BacktrackingCount(Grid grid, int limit);

// An 81-character line: digits, '.' for an empty cell.
Grid GridFromText(const std::string& text);

// The grid in a disguise chosen by seed, written here without gridsmith's help: its digits
// relabelled, rows swapped within bands and columns within stacks, bands and stacks swapped,
// and transposed when the seed is odd. The same seed disguises a puzzle and its solution alike.
Grid Disguised(const Grid& grid, uint64_t seed);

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
inline std::vector<uint8_t> BytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

struct ProgramRun {
    int status = -1;  // the exit status, or 128 + the signal that ended the program
    std::string out, err;
};
// Runs the gridsmith program with arguments in a child process and gives what it did.
// inChild runs in the child just before the program starts; whileRunning runs in the parent
// with the child's process id before the child is waited for.
ProgramRun RunProgram(std::vector<std::string> arguments, const std::function<void()>& inChild = {},
                      const std::function<void(pid_t)>& whileRunning = {});
