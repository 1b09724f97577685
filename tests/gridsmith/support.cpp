// Test helpers for gridsmith.
#include "tests/gridsmith/support.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>

namespace {

// The cell itself is among the nine compared in its row, column and box, so it must be empty when
// this is called, or its own digit would count as a clash.
bool Fits(const Grid& grid, int cell, int digit) {
    const int row = cell / 9, column = cell % 9, top = row / 3 * 3, left = column / 3 * 3;
    for (int i = 0; i < 9; ++i) {
        if (grid[row * 9 + i] == digit || grid[i * 9 + column] == digit) return false;
        // Walks the box row by row: for cell 40, top and left are 3, and i = 5 gives row 4, column
        // 5.
        if (grid[(top + i / 3) * 9 + left + i % 3] == digit) return false;
    }
    return true;
}

// All levels of the recursion share found, so reaching the limit ends every loop on the way out.
// Each level empties its cell again, which leaves the grid as it came.
void Backtrack(Grid& grid, int limit, int& found) {
    const auto empty = std::find(grid.begin(), grid.end(), 0);
    if (empty == grid.end()) {
        ++found;
        return;
    }
    const int cell = static_cast<int>(empty - grid.begin());
    for (int digit = 1; digit <= 9 && found < limit; ++digit) {
        if (!Fits(grid, cell, digit)) continue;
        grid[cell] = static_cast<uint8_t>(digit);
        Backtrack(grid, limit, found);
        grid[cell] = 0;
    }
}

// The child's writes moved the offset it shares with this handle, hence the rewind. Closing a
// tmpfile also deletes it.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // An int keeps the byte 0xFF apart from EOF.
    for (int ch; (ch = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(ch));
    std::fclose(file);
    return text;
}

}  // namespace

int BacktrackingCount(Grid grid, int limit) {
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = grid[cell];
        // The clue is lifted while it is checked, so that it does not clash with itself. Backtrack
        // tests just the digits it places, so clashing givens must be caught here.
        grid[cell] = 0;
        if (digit && !Fits(grid, cell, digit)) return 0;
        grid[cell] = static_cast<uint8_t>(digit);
    }
    int found = 0;
    Backtrack(grid, limit, found);
    return found;
}

Grid GridFromText(const std::string& text) {
    Grid grid{};
    for (int cell = 0; cell < CellCount; ++cell) grid[cell] = text[cell] == '.' ? 0 : static_cast<uint8_t>(text[cell] - '0');
    return grid;
}

TempFolder::TempFolder() {
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "gridsmith-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() { std::filesystem::remove_all(path); }

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename().string());
    // Directory iteration has no set order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ProgramRun RunProgram(std::vector<std::string> arguments, const std::function<void()>& inChild,
                      const std::function<void(pid_t)>& whileRunning) {
    arguments.insert(arguments.begin(), GRIDSMITH_PROGRAM);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fflush(nullptr);  // nothing buffered here is written twice by the child
    const pid_t child = fork();
    if (child == 0) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        // Output is already redirected here, so whatever the hook prints is captured too.
        if (inChild) inChild();
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream flushes inherited
        // from the test process, and the parent sees status 127.
        _exit(127);
    }
    if (whileRunning) whileRunning(child);
    int status = 0;
    waitpid(child, &status, 0);
    ProgramRun run;
    // A child killed by signal 9 gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

Grid Disguised(const Grid& grid, uint64_t seed) {
    std::mt19937_64 random(seed);
    // A random order of three groups of three, each group's members in a random order.
    auto lines = [&random] {
        std::array<int, 9> order;
        int groups[3] = {0, 1, 2};
        std::shuffle(groups, groups + 3, random);
        for (int g = 0; g < 3; ++g) {
            int members[3] = {0, 1, 2};
            std::shuffle(members, members + 3, random);
            // With groups 2, 0, 1 and first members 1, 0, 2, the order starts 7, 6, 8.
            for (int m = 0; m < 3; ++m) order[g * 3 + m] = groups[g] * 3 + members[m];
        }
        return order;
    };
    const std::array<int, 9> rows = lines(), columns = lines();
    std::array<uint8_t, 10> digits;
    std::iota(digits.begin(), digits.end(), 0);
    // Entry 0 stays out of the shuffle, so empty cells stay empty.
    std::shuffle(digits.begin() + 1, digits.end(), random);
    Grid out{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // With rows[0] = 7 and columns[0] = 3, the first cell is read from 66 for an even seed
            // and from 34 for an odd one.
            const int from = seed % 2 ? columns[c] * 9 + rows[r] : rows[r] * 9 + columns[c];
            out[r * 9 + c] = digits[grid[from]];
        }
    }
    return out;
}
