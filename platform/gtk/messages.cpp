// Modal message boxes with one OK button: a dialog over the owner with the icon that the
// box asks for (GtkMessageDialog shows none since GTK 3.12), modal for every window of the
// program while it waits.
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

void OnResponse(GtkDialog*, gint, gpointer data) {
    *static_cast<bool*>(data) = true;
}

const char* IconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return "dialog-information";
    case MessageIcon::Warning: return "dialog-warning";
    default: return nullptr;
    }
}

}  // namespace

void ShowMessage(Window* owner, const std::string& title, const std::string& text, MessageIcon icon) {
    GtkWidget* dialog = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    OfferWindowFunctions(dialog, false);
    if (owner) {
        gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(owner->widget));
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    }

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 12);
    if (const char* name = IconName(icon)) {
        GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
        gtk_widget_set_valign(image, GTK_ALIGN_START);
        gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
    }
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), row, TRUE, TRUE, 0);
    GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);

    bool closed = false;
    // Any response ends the wait: OK, Escape, Return or the close box.
    g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), &closed);
    gtk_widget_show_all(dialog);
    gtk_widget_grab_focus(ok);
    gtk_window_present(GTK_WINDOW(dialog));
    RunUntil(closed);
    gtk_widget_destroy(dialog);
    if (owner && IsOpen(owner)) gtk_window_present(GTK_WINDOW(owner->widget));
}

}  // namespace tk
