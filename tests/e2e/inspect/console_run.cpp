// console_run.exe [--code-page CP] [--ctrl-c-when PATTERN] COMMAND: runs a command line in a
// console of its own, as from a user's cmd window, for the end-to-end tests. The console's
// output code page is set to CP first; with --ctrl-c-when, Ctrl+C is pressed once a file
// matches PATTERN (a path with wildcards). Prints as JSON on its own standard output: the
// command's exit status, the console's output code page before and after the command, and the
// lines that the console shows.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/e2e/inspect/json.h"

namespace {

BOOL WINAPI KeepRunning(DWORD) { return TRUE; }

bool FileExists(const wchar_t* pattern) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

// The console's lines up to the cursor, without their trailing blanks.
std::string ScreenLines() {
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    std::string lines = "[";
    if (GetConsoleScreenBufferInfo(screen, &info)) {
        for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
            std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
            DWORD read = 0;
            ReadConsoleOutputCharacterW(screen, line.data(), info.dwSize.X, {0, row}, &read);
            line.resize(read);
            line.erase(line.find_last_not_of(L' ') + 1);
            AppendJsonString(lines, line);
            lines += ", ";
        }
    }
    CloseHandle(screen);
    if (lines.size() > 1) lines.resize(lines.size() - 2);
    return lines + "]";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    UINT codePage = 0;
    const wchar_t* interruptWhen = nullptr;
    int next = 1;
    for (; next + 1 < argc && argv[next][0] == L'-'; next += 2) {
        if (std::wcscmp(argv[next], L"--code-page") == 0) codePage = static_cast<UINT>(std::wcstoul(argv[next + 1], nullptr, 10));
        if (std::wcscmp(argv[next], L"--ctrl-c-when") == 0) interruptWhen = argv[next + 1];
    }
    if (next + 1 != argc) {
        std::fputs("usage: console_run.exe [--code-page CP] [--ctrl-c-when PATTERN] COMMAND\n", stderr);
        return 2;
    }
    // The report goes where this program's output went before it took a console of its own.
    const HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (!AllocConsole() || (codePage && !SetConsoleOutputCP(codePage))) {
        std::fprintf(stderr, "cannot make a console: error %lu\n", GetLastError());
        return 1;
    }
    const UINT before = GetConsoleOutputCP();
    std::wstring command = argv[next];
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start the command: error %lu\n", GetLastError());
        return 1;
    }
    // Ctrl+C reaches every process of the console; this one only waits for the command.
    SetConsoleCtrlHandler(KeepRunning, TRUE);
    if (interruptWhen) {
        while (!FileExists(interruptWhen) && WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT) {
        }
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::string out = "{";
    AppendNumber(out, "status", status);
    AppendNumber(out, "codePageBefore", before);
    AppendNumber(out, "codePageAfter", GetConsoleOutputCP());
    AppendKey(out, "screen");
    out += ScreenLines() + "}\n";
    DWORD written = 0;
    WriteFile(report, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    return 0;
}
