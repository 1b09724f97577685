// What gridsmith needs of the operating system, one implementation per platform: UTF-8
// arguments, paths and console text, folders, files replaced atomically, processes, Ctrl+C.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The command line's arguments after the program name, in UTF-8. Windows passes them to
// wmain in UTF-16, which spells every folder name whatever the console's code page.
std::vector<std::string> CommandLineArguments(int argc, char** argv);
std::vector<std::string> CommandLineArguments(int argc, wchar_t** argv);

// Writes UTF-8 text to stdout or stderr. A Windows console gets it as UTF-16, so that every
// character shows and the console's code page stays as the user set it; files, pipes and
// terminals elsewhere get the bytes as they are.
void WriteText(std::FILE* stream, const std::string& text);

// A file written under a temporary name in the folder of its final path, which it replaces
// in one step when committed. A reader of the final path sees the old file or the new one,
// never a part.
struct PendingFile {
    std::string path, tempPath;
    intptr_t handle = -1;  // the open temporary file; -1 when none
};
// Creates the temporary file; on failure gives false with a message in error.
bool CreatePendingFile(const std::string& path, PendingFile& file, std::string& error);
// Appends bytes; on failure (a full disk, say) gives false with a message in error.
bool WritePendingFile(PendingFile& file, const void* bytes, size_t size, std::string& error);
// Flushes the file to disk, closes it and renames it over the final path (on Windows retried
// until a deadline while a reader holds the final file open). On failure gives false with a
// message, the temporary file removed and any old file at the final path untouched.
bool CommitPendingFile(PendingFile& file, std::string& error);
// Closes and removes the temporary file; the final path is untouched. Safe to call twice.
void DiscardPendingFile(PendingFile& file);

// Opens a file for reading in binary mode; null when it cannot be opened.
std::FILE* OpenForReading(const std::string& path);
// The size in bytes of an open file; −1 when unknown.
int64_t FileSizeOf(std::FILE* file);
// Whether an open file is a file on a disk, which can be read twice, rather than a pipe or device.
bool IsRegularFile(std::FILE* file);
// Reads size bytes at offset of an open file, leaving the place where the next fread reads as it
// was; false when they cannot all be read.
bool ReadFileAt(std::FILE* file, int64_t offset, void* bytes, size_t size);

enum class PathKind { Missing, Folder, Other };
// What path names; Missing also when it cannot be looked at.
PathKind KindOfPath(const std::string& path);
// Makes one folder whose parent exists; on failure gives false with a message in error.
bool CreateFolder(const std::string& path, std::string& error);
// The folder that holds path, without a trailing separator; "" for a bare name or a root.
std::string ParentFolder(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
// The names of the entries of a folder; empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);
// Removes a file; false when it cannot be removed, on Windows also while a process holds it open.
bool RemoveFile(const std::string& path);

// The folder of the running executable, ending with a separator; "" when unknown.
std::string ExecutableFolder();
bool StandardErrorIsTerminal();

uint64_t CurrentProcessId();
// True only when no process with this id runs; false while one does or when it cannot be told.
bool ProcessHasEnded(uint64_t processId);

// From now on Ctrl+C only sets a flag that InterruptRequested reads, so that the program can
// remove its temporary files and end cleanly; so do SIGTERM and SIGHUP on POSIX and, on
// Windows, Ctrl+Break and the console's close, logoff and shutdown events.
void WatchForInterrupt();
bool InterruptRequested();
