// What screen readers learn of a window that another owns (About): Orca reads a frame by its
// title alone, and of a dialog's labels only some (those of three words or more, and not always
// those), so an owned window is a dialog whose description is its every line, in order.
#include "platform/gtk/gtk_internal.h"

namespace tk {

void DescribeOwnedWindow(Window* window) {
    if (!window || !window->owner) return;
    AtkObject* accessible = gtk_widget_get_accessible(window->widget);
    atk_object_set_role(accessible, ATK_ROLE_DIALOG);
    std::string description;
    for (const Control* control : window->controls) {
        if (control->kind != ControlKind::Label) continue;
        const char* text = gtk_label_get_text(GTK_LABEL(control->widget));
        if (!text || !*text) continue;
        if (!description.empty()) description += ". ";
        description += text;
    }
    atk_object_set_description(accessible, description.c_str());
}

}  // namespace tk
