// The names of gridsmith's temporary files, "<library file>.<process id>-<attempt>.tmp" beside
// the library file, and the removal of those that a run which has ended left behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string PendingFilePath(const std::string& path, uint64_t processId, int attempt);

// Whether name is such a temporary file of one of the four library files; gives the id of the
// process that wrote it.
bool IsPendingFileName(const std::string& name, uint64_t& processId);

// Removes the temporary files in folder whose writing process has ended and that no process
// holds open; nothing else. Gives the names it removed.
std::vector<std::string> RemoveStalePendingFiles(const std::string& folder);
