// hold_file.exe PATH: holds a file open as the player does while it reads a puzzle, for the
// end-to-end tests. It opens PATH without sharing, so that no other process can open, rename
// over or delete it, prints "held by process ID" and keeps it open until its standard input ends.
// Exit status 1 when the file cannot be opened.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: hold_file.exe PATH\n", stderr);
        return 2;
    }
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the file: error %lu\n", GetLastError());
        return 1;
    }
    std::printf("held by process %lu\n", GetCurrentProcessId());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(file);
    return 0;
}
