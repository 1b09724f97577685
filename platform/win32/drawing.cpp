// Drawing on a canvas's off-screen picture: rectangles, text in a font, text sizes, and
// showing the finished picture.
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

HDC DcOf(const Drawing* drawing) {
    return drawing->canvas->pictureDc;
}

}  // namespace

// Returns null for anything but a canvas that has a picture. The other drawing calls accept that
// null and do nothing or return 0, so a caller need not test it.
Drawing* BeginDrawing(Control* canvas) {
    if (!canvas || canvas->kind != ControlKind::Canvas || !canvas->pictureDc) return nullptr;
    HDC dc = canvas->pictureDc;
    Drawing* drawing = new Drawing;
    drawing->canvas = canvas;
    // The font displaced here is kept for EndDrawing to put back. Until UseFont is called, text is
    // measured and drawn in the default control font.
    drawing->initialFont = SelectObject(dc, DefaultControlFont(canvas->window->dpi));
    // Text leaves the pixels between and around its strokes as they were.
    SetBkMode(dc, TRANSPARENT);
    return drawing;
}

int SurfaceWidth(const Drawing* drawing) {
    return drawing ? drawing->canvas->pixelWidth : 0;
}

int SurfaceHeight(const Drawing* drawing) {
    return drawing ? drawing->canvas->pixelHeight : 0;
}

void FillRectangle(Drawing* drawing, int left, int top, int width, int height, Color color) {
    if (!drawing || width <= 0 || height <= 0) return;
    HDC dc = DcOf(drawing);
    // FillRect leaves out the right and bottom edges, so left 10 with width 5 fills columns 10 to
    // 14.
    RECT area{left, top, left + width, top + height};
    SetDCBrushColor(dc, RGB(color.red, color.green, color.blue));
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A null font, or one that cannot be realised at this DPI, selects the default control font.
void UseFont(Drawing* drawing, Font* font) {
    if (!drawing) return;
    SelectObject(DcOf(drawing), FontForDpi(font, drawing->canvas->window->dpi));
}

// Measures in the font selected now, so UseFont has to come first; the result is in pixels.
double TextWidth(Drawing* drawing, const std::string& text) {
    if (!drawing) return 0;
    std::wstring wide = WideFromUtf8(text);
    SIZE size{};
    GetTextExtentPoint32W(DcOf(drawing), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

double TextHeight(Drawing* drawing, const std::string&) {
    if (!drawing) return 0;
    TEXTMETRICW metrics{};
    GetTextMetricsW(DcOf(drawing), &metrics);
    return metrics.tmHeight;  // the font's full line height, whatever the text
}

void DrawTextAt(Drawing* drawing, double left, double top, const std::string& text, Color color) {
    if (!drawing) return;
    HDC dc = DcOf(drawing);
    std::wstring wide = WideFromUtf8(text);
    SetTextColor(dc, RGB(color.red, color.green, color.blue));
    // static_cast cuts toward zero.
    TextOutW(dc, static_cast<int>(left), static_cast<int>(top), wide.c_str(), static_cast<int>(wide.size()));
}

void EndDrawing(Drawing* drawing) {
    if (!drawing) return;
    Control* canvas = drawing->canvas;
    // GDI fonts must not be deleted while selected into a DC, so this frees the last one used for
    // a later CloseFont.
    SelectObject(canvas->pictureDc, drawing->initialFont);
    delete drawing;
    InvalidateRect(canvas->handle, nullptr, FALSE);
    // Paints now instead of when the message loop next runs idle.
    UpdateWindow(canvas->handle);
}

}  // namespace tk
