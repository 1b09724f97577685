// PNG decoding with libpng's simplified API, reading from memory. Errors end in a false
// result through libpng's own error handling; nothing throws.
#include "platform/common/png_decoder.h"

#include <png.h>

#include <utility>

namespace {
constexpr png_uint_32 MaxSide = 8192;  // bounds the memory a hostile header can ask for
}

bool DecodePngToRgba(const uint8_t* begin, const uint8_t* end, DecodedPng& out) {
    out = DecodedPng{};
    if (!begin || end <= begin) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, begin, static_cast<size_t>(end - begin))) return false;
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    return true;
}
