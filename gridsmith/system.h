// What gridsmith needs of the operating system, one implementation per platform: UTF-8
// arguments and paths, files replaced atomically, the executable's folder, Ctrl+C.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The command line's arguments after the program name, in UTF-8 (on Windows from the wide
// command line, whatever the console's code page).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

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
// for a while when a reader holds the final file open). On failure gives false with a message,
// the temporary file removed and any old file at the final path untouched.
bool CommitPendingFile(PendingFile& file, std::string& error);
// Closes and removes the temporary file; the final path is untouched. Safe to call twice.
void DiscardPendingFile(PendingFile& file);

// Opens a file for reading in binary mode; null when it cannot be opened.
std::FILE* OpenForReading(const std::string& path);
// The size in bytes of an open file; −1 when unknown.
int64_t FileSizeOf(std::FILE* file);
bool IsDirectory(const std::string& path);
// The folder of the running executable, ending with a separator; "" when unknown.
std::string ExecutableFolder();
bool StandardErrorIsTerminal();

// From now on Ctrl+C (and SIGTERM on POSIX) only sets a flag that InterruptRequested reads,
// so that the program can remove its temporary files and end cleanly.
void WatchForInterrupt();
bool InterruptRequested();
