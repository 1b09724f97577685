// Counting and describing a library's puzzles.
#include "gridsmith/library_summary.h"

#include <algorithm>

#include "library/library_format.h"

// Tallies puzzles one at a time into a summary that starts at zero, then turns the tally into one
// line of text. A count of 0 marks the first puzzle, whose givens set both ends of the range.
void CountPuzzle(LibrarySummary& summary, int givens, int code) {
    summary.fewestGivens = summary.count == 0 ? givens : std::min(summary.fewestGivens, givens);
    summary.mostGivens = summary.count == 0 ? givens : std::max(summary.mostGivens, givens);
    ++summary.count;
    // A code out of range still counts as a puzzle, so the techniques may add up to less.
    if (code >= FirstTechniqueCode && code <= LastTechniqueCode) ++summary.byTechnique[code];
}

std::string DescribeLibrary(const LibrarySummary& summary) {
    std::string text = std::to_string(summary.count) + " puzzles";
    if (summary.count == 0) return text;
    text += ", givens " + std::to_string(summary.fewestGivens) + "-" + std::to_string(summary.mostGivens) + ";";
    const char* separator = " ";
    for (int code = FirstTechniqueCode; code <= LastTechniqueCode; ++code) {
        if (!summary.byTechnique[code]) continue;
        text += separator + std::string(TechniqueNames[code]) + " " + std::to_string(summary.byTechnique[code]);
        separator = ", ";
    }
    return text;
}
