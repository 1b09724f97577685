// The library file reader against small files written by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "build_config.h"
#include "library/levels.h"
#include "library/library_file.h"
#include "library/puzzle_search.h"
#include "tests/unit/test_support.h"

namespace {

// Library files are built in memory by LibraryBytes, written to a temporary folder and opened
// through OpenPuzzleLibrary, which gives null for a file it refuses. An accepted file is then
// asked for its count, for a record by index or for a random record, with the draw answered by the
// test. The fixture holds one open file at a time, so a test that opens several must close each
// and set it to null. The later tests cover the level and technique names and the search for a
// level's file.
class LibraryFile : public ::testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    // Writes the bytes and opens them through the reader; the file is closed at teardown.
    tk::File* Open(const std::vector<uint8_t>& bytes) {
        folder.Write("lib.sdb", bytes);
        // This overwrites the handle without closing the one before it, so a loop must close the
        // old file before it calls Open again.
        file = OpenPuzzleLibrary(folder.Path("lib.sdb"));
        return file;
    }
    void TearDown() override { tk::CloseFile(file); }
    TempFolder folder;
    tk::File* file = nullptr;
};

// The mark is stored twice, as the second puzzle byte and as the given count, so a test can
// recognise a record by either. The puzzle need not be playable: with mark 21 the second cell
// holds no real digit.
std::vector<uint8_t> Record(int mark) {
    std::vector<uint8_t> puzzle = PuzzleWithout({1});
    puzzle[1] = static_cast<uint8_t>(mark);  // tells records apart
    return RecordBytes(puzzle, SolutionGrid(), mark, 4);
}

TEST_F(LibraryFile, HeaderIsCheckedFieldByField) {
    struct Case {
        const char* name;
        LibraryHeaderFields header;
        bool accepted;
    };
    // Applies a change to a default header, which is a valid one, so a case states just what
    // differs.
    auto with = [](auto change) {
        LibraryHeaderFields h;
        change(h);
        return h;
    };
    // The count does not decide acceptance: files with 0 or with −1, which is 0xFFFFFFFF as a
    // signed 32-bit number, still open. It is the later draw that finds no puzzle in them.
    const Case cases[] = {
        {"valid", {}, true},
        {"level 4, any reserved bytes", with([](auto& h) { h.level = 4, h.reserved = 0xDEADBEEF; }), true},
        {"zero count", with([](auto& h) { h.count = 0; }), true},
        {"negative count", with([](auto& h) { h.count = 0xFFFFFFFF; }), true},
        {"magic in another byte order", with([](auto& h) { h.magic = "UKDS"; }), false},
        {"magic SDUK", with([](auto& h) { h.magic = "SDUK"; }), false},
        {"version 2", with([](auto& h) { h.version = 2; }), false},
        {"version 0", with([](auto& h) { h.version = 0; }), false},
        {"level 0", with([](auto& h) { h.level = 0; }), false},
        {"level 5", with([](auto& h) { h.level = 5; }), false},
        {"record size 163", with([](auto& h) { h.recordSize = 163; }), false},
        {"record size 164 + 65536 in a wider field", with([](auto& h) { h.recordSize = 0x1A4; }), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Open(LibraryBytes({Record(1)}, test.header)) != nullptr, test.accepted);
        tk::CloseFile(file);
        // Without this TearDown would close the same handle again.
        file = nullptr;
    }
}

TEST_F(LibraryFile, ShortFilesFailTheTestTheirMissingBytesFeed) {
    // Seven bytes pass: the missing high byte of the record size reads as 0, and 0xA4 is 164.
    const std::vector<uint8_t> header = LibraryBytes({});
    // Files of 0 to 6 bytes lack something that a header test needs and are refused. At 7 and 8
    // bytes the file opens, but there is nothing after the header fields to read a count or a
    // record from.
    for (size_t size = 0; size <= 8; ++size) {
        SCOPED_TRACE(size);
        Open(std::vector<uint8_t>(header.begin(), header.begin() + static_cast<long>(size)));
        EXPECT_EQ(file != nullptr, size >= 7);
        if (file) {
            PuzzleRecord record;
            EXPECT_EQ(ReadRecordCount(file), 0);  // the missing count reads as 0
            EXPECT_EQ(ReadRandomPuzzle(file, record), -1);
        }
        tk::CloseFile(file);
        file = nullptr;
    }
}

TEST_F(LibraryFile, MissingFileAndDirectoryGiveNone) {
    EXPECT_EQ(OpenPuzzleLibrary(folder.Path("absent.sdb")), nullptr);
    // An empty name leaves the path of the folder itself, and a directory must not open as a
    // library.
    EXPECT_EQ(OpenPuzzleLibrary(folder.Path("")), nullptr);
}

TEST_F(LibraryFile, EmptyOrNegativeCountOffersNoPuzzle) {
    // As signed 32-bit numbers these are 0, −1 and −2147483648. The file does hold a record, so it
    // is the count alone that rules it out.
    for (int64_t count : {0LL, 0xFFFFFFFFLL, 0x80000000LL}) {
        SCOPED_TRACE(count);
        LibraryHeaderFields header;
        header.count = count;
        ASSERT_TRUE(Open(LibraryBytes({Record(1)}, header)));
        EXPECT_LE(ReadRecordCount(file), 0);
        PuzzleRecord record;
        EXPECT_EQ(ReadRandomPuzzle(file, record), -1);
        // No draw may be requested, because a range from 0 to count − 1 would hold no index.
        EXPECT_TRUE(headless::RandomRequests().empty());
        tk::CloseFile(file);
        file = nullptr;
    }
}

TEST_F(LibraryFile, RecordsAreReachedByOffsetAndTheDrawIsOverTheCount) {
    ASSERT_TRUE(Open(LibraryBytes({Record(1), Record(2), Record(3)})));
    headless::SetRandomAnswers({2, 0});
    PuzzleRecord record;
    // Index 2 is the third record, made with mark 3, so its second byte and its given count are
    // both 3.
    EXPECT_EQ(ReadRandomPuzzle(file, record), 2);
    EXPECT_EQ(record.bytes[1], 3);
    EXPECT_EQ(RecordGivenCount(record), 3);
    EXPECT_EQ(RecordHardestTechnique(record), 4);
    EXPECT_EQ(RecordSolution(record)[80], SolutionGrid()[80]);
    EXPECT_EQ(ReadRandomPuzzle(file, record), 0);
    EXPECT_EQ(record.bytes[1], 1);
    EXPECT_EQ(headless::RandomRequests(), (std::vector<int64_t>{2, 2}));  // 0..count − 1
}

TEST_F(LibraryFile, ACountBeyondTheRecordsFailsOnlyWhereTheDrawLands) {
    LibraryHeaderFields header;
    header.count = 5;
    std::vector<uint8_t> bytes = LibraryBytes({Record(1), Record(2)}, header);
    // Adds 100 of a record's 164 bytes, so index 2 starts inside the file but can't be read whole,
    // while index 4 starts beyond the end.
    bytes.resize(bytes.size() + 100);  // a third record, cut short
    ASSERT_TRUE(Open(bytes));
    PuzzleRecord record;
    headless::SetRandomAnswers({1, 2, 4});
    EXPECT_EQ(ReadRandomPuzzle(file, record), 1);
    EXPECT_EQ(ReadRandomPuzzle(file, record), -1);  // partly present
    EXPECT_EQ(ReadRandomPuzzle(file, record), -1);  // wholly beyond the end
    EXPECT_EQ(headless::RandomRequests().size(), 3u);  // one draw each, no retry
}

TEST_F(LibraryFile, RecordIndexIsBoundedByTheCountNotTheFile) {
    LibraryHeaderFields header;
    header.count = 1;
    ASSERT_TRUE(Open(LibraryBytes({Record(1), Record(2)}, header)));
    PuzzleRecord record;
    EXPECT_TRUE(ReadPuzzleRecord(file, 0, record));
    EXPECT_FALSE(ReadPuzzleRecord(file, 1, record));  // present, but not counted
    EXPECT_FALSE(ReadPuzzleRecord(file, -1, record));
}

TEST_F(LibraryFile, AHeaderOfAnotherLevelIsAccepted) {
    LibraryHeaderFields header;
    header.level = 3;
    // OpenPuzzleLibrary gets a path and no level, so it can't compare the header's level with the
    // one a caller wanted.
    EXPECT_TRUE(Open(LibraryBytes({Record(1)}, header)));
}

// What the reader gets from a file: acceptance, the count, and every record by index and
// one past the count.
std::vector<int64_t> ReadAll(tk::File* file) {
    // A refused file gives a single −1, while an accepted one without a count gives {0, −1}, so
    // the two can't be confused.
    if (!file) return {-1};
    std::vector<int64_t> seen{ReadRecordCount(file)};
    PuzzleRecord record;
    // The loop goes one past the count on purpose, and a negative count still tries index 0. Two
    // records marked 21 and 22 give {2, 21, 22, −1}.
    for (int64_t i = 0; i <= std::max<int64_t>(seen[0], 0); ++i) {
        const bool read = ReadPuzzleRecord(file, i, record);
        seen.push_back(read ? RecordGivenCount(record) : -1);
    }
    return seen;
}

// The fuzzer reads library files from memory; they must read as real files do.
TEST_F(LibraryFile, AFileInMemoryReadsAsTheSameRealFileDoes) {
    const std::vector<uint8_t> whole = LibraryBytes({Record(21), Record(22)});
    LibraryHeaderFields tooMany;
    tooMany.count = 3;
    const std::vector<std::vector<uint8_t>> cases = {
        {},                                                          // empty
        std::vector<uint8_t>(whole.begin(), whole.begin() + 7),     // short of a header
        std::vector<uint8_t>(whole.begin(), whole.begin() + 8),     // a header without a count
        whole,
        std::vector<uint8_t>(whole.begin(), whole.end() - 100),     // the last record cut short
        LibraryBytes({Record(21), Record(22)}, tooMany),            // a count beyond the records
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<int64_t> real = ReadAll(Open(cases[i]));
        tk::CloseFile(file);
        file = nullptr;
        headless::SetMemoryFile("/memory/lib.sdb", cases[i].data(), cases[i].size());
        EXPECT_EQ(tk::FileSize("/memory/lib.sdb"), static_cast<int64_t>(cases[i].size()));
        // This handle is not the fixture's, so it has to be closed here and not by TearDown.
        tk::File* memory = OpenPuzzleLibrary("/memory/lib.sdb");
        EXPECT_EQ(ReadAll(memory), real);
        tk::CloseFile(memory);
    }
}

TEST(Levels, NamesFileNamesAndTechniques) {
    // The empty first entry lets the level, which starts at 1, serve as the index.
    const char* names[] = {"", "Easy", "Medium", "Hard", "Expert"};
    const char* files[] = {"", "makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"};
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(LevelName(level), names[level]);
        EXPECT_EQ(LevelFileName(level), files[level]);
    }
    const std::pair<int, const char*> techniques[] = {
        {0, "-"}, {1, "Naked single"}, {3, "Pointing / box-line"}, {8, "X-Wing"}, {11, "XYZ-Wing"}, {12, "-"}, {255, "-"}};
    for (const auto& [code, name] : techniques) EXPECT_EQ(TechniqueName(code), name) << code;
}

TEST(LocatePuzzleFile, PrefersTheProgramsFolderAndFallsBackOtherwise) {
    TempFolder folder;
    headless::Reset();
    headless::SetExecutablePath(folder.Path("morvane.exe"));
    const std::string fallback = std::string(SUDOKU_FALLBACK_DIRECTORY) + "gemiddeld.sdb";
    EXPECT_EQ(LocatePuzzleFile(2), fallback);  // missing
    folder.Write("gemiddeld.sdb", {});
    EXPECT_EQ(LocatePuzzleFile(2), fallback);  // empty
    // One byte is enough: the search asks whether the file is there and not empty, and leaves its
    // contents to the reader.
    folder.Write("gemiddeld.sdb", {1});
    EXPECT_EQ(LocatePuzzleFile(2), folder.Path("gemiddeld.sdb"));
    std::filesystem::create_directory(folder.Path("expert.sdb"));
    EXPECT_EQ(LocatePuzzleFile(4), std::string(SUDOKU_FALLBACK_DIRECTORY) + "expert.sdb");  // a directory
    // Without a program path there is no folder to look in, so the file written above is no longer
    // found.
    headless::SetExecutablePath("");
    EXPECT_EQ(LocatePuzzleFile(2), fallback);
}

// Beside the program, then the user's puzzle folder, then the administrator's, then the fallback;
// an empty file or a directory of the file's name counts as none.
TEST(LocatePuzzleFile, LooksInTheUsersAndTheMachinesPuzzleFoldersInOrder) {
    if (!*SUDOKU_USER_PUZZLE_FOLDER || !*SUDOKU_SHARED_PUZZLE_FOLDER) GTEST_SKIP() << "a build without puzzle data folders";
    // The enum is unscoped, so the failure message can print the three kinds as digits: 021 means
    // nothing beside the program, an empty file for the user and a library in the shared folder.
    enum Kind { None, Library, Empty, Folder };
    struct Case {
        Kind program, user, shared;
        const char* expected;  // "program", "user", "shared" or "fallback"
    };
    const Case cases[] = {
        {Library, Library, Library, "program"}, {None, Library, Library, "user"},   {Empty, Library, Library, "user"},
        {None, Empty, Library, "shared"},       {Folder, Folder, Library, "shared"}, {None, None, None, "fallback"},
        {None, Empty, Folder, "fallback"},
    };
    for (const Case& c : cases) {
        TempFolder root;
        const std::string program = root.Path("bin/"), user = root.Path("home/"), shared = root.Path("local/");
        const std::map<std::string, std::string> folders = {
            {"program", program}, {"user", user + SUDOKU_USER_PUZZLE_FOLDER}, {"shared", shared + SUDOKU_SHARED_PUZZLE_FOLDER}};
        const std::pair<Kind, std::string> places[] = {
            {c.program, folders.at("program")}, {c.user, folders.at("user")}, {c.shared, folders.at("shared")}};
        for (const auto& [kind, folder] : places) {
            // The folder is made even for None, so that what is missing there is the file and not
            // the folder.
            std::filesystem::create_directories(folder);
            if (kind == Folder) std::filesystem::create_directory(folder + "moeilijk.sdb");
            if (kind == Library || kind == Empty) {
                // Opening the stream already creates the file, which is all that Empty needs. The
                // stream closes at the end of this block, so the byte for Library is written out
                // before LocatePuzzleFile looks.
                std::ofstream file(folder + "moeilijk.sdb", std::ios::binary);
                if (kind == Library) file << 'x';
            }
        }
        headless::Reset();
        headless::SetExecutablePath(program + "morvane");
        headless::SetDataFolders(user, shared);
        const std::string expected = std::string(c.expected) == "fallback" ? SUDOKU_FALLBACK_DIRECTORY + std::string("moeilijk.sdb")
                                                                            : folders.at(c.expected) + "moeilijk.sdb";
        EXPECT_EQ(LocatePuzzleFile(3), expected) << c.program << c.user << c.shared;
    }
}

}  // namespace
