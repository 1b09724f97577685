// Import line by line: the cells are read first, then the givens are checked against each other
// (so that two equal digits in a unit are told apart from a puzzle without a solution), then the
// puzzle is solved, graded and compared with the puzzles known so far.
#include "gridsmith/import_lines.h"

#include "gridsmith/grader.h"
#include "gridsmith/puzzle_identity.h"
#include "gridsmith/solver.h"
#include "gridsmith/system.h"

namespace {

const char* const UnitKinds[] = {"row", "column", "box"};

bool IsCell(char ch) { return ch == '.' || (ch >= '0' && ch <= '9'); }

// A character as a message shows it: printable ASCII quoted, anything else as its byte value, so
// that a message stays valid text whatever the line held.
std::string Shown(char ch) {
    const unsigned byte = static_cast<unsigned char>(ch);
    if (byte > 32 && byte < 127) return std::string("'") + ch + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

// The first unit holding two equal givens, as "two 5s in row 3"; "" when there is none.
std::string FirstClash(const Grid& puzzle) {
    for (int unit = 0; unit < UnitCount; ++unit) {
        DigitMask seen = 0;
        for (int cell : Tables.units[unit]) {
            const int digit = puzzle[cell];
            if (!digit) continue;
            if (seen & DigitBit(digit))
                return "two " + std::to_string(digit) + "s in " + UnitKinds[unit / 9] + " " + std::to_string(unit % 9 + 1);
            seen |= DigitBit(digit);
        }
    }
    return "";
}

ImportLine Refused(const std::string& reason) {
    ImportLine judged;
    judged.kind = LineKind::Refused;
    judged.reason = reason;
    return judged;
}

// Reads one line without its line end (LF, CRLF or a lone CR), keeping its first
// MostKeptCharacters characters; false at the end of the input.
bool ReadLine(std::FILE* in, std::string& line) {
    line.clear();
    int ch;
    bool any = false;
    while ((ch = std::getc(in)) != EOF && ch != '\n' && ch != '\r') {
        any = true;
        if (line.size() < MostKeptCharacters) line.push_back(static_cast<char>(ch));
    }
    if (ch == '\r') {  // CRLF is one line end
        const int next = std::getc(in);
        if (next != '\n' && next != EOF) std::ungetc(next, in);
    }
    return ch != EOF || any;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The index in findings.knownPuzzles of a known puzzle that is puzzle in disguise; −1 when none.
int64_t FindKnown(const ImportFindings& findings, const GeneratedPuzzle& puzzle) {
    for (const int64_t number : RecordsWithGrid(findings.knownGrids, KeyOfGrid(puzzle.solution)))
        if (SameInDisguise(*findings.knownPuzzles[static_cast<size_t>(number)], puzzle.puzzle)) return number;
    return -1;
}

}  // namespace

ImportLine JudgeImportLine(const std::string& text) {
    const std::string line = !text.empty() && text.back() == '\r' ? text.substr(0, text.size() - 1) : text;
    if (IsBlank(line) || line[0] == '#') return ImportLine{};
    ImportLine judged;
    GeneratedPuzzle& p = judged.puzzle;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (static_cast<size_t>(cell) == line.size() || line[cell] == ' ' || line[cell] == '\t')
            return Refused("not 81 cells: the puzzle ends after " + std::to_string(cell));
        if (!IsCell(line[cell]))
            return Refused(Shown(line[cell]) + " in cell " + std::to_string(cell + 1) + " is not a digit or '.'");
        p.puzzle[cell] = static_cast<uint8_t>(line[cell] == '.' ? 0 : line[cell] - '0');
        p.givens += p.puzzle[cell] != 0;
    }
    const std::string clash = FirstClash(p.puzzle);
    if (!clash.empty()) return Refused(clash);
    if (p.givens == CellCount) return Refused("already solved: a full grid leaves nothing to fill in");
    const int solutions = CountSolutions(p.puzzle, 2, &p.solution);
    if (solutions == 0) return Refused("no solution");
    if (solutions > 1) return Refused("more than one solution");
    p.code = GradePuzzle(p.puzzle);
    if (p.code == 0) return Refused("too hard for any level: the 11 techniques do not solve it");
    judged.kind = LineKind::Puzzle;
    judged.level = LevelOfCode(p.code);
    return judged;
}

int64_t CountImportLines(std::FILE* in) {
    if (!IsRegularFile(in)) return -1;
    int64_t lines = 0;
    std::string line;
    while (ReadLine(in, line)) ++lines;
    std::rewind(in);
    return lines;
}

void AddKnownPuzzle(ImportFindings& findings, const GeneratedPuzzle& record) {
    AddGrid(findings.knownGrids, KeyOfGrid(record.solution), static_cast<int64_t>(findings.knownPuzzles.size()));
    findings.knownPuzzles.push_back(&record.puzzle);
}

bool ReadImportLines(std::FILE* in, const std::string& name, ImportFindings& findings,
                     const std::function<void(const std::string&)>& report, const std::function<bool()>& afterLine) {
    std::string line;
    for (long number = 1; ReadLine(in, line); ++number) {
        // A byte-order mark opens the first line of a UTF-8 file.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        const ImportLine judged = JudgeImportLine(line);
        if (judged.kind == LineKind::Refused) {
            ++findings.refused;
            report(name + ":" + std::to_string(number) + ": " + judged.reason);
        } else if (judged.kind == LineKind::Puzzle) {
            if (FindKnown(findings, judged.puzzle) >= 0) {
                ++findings.skipped;
            } else {
                findings.byLevel[judged.level].push_back(judged.puzzle);
                AddKnownPuzzle(findings, findings.byLevel[judged.level].back());
            }
        }
        if (afterLine && !afterLine()) return false;
    }
    return true;
}
