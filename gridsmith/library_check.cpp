// Library file validation: reads the header, then the records in chunks, and stops at the
// first fault. The grids seen so far are kept as keys (grid_set.h); an earlier record whose grid
// matches is read again from the file to tell the same puzzle from another one of its grid.
#include "gridsmith/library_check.h"

#include <algorithm>
#include <vector>

#include "gridsmith/generator.h"
#include "gridsmith/grader.h"
#include "gridsmith/library_reader.h"
#include "gridsmith/library_writer.h"
#include "gridsmith/grid_set.h"
#include "gridsmith/puzzle_identity.h"
#include "gridsmith/solver.h"
#include "gridsmith/system.h"
#include "library/library_format.h"

namespace {

// Widens the unsigned value without sign extension, so the bytes FF FF give 65535. A caller that
// wants a signed field narrows the result itself, as the cast to int16_t does to make it -1.
int64_t LittleEndian(const uint8_t* at, int width) { return static_cast<int64_t>(ReadLittleEndian(at, width)); }

// Gives "" for a sound header. level is written before it is judged, so it can hold a refused
// value, while count and imported keep the caller's values until the magic, version, level and
// record size have passed.
std::string CheckHeader(const uint8_t* header, int64_t fileSize, int& level, int64_t& count, int64_t& imported) {
    // This comes first because the caller passes a zeroed buffer that a short file fills only in
    // part; the fields would otherwise be judged on those zeros.
    if (fileSize < LibraryHeaderSize) return "shorter than its header";
    const int32_t magic = static_cast<int32_t>(LittleEndian(header + HeaderMagicOffset, 4));
    const int version = header[HeaderVersionOffset];
    level = header[HeaderLevelOffset];
    const int recordSize = static_cast<int16_t>(LittleEndian(header + HeaderRecordSizeOffset, 2));
    switch (FirstHeaderFault(magic, version, level, recordSize)) {
    case HeaderFault::Magic: return "header: not a library file (wrong magic)";
    case HeaderFault::Version: return "header: version " + std::to_string(version) + ", expected " + std::to_string(LibraryVersion);
    case HeaderFault::Level:
        return "header: level " + std::to_string(level) + " is not " + std::to_string(LibraryFirstLevel) + ".." +
               std::to_string(LibraryLastLevel);
    case HeaderFault::RecordSize:
        return "header: record size " + std::to_string(recordSize) + ", expected " + std::to_string(PuzzleRecordSize);
    case HeaderFault::None: break;
    }
    count = static_cast<int32_t>(LittleEndian(header + HeaderRecordCountOffset, 4));
    // The count is read as signed, so stored bytes FF FF FF FF become -1 and are refused here
    // together with an empty library.
    if (count <= 0) return "header: record count " + std::to_string(count) + " offers no puzzle";
    // Read as unsigned, unlike the count: FF FF FF FF becomes 4294967295 and fails the next test.
    // As -1 it would pass, and no record would then be taken as imported.
    imported = static_cast<uint32_t>(LittleEndian(header + HeaderImportedCountOffset, 4));
    if (imported > count) {
        return "header: " + std::to_string(imported) + " imported records, more than its " + std::to_string(count) +
               " records";
    }
    // The offset just past the last record is the exact file size, so both a cut file and one with
    // extra bytes are refused. The test also bounds count before the caller reserves memory for
    // it.
    const int64_t expected = RecordOffset(count);
    if (fileSize != expected) {
        return "header: " + std::to_string(count) + " records need " + std::to_string(expected) + " bytes, the file has " +
               std::to_string(fileSize);
    }
    return "";
}

// The puzzle of record number (1-based) of an open library file; false when it cannot be read.
bool ReadPuzzleOf(std::FILE* file, int64_t number, Grid& puzzle) {
    // Record numbers start at 1 and RecordOffset counts from 0, hence the -1. CheckLibraryFile
    // reads its chunks one after another from the same file, so this read must leave the file
    // position where it was.
    return ReadFileAt(file, RecordOffset(number - 1) + RecordPuzzleOffset, puzzle.data(), puzzle.size());
}

// What an earlier record with the same solution grid makes of a record: a generated record has a
// grid of its own, an imported one may share it with puzzles other than itself. "" when nothing.
std::string CheckGridShared(std::FILE* file, const Grid& puzzle, const GridKey& grid, bool imported,
                            const GridSet& seen) {
    // A generated record returns at its first match, with one message or the other. An imported
    // record goes on through every earlier record of that grid, since a later one may still be the
    // same puzzle.
    for (const int64_t earlier : RecordsWithGrid(seen, grid)) {
        Grid other{};
        if (!ReadPuzzleOf(file, earlier, other)) return "cannot be read";
        if (SameInDisguise(other, puzzle)) return "the same puzzle as record " + std::to_string(earlier) + " in disguise";
        if (!imported) return "the same solution grid as record " + std::to_string(earlier);
    }
    return "";
}

// Checks one record; an imported one may have any given count. The grids of the records already
// checked are in seen, by number.
std::string CheckRecord(std::FILE* file, const uint8_t* record, int64_t number, bool imported, int level, GridSet& seen,
                        LibrarySummary& summary) {
    // seen and summary change only after the last test, so a faulty record leaves no trace in
    // either.
    Grid puzzle, solution;
    int givens = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        puzzle[cell] = record[RecordPuzzleOffset + cell];
        solution[cell] = record[RecordSolutionOffset + cell];
        if (puzzle[cell] > 9) return "puzzle digit " + std::to_string(puzzle[cell]) + " out of range";
        if (solution[cell] < 1 || solution[cell] > 9) return "solution digit " + std::to_string(solution[cell]) + " out of range";
        // A 0 in the puzzle is an empty cell and agrees with whatever the solution holds there.
        if (puzzle[cell] && puzzle[cell] != solution[cell]) return "cell " + std::to_string(cell + 1) + " differs from the solution";
        givens += puzzle[cell] != 0;
    }
    if (!IsValidSolution(solution)) return "the solution is not a valid grid";
    // The solution is a valid grid by now and agrees with every given, so at least one solution
    // exists. Any result but 1 therefore means several, and a limit of 2 is enough to tell.
    if (CountSolutions(puzzle, 2) != 1) return "the puzzle has more than one solution";
    if (record[RecordGivenCountOffset] != givens) {
        return "given count " + std::to_string(record[RecordGivenCountOffset]) + ", the puzzle has " + std::to_string(givens);
    }
    const LevelRule& rule = RuleOf(level);
    if (!imported && (givens < rule.fewestGivens || givens > rule.mostGivens)) {
        return "given count " + std::to_string(givens) + " is outside the range of level " + std::to_string(level) + " (" +
               std::to_string(rule.fewestGivens) + "-" + std::to_string(rule.mostGivens) + ")";
    }
    // The code is worked out afresh from the puzzle and must equal the stored one before the band
    // is tested, so the band message speaks for both.
    const int stored = record[RecordTechniqueOffset], code = GradePuzzle(puzzle);
    if (stored != code) return "technique code " + std::to_string(stored) + ", the grader finds " + std::to_string(code);
    if (code < rule.lowestCode || code > rule.highestCode) {
        return "technique code " + std::to_string(code) + " is outside the band of level " + std::to_string(level) + " (" +
               std::to_string(rule.lowestCode) + "-" + std::to_string(rule.highestCode) + ")";
    }
    const GridKey grid = KeyOfGrid(solution);
    const std::string shared = CheckGridShared(file, puzzle, grid, imported, seen);
    if (!shared.empty()) return shared;
    // Added only after the comparison, so a record never meets itself, and the numbers in seen
    // always lead back to records that passed.
    AddGrid(seen, grid, number);
    CountPuzzle(summary, givens, code);
    return "";
}

}  // namespace

LibraryCheck CheckLibraryFile(const std::string& path) {
    LibraryCheck check;
    std::FILE* file = OpenForReading(path);
    if (!file) {
        check.fault = "cannot be opened";
        return check;
    }
    uint8_t header[LibraryHeaderSize] = {};
    const int64_t size = FileSizeOf(file);
    int64_t count = 0, imported = 0;
    // A short read counts as a read error only when the file is long enough for a header; a
    // shorter file goes on to CheckHeader, which names that fault.
    if (std::fread(header, 1, sizeof header, file) != sizeof header && size >= LibraryHeaderSize) {
        check.fault = "cannot be read";
    } else {
        check.fault = CheckHeader(header, size, check.level, count, imported);
    }
    constexpr int64_t Chunk = 1024;
    std::vector<uint8_t> records(static_cast<size_t>(Chunk * PuzzleRecordSize));
    GridSet seen;
    if (check.fault.empty()) ReserveGrids(seen, count);  // a count that the file's size bears out
    // With 2500 records the chunks hold 1024, 1024 and 452. A fault ends both loops, so the first
    // one found is the one reported, and the file is still closed below.
    for (int64_t first = 0; check.fault.empty() && first < count; first += Chunk) {
        const int64_t n = std::min(Chunk, count - first);
        if (std::fread(records.data(), PuzzleRecordSize, static_cast<size_t>(n), file) != static_cast<size_t>(n)) {
            check.fault = "cannot be read";
            break;
        }
        for (int64_t i = 0; i < n && check.fault.empty(); ++i) {
            const int64_t number = first + i + 1;
            // Imported records stand at the end: with a count of 100 and 3 imported, numbers 98 to
            // 100 are the imported ones.
            const std::string fault = CheckRecord(file, records.data() + i * PuzzleRecordSize, number,
                                                  number > count - imported, check.level, seen, check.summary);
            if (!fault.empty()) check.fault = "record " + std::to_string(number) + ": " + fault;
        }
    }
    std::fclose(file);
    return check;
}
