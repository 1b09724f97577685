// The reader of puzzle library files: a 16-byte little-endian header, then fixed-size
// records reached by computed offset. It keeps nothing between calls and never writes.
#pragma once

#include <cstdint>
#include <string>

#include "library/library_format.h"
#include "platform/toolkit.h"

// One record as its raw bytes: 81 puzzle digits, 81 solution digits, the given count and
// the hardest technique's code. Nothing in it is checked.
struct PuzzleRecord {
    uint8_t bytes[PuzzleRecordSize];
};
inline const uint8_t* RecordPuzzle(const PuzzleRecord& r) { return r.bytes + RecordPuzzleOffset; }
inline const uint8_t* RecordSolution(const PuzzleRecord& r) { return r.bytes + RecordSolutionOffset; }
inline int RecordGivenCount(const PuzzleRecord& r) { return r.bytes[RecordGivenCountOffset]; }
inline int RecordHardestTechnique(const PuzzleRecord& r) { return r.bytes[RecordTechniqueOffset]; }

// The open file when its header is valid; none when it cannot be opened or is invalid
// (the file is closed again). The caller closes the file it gets.
tk::File* OpenPuzzleLibrary(const std::string& path);

// The format's header rules (FirstHeaderFault): magic, version, level 1..4 and record size;
// the count and the reserved bytes are not looked at.
bool CheckLibraryHeader(tk::File* file);

// The stored record count; 0 when its bytes are missing; negative counts stay negative.
int64_t ReadRecordCount(tk::File* file);

// True only when all bytes of the record with 0-based index lay within the count and were
// read; on false the record must not be used.
bool ReadPuzzleRecord(tk::File* file, int64_t index, PuzzleRecord& record);

// Reads one record drawn uniformly among the counted ones and gives its 0-based index, or
// −1 when the file offers no puzzle or the drawn record is incomplete (no retry).
int64_t ReadRandomPuzzle(tk::File* file, PuzzleRecord& record);
