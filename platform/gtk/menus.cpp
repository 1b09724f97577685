// Popup menus: a GtkMenu built from the items (columns with gtk_menu_attach, "&" as GTK's
// mnemonic "_"), shown at a point of the control on the press or key that asked for it,
// and waited for, modal, until the player chooses an item or closes the menu.
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

struct MenuWait {
    bool closed = false;
    int chosen = 0;
};

// "&x" marks a mnemonic, "&&" is a literal "&"; GTK's marker is "_", so a literal "_" doubles.
std::string MnemonicText(const std::string& text) {
    std::string converted;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] == '&') {
                converted += '&';
                continue;
            }
            converted += '_';
        }
        if (text[i] == '_') converted += '_';
        converted += text[i];
    }
    return converted;
}

void OnActivate(GtkMenuItem* item, gpointer data) {
    static_cast<MenuWait*>(data)->chosen = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "tk-id"));
}

void OnDeactivate(GtkMenuShell*, gpointer data) {
    static_cast<MenuWait*>(data)->closed = true;
}

// "Ctrl+Shift+Z" as GTK's accelerator "<Control><Shift>z"; false when it names no key GTK knows.
bool ParseShortcut(const std::string& shortcut, guint& key, GdkModifierType& modifiers) {
    std::string accelerator;
    size_t start = 0;
    for (size_t plus; (plus = shortcut.find('+', start)) != std::string::npos; start = plus + 1) {
        const std::string part = shortcut.substr(start, plus - start);
        if (part == "Ctrl") accelerator += "<Control>";
        else if (part == "Shift") accelerator += "<Shift>";
        else if (part == "Alt") accelerator += "<Alt>";
        else return false;
    }
    gchar* name = g_ascii_strdown(shortcut.c_str() + start, -1);
    accelerator += name;
    g_free(name);
    gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers);
    return key != 0;
}

GtkWidget* NewItem(const MenuItem& item) {
    if (item.text.empty()) {
        // A line across the middle of its row: in a menu of columns a row is as high as an item.
        GtkWidget* separator = gtk_separator_menu_item_new();
        gtk_widget_set_valign(separator, GTK_ALIGN_CENTER);
        return separator;
    }
    // Only a checked or checkable item is a check item: another shows no box, as on Windows.
    const std::string text = MnemonicText(item.text);
    GtkWidget* widget = item.checked || item.checkable ? gtk_check_menu_item_new_with_mnemonic(text.c_str())
                                                       : gtk_menu_item_new_with_mnemonic(text.c_str());
    if (item.checked) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), TRUE);
    // The shortcut in the menu's own right-aligned column, which GTK sizes.
    guint key = 0;
    GdkModifierType modifiers{};
    if (!item.shortcut.empty() && ParseShortcut(item.shortcut, key, modifiers)) {
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))), key, modifiers);
    }
    gtk_widget_set_sensitive(widget, item.enabled);
    return widget;
}

GtkWidget* BuildMenu(const std::vector<MenuItem>& items, MenuWait& wait) {
    GtkWidget* menu = gtk_menu_new();
    guint column = 0, row = 0;
    for (const MenuItem& item : items) {
        if (item.startsColumn && row > 0) {
            ++column;
            row = 0;
        }
        GtkWidget* widget = NewItem(item);
        if (!item.submenu.empty()) {
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), BuildMenu(item.submenu, wait));
        } else if (!item.text.empty()) {
            g_object_set_data(G_OBJECT(widget), "tk-id", GINT_TO_POINTER(item.id));
            g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), &wait);
        }
        gtk_menu_attach(GTK_MENU(menu), widget, column, column + 1, row, row + 1);
        ++row;
    }
    gtk_widget_show_all(menu);
    return menu;
}

}  // namespace

int PopupMenu(Control* control, int x, int y, const std::vector<MenuItem>& items) {
    if (!control || items.empty()) return 0;
    MenuWait wait;
    GtkWidget* menu = BuildMenu(items, wait);
    gtk_menu_attach_to_widget(GTK_MENU(menu), control->widget, nullptr);
    // Where the menu does not fit it flips to the other side of the point, as on Windows, and is
    // never slid under the pointer, whose button's release would choose the item it lands on.
    g_object_set(menu, "anchor-hints", GDK_ANCHOR_FLIP | GDK_ANCHOR_RESIZE, nullptr);
    g_signal_connect(menu, "deactivate", G_CALLBACK(OnDeactivate), &wait);
    // The point comes in device pixels; GTK places in logical units.
    const int scale = ScaleOf(control->window);
    GdkRectangle corner{x / scale, y / scale, 1, 1};
    const GdkEvent* trigger = control->lastInput;
    gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(control->widget), &corner, GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, trigger);
    // Opened from the keyboard, the first item is selected, so that arrows move at once.
    if (trigger && trigger->type == GDK_KEY_PRESS) gtk_menu_shell_select_first(GTK_MENU_SHELL(menu), FALSE);
    // A menu that could not take the pointer and keyboard never shows, and never closes.
    if (gtk_widget_get_visible(menu)) RunUntil(wait.closed);
    // The chosen item's "activate" comes in the same turn as the menu's "deactivate".
    gtk_widget_destroy(menu);
    return wait.chosen;
}

}  // namespace tk
