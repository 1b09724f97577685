// Library files as gridsmith writes them: read back by the player's own reader, the same
// bytes whatever the thread count, caught by check when broken, and replaced atomically.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "gridsmith/command_line.h"
#include "gridsmith/grade_lines.h"
#include "gridsmith/grader.h"
#include "gridsmith/grid_identity.h"
#include "gridsmith/level_generation.h"
#include "gridsmith/library_check.h"
#include "gridsmith/library_writer.h"
#include "gridsmith/solver.h"
#include "library/library_file.h"
#include "tests/gridsmith/support.h"

namespace {

// Indexed by level - 1, so the order has to follow levels 1 to 4: level 3 is levelFiles[2],
// moeilijk.sdb.
const char* const levelFiles[] = {"makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"};

// Runs a command line inside the test process and returns its exit status. The interrupted runs at
// the end of the file use RunProgram instead, because a signal or a file size limit has to hit a
// process of its own.
int Gridsmith(std::vector<std::string> arguments) { return RunGridsmith(arguments); }

// A small library of every level, written once for the tests that only read it.
const TempFolder& SharedLibrary() {
    // Both statics are set up once, on the first call, and in this order, as the command line
    // needs the folder's path. Later calls reuse the files, so a test must not change them; the
    // tests that break a library write their copy to a folder of their own.
    static const TempFolder folder;
    static const int status = Gridsmith({"--out", folder.path, "--count", "12", "--seed", "99", "--quiet"});
    // Checked on every call, not just the first, so each test that uses the library fails if it
    // could not be generated.
    EXPECT_EQ(status, 0);
    return folder;
}

// Checks each record twice over: field by field through the reader's own functions here, then as a
// whole file with CheckLibraryFile.
TEST(LibraryFiles, ThePlayersReaderReadsEveryRecord) {
    const TempFolder& folder = SharedLibrary();
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(levelFiles[level - 1]);
        tk::File* file = OpenPuzzleLibrary(folder.Path(levelFiles[level - 1]));
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(ReadRecordCount(file), 12);
        const LevelRule& rule = RuleOf(level);
        for (int index = 0; index < 12; ++index) {
            PuzzleRecord record;
            ASSERT_TRUE(ReadPuzzleRecord(file, index, record));
            Grid puzzle, solution;
            std::copy(RecordPuzzle(record), RecordPuzzle(record) + CellCount, puzzle.begin());
            std::copy(RecordSolution(record), RecordSolution(record) + CellCount, solution.begin());
            // Empty cells hold 0, so the givens are 81 less the zeros: 53 zeros make 28 givens.
            // The stored count must equal what the puzzle itself shows.
            const int givens = static_cast<int>(CellCount - std::count(puzzle.begin(), puzzle.end(), 0));
            EXPECT_EQ(RecordGivenCount(record), givens);
            // The range of givens holds for generated records; imported ones may lie outside it,
            // but this library has none.
            EXPECT_GE(givens, rule.fewestGivens);
            EXPECT_LE(givens, rule.mostGivens);
            EXPECT_GE(RecordHardestTechnique(record), rule.lowestCode);
            EXPECT_LE(RecordHardestTechnique(record), rule.highestCode);
            EXPECT_TRUE(IsValidSolution(solution));
            // An empty cell passes; a given has to be the digit the solution has in that cell.
            for (int cell = 0; cell < CellCount; ++cell) EXPECT_TRUE(!puzzle[cell] || puzzle[cell] == solution[cell]) << cell;
            // A count of 1 means exactly one solution. Only the first two records of each level
            // are counted this way; for the others the test leans on CheckLibraryFile below, which
            // reports a puzzle with several solutions as a fault.
            if (index < 2) {
                EXPECT_EQ(BacktrackingCount(puzzle, 2), 1) << "record " << index;
            }
        }
        tk::CloseFile(file);
        const LibraryCheck check = CheckLibraryFile(folder.Path(levelFiles[level - 1]));
        EXPECT_EQ(check.fault, "");
        EXPECT_EQ(check.level, level);
        EXPECT_EQ(check.summary.count, 12);
    }
}

// The two runs that must agree also name their levels differently, by number in one and by word in
// the other, so 4 and expert, or easy and 1, have to mean the same level.
TEST(LibraryFiles, SameSeedSameBytesWhateverTheThreads) {
    const TempFolder one, two, other;
    ASSERT_EQ(Gridsmith({"--out", one.path, "--count", "25", "--seed", "5", "--threads", "1", "--quiet", "--level", "4",
                   "--level", "easy"}), 0);
    ASSERT_EQ(Gridsmith({"--out", two.path, "--count", "25", "--seed", "5", "--threads", "2", "--quiet", "--level", "expert",
                   "--level", "1"}), 0);
    ASSERT_EQ(Gridsmith({"--out", other.path, "--count", "25", "--seed", "6", "--quiet", "--level", "1"}), 0);
    // Only the levels asked for are written, each under its own file name.
    EXPECT_EQ(one.Names(), (std::vector<std::string>{"expert.sdb", "makkelijk.sdb"}));
    for (const char* name : {"expert.sdb", "makkelijk.sdb"}) {
        // RecordOffset counts from 0, so RecordOffset(25) is where a 26th record would start,
        // which is the exact size of a file with 25.
        EXPECT_EQ(ReadWholeFile(one.Path(name)).size(), static_cast<size_t>(RecordOffset(25))) << name;
        EXPECT_EQ(ReadWholeFile(one.Path(name)), ReadWholeFile(two.Path(name))) << name;
    }
    // Without this the equalities above would also hold for a generator that ignores its seed.
    EXPECT_NE(ReadWholeFile(one.Path("makkelijk.sdb")), ReadWholeFile(other.Path("makkelijk.sdb")));
}

// Shares as even as the count allows, the extra puzzles to the lowest codes.
TEST(LibraryFiles, EvenSharesOfEveryCodeOfTheBand) {
    struct Case {
        int level;
        int64_t count;
        std::vector<int64_t> shares;  // from the band's lowest code up
    };
    // The bands are codes 1-2, 3, 4-7 and 8-11 for levels 1 to 4. For level 3 and count 10, each
    // of the four codes gets 10 / 4 = 2 and the remainder of 2 goes to codes 4 and 5, giving 3, 3,
    // 2, 2. A count below the number of codes leaves the highest ones at 0, as level 4 with count
    // 2 shows.
    const Case cases[] = {
        {1, 1000, {500, 500}}, {1, 7, {4, 3}},       {2, 1000, {1000}},         {3, 1000, {250, 250, 250, 250}},
        {3, 10, {3, 3, 2, 2}}, {4, 2, {1, 1, 0, 0}}, {4, 13, {4, 3, 3, 3}},
    };
    for (const Case& test : cases) {
        const Shares shares = EvenShares(test.level, test.count);
        const LevelRule& rule = RuleOf(test.level);
        std::vector<int64_t> band;
        for (int code = FirstTechniqueCode; code <= LastTechniqueCode; ++code) {
            // Codes inside the band are gathered in rising order to compare with the case; a code
            // outside it must have no share at all.
            if (code >= rule.lowestCode && code <= rule.highestCode) band.push_back(shares.of[code]);
            else EXPECT_EQ(shares.of[code], 0);
        }
        EXPECT_EQ(band, test.shares) << test.level << " " << test.count;
    }
}

// The default mix: every code of each band holds its share, in libraries that check passes;
// --mix natural gives the random mix, the same bytes on every run.
TEST(LibraryFiles, TheDefaultMixHoldsEveryCodeOfEachBand) {
    // Three folders for three runs with one seed: the default mix, the natural mix, and the
    // natural mix again with two threads.
    const TempFolder folder, natural, again;
    ASSERT_EQ(Gridsmith({"--out", folder.path, "--count", "20", "--seed", "31", "--quiet"}), 0);
    for (int level = 1; level <= 4; ++level) {
        const LibraryCheck check = CheckLibraryFile(folder.Path(levelFiles[level - 1]));
        EXPECT_EQ(check.fault, "");
        // With 20 puzzles the shares are 10 and 10 for Easy, 20 for Medium's single code, and 5
        // for each of the four codes of Hard and Expert. The loop runs over all codes, so one that
        // strays outside the band is caught too.
        const Shares shares = EvenShares(level, 20);
        for (int code = FirstTechniqueCode; code <= LastTechniqueCode; ++code)
            EXPECT_EQ(check.summary.byTechnique[code], shares.of[code]) << "level " << level << ", code " << code;
    }
    ASSERT_EQ(Gridsmith({"--out", natural.path, "--count", "20", "--seed", "31", "--mix", "natural", "--quiet"}), 0);
    // The second natural run writes the option with = and uses two threads; neither may change a
    // byte.
    ASSERT_EQ(Gridsmith({"--out", again.path, "--count", "20", "--seed", "31", "--mix=natural", "--quiet", "--threads", "2"}), 0);
    for (const char* name : levelFiles) {
        EXPECT_EQ(CheckLibraryFile(natural.Path(name)).fault, "") << name;
        EXPECT_EQ(ReadWholeFile(natural.Path(name)), ReadWholeFile(again.Path(name))) << name;
    }
    // Compared on Hard, whose band has four codes to divide. Medium has just one code, so its
    // shares are the same under either mix.
    EXPECT_NE(ReadWholeFile(natural.Path("moeilijk.sdb")), ReadWholeFile(folder.Path("moeilijk.sdb")));
}

// Full libraries of every level as the default mix makes them: check passes, every record has a
// solution grid of its own, no two records look alike (share more than half of the smaller one's
// givens, digit for digit), and each code has its share.
TEST(LibraryFiles, AThousandPuzzlesALevelEachFromAGridOfItsOwn) {
    constexpr int64_t Count = 1000;
    const TempFolder folder;
    ASSERT_EQ(Gridsmith({"--out", folder.path, "--count", std::to_string(Count), "--seed", "20261218", "--quiet"}), 0);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(levelFiles[level - 1]);
        const LibraryCheck check = CheckLibraryFile(folder.Path(levelFiles[level - 1]));
        EXPECT_EQ(check.fault, "");
        const Shares shares = EvenShares(level, Count);
        for (int code = FirstTechniqueCode; code <= LastTechniqueCode; ++code)
            EXPECT_EQ(check.summary.byTechnique[code], shares.of[code]) << "code " << code;
        const std::vector<uint8_t> bytes = ReadWholeFile(folder.Path(levelFiles[level - 1]));
        std::vector<Grid> puzzles(Count);
        // Solutions with the same canonical form fall together in the set, so its size drops below
        // Count as soon as two records share a grid, even when one of them is disguised.
        std::set<std::vector<uint8_t>> canonical;
        for (int64_t i = 0; i < Count; ++i) {
            Grid solution;
            // The fields are read straight from the file's bytes: start of the record plus the
            // field's offset, 81 cells each.
            std::copy_n(bytes.begin() + RecordOffset(i) + RecordPuzzleOffset, CellCount, puzzles[i].begin());
            std::copy_n(bytes.begin() + RecordOffset(i) + RecordSolutionOffset, CellCount, solution.begin());
            const Grid form = CanonicalGrid(solution);
            canonical.insert(std::vector<uint8_t>(form.begin(), form.end()));
        }
        EXPECT_EQ(canonical.size(), static_cast<size_t>(Count)) << "records share a solution grid";
        int alike = 0, mostShared = 0;
        // Each pair is compared once, as j starts after i: 1000 records make 499,500 pairs a
        // level, with 81 cells to compare for each.
        for (int64_t i = 0; i < Count; ++i) {
            for (int64_t j = i + 1; j < Count; ++j) {
                int shared = 0, givensI = 0, givensJ = 0;
                for (int cell = 0; cell < CellCount; ++cell) {
                    // Adds 1 where both puzzles have a given in this cell and it is the same
                    // digit; two empty cells add nothing.
                    shared += puzzles[i][cell] && puzzles[i][cell] == puzzles[j][cell];
                    givensI += puzzles[i][cell] != 0, givensJ += puzzles[j][cell] != 0;
                }
                // The doubled count avoids a division that would round, and exactly half is still
                // allowed: with 24 and 30 givens, 12 shared gives 24 > 24, which is false, while
                // 13 shared makes the pair alike.
                alike += 2 * shared > std::min(givensI, givensJ);
                mostShared = std::max(mostShared, shared);
            }
        }
        EXPECT_EQ(alike, 0) << "pairs of records that share more than half their givens";
        // Kept in the test report only; it does not decide whether the test passes.
        RecordProperty(std::string("most_shared_givens_") + std::to_string(level), mostShared);
    }
}

// Each case damages a fresh copy of a sound library in one way and names the fault that check has
// to report. Check stops at its first fault, so a case must keep the fields that belong together
// in step, or another fault would be reported instead of the one under test.
TEST(LibraryFiles, CheckReportsTheFirstFaultOfEachKind) {
    const std::vector<uint8_t> good = ReadWholeFile(SharedLibrary().Path("gemiddeld.sdb"));  // for cellOf
    // Offsets count records from 0 and fault messages from 1, so RecordOffset(1) belongs to
    // "record 2".
    const int64_t second = RecordOffset(1);  // record 2
    // Finds the first cell of a record that is given (wantGiven 1) or empty (0) and returns the
    // byte offset of that cell in the wanted field. The search always looks at the puzzle,
    // whatever the field. It reads the intact Medium library, so a case that names another file
    // must not use it, and it has no end of its own: the record needs a cell of the kind asked
    // for.
    auto cellOf = [&](int64_t record, int64_t field, int wantGiven) {
        for (int cell = 0;; ++cell)
            if ((good[record + RecordPuzzleOffset + cell] != 0) == (wantGiven != 0)) return record + field + cell;
    };
    struct Case {
        const char* name;
        // Gets the whole file as bytes and changes it in place; it may also change its length.
        std::function<void(std::vector<uint8_t>&)> breakIt;
        const char* fault;
        const char* file = "gemiddeld.sdb";  // the library that is broken
    };
    // Header numbers are stored with the lowest byte first, and the true values, 12 records of 164
    // bytes, fit in that byte. Changing one byte is therefore enough to turn 12 into 13 or 164
    // into 163.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "header: not a library file"},
        {"version", [](auto& b) { b[HeaderVersionOffset] = 2; }, "header: version 2"},
        {"level", [](auto& b) { b[HeaderLevelOffset] = 5; }, "header: level 5"},
        {"record size", [](auto& b) { b[HeaderRecordSizeOffset] = 163; }, "header: record size 163"},
        {"no records", [](auto& b) { b[HeaderRecordCountOffset] = 0; }, "header: record count 0"},
        {"count beyond the file", [](auto& b) { b[HeaderRecordCountOffset] = 13; }, "header: 13 records need"},
        {"a byte too many", [](auto& b) { b.push_back(0); }, "the file has"},
        {"cut short", [](auto& b) { b.resize(10); }, "shorter than its header"},
        {"puzzle digit", [&](auto& b) { b[cellOf(second, RecordPuzzleOffset, 0)] = 10; }, "record 2: puzzle digit 10"},
        {"solution digit", [&](auto& b) { b[cellOf(second, RecordSolutionOffset, 0)] = 0; }, "record 2: solution digit 0"},
        {"puzzle against solution",
         [&](auto& b) {
             // Turns a given into the next digit, with 9 going to 1: 4 becomes 4 % 9 + 1 = 5, and
             // 9 becomes 0 + 1 = 1. The result is always another valid digit, so neither the digit
             // check nor the given count finds fault and only the disagreement with the solution
             // is left.
             const int64_t at = cellOf(second, RecordPuzzleOffset, 1);
             b[at] = static_cast<uint8_t>(b[at] % 9 + 1);
         },
         "record 2: cell"},
        {"solution not a grid",
         [&](auto& b) {
             // Two empty cells of the same row swap their solution digits.
             const int64_t first = cellOf(second, 0, 0);
             // Steps to the next empty cell after the first. Empty cells are chosen because no
             // given depends on their solution digit; swapping under a given would be reported as
             // a cell that contradicts the solution. The puzzle field starts at offset 0 of a
             // record, so a cell's puzzle offset plus RecordSolutionOffset is its solution digit.
             int64_t other = first + 1;
             while (b[other] != 0) ++other;
             std::swap(b[first + RecordSolutionOffset], b[other + RecordSolutionOffset]);
         },
         "record 2: the solution is not a valid grid"},
        {"several solutions",
         [&](auto& b) {
             // The first clue of record 2 that its puzzle needs goes (a puzzle searched toward its
             // code need not be minimal).
             Grid puzzle;
             std::copy_n(b.begin() + second + RecordPuzzleOffset, CellCount, puzzle.begin());
             for (int cell = 0;; ++cell) {
                 // Each clue is taken away from a fresh copy of the puzzle, so the trials do not
                 // add up.
                 Grid without = puzzle;
                 without[cell] = 0;
                 // Skips empty cells and clues the puzzle can spare. The original solution still
                 // fits after a clue is removed, so a count below 2 means it is still the only
                 // one; the loop goes on until a removal lets in a second.
                 if (puzzle[cell] == 0 || CountSolutions(without, 2) < 2) continue;
                 b[second + RecordPuzzleOffset + cell] = 0;
                 break;
             }
             // The stored count goes down with the clue, or check could report a wrong given count
             // instead.
             b[second + RecordGivenCountOffset]--;
         },
         "record 2: the puzzle has more than one solution"},
        {"given count", [&](auto& b) { b[second + RecordGivenCountOffset]++; }, "record 2: given count"},
        {"givens beyond the level's range",
         [&](auto& b) {
             // Record 2 gets clues from its solution up to 41, one more than Easy allows.
             for (int cell = 0; b[second + RecordGivenCountOffset] < 41; ++cell) {
                 // Clues already there are passed over, so each step adds exactly one. A record
                 // with 38 givens gets its first three empty cells filled and stops at 41.
                 if (b[second + cell]) continue;
                 // The digit comes from the record's own solution, so the puzzle still agrees with
                 // it and still has one solution; only the number of givens is out of order.
                 b[second + cell] = b[second + RecordSolutionOffset + cell];
                 b[second + RecordGivenCountOffset]++;
             }
         },
         "record 2: given count 41 is outside the range of level 1 (36-40)", "makkelijk.sdb"},
        {"technique code", [&](auto& b) { b[second + RecordTechniqueOffset] = 4; }, "record 2: technique code 4, the grader finds 3"},
        {"a pair in disguise",
         [&](auto& b) {
             // Record 3 becomes record 1 in disguise, its puzzle and solution alike.
             Grid puzzle, solution;
             std::copy_n(b.begin() + RecordOffset(0) + RecordPuzzleOffset, CellCount, puzzle.begin());
             std::copy_n(b.begin() + RecordOffset(0) + RecordSolutionOffset, CellCount, solution.begin());
             // Puzzle and solution are disguised with the same second argument, so both undergo
             // the same change and still belong together. With different ones the givens would
             // contradict the solution.
             puzzle = Disguised(puzzle, 11), solution = Disguised(solution, 11);
             std::copy(puzzle.begin(), puzzle.end(), b.begin() + RecordOffset(2) + RecordPuzzleOffset);
             std::copy(solution.begin(), solution.end(), b.begin() + RecordOffset(2) + RecordSolutionOffset);
             // Copies two bytes, the given count and the technique code that follows it. A
             // disguise leaves both as they were, so record 3 takes them over from record 1.
             std::copy_n(b.begin() + RecordOffset(0) + RecordGivenCountOffset, 2, b.begin() + RecordOffset(2) + RecordGivenCountOffset);
         },
         "record 3: the same puzzle as record 1 in disguise"},
        {"two records of one grid",
         [&](auto& b) {
             // Record 3 becomes another puzzle of record 1's grid, in disguise: record 1's puzzle
             // with one more clue that keeps its code.
             Grid puzzle, solution;
             std::copy_n(b.begin() + RecordOffset(0) + RecordPuzzleOffset, CellCount, puzzle.begin());
             std::copy_n(b.begin() + RecordOffset(0) + RecordSolutionOffset, CellCount, solution.begin());
             // The code before any clue is added; the extra clue must not change it.
             const int code = GradePuzzle(puzzle);
             for (int cell = 0;; ++cell) {
                 // Tries the empty cells in turn: the solution's digit goes in, and comes out
                 // again if the puzzle then grades differently. The clue that stays makes this a
                 // different puzzle from record 1, so what the two records share is the grid
                 // alone.
                 if (puzzle[cell]) continue;
                 puzzle[cell] = solution[cell];
                 if (GradePuzzle(puzzle) == code) break;
                 puzzle[cell] = 0;
             }
             puzzle = Disguised(puzzle, 12), solution = Disguised(solution, 12);
             std::copy(puzzle.begin(), puzzle.end(), b.begin() + RecordOffset(2) + RecordPuzzleOffset);
             std::copy(solution.begin(), solution.end(), b.begin() + RecordOffset(2) + RecordSolutionOffset);
             // One clue more than record 1, so the stored count rises by one too; the disguise
             // does not alter it.
             b[RecordOffset(2) + RecordGivenCountOffset] = static_cast<uint8_t>(b[RecordOffset(0) + RecordGivenCountOffset] + 1);
             b[RecordOffset(2) + RecordTechniqueOffset] = static_cast<uint8_t>(code);
         },
         "record 3: the same solution grid as record 1"},
        {"more imported records than records", [](auto& b) { b[HeaderImportedCountOffset] = 13; },
         "header: 13 imported records, more than its 12 records"},
        // Expert puzzles have the givens of Hard, not its techniques.
        {"band of the level", [](auto& b) { b[HeaderLevelOffset] = 3; }, "is outside the band of level 3 (4-7)", "expert.sdb"},
    };
    const TempFolder folder;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Read again for each case, so damage from one case does not carry over into the next.
        std::vector<uint8_t> broken = ReadWholeFile(SharedLibrary().Path(test.file));
        test.breakIt(broken);
        WriteWholeFile(folder.Path("broken.sdb"), broken);
        const std::string fault = CheckLibraryFile(folder.Path("broken.sdb")).fault;
        // The expected text may stand anywhere in the fault. The band case needs that: its message
        // starts with the record and code, which depend on the library generated.
        EXPECT_EQ(fault.rfind(test.fault, 0) == 0 || fault.find(test.fault) != std::string::npos, true) << fault;
    }
    EXPECT_EQ(CheckLibraryFile(folder.Path("missing.sdb")).fault, "cannot be opened");
    // One broken file among sound ones is enough for status 1. broken.sdb still holds the last
    // case of the loop.
    EXPECT_EQ(Gridsmith({"check", SharedLibrary().Path("expert.sdb"), folder.Path("broken.sdb")}), 1);
    EXPECT_EQ(Gridsmith({"check", SharedLibrary().Path("expert.sdb")}), 0);
}

// The player's reader refuses exactly the headers that check reports, field by field.
TEST(LibraryFiles, ThePlayersReaderAndCheckAgreeOnHeaders) {
    const std::vector<uint8_t> good = ReadWholeFile(SharedLibrary().Path("gemiddeld.sdb"));
    struct Case {
        const char* name;
        int64_t offset;
        std::vector<uint8_t> bytes;
    };
    // Each case writes its bytes over the good header at the offset; an empty list leaves the file
    // as written. Levels 1 and 4 are valid in a header even though the records are Medium puzzles,
    // so the reader must open those files, and whatever check finds wrong may not be a header
    // fault.
    const Case cases[] = {
        {"as written", 0, {}},
        {"magic in another byte order", HeaderMagicOffset, {'U', 'K', 'D', 'S'}},
        {"version 0", HeaderVersionOffset, {0}},
        {"version 2", HeaderVersionOffset, {2}},
        {"level 0", HeaderLevelOffset, {0}},
        {"level 1", HeaderLevelOffset, {1}},
        {"level 4", HeaderLevelOffset, {4}},
        {"level 5", HeaderLevelOffset, {5}},
        {"record size 163", HeaderRecordSizeOffset, {163, 0}},
        {"record size 164 + 256", HeaderRecordSizeOffset, {164, 1}},
        {"record size 164 - 65536", HeaderRecordSizeOffset, {164, 0xFF}},
    };
    const TempFolder folder;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<uint8_t> bytes = good;
        std::copy(test.bytes.begin(), test.bytes.end(), bytes.begin() + test.offset);
        WriteWholeFile(folder.Path("header.sdb"), bytes);
        tk::File* file = OpenPuzzleLibrary(folder.Path("header.sdb"));
        const std::string fault = CheckLibraryFile(folder.Path("header.sdb")).fault;
        // Null from the reader and a fault that begins with "header:" have to come together or not
        // at all. A fault in a record does not count, since opening a file does not judge its
        // records.
        EXPECT_EQ(file == nullptr, fault.rfind("header:", 0) == 0) << fault;
        tk::CloseFile(file);
    }
}

TEST(LibraryFiles, BadCommandLinesWriteNothing) {
    const TempFolder folder;
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // The numbers sit just beyond what is accepted: 2147483648 is 2^31, one more than a signed
    // 32-bit number holds, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed
    // holds.
    const Case cases[] = {
        {{"--frobnicate"}, 2},
        {{"--count", "0"}, 2},
        {{"--count", "2147483648"}, 2},
        {{"--count", "-5"}, 2},
        {{"--count", "12x"}, 2},
        {{"--count"}, 2},
        {{"--level", "5"}, 2},
        {{"--level", "hardest"}, 2},
        {{"--threads", "0"}, 2},
        {{"--mix", "rare"}, 2},
        {{"--seed", "18446744073709551616"}, 2},
        // An option's value is never another option.
        {{"--out", "--help"}, 2},
        {{"--count", "--quiet"}, 2},
        {{"--level", "--out", folder.path}, 2},
        {{"check"}, 2},
    };
    for (const Case& test : cases) {
        std::vector<std::string> arguments = test.arguments;
        // Adds the test's folder as output unless the case has its own --out, so a bad command
        // line that was accepted after all would leave files where the test looks. A case that
        // ends in an option without a value, such as --count, then has --out behind it, which may
        // not be taken as the value. check stays as it is, because it takes files and here must
        // fail for having none.
        if (std::find(arguments.begin(), arguments.end(), "--out") == arguments.end() && arguments[0] != "check")
            arguments.insert(arguments.end(), {"--out", folder.path});
        EXPECT_EQ(Gridsmith(arguments), test.status) << test.arguments[0] << " " << (test.arguments.size() > 1 ? test.arguments[1] : "");
    }
    EXPECT_TRUE(folder.Names().empty());
    // The same folder does get a file from a good command line, so it was empty above because the
    // others were refused.
    EXPECT_EQ(Gridsmith({"--count=3", "--level=medium", "--out=" + folder.path, "--quiet"}), 0) << "options with =";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"gemiddeld.sdb"});
}

TEST(LibraryFiles, GradePrintsCodesAndMarksBadLines) {
    // Six lines: a puzzle with dots, plain text, 82 characters instead of 81, a full grid ending
    // in CRLF, an empty grid, and that full grid with its second cell changed from 3 to 5, which
    // puts two 5s in row 1.
    const std::string input =
        "..7...69..6..14........3.1.....98......1....24.8...7..9......4.7.65.2....5.......\n"
        "not a puzzle\n"
        "0034678912672195348198342567859761423426853791713924856961537284287419635345286179\n"
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179\r\n"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000\n"
        "554678912672195348198342567859761423426853791713924856961537284287419635345286179\n";
    const TempFolder folder;
    WriteWholeFile(folder.Path("in.txt"), std::vector<uint8_t>(input.begin(), input.end()));
    std::FILE* in = std::fopen(folder.Path("in.txt").c_str(), "rb");
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    // False because some lines were refused; the good ones are graded all the same.
    EXPECT_FALSE(GradeLines(in, out, errors));
    // Reads a stream from its start and closes it, so it can be used once for each stream. Closing
    // also deletes the temporary file behind it.
    auto text = [](std::FILE* file) {
        std::rewind(file);
        std::string all;
        for (int ch; (ch = std::fgetc(file)) != EOF;) all.push_back(static_cast<char>(ch));
        std::fclose(file);
        return all;
    };
    const Grid minimal = GridFromText(input);
    EXPECT_EQ(text(out), std::to_string(GradePuzzle(minimal)) + "\nx\nx\n1\nx\nx\n");
    EXPECT_EQ(text(errors),
              "line 2: not a puzzle (81 characters of digits, '.' or '0' expected)\n"
              "line 3: not a puzzle (81 characters of digits, '.' or '0' expected)\n"
              "line 5: the puzzle has more than one solution\n"
              "line 6: the puzzle has no solution\n");
    std::fclose(in);
    EXPECT_EQ(Gridsmith({"grade", folder.Path("missing.txt")}), 1);
}

// An unfinished library is dropped, and a failed replacement too: the old file stays as it
// was and no temporary file is left.
TEST(AtomicReplace, AnAbandonedOrFailedWriteLeavesTheOldFile) {
    const TempFolder folder;
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    WriteWholeFile(folder.Path("expert.sdb"), old);
    LibraryWriter writer;
    std::string error;
    // Announces 1000 records, of which only 500 follow, so the library is still unfinished when it
    // is abandoned.
    ASSERT_TRUE(StartLibrary(writer, folder.Path("expert.sdb"), 4, 1000, error)) << error;
    // Left at its default values: the writer stores what it is given, and this test looks at the
    // files in the folder, not at their records.
    GeneratedPuzzle puzzle;
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(AddRecord(writer, puzzle, error)) << error;
    EXPECT_EQ(folder.Names().size(), 2u) << "the temporary file sits beside the old one";
    AbandonLibrary(writer);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"expert.sdb"});
    EXPECT_EQ(ReadWholeFile(folder.Path("expert.sdb")), old);

    // A folder in the way of the final name: the rename fails.
    ASSERT_EQ(mkdir(folder.Path("makkelijk.sdb").c_str(), 0755), 0);
    // The writer can be started again after AbandonLibrary. Starting and adding succeed here
    // because the records go to a temporary file under another name; the folder is in the way only
    // when that file takes its final name.
    ASSERT_TRUE(StartLibrary(writer, folder.Path("makkelijk.sdb"), 1, 1, error));
    ASSERT_TRUE(AddRecord(writer, puzzle, error));
    // A failed finish also removes the temporary file, with no call to AbandonLibrary: the names
    // below are just the old library and the folder.
    EXPECT_FALSE(FinishLibrary(writer, error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"expert.sdb", "makkelijk.sdb"}));
}

// Ctrl+C, SIGTERM, a closed terminal's SIGHUP, and a write that fails midway as on a full
// disk: the run fails, the old file stays as it was and no temporary file is left.
TEST(AtomicReplace, AnInterruptedOrFailedRunLeavesTheOldFile) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // In bytes; 0 leaves the size of files unlimited.
        rlim_t fileSizeLimit;
        int signal;  // sent once the temporary file appears; 0: none
        int status;
    };
    // Two billion puzzles keep a run busy until its signal arrives, and all three signals end in
    // status 130. The full disk case needs 3000 records of 164 bytes, 492,000 in all, so its limit
    // of 100,000 is reached after some 600 records.
    const Case cases[] = {
        {"Ctrl+C", {"--level", "easy", "--count", "2000000000"}, 0, SIGINT, 130},
        {"SIGTERM", {"--level", "easy", "--count", "2000000000"}, 0, SIGTERM, 130},
        {"SIGHUP", {"--level", "easy", "--count", "2000000000"}, 0, SIGHUP, 130},
        {"full disk", {"--level", "1", "--count", "3000"}, 100000, 0, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TempFolder folder;
        const std::vector<uint8_t> old = {'o', 'l', 'd'};
        WriteWholeFile(folder.Path("makkelijk.sdb"), old);
        std::vector<std::string> arguments = test.arguments;
        arguments.insert(arguments.end(), {"--out", folder.path, "--quiet", "--seed", "1"});
        const auto limitFileSize = [&] {
            if (!test.fileSizeLimit) return;
            // By default SIGXFSZ ends the process, which would leave no chance to clean up.
            signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails like a full disk
            const rlimit limit = {test.fileSizeLimit, test.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        };
        const auto interrupt = [&](pid_t child) {
            if (!test.signal) return;
            // Bounds the wait, so a run that never makes its temporary file fails the test instead
            // of hanging it; the signal is sent even then.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            // The old library is the first name in the folder, so a second one is the temporary
            // file and shows that writing has begun.
            while (folder.Names().size() < 2 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let it write for a while
            kill(child, test.signal);
        };
        const ProgramRun run = RunProgram(arguments, limitFileSize, interrupt);
        EXPECT_EQ(run.status, test.status) << run.err;
        // One name left means the temporary file is gone, whether a signal or a failed write ended
        // the run.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"makkelijk.sdb"});
        EXPECT_EQ(ReadWholeFile(folder.Path("makkelijk.sdb")), old);
    }
}

}  // namespace
