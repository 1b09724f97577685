// Drawing on a canvas's kept picture with cairo, text with Pango at the window's text DPI
// in device pixels, and showing the finished picture.
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

void SetColor(cairo_t* cairo, Color color) {
    cairo_set_source_rgb(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

void SetText(Drawing* drawing, const std::string& text) {
    pango_layout_set_text(drawing->layout, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

Drawing* BeginDrawing(Control* canvas) {
    if (!canvas || canvas->kind != ControlKind::Canvas || !canvas->picture) return nullptr;
    Drawing* drawing = new Drawing;
    drawing->canvas = canvas;
    drawing->cairo = cairo_create(canvas->picture);
    drawing->context = pango_cairo_create_context(drawing->cairo);
    // The picture is in device pixels: Pango's resolution is the text DPI times the scale,
    // or its extents would stay those of 96 DPI.
    pango_cairo_context_set_resolution(drawing->context, TextDpi() * ScaleOf(canvas->window));
    // Grey-scale smoothing, as the Windows build draws it.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(drawing->context, options);
    cairo_font_options_destroy(options);
    drawing->layout = pango_layout_new(drawing->context);
    UseFont(drawing, nullptr);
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
    SetColor(drawing->cairo, color);
    cairo_rectangle(drawing->cairo, left, top, width, height);
    cairo_fill(drawing->cairo);
}

void UseFont(Drawing* drawing, Font* font) {
    if (!drawing) return;
    PangoFontDescription* description = DescribeFont(font);
    if (!description) {
        // The toolkit's default font: the theme's.
        const PangoFontDescription* themeFont = pango_context_get_font_description(
            gtk_widget_get_pango_context(drawing->canvas->widget));
        description = pango_font_description_copy(themeFont);
    }
    pango_layout_set_font_description(drawing->layout, description);
    pango_font_description_free(description);
}

double TextWidth(Drawing* drawing, const std::string& text) {
    if (!drawing) return 0;
    SetText(drawing, text);
    PangoRectangle logical;
    pango_layout_get_extents(drawing->layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double TextHeight(Drawing* drawing, const std::string&) {
    if (!drawing) return 0;
    // The font's full line height, whatever the text.
    PangoFontMetrics* metrics = pango_context_get_metrics(
        drawing->context, pango_layout_get_font_description(drawing->layout), nullptr);
    const double height =
        static_cast<double>(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
        PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    return height;
}

void DrawTextAt(Drawing* drawing, double left, double top, const std::string& text, Color color) {
    if (!drawing) return;
    SetText(drawing, text);
    SetColor(drawing->cairo, color);
    // Each coordinate cut toward zero; the font's ascent puts the baseline below the top.
    PangoFontMetrics* metrics = pango_context_get_metrics(
        drawing->context, pango_layout_get_font_description(drawing->layout), nullptr);
    const double ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    const double baseline = static_cast<double>(pango_layout_get_baseline(drawing->layout)) / PANGO_SCALE;
    cairo_move_to(drawing->cairo, static_cast<int>(left), static_cast<int>(top) + ascent - baseline);
    pango_cairo_show_layout(drawing->cairo, drawing->layout);
}

void EndDrawing(Drawing* drawing) {
    if (!drawing) return;
    Control* canvas = drawing->canvas;
    g_object_unref(drawing->layout);
    g_object_unref(drawing->context);
    cairo_destroy(drawing->cairo);
    cairo_surface_flush(canvas->picture);
    delete drawing;
    gtk_widget_queue_draw(canvas->widget);
}

}  // namespace tk
