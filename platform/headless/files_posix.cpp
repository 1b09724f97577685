// Real files for the headless toolkit, through POSIX. Unlike Windows, POSIX cannot open a
// file without sharing; the tests do not rely on that.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/toolkit.h"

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

File* OpenFileForReading(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    return new File{descriptor};
}

bool SeekFile(File* file, int64_t position) {
    return position >= 0 && lseek(file->descriptor, static_cast<off_t>(position), SEEK_SET) == position;
}

int64_t ReadBytes(File* file, void* buffer, int64_t count) {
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

}  // namespace tk
