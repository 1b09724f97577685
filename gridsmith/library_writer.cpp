// Library file writing, little-endian whatever the machine, in buffered chunks.
#include "gridsmith/library_writer.h"

namespace {

// Gathers a library's bytes in a buffer and passes them in chunks to a pending file. Starting puts
// the header in the buffer, each record is appended behind it, and finishing writes the remainder
// and then commits. The header's counts are fixed at the start, so the records added must match
// them. A failed flush discards the pending file, which ends the sequence.
constexpr size_t FlushSize = 1 << 16;

void PutLittleEndian(uint8_t* at, uint32_t value, int width) {
    // The lowest byte goes first: 0x0102 in two bytes is stored as 02 01.
    for (int i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Empties the buffer even when the write fails.
bool Flush(LibraryWriter& writer, std::string& error) {
    const bool written = WritePendingFile(writer.file, writer.buffer.data(), writer.buffer.size(), error);
    writer.buffer.clear();
    if (!written) DiscardPendingFile(writer.file);
    return written;
}

}  // namespace

void EncodeHeader(uint8_t header[LibraryHeaderSize], int level, int32_t count, int32_t importedCount) {
    // Bytes that no field below covers stay 0.
    for (int64_t i = 0; i < LibraryHeaderSize; ++i) header[i] = 0;
    PutLittleEndian(header + HeaderMagicOffset, static_cast<uint32_t>(LibraryMagic), 4);
    header[HeaderVersionOffset] = LibraryVersion;
    header[HeaderLevelOffset] = static_cast<uint8_t>(level);
    PutLittleEndian(header + HeaderRecordSizeOffset, PuzzleRecordSize, 2);
    PutLittleEndian(header + HeaderRecordCountOffset, static_cast<uint32_t>(count), 4);
    PutLittleEndian(header + HeaderImportedCountOffset, static_cast<uint32_t>(importedCount), 4);
}

void EncodeRecord(uint8_t record[PuzzleRecordSize], const GeneratedPuzzle& puzzle) {
    for (int cell = 0; cell < CellCount; ++cell) {
        record[RecordPuzzleOffset + cell] = puzzle.puzzle[cell];
        record[RecordSolutionOffset + cell] = puzzle.solution[cell];
    }
    record[RecordGivenCountOffset] = static_cast<uint8_t>(puzzle.givens);
    record[RecordTechniqueOffset] = static_cast<uint8_t>(puzzle.code);
}

bool StartLibrary(LibraryWriter& writer, const std::string& path, int level, int32_t count, std::string& error,
                  int32_t importedCount) {
    if (!CreatePendingFile(path, writer.file, error)) return false;
    writer.buffer.assign(LibraryHeaderSize, 0);
    EncodeHeader(writer.buffer.data(), level, count, importedCount);
    return true;
}

bool AddRecord(LibraryWriter& writer, const GeneratedPuzzle& puzzle, std::string& error) {
    const size_t at = writer.buffer.size();
    // Resizing may move the buffer, so the record's address is taken only afterwards.
    writer.buffer.resize(at + PuzzleRecordSize);
    EncodeRecord(writer.buffer.data() + at, puzzle);
    return writer.buffer.size() < FlushSize || Flush(writer, error);
}

bool FinishLibrary(LibraryWriter& writer, std::string& error) {
    // The last partial chunk must be written before the commit, and a failed flush skips the
    // commit.
    return Flush(writer, error) && CommitPendingFile(writer.file, error);
}

void AbandonLibrary(LibraryWriter& writer) {
    writer.buffer.clear();
    DiscardPendingFile(writer.file);
}
