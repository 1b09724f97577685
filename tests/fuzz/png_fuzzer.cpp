// Feeds arbitrary bytes to the PNG decoder and to the About window, which decodes them as
// its picture: both must refuse or show them, never crash, and the window must release
// whatever it decoded.
#include <cstddef>

#include "platform/common/png_decoder.h"
#include "platform/headless/headless.h"
#include "ui/about_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedPng png;
    if (DecodePngToRgba(data, data + size, png) &&
        png.rgba.size() != static_cast<size_t>(png.width) * static_cast<size_t>(png.height) * 4)
        __builtin_trap();

    headless::Reset();
    tk::WindowSettings settings;
    settings.clientWidth = 640;
    settings.clientHeight = 440;
    tk::Window* owner = tk::OpenWindow(settings);
    // The empty event queue closes the About window at once.
    ShowAboutWindow(owner, "Sudoku 1.00", data, data + size, static_cast<int>(size % 2));
    if (headless::OpenImageCount() != 0 || headless::Windows().size() != 1 || !headless::WindowEnabled(owner))
        __builtin_trap();
    tk::Shutdown();
    return 0;
}
