// Files through POSIX, as the GTK and the headless toolkits give them: one set of rules for
// both. Only regular files are read; anything else (a directory, a FIFO, a device) cannot be
// opened, and opening never waits for a FIFO's writer. POSIX cannot open a file without
// sharing: another reader, or a writer, may open it too, and a writer that replaces the file
// (writes a new one and renames it over the old) leaves the open one as it was.
#pragma once

#include <cstdint>
#include <string>

namespace posix_files {

// Size in bytes, or tk::NoSuchFile, or tk::IsDirectory.
int64_t FileSize(const std::string& path);
// A descriptor open for reading on an existing regular file; -1 for anything else.
int OpenForReading(const std::string& path);
// Moves to an absolute position; false on failure.
bool Seek(int descriptor, int64_t position);
// Reads up to count bytes; gives how many came (0 at the end or on failure).
int64_t Read(int descriptor, void* buffer, int64_t count);
void Close(int descriptor);
// The full path of the running executable; empty when unknown.
std::string ExecutablePath();

}  // namespace posix_files
