// What the library fuzzers share: their input as the Easy library file beside the program,
// kept in memory and read through the toolkit's file calls, and the input's bytes that choose
// the random draws and the plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless.h"

const std::string FuzzFolder = "/fuzz/";
const std::string FuzzLibrary = FuzzFolder + "makkelijk.sdb";

// Byte `at` of the input, 0 beyond its end. Bytes 12 to 15, the header's reserved bytes that
// the reader never looks at, choose the plays; the first records' bytes serve too.
inline uint8_t InputByte(const uint8_t* data, size_t size, size_t at) { return size > at ? data[at] : 0; }

// A fresh headless toolkit with the input as the Easy library beside the program. Its first
// bytes pick the record and the hint, so draws beyond the records happen too.
inline void PutInputAsLibrary(const uint8_t* data, size_t size) {
    headless::Reset();
    headless::SetExecutablePath(FuzzFolder + "morvane.exe");
    headless::SetMemoryFile(FuzzLibrary, data, size);
    headless::SetRandomAnswers({InputByte(data, size, 12), InputByte(data, size, 13)});
}
