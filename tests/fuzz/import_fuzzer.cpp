// Feeds arbitrary bytes to gridsmith's import as a text file of puzzles. No input may crash or
// read out of bounds, and whatever it takes must be a puzzle the libraries may hold: its digits
// agree with a valid solution, its given count is its own, its code lies in its level's band.
#include <cstdio>

#include "gridsmith/import_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;  // fmemopen refuses an empty buffer
    std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!in) return 0;
    ImportFindings findings;
    int64_t lines = 0;
    ReadImportLines(in, "fuzz.txt", findings, [](const std::string&) {}, [&] { return ++lines > 0; });
    std::fclose(in);
    for (int level = 1; level <= 4; ++level) {
        const LevelRule& rule = RuleOf(level);
        for (const GeneratedPuzzle& p : findings.byLevel[level]) {
            if (p.code < rule.lowestCode || p.code > rule.highestCode || !IsValidSolution(p.solution)) __builtin_trap();
            int givens = 0;
            for (int cell = 0; cell < CellCount; ++cell) {
                if (p.puzzle[cell] && p.puzzle[cell] != p.solution[cell]) __builtin_trap();
                givens += p.puzzle[cell] != 0;
            }
            if (givens != p.givens) __builtin_trap();
        }
    }
    return 0;
}
