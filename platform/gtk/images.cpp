// Images decoded from PNG bytes by the common decoder into cairo surfaces, and the image
// view that shows one unscaled, pixel for pixel, from its top-left corner.
#include "platform/common/png_decoder.h"
#include "platform/gtk/gtk_internal.h"

struct TkImageView {
    GtkDrawingArea parent;
};
struct TkImageViewClass {
    GtkDrawingAreaClass parentClass;
};
G_DEFINE_TYPE(TkImageView, tk_image_view, GTK_TYPE_DRAWING_AREA)

static void tk_image_view_class_init(TkImageViewClass* viewClass) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(viewClass), tk::ImageViewAccessibleType());
}

static void tk_image_view_init(TkImageView*) {}

namespace tk {
namespace {

// The image loader's PNG decoder, once registered.
bool (*pngDecoder)(const uint8_t*, const uint8_t*, DecodedPng&) = nullptr;

gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer data) {
    const Control* view = static_cast<const Control*>(data);
    if (!view->image) return FALSE;
    // Device pixels, as on Windows, where a picture keeps its pixel size at every DPI.
    const double scale = ScaleOf(view->window);
    cairo_scale(cairo, 1 / scale, 1 / scale);
    cairo_set_source_surface(cairo, view->image->surface, 0, 0);
    cairo_paint(cairo);
    return TRUE;
}

// The view's logical size: the picture's pixels at the window's scale, rounded up.
void SizeToImage(Control* view) {
    const int scale = ScaleOf(view->window);
    gtk_widget_set_size_request(view->widget, (view->image->width + scale - 1) / scale,
                                (view->image->height + scale - 1) / scale);
}

void OnScaleFactorChanged(GObject*, GParamSpec*, gpointer data) {
    SizeToImage(static_cast<Control*>(data));
}

}  // namespace

void RegisterPngDecoder() {
    pngDecoder = DecodePngToRgba;
}

Image* DecodePng(const uint8_t* begin, const uint8_t* end) {
    if (!pngDecoder || !begin || !end || end <= begin) return nullptr;
    DecodedPng png;
    if (!pngDecoder(begin, end, png)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, png.width, png.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* source = png.rgba.data();
    for (int y = 0; y < png.height; ++y) {
        uint32_t* pixel = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * static_cast<size_t>(stride));
        for (int x = 0; x < png.width; ++x, source += 4) {
            // Cairo's native-endian ARGB, with the colours premultiplied by alpha.
            const uint32_t alpha = source[3];
            auto premultiply = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
            pixel[x] = alpha << 24 | premultiply(source[0]) << 16 | premultiply(source[1]) << 8 | premultiply(source[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return new Image{surface, png.width, png.height};
}

void ReleaseImage(Image* image) {
    if (!image) return;
    cairo_surface_destroy(image->surface);
    delete image;
}

// The view must be closed before its image is released.
Control* AddImageView(Window* window, Rect rect, Image* image) {
    if (!window || !image) return nullptr;
    GtkWidget* widget = GTK_WIDGET(g_object_new(tk_image_view_get_type(), nullptr));
    Control* view = AttachControl(window, ControlKind::ImageView, widget, rect);
    view->image = image;
    SizeToImage(view);
    g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), view);
    g_signal_connect(widget, "notify::scale-factor", G_CALLBACK(OnScaleFactorChanged), view);
    return view;
}

}  // namespace tk
