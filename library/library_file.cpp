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
    // The fields lie back to back from the magic to the record size and are read in that order.
    if (!tk::SeekFile(file, HeaderMagicOffset)) return false;
    const int32_t magic = tk::ReadInt32(file);
    const int version = tk::ReadUInt8(file);
    const int level = tk::ReadUInt8(file);
    const int recordSize = tk::ReadInt16(file);
    return FirstHeaderFault(magic, version, level, recordSize) == HeaderFault::None;
}

int64_t ReadRecordCount(tk::File* file) {
    if (!tk::SeekFile(file, HeaderRecordCountOffset)) return 0;
    return tk::ReadInt32(file);
}

bool ReadPuzzleRecord(tk::File* file, int64_t index, PuzzleRecord& record) {
    if (index < 0 || index >= ReadRecordCount(file)) return false;
    if (!tk::SeekFile(file, RecordOffset(index))) return false;
    return tk::ReadBytes(file, record.bytes, PuzzleRecordSize) == PuzzleRecordSize;
}

int64_t ReadRandomPuzzle(tk::File* file, PuzzleRecord& record) {
    const int64_t count = ReadRecordCount(file);
    if (count <= 0) return -1;
    const int64_t index = tk::RandomInteger(count - 1);
    return ReadPuzzleRecord(file, index, record) ? index : -1;
}
