// Images decoded from PNG bytes into 32-bit DIB sections, and the image view control that
// shows one unscaled.
#include "platform/common/png_decoder.h"
#include "platform/win32/win32_internal.h"

namespace tk {

LRESULT CALLBACK ImageViewProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Control* view = reinterpret_cast<Control*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (message == WM_GETOBJECT) {
        if (LRESULT answer = AnswerAccessibilityRequest(view, wParam, lParam)) return answer;
    }
    if (message != WM_PAINT) return DefWindowProcW(handle, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (view && view->image) {
        HDC imageDc = CreateCompatibleDC(dc);
        HGDIOBJ initialBitmap = SelectObject(imageDc, view->image->bitmap);
        BitBlt(dc, 0, 0, view->image->width, view->image->height, imageDc, 0, 0, SRCCOPY);
        SelectObject(imageDc, initialBitmap);
        DeleteDC(imageDc);
    }
    EndPaint(handle, &paint);
    return 0;
}

namespace {

// The image loader's PNG decoder, once registered.
bool (*pngDecoder)(const uint8_t*, const uint8_t*, DecodedPng&) = nullptr;

}  // namespace

void RegisterPngDecoder() {
    pngDecoder = DecodePngToRgba;
}

Image* DecodePng(const uint8_t* begin, const uint8_t* end) {
    if (!pngDecoder || !begin || !end || end <= begin) return nullptr;
    DecodedPng png;
    if (!pngDecoder(begin, end, png)) return nullptr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = png.width;
    info.bmiHeader.biHeight = -png.height;  // top-down, like the decoded rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;

    // RGBA to the DIB's BGRA byte order.
    uint8_t* pixel = static_cast<uint8_t*>(bits);
    const uint8_t* source = png.rgba.data();
    size_t count = static_cast<size_t>(png.width) * static_cast<size_t>(png.height);
    for (size_t i = 0; i < count; ++i, pixel += 4, source += 4) {
        pixel[0] = source[2];
        pixel[1] = source[1];
        pixel[2] = source[0];
        pixel[3] = source[3];
    }
    Image* image = new Image;
    image->bitmap = bitmap;
    image->width = png.width;
    image->height = png.height;
    return image;
}

void ReleaseImage(Image* image) {
    if (!image) return;
    DeleteObject(image->bitmap);
    delete image;
}

// The view takes the picture's own pixel size at the scaled position; it must be closed
// before its image is released.
Control* AddImageView(Window* window, Rect rect, Image* image) {
    if (!image) return nullptr;  // nothing to show
    Control* view = CreateControl(window, ControlKind::ImageView, ImageViewClassName, WS_GROUP, "", rect);
    if (!view) return nullptr;
    view->image = image;
    SetWindowLongPtrW(view->handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    PlaceControl(view);
    return view;
}

}  // namespace tk
