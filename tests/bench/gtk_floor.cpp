// The start-up benchmark's GTK 3 floor: the least a GTK 3 program does to show what the native
// player shows at start-up. It opens a fixed-size 640 × 440 window with a 364-unit drawing area,
// four radio buttons, five push buttons and a label, paints a 9 × 9 board with digits through
// Pango on a kept image surface, and then names the window as the player does when its first
// puzzle stands, "Sudoku - Floor #1". Nothing else: no files, no accessibility of its own.
#include <gtk/gtk.h>

#include <string>

namespace {

cairo_surface_t* picture = nullptr;

void PaintBoard(int scale) {
    const int size = 364 * scale;
    picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cairo = cairo_create(picture);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string("Arial Black 16");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    for (int cell = 0; cell < 81; ++cell) {
        const int x = (cell % 9) * 40 + 2, y = (cell / 9) * 40 + 2;
        cairo_set_source_rgb(cairo, 0.9, 0.9, 0.9);
        cairo_rectangle(cairo, x * scale, y * scale, 40 * scale, 40 * scale);
        cairo_fill(cairo);
        const std::string digit(1, static_cast<char>('1' + cell % 9));
        pango_layout_set_text(layout, digit.c_str(), -1);
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_move_to(cairo, (x + 14) * scale, (y + 8) * scale);
        pango_cairo_show_layout(cairo, layout);
    }
    g_object_unref(layout);
    cairo_destroy(cairo);
}

gboolean OnDraw(GtkWidget* widget, cairo_t* cairo, gpointer) {
    const double scale = gtk_widget_get_scale_factor(widget);
    cairo_scale(cairo, 1 / scale, 1 / scale);
    cairo_set_source_surface(cairo, picture, 0, 0);
    cairo_paint(cairo);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Sudoku");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, 640, 440);
    gtk_container_add(GTK_CONTAINER(window), fixed);
    GtkWidget* board = gtk_drawing_area_new();
    gtk_widget_set_size_request(board, 364, 364);
    gtk_fixed_put(GTK_FIXED(fixed), board, 30, 30);
    g_signal_connect(board, "draw", G_CALLBACK(OnDraw), nullptr);
    GSList* group = nullptr;
    const char* levels[] = {"Easy", "Medium", "Hard", "Expert"};
    for (int i = 0; i < 4; ++i) {
        GtkWidget* option = gtk_radio_button_new_with_label(group, levels[i]);
        group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(option));
        gtk_widget_set_size_request(option, 120, 20);
        gtk_fixed_put(GTK_FIXED(fixed), option, 440, 32 + 26 * i);
    }
    const char* buttons[] = {"New puzzle", "Check", "Hint", "Show solution", "About Sudoku"};
    for (int i = 0; i < 5; ++i) {
        GtkWidget* button = gtk_button_new_with_label(buttons[i]);
        gtk_widget_set_size_request(button, 150, 28);
        gtk_fixed_put(GTK_FIXED(fixed), button, 440, i < 4 ? 150 + 36 * i : 366);
    }
    GtkWidget* label = gtk_label_new("36 given digits\nHardest technique:\nNaked single");
    gtk_fixed_put(GTK_FIXED(fixed), label, 440, 338);
    gtk_widget_show_all(window);
    PaintBoard(gtk_widget_get_scale_factor(window));
    gtk_widget_queue_draw(board);
    gtk_window_set_title(GTK_WINDOW(window), "Sudoku - Floor #1");
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_main();
    cairo_surface_destroy(picture);
    return 0;
}
