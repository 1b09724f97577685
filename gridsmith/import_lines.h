// Reading puzzles from text that a player brings: one puzzle a line, 81 cells in row order ('1'
// to '9' a given, '0' or '.' an empty cell), anything after the 81st character ignored, empty
// lines and lines starting with '#' skipped. Each puzzle is solved and graded; a line that cannot
// be imported gets the reason why.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gridsmith/generator.h"
#include "gridsmith/puzzle_identity.h"
#include "library/library_format.h"

enum class LineKind { Skipped, Puzzle, Refused };

struct ImportLine {
    LineKind kind = LineKind::Skipped;
    std::string reason;     // why a refused line was refused
    GeneratedPuzzle puzzle;  // a puzzle's digits, solution, code and givens
    int level = 0;          // the level whose band holds the puzzle's code
};

// Judges one line, given without its line feed (a carriage return before it is allowed). Only
// its first characters matter, so a reader may cut a long line to MostKeptCharacters: the 81
// cells after a byte-order mark.
constexpr size_t MostKeptCharacters = 84;
ImportLine JudgeImportLine(const std::string& line);

// What an import has found so far: its new puzzles per level, and the puzzles it must not add
// again (those of the libraries it appends to, and its own).
struct ImportFindings {
    std::vector<GeneratedPuzzle> byLevel[LibraryLastLevel + 1];  // index: level 1..4
    PuzzleSet known;
    int64_t knownCount = 0;  // the numbers given to puzzles in known
    int64_t skipped = 0, refused = 0;
};

// Reads the lines of in (a file called name in messages; UTF-8 with or without a byte-order
// mark, LF or CRLF line ends), adding its new puzzles to findings and giving report one message
// per refused line, "name:line: reason". afterLine is called after each line (for the progress
// bar) and stops the reading when it returns false. Gives false when stopped.
bool ReadImportLines(std::FILE* in, const std::string& name, ImportFindings& findings,
                     const std::function<void(const std::string&)>& report, const std::function<bool()>& afterLine);

// Registers a puzzle that the libraries already hold.
void AddKnownPuzzle(ImportFindings& findings, const Grid& puzzle);
