// The puzzle library file format, the one definition that the player's reader and gridsmith's
// writer share: a 16-byte little-endian header, then fixed-size records back to back.
#pragma once

#include <cstdint>

constexpr int32_t LibraryMagic = 0x554B4453;  // "SDKU" in file order
constexpr int LibraryVersion = 1;
constexpr int LibraryFirstLevel = 1;
constexpr int LibraryLastLevel = 4;

// Header fields: offsets from the start of the file.
constexpr int64_t LibraryHeaderSize = 16;
constexpr int64_t HeaderMagicOffset = 0;        // 4 bytes
constexpr int64_t HeaderVersionOffset = 4;      // 1 byte
constexpr int64_t HeaderLevelOffset = 5;        // 1 byte
constexpr int64_t HeaderRecordSizeOffset = 6;   // 2 bytes, signed
constexpr int64_t HeaderRecordCountOffset = 8;  // 4 bytes, signed; 0 or negative: no puzzle
// Bytes 12..15 are reserved: the reader never looks at them. gridsmith keeps there the number of
// imported records at the end of the file, 0 in a library it generated.
constexpr int64_t HeaderReservedOffset = 12;

// Record fields: offsets from the start of a record. Cell k (1..81, row by row) is byte k − 1.
constexpr int64_t PuzzleRecordSize = 164;
constexpr int64_t RecordPuzzleOffset = 0;        // 81 digits, 0 = empty
constexpr int64_t RecordSolutionOffset = 81;     // 81 digits 1..9
constexpr int64_t RecordGivenCountOffset = 162;  // 1 byte: the non-zero puzzle digits
constexpr int64_t RecordTechniqueOffset = 163;   // 1 byte: the hardest technique's code, 1..11

// The offset of the record with the 0-based index, in 64 bits.
constexpr int64_t RecordOffset(int64_t index) { return LibraryHeaderSize + PuzzleRecordSize * index; }

// The rules for the header's fields before the count, which the player's reader and gridsmith's
// check both apply: the first field that fails, in file order.
enum class HeaderFault { None, Magic, Version, Level, RecordSize };
constexpr HeaderFault FirstHeaderFault(int32_t magic, int version, int level, int recordSize) {
    if (magic != LibraryMagic) return HeaderFault::Magic;
    if (version != LibraryVersion) return HeaderFault::Version;
    if (level < LibraryFirstLevel || level > LibraryLastLevel) return HeaderFault::Level;
    if (recordSize != PuzzleRecordSize) return HeaderFault::RecordSize;
    return HeaderFault::None;
}

// The library file of each level, by level number (index 0 is unused). The player looks for
// these names; gridsmith writes them.
constexpr const char* LibraryFileNames[LibraryLastLevel + 1] = {"", "makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb",
                                                                "expert.sdb"};

// The named technique codes that a record's technique byte may hold, 1..11, with their names
// (index 0 is unused); the same names in every build.
constexpr int FirstTechniqueCode = 1;
constexpr int LastTechniqueCode = 11;
constexpr const char* TechniqueNames[LastTechniqueCode + 1] = {
    "-",          "Naked single", "Hidden single", "Pointing / box-line", "Naked pair", "Hidden pair",
    "Naked triple", "Hidden triple", "X-Wing",      "Swordfish",           "XY-Wing",    "XYZ-Wing"};
