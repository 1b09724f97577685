// Files by UTF-8 path: size, opening for reading without sharing, seeking, reading, and
// the running executable's own path.
#include <algorithm>

#include "platform/win32/win32_internal.h"

namespace tk {

int64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &attributes)) return NoSuchFile;
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return IsDirectory;
    return static_cast<int64_t>((static_cast<uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow);
}

File* OpenFileForReading(const std::string& path) {
    HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    File* file = new File;
    file->handle = handle;
    return file;
}

bool SeekFile(File* file, int64_t position) {
    if (!file) return false;
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    return SetFilePointerEx(file->handle, distance, nullptr, FILE_BEGIN) != 0;
}

int64_t ReadBytes(File* file, void* buffer, int64_t count) {
    if (!file || !buffer) return 0;
    uint8_t* destination = static_cast<uint8_t*>(buffer);
    int64_t total = 0;
    // ReadFile takes a 32-bit count: read in chunks until done, at the end or on failure.
    while (total < count) {
        DWORD chunk = static_cast<DWORD>(std::min<int64_t>(count - total, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file->handle, destination + total, chunk, &got, nullptr) || got == 0) break;
        total += got;
    }
    return total;
}

void CloseFile(File* file) {
    if (!file) return;
    CloseHandle(file->handle);
    delete file;
}

std::string ExecutablePath() {
    // GetModuleFileNameW truncates silently when the buffer is short: grow until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace tk
