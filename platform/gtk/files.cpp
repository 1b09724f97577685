// Files through the POSIX calls that the toolkits share, and the running executable's path.
#include "platform/common/posix_files.h"
#include "platform/gtk/gtk_internal.h"

namespace tk {

// Made only for a descriptor that opened, so a non-null File starts with a valid one.
struct File {
    int descriptor;
};

int64_t FileSize(const std::string& path) {
    return posix_files::FileSize(path);
}

File* OpenFileForReading(const std::string& path) {
    const int descriptor = posix_files::OpenForReading(path);
    // Zero is a valid descriptor, so only negative values count as failure.
    return descriptor < 0 ? nullptr : new File{descriptor};
}

bool SeekFile(File* file, int64_t position) {
    return file && posix_files::Seek(file->descriptor, position);
}

int64_t ReadBytes(File* file, void* buffer, int64_t count) {
    // A null file reads as 0 bytes.
    return file ? posix_files::Read(file->descriptor, buffer, count) : 0;
}

// Deletes the record too, so the handle must not be used afterwards; null is ignored.
void CloseFile(File* file) {
    if (!file) return;
    posix_files::Close(file->descriptor);
    delete file;
}

std::string ExecutablePath() {
    return posix_files::ExecutablePath();
}

}  // namespace tk
