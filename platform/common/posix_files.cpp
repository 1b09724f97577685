// The POSIX file calls that the GTK and the headless toolkits share.
#include "platform/common/posix_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/toolkit.h"

namespace posix_files {

int64_t FileSize(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return tk::NoSuchFile;
    if (S_ISDIR(info.st_mode)) return tk::IsDirectory;
    return info.st_size;
}

int OpenForReading(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO would wait until something writes to it.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return -1;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return -1;
    }
    // A regular file reads the same either way; blocking reads keep the loop in Read simple.
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

bool Seek(int descriptor, int64_t position) {
    return descriptor >= 0 && position >= 0 && lseek(descriptor, static_cast<off_t>(position), SEEK_SET) == position;
}

int64_t Read(int descriptor, void* buffer, int64_t count) {
    if (descriptor < 0 || !buffer || count <= 0) return 0;
    int64_t total = 0;
    while (total < count) {
        const ssize_t got = read(descriptor, static_cast<char*>(buffer) + total, static_cast<size_t>(count - total));
        if (got <= 0) break;
        total += got;
    }
    return total;
}

void Close(int descriptor) {
    if (descriptor >= 0) close(descriptor);
}

std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) return {};
    return std::string(path, static_cast<size_t>(length));
}

}  // namespace posix_files
