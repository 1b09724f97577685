// Feeds arbitrary bytes to the PNG decoder: it must refuse or decode, never crash.
#include <cstddef>

#include "platform/common/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedPng png;
    if (DecodePngToRgba(data, data + size, png) &&
        png.rgba.size() != static_cast<size_t>(png.width) * static_cast<size_t>(png.height) * 4)
        __builtin_trap();
    return 0;
}
