// Test helpers: grids, library file bytes, temporary folders and the program fixture.
#include "tests/unit/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ui/board_accessibility.h"
#include "ui/event_loop.h"
#include "ui/main_window.h"
#include "ui/screen.h"

// Derives all test data from one fixed solved grid: puzzles are that grid with cells zeroed, and
// records and libraries are such grids laid out as bytes. The fixture then drives the program
// through its event routing, so its helpers queue an event on the headless toolkit and route it at
// once. Game, fonts and toolkit are global state, which is why Start resets them before building
// the window and TearDown clears the toolkit again.
std::vector<uint8_t> SolutionGrid() {
    std::vector<uint8_t> grid(81);
    // Each row is shifted by three and each band of three rows by one more, so rows, columns and
    // boxes hold no digit twice: row 0 starts with 1, row 1 with 4, row 3 with (9 + 1) % 9 + 1 =
    // 2.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) grid[r * 9 + c] = static_cast<uint8_t>((r * 3 + r / 3 + c) % 9 + 1);
    return grid;
}

std::vector<uint8_t> PuzzleWithout(const std::vector<int>& emptyCells) {
    std::vector<uint8_t> puzzle = SolutionGrid();
    for (int cell : emptyCells) puzzle[cell - 1] = 0;
    return puzzle;
}

Board BoardWith(const std::vector<uint8_t>& puzzle) {
    Board b{};
    b.selectedCell = 1;
    // The solution is a temporary that dies with this statement, so its pointer is valid only
    // during the call.
    LoadPuzzle(b, puzzle.data(), SolutionGrid().data(), 1);
    return b;
}

// Two grids of 81 bytes and two single bytes give 164. The given count is written as passed, not
// counted from the puzzle.
std::vector<uint8_t> RecordBytes(const std::vector<uint8_t>& puzzle, const std::vector<uint8_t>& solution,
                                 int givenCount, int technique) {
    std::vector<uint8_t> bytes(puzzle);
    bytes.insert(bytes.end(), solution.begin(), solution.end());
    bytes.push_back(static_cast<uint8_t>(givenCount));
    bytes.push_back(static_cast<uint8_t>(technique));
    return bytes;
}

std::vector<uint8_t> LibraryBytes(const std::vector<std::vector<uint8_t>>& records, LibraryHeaderFields header) {
    std::vector<uint8_t> bytes(header.magic.begin(), header.magic.end());
    // Any count other than -1 goes into the header as it is, so a test can make the header
    // disagree with the records.
    const int64_t count = header.count == -1 ? static_cast<int64_t>(records.size()) : header.count;
    // Writes the lowest byte first: 164 at width 2 becomes A4 00.
    auto put = [&bytes](uint64_t value, int width) {
        for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put(static_cast<uint64_t>(header.version), 1);
    put(static_cast<uint64_t>(header.level), 1);
    put(static_cast<uint64_t>(header.recordSize), 2);
    put(static_cast<uint64_t>(count), 4);
    put(header.reserved, 4);
    for (const auto& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() { std::filesystem::remove_all(path_); }

void TempFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ProgramTest::Start(int dpi) {
    headless::Reset();
    headless::SetDpi(dpi);
    headless::SetExecutablePath(folder.Path("morvane.exe"));
    game = Game{};
    game.board.selectedCell = 1;
    drawScale = 1.0;
    // A test may call Start again, and a font handle from before the reset must not survive it;
    // the first note drawn then opens a new one.
    NoteFont = nullptr;
    BoardFont = tk::OpenFont("Arial Black", 16, false);
    BuildMainWindow();
    DescribeBoard();
}

void ProgramTest::LoadEasyPuzzle(const std::vector<int>& empty) {
    // Writing replaces an earlier library of that name, and with a single record the puzzle that
    // comes up is certain.
    folder.Write("makkelijk.sdb", LibraryBytes({RecordBytes(PuzzleWithout(empty), SolutionGrid(), 30, 4)}));
    headless::QueueClick(NewPuzzleButton);
    RouteEvent(tk::WaitEvent());
}

// Drains the whole queue, because one key may bring a second event, whereas Type routes exactly
// one.
void ProgramTest::Key(int key, int modifiers) {
    headless::QueueKey(BoardCanvas, key, modifiers);
    // With the system's context-menu request that some keys bring.
    while (headless::QueuedEventCount() > 0) RouteEvent(tk::WaitEvent());
}

void ProgramTest::Type(int code) {
    headless::QueueCharacter(BoardCanvas, code);
    RouteEvent(tk::WaitEvent());
}

void ProgramTest::TearDown() {
    tk::Shutdown();
    headless::Reset();
}
