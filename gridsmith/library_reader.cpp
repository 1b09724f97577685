// Library file reading: the header's fields, then the records in one pass.
#include "gridsmith/library_reader.h"

#include "gridsmith/library_writer.h"
#include "gridsmith/system.h"

// Starts from the last byte, the most significant: the bytes 34 12 give 0x12, then 0x1234. The
// result is unsigned, and callers cast it where a field has a sign.
uint64_t ReadLittleEndian(const uint8_t* at, int width) {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// level and importedCount are stored before the header is judged, so contents may be used only
// when this returns true; on false, error holds the message.
bool ReadLibraryContents(const std::string& path, LibraryContents& contents, std::string& error) {
    std::FILE* file = OpenForReading(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    uint8_t header[LibraryHeaderSize] = {};
    const int64_t size = FileSizeOf(file);
    const bool headerRead = std::fread(header, 1, sizeof header, file) == sizeof header;
    const int32_t magic = static_cast<int32_t>(ReadLittleEndian(header + HeaderMagicOffset, 4));
    const int recordSize = static_cast<int16_t>(ReadLittleEndian(header + HeaderRecordSizeOffset, 2));
    contents.level = header[HeaderLevelOffset];
    const int64_t count = static_cast<int32_t>(ReadLittleEndian(header + HeaderRecordCountOffset, 4));
    contents.importedCount = static_cast<int64_t>(ReadLittleEndian(header + HeaderImportedCountOffset, 4));
    // The fields above were decoded even after a short read, which the zeroed header array allows.
    // A count of 0 passes here, though CheckHeader refuses it.
    if (!headerRead || FirstHeaderFault(magic, header[HeaderVersionOffset], contents.level, recordSize) != HeaderFault::None ||
        count < 0 || contents.importedCount > count || size != RecordOffset(count)) {
        std::fclose(file);
        error = path + " is not a sound library file";
        return false;
    }
    // Sized only after the count has matched the file's real length, so a false count cannot ask
    // for memory the file does not bear out.
    std::vector<uint8_t> bytes(static_cast<size_t>(count * PuzzleRecordSize));
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read) {
        error = "cannot read " + path;
        return false;
    }
    contents.records.resize(static_cast<size_t>(count));
    // Digits, given count and code are copied as stored, with no test of range or consistency;
    // CheckLibraryFile makes those tests.
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t* record = bytes.data() + i * PuzzleRecordSize;
        GeneratedPuzzle& p = contents.records[static_cast<size_t>(i)];
        for (int cell = 0; cell < CellCount; ++cell) {
            p.puzzle[cell] = record[RecordPuzzleOffset + cell];
            p.solution[cell] = record[RecordSolutionOffset + cell];
        }
        p.givens = record[RecordGivenCountOffset];
        p.code = record[RecordTechniqueOffset];
    }
    return true;
}
