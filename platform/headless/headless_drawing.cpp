// Headless drawing: a canvas records every call of a drawing in pixels and keeps the
// calls of its last finished drawing as its picture.
#include <cmath>

#include "platform/headless/headless_state.h"

namespace headless {

void SetTextSize(double width, double height) {
    state().textWidth = width;
    state().textHeight = height;
}
void SetDrawingFails(bool fails) { state().drawingFails = fails; }
const std::vector<DrawCall>& CanvasPicture(const tk::Control* canvas) { return canvas->picture; }
int DrawingCount() { return state().drawingCount; }

}  // namespace headless

namespace tk {

using headless::DrawCall;

Drawing* BeginDrawing(Control* canvas) {
    if (!canvas || canvas->kind != headless::ControlKind::Canvas || headless::state().drawingFails) return nullptr;
    const int dpi = canvas->window->dpi;
    Drawing* drawing = new Drawing{canvas, headless::Scale(canvas->rect.width, dpi),
                                   headless::Scale(canvas->rect.height, dpi), nullptr, {}};
    drawing->calls.reserve(canvas->picture.size());  // a picture is mostly as long as the one before
    return drawing;
}

int SurfaceWidth(const Drawing* drawing) { return drawing->width; }
int SurfaceHeight(const Drawing* drawing) { return drawing->height; }

void FillRectangle(Drawing* drawing, int left, int top, int width, int height, Color color) {
    drawing->calls.push_back({DrawCall::Fill, left, top, width, height, 0, 0, "", color, nullptr});
}

void UseFont(Drawing* drawing, Font* font) { drawing->font = font; }
double TextWidth(Drawing*, const std::string&) { return headless::state().textWidth; }
double TextHeight(Drawing*, const std::string&) { return headless::state().textHeight; }

void DrawTextAt(Drawing* drawing, double left, double top, const std::string& text, Color color) {
    // Cut toward zero, as the real toolkit places text on whole pixels.
    drawing->calls.push_back({DrawCall::Text, static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top)),
                              0, 0, left, top, text, color, drawing->font});
}

void EndDrawing(Drawing* drawing) {
    drawing->canvas->picture = std::move(drawing->calls);
    headless::state().drawingCount++;
    headless::state().journal.push_back("draw");
    delete drawing;
}

}  // namespace tk
