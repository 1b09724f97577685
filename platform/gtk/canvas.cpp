// The canvas control: a drawing area of our own type (so that screen readers get an
// accessible of our own for it) that keeps its picture on a cairo image surface in device
// pixels and paints it on each draw.
#include "platform/gtk/gtk_internal.h"

struct TkCanvas {
    GtkDrawingArea parent;
};
struct TkCanvasClass {
    GtkDrawingAreaClass parentClass;
};
G_DEFINE_TYPE(TkCanvas, tk_canvas, GTK_TYPE_DRAWING_AREA)

static void tk_canvas_class_init(TkCanvasClass* canvasClass) {
    // Only the type is named here; the accessible itself is made on a screen reader's first question.
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(canvasClass), tk::CanvasAccessibleType());
}

static void tk_canvas_init(TkCanvas*) {}

namespace tk {
namespace {

gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer data) {
    const Control* canvas = static_cast<const Control*>(data);
    if (!canvas->picture) return FALSE;
    // The picture is in device pixels; GTK's drawing is in logical units.
    const double scale = ScaleOf(canvas->window);
    cairo_scale(cairo, 1 / scale, 1 / scale);
    cairo_set_source_surface(cairo, canvas->picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
    cairo_paint(cairo);
    return TRUE;
}

}  // namespace

Control* AddCanvas(Window* window, Rect rect) {
    if (!window) return nullptr;
    GtkWidget* widget = GTK_WIDGET(g_object_new(tk_canvas_get_type(), nullptr));
    gtk_widget_set_can_focus(widget, TRUE);
    Control* canvas = AttachControl(window, ControlKind::Canvas, widget, rect);
    ResizeCanvasPicture(canvas);
    g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), canvas);
    ConnectCanvasInput(canvas);
    return canvas;
}

void ResizeCanvasPicture(Control* canvas) {
    const int scale = ScaleOf(canvas->window);
    const int width = canvas->rect.width * scale, height = canvas->rect.height * scale;
    if (canvas->picture && canvas->pixelWidth == width && canvas->pixelHeight == height) return;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        return;  // keep the old picture rather than none
    }
    cairo_t* cairo = cairo_create(picture);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    if (canvas->picture) {
        // Until the program draws again, the old picture stretched stands in.
        cairo_scale(cairo, static_cast<double>(width) / canvas->pixelWidth,
                    static_cast<double>(height) / canvas->pixelHeight);
        cairo_set_source_surface(cairo, canvas->picture, 0, 0);
        cairo_paint(cairo);
    }
    cairo_destroy(cairo);
    ReleaseCanvasPicture(canvas);
    canvas->picture = picture;
    canvas->pixelWidth = width;
    canvas->pixelHeight = height;
    gtk_widget_queue_draw(canvas->widget);
}

void ReleaseCanvasPicture(Control* canvas) {
    if (canvas->picture) cairo_surface_destroy(canvas->picture);
    canvas->picture = nullptr;
}

}  // namespace tk
