// The grade command: puzzles one per line in, technique codes one per line out.
#pragma once

#include <cstdio>
#include <string>

#include "gridsmith/grid.h"

// An 81-character puzzle line: digits, with '.' or '0' for an empty cell (a trailing carriage
// return is allowed). False when the line is anything else.
bool ParsePuzzleLine(const std::string& line, Grid& puzzle);

// Writes for each line of in its code (1..11, or 0 when the 11 techniques do not solve it),
// or "x" for a line that is not a puzzle or whose puzzle has no unique solution; such a line
// also gets a message on errors naming its line number. Gives false when any line got "x".
bool GradeLines(std::FILE* in, std::FILE* out, std::FILE* errors);
