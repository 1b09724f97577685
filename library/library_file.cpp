// Library file reader. Every read starts from an absolute position, so no operation
// relies on where another left the file.
#include "library/library_file.h"

tk::File* OpenPuzzleLibrary(const std::string& path) {
    tk::File* file = tk::OpenFileForReading(path);
    if (!file) return nullptr;
    if (!CheckLibraryHeader(file)) {
        tk::CloseFile(file);
        return nullptr;
    }
    return file;
}

bool CheckLibraryHeader(tk::File* file) {
    // Missing bytes read as 0, so a short file fails the first test they feed.
    if (!tk::SeekFile(file, 0)) return false;
    if (tk::ReadInt32(file) != LibraryMagic) return false;
    if (tk::ReadUInt8(file) != 1) return false;  // version
    const int level = tk::ReadUInt8(file);
    if (level < 1 || level > 4) return false;
    return tk::ReadInt16(file) == PuzzleRecordSize;
}

int64_t ReadRecordCount(tk::File* file) {
    if (!tk::SeekFile(file, 8)) return 0;
    return tk::ReadInt32(file);
}

bool ReadPuzzleRecord(tk::File* file, int64_t index, PuzzleRecord& record) {
    if (index < 0 || index >= ReadRecordCount(file)) return false;
    if (!tk::SeekFile(file, LibraryHeaderSize + PuzzleRecordSize * index)) return false;
    return tk::ReadBytes(file, record.bytes, PuzzleRecordSize) == PuzzleRecordSize;
}

int64_t ReadRandomPuzzle(tk::File* file, PuzzleRecord& record) {
    const int64_t count = ReadRecordCount(file);
    if (count <= 0) return -1;
    const int64_t index = tk::RandomInteger(count - 1);
    return ReadPuzzleRecord(file, index, record) ? index : -1;
}
