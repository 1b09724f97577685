// Temporary file names and stale temporary files. A name carries its writer's process id, so
// that a later run can tell a file still being written from one that a killed run left.
#include "gridsmith/pending_files.h"

#include "gridsmith/system.h"
#include "library/library_format.h"

namespace {

constexpr const char* Suffix = ".tmp";
constexpr size_t MostIdDigits = 20;  // a 64-bit number
constexpr size_t MostAttemptDigits = 2;

// Reads 1..most decimal digits at text[at]; false for none, more or a value beyond 64 bits.
bool ReadNumber(const std::string& text, size_t& at, size_t most, uint64_t& value) {
    const size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        const uint64_t digit = static_cast<uint64_t>(text[at] - '0');
        if (at - start == most || value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
        ++at;
    }
    return at > start;
}

}  // namespace

std::string PendingFilePath(const std::string& path, uint64_t processId, int attempt) {
    return path + "." + std::to_string(processId) + "-" + std::to_string(attempt) + Suffix;
}

bool IsPendingFileName(const std::string& name, uint64_t& processId) {
    for (int level = LibraryFirstLevel; level <= LibraryLastLevel; ++level) {
        const std::string prefix = std::string(LibraryFileNames[level]) + ".";
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        size_t at = prefix.size();
        uint64_t attempt = 0;
        if (!ReadNumber(name, at, MostIdDigits, processId)) return false;
        if (at == name.size() || name[at++] != '-') return false;
        if (!ReadNumber(name, at, MostAttemptDigits, attempt)) return false;
        return name.compare(at, std::string::npos, Suffix) == 0;
    }
    return false;
}

std::vector<std::string> RemoveStalePendingFiles(const std::string& folder) {
    std::vector<std::string> removed;
    for (const std::string& name : FolderEntries(folder)) {
        uint64_t writer = 0;
        if (!IsPendingFileName(name, writer) || !ProcessHasEnded(writer)) continue;
        if (RemoveFile(JoinPath(folder, name))) removed.push_back(name);
    }
    return removed;
}
