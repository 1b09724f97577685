// Reads the records of a library file back, for an import that appends to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gridsmith/generator.h"
#include "library/library_format.h"

// A little-endian unsigned integer of width bytes.
uint64_t ReadLittleEndian(const uint8_t* at, int width);

struct LibraryContents {
    int level = 0;
    int64_t importedCount = 0;  // the imported records at the end
    std::vector<GeneratedPuzzle> records;  // every field as stored
};

// Reads every record of a library file whose header is sound and whose size fits its count;
// false with a message in error otherwise. The records are taken as they stand: check them first.
bool ReadLibraryContents(const std::string& path, LibraryContents& contents, std::string& error);
