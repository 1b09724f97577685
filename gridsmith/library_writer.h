// Writes a library file as the player reads it: the header, then one record per puzzle, into
// a temporary file that replaces the old file only when all of it is on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gridsmith/generator.h"
#include "gridsmith/system.h"
#include "library/library_format.h"

// The largest count the header's signed 32-bit field holds.
constexpr int64_t MostRecords = 0x7FFFFFFF;

// The header's reserved bytes, which the player never reads, hold the number of records at the
// end of the file that were imported rather than generated (0 for a generated library): their
// given counts may lie outside the level's range.
constexpr int64_t HeaderImportedCountOffset = HeaderReservedOffset;  // 4 bytes

void EncodeHeader(uint8_t header[LibraryHeaderSize], int level, int32_t count, int32_t importedCount = 0);
void EncodeRecord(uint8_t record[PuzzleRecordSize], const GeneratedPuzzle& puzzle);

struct LibraryWriter {
    PendingFile file;
    std::vector<uint8_t> buffer;  // bytes not written yet
};

// Starts the file of count (1..MostRecords) records of level at path, of which the last
// importedCount were imported. Each function gives
// false with a message in error on failure, and then has removed the temporary file.
bool StartLibrary(LibraryWriter& writer, const std::string& path, int level, int32_t count, std::string& error,
                  int32_t importedCount = 0);
bool AddRecord(LibraryWriter& writer, const GeneratedPuzzle& puzzle, std::string& error);
// Puts the file in place of the old one; the caller has added exactly count records.
bool FinishLibrary(LibraryWriter& writer, std::string& error);
// Drops the unfinished file, leaving the old one as it was.
void AbandonLibrary(LibraryWriter& writer);
