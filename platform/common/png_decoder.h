// PNG bytes to 8-bit RGBA pixels with libpng, for every backend's DecodePng.
#pragma once

#include <cstdint>
#include <vector>

struct DecodedPng {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4 bytes, rows top to bottom
};

// True with the picture in out; false (out left empty) for anything libpng cannot decode
// into a whole picture, and for pictures larger than 8192 × 8192.
bool DecodePngToRgba(const uint8_t* begin, const uint8_t* end, DecodedPng& out);
