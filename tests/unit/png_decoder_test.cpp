// PNG decoding: a picture written by libpng comes back pixel for pixel; anything else is
// refused without harm.
#include <gtest/gtest.h>
#include <png.h>

#include "platform/common/png_decoder.h"
#include "platform/headless/headless.h"

namespace {

// Encodes sample pictures in memory with libpng's simplified write API, so the expected pixels are
// known exactly and no sample file is needed. The first test decodes a complete picture with
// DecodePngToRgba, then again through the toolkit's loader, where the reset must come before the
// registration. The second hands over empty ranges, cut-off copies of a good picture and plain
// text, and expects each to be turned down.
std::vector<uint8_t> EncodeRgb(int width, int height, const std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only reports the size needed; the second call
    // does the writing.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

TEST(PngDecoder, DecodesToRgbaRowsTopToBottom) {
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const std::vector<uint8_t> png = EncodeRgb(3, 2, rgb);
    DecodedPng decoded;
    ASSERT_TRUE(DecodePngToRgba(png.data(), png.data() + png.size(), decoded));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    // Two rows of three pixels at four bytes each make 24; the RGB source has no alpha, so the
    // decoder must supply 255.
    ASSERT_EQ(decoded.rgba.size(), 24u);
    for (size_t pixel = 0; pixel < 6; ++pixel) {
        for (size_t channel = 0; channel < 3; ++channel)
            EXPECT_EQ(decoded.rgba[pixel * 4 + channel], rgb[pixel * 3 + channel]);
        EXPECT_EQ(decoded.rgba[pixel * 4 + 3], 255);
    }
    // The toolkit's image loader decodes PNG only once its decoder is registered.
    headless::Reset();
    EXPECT_EQ(tk::DecodePng(png.data(), png.data() + png.size()), nullptr);
    tk::RegisterPngDecoder();
    // Registering twice must do no harm, since the About window registers the decoder at every
    // opening.
    tk::RegisterPngDecoder();
    tk::Image* image = tk::DecodePng(png.data(), png.data() + png.size());
    EXPECT_NE(image, nullptr);
    EXPECT_EQ(headless::OpenImageCount(), 1);
    tk::ReleaseImage(image);
    EXPECT_EQ(headless::OpenImageCount(), 0);
}

TEST(PngDecoder, RefusesMissingTruncatedAndForeignBytes) {
    const std::vector<uint8_t> png = EncodeRgb(2, 2, std::vector<uint8_t>(12, 128));
    DecodedPng decoded;
    EXPECT_FALSE(DecodePngToRgba(nullptr, nullptr, decoded));
    EXPECT_FALSE(DecodePngToRgba(png.data(), png.data(), decoded));
    // 8 bytes are the bare signature, 40 end seven bytes past the signature and header chunk (8 +
    // 25), and 13 off the end removes the 12-byte end chunk plus the last checksum byte before it.
    for (size_t cut : {size_t{8}, size_t{40}, png.size() - 13}) {
        EXPECT_FALSE(DecodePngToRgba(png.data(), png.data() + cut, decoded)) << cut;
        EXPECT_TRUE(decoded.rgba.empty());
    }
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(DecodePngToRgba(text.data(), text.data() + text.size(), decoded));
    EXPECT_EQ(tk::DecodePng(text.data(), text.data() + text.size()), nullptr);
}

}  // namespace
