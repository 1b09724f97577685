// Files by UTF-8 path through POSIX: size, opening for reading, seeking, reading; the
// running executable's own path.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/gtk/gtk_internal.h"

namespace tk {

struct File {
    int descriptor;
};

int64_t FileSize(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return NoSuchFile;
    if (S_ISDIR(info.st_mode)) return IsDirectory;
    return info.st_size;
}

// POSIX cannot open a file without sharing; a writer that replaces the file (gridsmith
// writes a new one and renames it over the old) leaves the open one as it was.
File* OpenFileForReading(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    return new File{descriptor};
}

bool SeekFile(File* file, int64_t position) {
    return file && position >= 0 && lseek(file->descriptor, static_cast<off_t>(position), SEEK_SET) == position;
}

int64_t ReadBytes(File* file, void* buffer, int64_t count) {
    if (!file || count <= 0) return 0;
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
    close(file->descriptor);
    delete file;
}

std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) return {};
    return std::string(path, static_cast<size_t>(length));
}

}  // namespace tk
