// Prints what a new puzzle and a repaint cost: a new puzzle reads a header and one
// record by offset, so its time must not grow with the size of the library file.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "library/new_puzzle.h"
#include "platform/headless/headless.h"
#include "ui/main_window.h"
#include "ui/screen.h"

namespace {

// Lays the file out as a 16-byte header and then the 164-byte records back to back, so record r
// starts at byte 16 + 164 * r. Each record is the same 164 bytes of 1.
void WriteLibrary(const std::string& path, int32_t records) {
    std::vector<char> header = {'S', 'D', 'K', 'U', 1, 1, static_cast<char>(164), 0};
    // The count goes in little-endian at bytes 8 to 11: 1000 is 0x3E8 and becomes E8 03 00 00.
    for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>(records >> (8 * i)));
    header.resize(16, 0);
    std::ofstream out(path, std::ios::binary);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    std::vector<char> record(164, 1);
    for (int32_t i = 0; i < records; ++i) out.write(record.data(), static_cast<std::streamsize>(record.size()));
}

// Gives the mean over all calls, the loop's own cost included; the steady clock keeps a change of
// the system time out of it.
template <typename Work>
double MicrosecondsPerCall(int calls, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) work(i);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/sudoku-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    headless::SetExecutablePath(folder + "/morvane.exe");
    game.board.selectedCell = 1;
    BuildMainWindow();
    for (int32_t records : {1, 1000, 1000000}) {
        WriteLibrary(folder + "/makkelijk.sdb", records);
        const double perPuzzle = MicrosecondsPerCall(2000, [records](int i) {
            // Spreads the record numbers over the whole file instead of reading in order: call 200
            // of a million records asks for 1583800 % 1000000 = 583800. With one record it is 0
            // each time.
            headless::SetRandomAnswers({static_cast<int64_t>(i) * 7919 % records});
            LoadRandomPuzzle(game, 1);
        });
        std::printf("new puzzle from a library of %7d records (%6.1f MiB): %6.2f us\n", records,
                    (16.0 + 164.0 * records) / (1 << 20), perPuzzle);
    }
    std::printf("repaint of the whole board: %6.2f us\n", MicrosecondsPerCall(2000, [](int) { DrawBoard(); }));
    tk::Shutdown();
    // The file goes first, since rmdir removes only an empty folder.
    unlink((folder + "/makkelijk.sdb").c_str());
    rmdir(folder.c_str());
    return 0;
}
