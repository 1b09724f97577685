// Files for the headless toolkit: real files through POSIX, and files that a test keeps in
// memory under a path of its choice, read through the same calls (the fuzzers read thousands
// a second that way). Unlike Windows, POSIX cannot open a file without sharing; the tests do
// not rely on that.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/headless/headless_state.h"

namespace headless {

void SetMemoryFile(const std::string& path, const uint8_t* data, size_t size) {
    state().memoryFiles[path] = MemoryFile{data, size};
}

static const MemoryFile* FindMemoryFile(const std::string& path) {
    const auto found = state().memoryFiles.find(path);
    return found == state().memoryFiles.end() ? nullptr : &found->second;
}

}  // namespace headless

namespace tk {

struct File {
    int descriptor;  // -1: a memory file
    headless::MemoryFile memory;
    int64_t position;
};

int64_t FileSize(const std::string& path) {
    if (const headless::MemoryFile* memory = headless::FindMemoryFile(path)) return static_cast<int64_t>(memory->size);
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return NoSuchFile;
    if (S_ISDIR(info.st_mode)) return IsDirectory;
    return info.st_size;
}

File* OpenFileForReading(const std::string& path) {
    if (const headless::MemoryFile* memory = headless::FindMemoryFile(path)) return new File{-1, *memory, 0};
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    return new File{descriptor, {}, 0};
}

bool SeekFile(File* file, int64_t position) {
    if (file->descriptor < 0) {
        if (position < 0) return false;
        file->position = position;  // beyond the end, as lseek allows; reads then give nothing
        return true;
    }
    return position >= 0 && lseek(file->descriptor, static_cast<off_t>(position), SEEK_SET) == position;
}

int64_t ReadBytes(File* file, void* buffer, int64_t count) {
    if (file->descriptor < 0) {
        const int64_t size = static_cast<int64_t>(file->memory.size);
        const int64_t got = std::max<int64_t>(0, std::min(count, size - std::min(file->position, size)));
        if (got > 0) std::memcpy(buffer, file->memory.data + file->position, static_cast<size_t>(got));
        file->position += got;
        return got;
    }
    int64_t total = 0;
    while (total < count) {
        const ssize_t got = read(file->descriptor, static_cast<char*>(buffer) + total, static_cast<size_t>(count - total));
        if (got <= 0) break;
        total += got;
    }
    return total;
}

void CloseFile(File* file) {
    if (!file) return;
    if (file->descriptor >= 0) close(file->descriptor);
    delete file;
}

}  // namespace tk
