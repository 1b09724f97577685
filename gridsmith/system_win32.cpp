// The operating system on Windows: wide-character APIs at this edge, UTF-8 everywhere else,
// so that folders with spaces and non-ASCII names work. gridsmith imports neither user32 nor
// gdi32: a console program that loads them is sent no logoff or shutdown event.
#include <windows.h>
#include <io.h>

#include <atomic>

#include "gridsmith/pending_files.h"
#include "gridsmith/system.h"

namespace {

std::atomic<bool> interrupted{false};

// The player opens a library file without sharing while it reads one puzzle, which makes a
// rename over it fail for that moment. The rename is retried until a deadline on the monotonic
// tick count: a Sleep lasts at least a timer tick, 15.6 ms by default, so counting sleeps
// would not measure the time.
constexpr ULONGLONG RenameDeadlineMilliseconds = 2000;
constexpr DWORD RenameRetryMilliseconds = 10;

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

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    interrupted = true;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;  // the main thread ends the program
    // After a close, logoff or shutdown event Windows ends the process as soon as this handler
    // returns, or a few seconds later. Waiting here lets the main thread remove its temporary
    // file and end the process itself.
    Sleep(INFINITE);
    return TRUE;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
    return arguments;
}

void WriteText(std::FILE* stream, const std::string& text) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    std::fflush(stream);  // what the C library still holds comes first
    const std::wstring wide = Wide(text);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

bool CreatePendingFile(const std::string& path, PendingFile& file, std::string& error) {
    file.path = path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.tempPath = PendingFilePath(path, CurrentProcessId(), attempt);
        // Not shared: while it is written no other process can open or delete it.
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
    const ULONGLONG deadline = GetTickCount64() + RenameDeadlineMilliseconds;
    while (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        const bool held = code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED || code == ERROR_LOCK_VIOLATION;
        if (!held || GetTickCount64() >= deadline) {
            SetLastError(code);
            error = Describe("cannot replace", file.path);
            if (held) error += ", still after " + std::to_string(RenameDeadlineMilliseconds / 1000) + " seconds (does a program hold it open?)";
            DiscardPendingFile(file);
            return false;
        }
        Sleep(RenameRetryMilliseconds);
    }
    file.tempPath.clear();
    return true;
}

void DiscardPendingFile(PendingFile& file) {
    if (file.handle != -1) CloseHandle(reinterpret_cast<HANDLE>(file.handle));
    file.handle = -1;
    if (!file.tempPath.empty()) DeleteFileW(Wide(file.tempPath).c_str());
    file.tempPath.clear();
}

std::FILE* OpenForReading(const std::string& path) { return _wfopen(Wide(path).c_str(), L"rb"); }

int64_t FileSizeOf(std::FILE* file) { return _filelengthi64(_fileno(file)); }

bool IsRegularFile(std::FILE* file) {
    return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK;
}

// Windows has no pread for a C stream: the stream seeks there and back.
bool ReadFileAt(std::FILE* file, int64_t offset, void* bytes, size_t size) {
    const int64_t place = _ftelli64(file);
    if (place < 0 || _fseeki64(file, offset, SEEK_SET) != 0) return false;
    const bool read = std::fread(bytes, 1, size, file) == size;
    return _fseeki64(file, place, SEEK_SET) == 0 && read;
}

PathKind KindOfPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Folder : PathKind::Other;
}

bool CreateFolder(const std::string& path, std::string& error) {
    if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS && KindOfPath(path) == PathKind::Folder) return true;
    error = Describe("cannot create the folder", path);
    return false;
}

std::string ParentFolder(const std::string& path) {
    size_t end = path.size();
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    while (end > 0 && !IsSeparator(path[end - 1])) --end;  // the last name
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    const std::string parent = path.substr(0, end);
    // Nothing stands above a drive ("C:") or a share: a parent "\\server" means that path was the
    // share "\\server\share", the root of its tree.
    const bool server = parent.size() > 2 && IsSeparator(parent[0]) && IsSeparator(parent[1]) &&
                        parent.find_first_of("\\/", 2) == std::string::npos;
    return parent.empty() || parent.back() == ':' || server ? "" : parent;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(Wide(JoinPath(folder, "*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(Utf8(entry.cFileName));
    while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

std::string ExecutableFolder() {
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return "";
    buffer.resize(length);
    const size_t slash = buffer.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "" : Utf8(buffer.substr(0, slash + 1).c_str());
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

uint64_t CurrentProcessId() { return GetCurrentProcessId(); }

bool ProcessHasEnded(uint64_t processId) {
    if (processId == 0 || processId > MAXDWORD) return false;
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    // No such process gives ERROR_INVALID_PARAMETER; a process of another user, access denied.
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

void WatchForInterrupt() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool InterruptRequested() { return interrupted; }
