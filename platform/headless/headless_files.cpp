// Files for the headless toolkit: real files through the POSIX calls that the toolkits share,
// and files that a test keeps in memory under a path of its choice, read through the same
// calls (the fuzzers read thousands a second that way).
#include <algorithm>
#include <cstring>

#include "platform/common/posix_files.h"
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
    return posix_files::FileSize(path);
}

File* OpenFileForReading(const std::string& path) {
    if (const headless::MemoryFile* memory = headless::FindMemoryFile(path)) return new File{-1, *memory, 0};
    const int descriptor = posix_files::OpenForReading(path);
    return descriptor < 0 ? nullptr : new File{descriptor, {}, 0};
}

bool SeekFile(File* file, int64_t position) {
    if (!file) return false;
    if (file->descriptor < 0) {
        if (position < 0) return false;
        file->position = position;  // beyond the end, as lseek allows; reads then give nothing
        return true;
    }
    return posix_files::Seek(file->descriptor, position);
}

int64_t ReadBytes(File* file, void* buffer, int64_t count) {
    if (!file) return 0;
    if (file->descriptor < 0) {
        const int64_t size = static_cast<int64_t>(file->memory.size);
        const int64_t got = std::max<int64_t>(0, std::min(count, size - std::min(file->position, size)));
        if (got > 0) std::memcpy(buffer, file->memory.data + file->position, static_cast<size_t>(got));
        file->position += got;
        return got;
    }
    return posix_files::Read(file->descriptor, buffer, count);
}

void CloseFile(File* file) {
    if (!file) return;
    posix_files::Close(file->descriptor);
    delete file;
}

}  // namespace tk
