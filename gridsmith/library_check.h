// Validates a library file the way gridsmith writes it, record by record.
#pragma once

#include <string>

#include "gridsmith/library_summary.h"

struct LibraryCheck {
    std::string fault;  // the first fault found, "" when the file is sound
    int level = 0;      // the header's level, once the header passed
    LibrarySummary summary;
};

// Checks, in order: the header; the record count against the file size; then each record:
// digits in range, the puzzle consistent with its solution and the solution a valid grid,
// exactly one solution, the stored given count and its place in the range of the header's
// level (not for the imported records that the header counts at the end), the stored technique
// code equal to the grader's and within the band of that level, no earlier record the same
// puzzle in disguise, and, for a generated record, no earlier record with the same solution grid in
// disguise. A fault in a record names its 1-based number, and the earlier record's. Its memory
// grows by 28 bytes a record.
LibraryCheck CheckLibraryFile(const std::string& path);
