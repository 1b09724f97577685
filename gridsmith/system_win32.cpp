// The operating system on Windows: wide-character APIs at this edge, UTF-8 everywhere else,
// so that folders with spaces and non-ASCII names work.
#include <windows.h>
#include <io.h>
#include <shellapi.h>

#include <atomic>

#include "gridsmith/system.h"

namespace {

std::atomic<bool> interrupted{false};

// The player opens a library file without sharing while it reads one puzzle, which makes a
// rename over it fail for that moment: retry for up to this long.
constexpr int RenameAttempts = 100;
constexpr DWORD RenameRetryMilliseconds = 20;

std::wstring Wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return "";
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

std::string Describe(const std::string& what, const std::string& path) {
    const DWORD code = GetLastError();
    wchar_t* message = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string text = message ? Utf8(message) : "error " + std::to_string(code);
    LocalFree(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
    return what + " " + path + ": " + text;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    interrupted = true;
    return TRUE;  // the main thread cleans up and ends the program
}

}  // namespace

std::vector<std::string> CommandLineArguments(int, char**) {
    // The narrow argv holds the console's code page, which cannot spell every folder name.
    // Messages echo these arguments in UTF-8, so the console is told to show UTF-8.
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool CreatePendingFile(const std::string& path, PendingFile& file, std::string& error) {
    file.path = path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.tempPath = path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt) + ".tmp";
        const HANDLE handle = CreateFileW(Wide(file.tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.handle = reinterpret_cast<intptr_t>(handle);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    error = Describe("cannot create a file in", FolderOf(path));
    file.tempPath.clear();
    return false;
}

bool WritePendingFile(PendingFile& file, const void* bytes, size_t size, std::string& error) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(file.handle), next, chunk, &written, nullptr) || written == 0) {
            error = Describe("cannot write", file.tempPath);
            return false;
        }
        next += written;
        size -= written;
    }
    return true;
}

bool CommitPendingFile(PendingFile& file, std::string& error) {
    const HANDLE handle = reinterpret_cast<HANDLE>(file.handle);
    if (!FlushFileBuffers(handle)) {
        error = Describe("cannot flush", file.tempPath);
        DiscardPendingFile(file);
        return false;
    }
    CloseHandle(handle);
    file.handle = -1;
    const std::wstring from = Wide(file.tempPath), to = Wide(file.path);
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            file.tempPath.clear();
            return true;
        }
        const DWORD code = GetLastError();
        const bool held = code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED || code == ERROR_LOCK_VIOLATION;
        if (!held || attempt == RenameAttempts) break;
        Sleep(RenameRetryMilliseconds);
    }
    error = Describe("cannot replace", file.path);
    DiscardPendingFile(file);
    return false;
}

void DiscardPendingFile(PendingFile& file) {
    if (file.handle != -1) CloseHandle(reinterpret_cast<HANDLE>(file.handle));
    file.handle = -1;
    if (!file.tempPath.empty()) DeleteFileW(Wide(file.tempPath).c_str());
    file.tempPath.clear();
}

std::FILE* OpenForReading(const std::string& path) { return _wfopen(Wide(path).c_str(), L"rb"); }

int64_t FileSizeOf(std::FILE* file) { return _filelengthi64(_fileno(file)); }

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ExecutableFolder() {
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return "";
    buffer.resize(length);
    const size_t slash = buffer.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "" : Utf8(buffer.substr(0, slash + 1).c_str());
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

void WatchForInterrupt() {
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool InterruptRequested() { return interrupted; }
