// Reading puzzles from text that a player brings: one puzzle a line, 81 cells in row order ('1'
// to '9' a given, '0' or '.' an empty cell), anything after the 81st character ignored, empty
// lines, lines of spaces and tabs and lines starting with '#' skipped. A full grid is no puzzle. Each puzzle is solved and graded; a line that cannot
// be imported gets the reason why.
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gridsmith/generator.h"
#include "gridsmith/grid_set.h"
#include "library/library_format.h"

enum class LineKind { Skipped, Puzzle, Refused };

struct ImportLine {
    LineKind kind = LineKind::Skipped;
    std::string reason;     // why a refused line was refused
    GeneratedPuzzle puzzle;  // a puzzle's digits, solution, code and givens
    int level = 0;          // the level whose band holds the puzzle's code
};

// Judges one line, given without its line end (a carriage return at its end is allowed). Only
// its first characters matter, so a reader may cut a long line to MostKeptCharacters: the 81
// cells after a byte-order mark.
constexpr size_t MostKeptCharacters = 84;
ImportLine JudgeImportLine(const std::string& line);

// What an import has found so far: its new puzzles per level, and the puzzles it must not add
// again (those of the libraries it appends to, and its own), found by their solution grids. The
// known puzzles stay where they are held; a deque keeps them in place as it grows.
struct ImportFindings {
    std::deque<GeneratedPuzzle> byLevel[LibraryLastLevel + 1];  // index: level 1..4
    GridSet knownGrids;                    // each under its index in knownPuzzles
    std::vector<const Grid*> knownPuzzles;
    int64_t skipped = 0, refused = 0;
};

// Reads the lines of in (a file called name in messages, or a pipe; UTF-8 with or without a
// byte-order mark, LF, CRLF or CR line ends), adding its new puzzles to findings and giving report one message
// per refused line, "name:line: reason". afterLine is called after each line (for the progress
// bar) and stops the reading when it returns false. Gives false when stopped.
bool ReadImportLines(std::FILE* in, const std::string& name, ImportFindings& findings,
                     const std::function<void(const std::string&)>& report, const std::function<bool()>& afterLine);

// The lines of a file on disk, counted ahead for a progress bar, the file then read again from its
// start; -1 for a pipe or device, whose lines can be read only once.
int64_t CountImportLines(std::FILE* in);

// Registers a puzzle that the libraries already hold; it must stay where it is while findings is used.
void AddKnownPuzzle(ImportFindings& findings, const GeneratedPuzzle& record);
