// Import as a user meets it: each form of line that is taken and each that is refused, with its
// reason; files with every kind of line end and a pipe; appending twice adds nothing the second time; --replace leaves a level without imports
// alone; the records written pass check, those with givens beyond their level's range included.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "gridsmith/generator.h"
#include "gridsmith/grader.h"
#include "gridsmith/import_lines.h"
#include "gridsmith/library_check.h"
#include "gridsmith/library_writer.h"
#include "tests/gridsmith/support.h"

namespace {

// A Medium puzzle with 17 givens, below the range of generated Medium puzzles.
const std::string SeventeenGivens = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";

std::string TextOf(const Grid& grid, char empty = '0') {
    std::string text;
    for (uint8_t digit : grid) text += digit ? static_cast<char>('0' + digit) : empty;
    return text;
}

GeneratedPuzzle PuzzleOfLevel(int level, uint64_t seed) {
    GeneratedPuzzle made;
    for (uint64_t attempt = 0; !TryLevelAttempt(level, seed, attempt, made); ++attempt) {
    }
    return made;
}

// A minimal puzzle that the 11 techniques do not solve.
Grid TooHardPuzzle() {
    for (uint64_t index = 0;; ++index) {
        Random random = RandomFor(3, 9, index);
        Grid puzzle = MakeFullGrid(random);
        uint8_t removed[CellCount];
        DigPuzzle(puzzle, random, 0, removed);
        if (GradePuzzle(puzzle) == 0) return puzzle;
    }
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Import, EachFormOfLineAndEachReason) {
    const GeneratedPuzzle hard = PuzzleOfLevel(3, 1);
    const std::string digits = TextOf(hard.puzzle), dots = TextOf(hard.puzzle, '.');
    std::string clashInBox = digits, wrongCharacter = digits, wideCharacter = digits;
    // Cell 1 and cell 11 share box 1 only; cell 1 gets cell 11's digit when that is given.
    const int inBox = hard.puzzle[10] ? 10 : hard.puzzle[20] ? 20 : 19;
    clashInBox[0] = static_cast<char>('0' + hard.puzzle[inBox]);
    clashInBox[1] = clashInBox[2] = clashInBox[9] = clashInBox[18] = clashInBox[27] = '0';  // no clash in the row or column
    for (int cell : {3, 4, 5, 6, 7, 8, 36, 45, 54, 63, 72})
        if (clashInBox[cell] == clashInBox[0]) clashInBox[cell] = '0';
    wrongCharacter[80] = 'x';
    wideCharacter[0] = '\xC3';
    struct Case {
        std::string line;
        LineKind kind;
        std::string reason;
    };
    const Case cases[] = {
        {digits, LineKind::Puzzle, ""},
        {dots, LineKind::Puzzle, ""},
        {digits + "\r", LineKind::Puzzle, ""},
        {digits + "  rated 3.4, from the Saturday paper", LineKind::Puzzle, ""},
        {dots + "9", LineKind::Puzzle, ""},  // anything after 81 characters
        {"", LineKind::Skipped, ""},
        {"\r", LineKind::Skipped, ""},
        {"# " + digits, LineKind::Skipped, ""},
        {" \t  \t", LineKind::Skipped, ""},
        {"\t \r", LineKind::Skipped, ""},
        {digits.substr(0, 80), LineKind::Refused, "not 81 cells: the puzzle ends after 80"},
        {"12345 rating", LineKind::Refused, "not 81 cells: the puzzle ends after 5"},
        {" " + digits, LineKind::Refused, "not 81 cells: the puzzle ends after 0"},
        {wrongCharacter, LineKind::Refused, "'x' in cell 81 is not a digit or '.'"},
        {wideCharacter, LineKind::Refused, "byte 0xC3 in cell 1 is not a digit or '.'"},
        {"11" + std::string(79, '0'), LineKind::Refused, "two 1s in row 1"},
        {"1" + std::string(8, '0') + "1" + std::string(71, '0'), LineKind::Refused, "two 1s in column 1"},
        {clashInBox, LineKind::Refused, "two " + std::string(1, clashInBox[0]) + "s in box 1"},
        // Row 1 leaves cell 9 only a 9, which column 9 already has.
        {"12345678." + std::string(8, '.') + "9" + std::string(63, '.'), LineKind::Refused, "no solution"},
        {std::string(81, '.'), LineKind::Refused, "more than one solution"},
        // A collection that lists each solution on the line after its puzzle.
        {TextOf(hard.solution), LineKind::Refused, "already solved: a full grid leaves nothing to fill in"},
        {TextOf(TooHardPuzzle()), LineKind::Refused, "too hard for any level: the 11 techniques do not solve it"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        const ImportLine judged = JudgeImportLine(test.line);
        EXPECT_EQ(judged.kind, test.kind);
        EXPECT_EQ(judged.reason, test.reason);
        if (test.kind != LineKind::Puzzle) continue;
        EXPECT_EQ(judged.puzzle.puzzle, hard.puzzle);
        EXPECT_EQ(judged.puzzle.solution, hard.solution);
        EXPECT_EQ(judged.puzzle.code, hard.code);
        EXPECT_EQ(judged.puzzle.givens, hard.givens);
        EXPECT_EQ(judged.level, 3);
    }
    // Every code goes to the level whose band holds it; a puzzle's givens do not matter.
    for (int code = 1; code <= 11; ++code) EXPECT_EQ(LevelOfCode(code), code <= 2 ? 1 : code == 3 ? 2 : code <= 7 ? 3 : 4);
    EXPECT_EQ(JudgeImportLine(SeventeenGivens).level, 2);
}

TEST(Import, FilesWithAByteOrderMarkCrlfCommentsAndLongLines) {
    const GeneratedPuzzle easy = PuzzleOfLevel(1, 2), expert = PuzzleOfLevel(4, 2);
    const std::string text = "\xEF\xBB\xBF" + TextOf(easy.puzzle) + "\r\n# a comment\r\n\r\n" + TextOf(expert.puzzle, '.') +
                             std::string(100000, ' ') + "trailing\r\nbad line\r\n" + TextOf(easy.puzzle);
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ImportFindings findings;
    std::vector<std::string> messages;
    int lines = 0;
    EXPECT_TRUE(ReadImportLines(in, "week.txt", findings, [&](const std::string& m) { messages.push_back(m); },
                                [&] { return ++lines > 0; }));
    std::fclose(in);
    EXPECT_EQ(lines, 6);
    ASSERT_EQ(findings.byLevel[1].size(), 1u);
    ASSERT_EQ(findings.byLevel[4].size(), 1u);
    EXPECT_EQ(findings.byLevel[1][0].puzzle, easy.puzzle);
    EXPECT_EQ(findings.byLevel[4][0].puzzle, expert.puzzle);
    EXPECT_EQ(findings.skipped, 1);  // the last line repeats the first
    EXPECT_EQ(findings.refused, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"week.txt:5: 'b' in cell 1 is not a digit or '.'"});
}

// Old Mac line ends (a lone CR) end lines as LF and CRLF do.
TEST(Import, FilesWithLoneCarriageReturns) {
    const GeneratedPuzzle easy = PuzzleOfLevel(1, 3), expert = PuzzleOfLevel(4, 3);
    const std::string text = TextOf(easy.puzzle) + "\r\r# a comment\r" + TextOf(expert.puzzle) + "\r123\r\n" + TextOf(easy.puzzle);
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ImportFindings findings;
    std::vector<std::string> messages;
    EXPECT_EQ(CountImportLines(in), -1);  // a stream in memory is no file on disk: not counted
    EXPECT_TRUE(ReadImportLines(in, "mac.txt", findings, [&](const std::string& m) { messages.push_back(m); }, {}));
    std::fclose(in);
    ASSERT_EQ(findings.byLevel[1].size(), 1u);
    ASSERT_EQ(findings.byLevel[4].size(), 1u);
    EXPECT_EQ(findings.byLevel[4][0].puzzle, expert.puzzle);
    EXPECT_EQ(findings.skipped, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"mac.txt:5: not 81 cells: the puzzle ends after 3"});
}

// A pipe is read once, as it comes: its puzzles are imported, with no count of lines ahead.
TEST(Import, APipeImportsItsPuzzles) {
    const TempFolder folder;
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const GeneratedPuzzle easy = PuzzleOfLevel(1, 50), expert = PuzzleOfLevel(4, 50);
    const std::string text = TextOf(easy.puzzle) + "\n" + TextOf(expert.puzzle) + "\n";
    const ProgramRun run = RunProgram({"import", pipe, "--out", folder.path}, {}, [&](pid_t) {
        // Written once gridsmith has opened the pipe for reading; a writer that finds no reader
        // waits for one.
        int fd = -1;
        for (int tries = 0; fd < 0 && tries < 2000; ++tries) {
            fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(fd, 0) << "gridsmith never opened the pipe";
        fcntl(fd, F_SETFL, 0);
        EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
    });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Easy (makkelijk.sdb): 1 added, 1 puzzles now")) << run.out;
    EXPECT_TRUE(Contains(run.out, "Expert (expert.sdb): 1 added, 1 puzzles now")) << run.out;
    EXPECT_EQ(CheckLibraryFile(folder.Path("expert.sdb")).fault, "");
}

TEST(Import, AppendingTwiceAddsNothingTheSecondTime) {
    const TempFolder folder;
    ASSERT_EQ(RunProgram({"--out", folder.path, "--count", "6", "--seed", "12", "--quiet"}).status, 0);
    const std::vector<uint8_t> hardBefore = ReadWholeFile(folder.Path("moeilijk.sdb"));
    // A generated Hard record in disguise: already there.
    Grid held;
    std::copy_n(hardBefore.begin() + RecordOffset(4) + RecordPuzzleOffset, CellCount, held.begin());
    const GeneratedPuzzle easy = PuzzleOfLevel(1, 30), expert = PuzzleOfLevel(4, 30);
    WriteWholeFile(folder.Path("puzzles.txt"),
                   BytesOf(TextOf(easy.puzzle) + "\n" + TextOf(expert.puzzle) + "\n" + TextOf(Disguised(held, 4)) + "\n" +
                           SeventeenGivens + "\n" + TextOf(Disguised(expert.puzzle, 9)) + "\n"));

    const ProgramRun first = RunProgram({"import", folder.Path("puzzles.txt"), "--out", folder.path});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(Contains(first.out, "Easy (makkelijk.sdb): 1 added, 7 puzzles now")) << first.out;
    EXPECT_TRUE(Contains(first.out, "Medium (gemiddeld.sdb): 1 added, 7 puzzles now")) << first.out;
    EXPECT_TRUE(Contains(first.out, "Hard (moeilijk.sdb): 0 added, file left as it was")) << first.out;
    EXPECT_TRUE(Contains(first.out, "Expert (expert.sdb): 1 added, 7 puzzles now")) << first.out;
    EXPECT_TRUE(Contains(first.out, "2 skipped as already there, 0 refused")) << first.out;
    EXPECT_EQ(ReadWholeFile(folder.Path("moeilijk.sdb")), hardBefore);
    const std::vector<uint8_t> expertAfter = ReadWholeFile(folder.Path("expert.sdb"));
    EXPECT_EQ(expertAfter.size(), static_cast<size_t>(RecordOffset(7)));
    EXPECT_EQ(expertAfter[RecordOffset(6) + RecordTechniqueOffset], expert.code);  // appended at the end
    // The 17 givens lie below Medium's range; the header counts the record as imported, so check
    // accepts it, and faults it once the mark is gone.
    for (const char* name : {"makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"})
        EXPECT_EQ(CheckLibraryFile(folder.Path(name)).fault, "") << name;
    std::vector<uint8_t> unmarked = ReadWholeFile(folder.Path("gemiddeld.sdb"));
    EXPECT_EQ(unmarked[HeaderImportedCountOffset], 1);
    unmarked[HeaderImportedCountOffset] = 0;
    WriteWholeFile(folder.Path("unmarked.sdb"), unmarked);
    EXPECT_EQ(CheckLibraryFile(folder.Path("unmarked.sdb")).fault,
              "record 7: given count 17 is outside the range of level 2 (20-30)");

    const std::vector<std::string> names = folder.Names();
    const ProgramRun second = RunProgram({"import", folder.Path("puzzles.txt"), "--out", folder.path});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(Contains(second.out, "5 skipped as already there, 0 refused")) << second.out;
    EXPECT_EQ(ReadWholeFile(folder.Path("expert.sdb")), expertAfter);
    EXPECT_EQ(folder.Names(), names);
}

TEST(Import, ReplaceLeavesALevelWithoutImportsAlone) {
    const TempFolder folder;
    ASSERT_EQ(RunProgram({"--out", folder.path, "--count", "4", "--seed", "13", "--quiet"}).status, 0);
    const std::vector<uint8_t> easyBefore = ReadWholeFile(folder.Path("makkelijk.sdb"));
    const GeneratedPuzzle hard = PuzzleOfLevel(3, 40);
    std::vector<uint8_t> hardBefore = ReadWholeFile(folder.Path("moeilijk.sdb"));
    Grid held;
    std::copy_n(hardBefore.begin() + RecordOffset(0) + RecordPuzzleOffset, CellCount, held.begin());
    WriteWholeFile(folder.Path("a.txt"), BytesOf(TextOf(hard.puzzle) + "\nno puzzle\n"));
    WriteWholeFile(folder.Path("b.txt"), BytesOf(TextOf(held) + "\n"));

    const ProgramRun run = RunProgram({"import", "--replace", folder.Path("a.txt"), folder.Path("b.txt"), "--out", folder.path});
    EXPECT_EQ(run.status, 1);  // a refused line; the accepted ones are written all the same
    EXPECT_TRUE(Contains(run.err, "gridsmith: " + folder.Path("a.txt") + ":2: 'n' in cell 1 is not a digit or '.'")) << run.err;
    EXPECT_TRUE(Contains(run.out, "Hard (moeilijk.sdb): 2 added, 2 puzzles now")) << run.out;
    EXPECT_TRUE(Contains(run.out, "0 skipped as already there, 1 refused")) << run.out;
    EXPECT_EQ(ReadWholeFile(folder.Path("makkelijk.sdb")), easyBefore);
    const std::vector<uint8_t> hardAfter = ReadWholeFile(folder.Path("moeilijk.sdb"));
    ASSERT_EQ(hardAfter.size(), static_cast<size_t>(RecordOffset(2)));
    EXPECT_TRUE(std::equal(hard.puzzle.begin(), hard.puzzle.end(), hardAfter.begin() + RecordOffset(0)));
    EXPECT_TRUE(std::equal(held.begin(), held.end(), hardAfter.begin() + RecordOffset(1)));
    EXPECT_EQ(CheckLibraryFile(folder.Path("moeilijk.sdb")).fault, "");
}

TEST(Import, BadCommandLinesAndMissingFilesWriteNothing) {
    const TempFolder folder;
    WriteWholeFile(folder.Path("a.txt"), BytesOf(TextOf(PuzzleOfLevel(1, 5).puzzle) + "\n"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"import", "--out", folder.path}, 2, "import needs at least one file of puzzles"},
        {{"import", folder.Path("a.txt"), "--out"}, 2, "option --out needs a value"},
        {{"import", folder.Path("a.txt"), "--merge", "--out", folder.path}, 2, "unknown option '--merge'"},
        {{"import", folder.Path("a.txt"), folder.Path("missing.txt"), "--out", folder.path}, 1,
         "cannot open " + folder.Path("missing.txt") + "; nothing was written"},
    };
    for (const Case& test : cases) {
        const ProgramRun run = RunProgram(test.arguments);
        EXPECT_EQ(run.status, test.status);
        EXPECT_TRUE(Contains(run.err, test.message)) << run.err;
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
    // A library that is not sound is not added to.
    WriteWholeFile(folder.Path("expert.sdb"), BytesOf("not a library"));
    const ProgramRun run = RunProgram({"import", folder.Path("a.txt"), "--out", folder.path});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "cannot add to " + folder.Path("expert.sdb"))) << run.err;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.txt", "expert.sdb"}));
}

}  // namespace
