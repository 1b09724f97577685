// The operating system on Linux and other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "gridsmith/pending_files.h"
#include "gridsmith/system.h"

namespace {

// Implements the system calls that the rest of the program makes, by way of plain POSIX calls. A
// pending file goes through create, write and then commit or discard, and its PendingFile carries
// the state between them: an open descriptor or -1, and a temporary name or an empty string.
// Failures become text through errno, so a message has to be built before another call can change
// it. This flag is the one piece of global state: the signal handler sets it and
// InterruptRequested polls it.
std::atomic<bool> interrupted{false};

// Does nothing but store the flag, because little else is allowed inside a signal handler; cleanup
// is left to the code that polls.
void OnInterrupt(int) { interrupted = true; }

// Reads errno, so call it straight after the failing call.
std::string Describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Keeps the slash, so "/x" gives "/" and not an empty name; a bare name gives ".", which can be
// opened as a folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void WriteText(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

bool CreatePendingFile(const std::string& path, PendingFile& file, std::string& error) {
    file.path = path;
    // The process id keeps two runs apart; O_EXCL never takes over a file that exists.
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.tempPath = PendingFilePath(path, CurrentProcessId(), attempt);
        const int fd = open(file.tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            file.handle = fd;
            return true;
        }
        // Only a name already in use is worth another attempt; any other error would meet the next
        // name too.
        if (errno != EEXIST) break;
    }
    error = Describe("cannot create a file in", FolderOf(path));
    file.tempPath.clear();
    return false;
}

// write may take only part of the bytes, so the loop advances by what was taken until nothing is
// left.
bool WritePendingFile(PendingFile& file, const void* bytes, size_t size, std::string& error) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = write(static_cast<int>(file.handle), next, size);
        // A signal arrived before any byte was written: the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the message to describe.
            if (written == 0) errno = ENOSPC;
            error = Describe("cannot write", file.tempPath);
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool CommitPendingFile(PendingFile& file, std::string& error) {
    const int fd = static_cast<int>(file.handle);
    // The data must be on disk before the new name points at it, or a crash could leave a
    // named but empty file.
    if (fsync(fd) != 0) {
        error = Describe("cannot flush", file.tempPath);
    } else if (close(fd) != 0) {
        // The descriptor is given up even when close fails, so that DiscardPendingFile doesn't
        // close it a second time.
        file.handle = -1;
        error = Describe("cannot close", file.tempPath);
    } else {
        file.handle = -1;
        if (rename(file.tempPath.c_str(), file.path.c_str()) == 0) {
            // With the name cleared, a later DiscardPendingFile has nothing to remove.
            file.tempPath.clear();
            // The rename itself lives in the folder: flush that too.
            const int folder = open(FolderOf(file.path).c_str(), O_RDONLY | O_CLOEXEC);
            // The new file is already in place, so failing to open or flush the folder doesn't
            // fail the commit.
            if (folder >= 0) {
                fsync(folder);
                close(folder);
            }
            return true;
        }
        error = Describe("cannot replace", file.path);
    }
    // Comes after the message is built, since close and unlink may change errno.
    DiscardPendingFile(file);
    return false;
}

void DiscardPendingFile(PendingFile& file) {
    if (file.handle >= 0) close(static_cast<int>(file.handle));
    file.handle = -1;
    if (!file.tempPath.empty()) unlink(file.tempPath.c_str());
    file.tempPath.clear();
}

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

int64_t FileSizeOf(std::FILE* file) {
    struct stat info;
    return fstat(fileno(file), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

bool IsRegularFile(std::FILE* file) {
    struct stat info;
    return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

// pread takes its own offset and leaves the descriptor's position alone, so the stream's buffered
// reading isn't disturbed. End of file before size bytes counts as failure.
bool ReadFileAt(std::FILE* file, int64_t offset, void* bytes, size_t size) {
    char* at = static_cast<char*>(bytes);
    while (size > 0) {
        const ssize_t got = pread(fileno(file), at, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got, offset += got, size -= static_cast<size_t>(got);
    }
    return true;
}

// stat follows symbolic links: a link to a folder is a Folder, and a dangling link is Missing.
PathKind KindOfPath(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

// A folder that already exists counts as success, even if another process made it just before.
bool CreateFolder(const std::string& path, std::string& error) {
    if (mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && KindOfPath(path) == PathKind::Folder)) return true;
    error = Describe("cannot create the folder", path);
    return false;
}

// Repeated and trailing slashes are skipped: for "/a/b/", end stops at the b (3), slash is 2, end
// becomes 1 and the result is "/a". For "/a" nothing but the root is left, which gives "".
std::string ParentFolder(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return "";  // the root
    const size_t slash = path.find_last_of('/', end);
    if (slash == std::string::npos) return "";
    end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "" : path.substr(0, end + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names come in the order readdir gives them, unsorted, with "." and ".." among them.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* entries = opendir(folder.c_str());
    if (!entries) return names;
    while (const dirent* entry = readdir(entries)) names.push_back(entry->d_name);
    closedir(entries);
    return names;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::string ExecutableFolder() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminating zero and cuts a long path silently, so a full buffer is treated
    // as unknown.
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer)) return "";
    const std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

uint64_t CurrentProcessId() { return static_cast<uint64_t>(getpid()); }

bool ProcessHasEnded(uint64_t processId) {
    // 0 and beyond would name process groups or nothing; EPERM means it runs as another user.
    if (processId == 0 || processId > static_cast<uint64_t>(INT_MAX)) return false;
    // Signal 0 sends nothing and only checks that the process exists.
    return kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

void WatchForInterrupt() {
    // Zeroed flags leave out SA_RESTART, so a signal can interrupt a blocking call with EINTR; the
    // read and write loops above retry on it.
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // A closed terminal sends SIGHUP: the run stops as for Ctrl+C, its temporary file removed.
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

bool InterruptRequested() { return interrupted; }
