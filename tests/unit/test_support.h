// Helpers shared by the unit tests: a valid solved grid, library files written to a
// temporary folder, and a fixture that builds the main window on the headless toolkit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "platform/headless/headless.h"

// A valid solution grid, cell by cell (index 0 is cell 1).
std::vector<uint8_t> SolutionGrid();
// The solution with the given 1-based cells emptied.
std::vector<uint8_t> PuzzleWithout(const std::vector<int>& emptyCells);
// A board running a game of that puzzle against SolutionGrid().
Board BoardWith(const std::vector<uint8_t>& puzzle);

// A 164-byte record.
std::vector<uint8_t> RecordBytes(const std::vector<uint8_t>& puzzle, const std::vector<uint8_t>& solution,
                                 int givenCount, int technique);

struct LibraryHeaderFields {
    std::string magic = "SDKU";
    int version = 1, level = 1, recordSize = 164;
    int64_t count = -1;  // -1: the number of records given
    uint32_t reserved = 0;
};
std::vector<uint8_t> LibraryBytes(const std::vector<std::vector<uint8_t>>& records, LibraryHeaderFields header = {});

// A fresh temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::string path_;
};

// The main window built on a fresh headless toolkit at the given DPI, with the program's
// executable placed in a temporary folder; tests put library files beside it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { Start(96); }
    void TearDown() override;
    void Start(int dpi);
    // Puts an Easy library of one record, the solution with these cells emptied, beside the
    // program and clicks New puzzle.
    void LoadEasyPuzzle(const std::vector<int>& empty);
    // A key press (with tk::modifier bits) and a typed character on the board, each routed with
    // what the system queues after it.
    void Key(int key, int modifiers = 0);
    void Type(int code);
    TempFolder folder;
};
