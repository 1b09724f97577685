// Grading puzzle lines. Lines are read whole but only their first characters are kept, so a
// huge line costs no memory.
#include "gridsmith/grade_lines.h"

#include "gridsmith/grader.h"
#include "gridsmith/solver.h"

namespace {

// Must stay above 82, the longest line that ParsePuzzleLine takes (81 cells and a carriage
// return), so that a line cut here still has the wrong length.
constexpr size_t KeptCharacters = 100;

// Reads one line without its line feed; false at the end of the input.
bool ReadLine(std::FILE* in, std::string& line, size_t& length) {
    line.clear();
    length = 0;
    int ch;
    while ((ch = std::getc(in)) != EOF && ch != '\n') {
        if (line.size() < KeptCharacters) line.push_back(static_cast<char>(ch));
        // Counts dropped characters too, so the caller can tell a cut line.
        ++length;
    }
    // A last line without a line feed still counts, while the end right after a line feed adds no
    // empty line.
    return ch != EOF || length > 0;
}

}  // namespace

bool ParsePuzzleLine(const std::string& line, Grid& puzzle) {
    const size_t length = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
    if (length != CellCount) return false;
    for (int cell = 0; cell < CellCount; ++cell) {
        const char ch = line[cell];
        if (ch == '.') {
            puzzle[cell] = 0;
        } else if (ch >= '0' && ch <= '9') {
            puzzle[cell] = static_cast<uint8_t>(ch - '0');
        } else {
            // The cells before the bad character are already overwritten, so puzzle holds a whole
            // puzzle only after true.
            return false;
        }
    }
    return true;
}

bool GradeLines(std::FILE* in, std::FILE* out, std::FILE* errors) {
    bool allGood = true;
    std::string line;
    size_t length = 0;
    for (long number = 1; ReadLine(in, line, length); ++number) {
        Grid puzzle;
        const char* fault = nullptr;
        if (length > KeptCharacters || !ParsePuzzleLine(line, puzzle)) {
            fault = "not a puzzle (81 characters of digits, '.' or '0' expected)";
        } else {
            // Counting to 2 is enough to tell none, one and several apart.
            const int solutions = CountSolutions(puzzle, 2);
            if (solutions == 0) fault = "the puzzle has no solution";
            if (solutions > 1) fault = "the puzzle has more than one solution";
        }
        if (fault) {
            // Even an empty line gets its "x", which keeps output line n the answer to input line
            // n.
            std::fprintf(out, "x\n");
            std::fprintf(errors, "line %ld: %s\n", number, fault);
            allGood = false;
        } else {
            // A grade of 0 is an answer, not a fault: allGood stays as it was.
            std::fprintf(out, "%d\n", GradePuzzle(puzzle));
        }
    }
    return allGood;
}
