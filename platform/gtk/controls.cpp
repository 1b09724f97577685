// Child controls: push buttons, radio buttons, labels and what every control offers
// (check, text, font, focus), placed in logical units on their window's GtkFixed.
#include "platform/common/modality.h"
#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

void OnClicked(GtkButton* button, gpointer data) {
    Control* control = static_cast<Control*>(data);
    // SetChecked raises settingCheck on the control it sets, so the "clicked" that GTK emits for
    // it stops here. A group partner that loses its check has its own flag down and is stopped by
    // the active test below.
    if (!TakesInput(control) || control->settingCheck) return;
    // A radio button whose group partner was checked is unchecked with a "clicked" of its
    // own; only the one the player checked raises the click, as on Windows.
    if (control->kind == ControlKind::RadioButton && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button))) return;
    QueueEvent(ControlEvent(control, ControlEventType::Click));
}

// A label's own background, under its text; in high contrast the window's, the theme's.
gboolean OnDrawLabelBackground(GtkWidget* widget, cairo_t* cairo, gpointer data) {
    const Control* control = static_cast<const Control*>(data);
    // Returning FALSE on both paths lets GTK's own draw handler run next, which puts the text over
    // the fill.
    if (HighContrastOn()) return FALSE;
    const Color& c = control->background;
    cairo_set_source_rgb(cairo, c.red / 255.0, c.green / 255.0, c.blue / 255.0);
    cairo_rectangle(cairo, 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
    cairo_fill(cairo);
    return FALSE;
}

// A label is its own text widget, while buttons made with a label hold one as their child. Other
// widgets give null, which ApplyFont and SetControlText take as nothing to change.
GtkLabel* TextLabelOf(const Control* control) {
    if (GTK_IS_LABEL(control->widget)) return GTK_LABEL(control->widget);
    GtkWidget* child = GTK_IS_BIN(control->widget) ? gtk_bin_get_child(GTK_BIN(control->widget)) : nullptr;
    return child && GTK_IS_LABEL(child) ? GTK_LABEL(child) : nullptr;
}

// Searches from the back because controls stand in creation order, so the newest radio button is
// found even when labels were added after it.
Control* LastRadioButton(const Window* window) {
    for (auto control = window->controls.rbegin(); control != window->controls.rend(); ++control) {
        if ((*control)->kind == ControlKind::RadioButton) return *control;
    }
    return nullptr;
}

}  // namespace

// The order of the tests matters: the window's closing flag is read only once IsOpen has found the
// window. The control itself must still exist, since its window pointer is read first.
bool TakesInput(const Control* control) {
    return control && IsOpen(control->window) && !control->window->closing && modality::TakesInput(control->window);
}

// Tab order is creation order, as GtkFixed keeps its children.
Control* AttachControl(Window* window, ControlKind kind, GtkWidget* widget, Rect rect) {
    Control* control = new Control;
    control->window = window;
    control->kind = kind;
    control->rect = rect;
    control->widget = widget;
    // The widget carries a plain pointer with no destroy function, so destroying the widget leaves
    // the record for ReleaseControl to free.
    g_object_set_data(G_OBJECT(widget), ControlKey, control);
    // A size request is a minimum: a widget whose content needs more room can grow past its rect.
    gtk_widget_set_size_request(widget, rect.width, rect.height);
    gtk_fixed_put(GTK_FIXED(window->fixed), widget, rect.x, rect.y);
    gtk_widget_show(widget);
    window->controls.push_back(control);
    return control;
}

void ApplyFont(Control* control) {
    GtkLabel* label = TextLabelOf(control);
    if (!label) return;
    if (!control->font) {
        // Null attributes drop a font applied earlier; CloseFont relies on this after it clears
        // the control's font.
        gtk_label_set_attributes(label, nullptr);
        return;
    }
    PangoAttrList* attributes = pango_attr_list_new();
    PangoFontDescription* description = DescribeFont(control->font);
    // The attribute copies the description and the list takes over the attribute, so only the
    // description is freed here. The label keeps its own reference to the list.
    pango_attr_list_insert(attributes, pango_attr_font_desc_new(description));
    pango_font_description_free(description);
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}

// Frees the record with its picture, input event and grid. The font stays, as it belongs to the
// list of open fonts, and the pointer in window->controls isn't removed here.
void ReleaseControl(Control* control) {
    if (control->kind == ControlKind::Canvas) ReleaseCanvasPicture(control);
    if (control->lastInput) gdk_event_free(control->lastInput);
    delete control->grid;
    delete control;
}

Control* AddRadioButton(Window* window, Rect rect, const std::string& text, bool startsGroup) {
    if (!window) return nullptr;
    // Buttons added with startsGroup true, false, true, false form two pairs: the second joins the
    // first, the fourth the third. With no radio button yet, false starts a group too.
    Control* previous = startsGroup ? nullptr : LastRadioButton(window);
    GtkWidget* widget = previous ? gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(previous->widget), text.c_str())
                                 : gtk_radio_button_new_with_label(nullptr, text.c_str());
    Control* control = AttachControl(window, ControlKind::RadioButton, widget, rect);
    g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), control);
    ChooseTextColor(control);
    return control;
}

Control* AddPushButton(Window* window, Rect rect, const std::string& text, bool isDefault) {
    if (!window) return nullptr;
    GtkWidget* widget = gtk_button_new_with_label(text.c_str());
    Control* control = AttachControl(window, ControlKind::PushButton, widget, rect);
    // Needs the widget already placed by AttachControl, because GTK looks up the window whose
    // default it becomes, and can-default must be set before the grab.
    if (isDefault) {
        gtk_widget_set_can_default(widget, TRUE);
        gtk_widget_grab_default(widget);
    }
    g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), control);
    return control;
}

Control* AddLabel(Window* window, Rect rect, const std::string& text, const Color* background) {
    if (!window) return nullptr;
    GtkWidget* widget = gtk_label_new(text.c_str());  // "&" shows as itself
    gtk_label_set_xalign(GTK_LABEL(widget), 0);
    gtk_label_set_yalign(GTK_LABEL(widget), 0);
    gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(widget), PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(GTK_LABEL(widget), 1);  // wraps at the control's width
    Control* control = AttachControl(window, ControlKind::Label, widget, rect);
    if (background) {
        control->hasBackground = true;
        // The colour is copied, so the caller's pointer need not outlive this call.
        control->background = *background;
        g_signal_connect(widget, "draw", G_CALLBACK(OnDrawLabelBackground), control);
    }
    ChooseTextColor(control);
    DescribeOwnedWindow(window);
    return control;
}

void SetChecked(Control* control, bool checked) {
    if (!control || control->kind != ControlKind::RadioButton) return;
    GtkToggleButton* button = GTK_TOGGLE_BUTTON(control->widget);
    // GTK emits "clicked" before set_active returns, so the flag is needed only around that call;
    // left up, it would silence the user's own clicks.
    control->settingCheck = true;
    // GTK keeps one radio button of a group checked: unchecking the checked one does nothing.
    gtk_toggle_button_set_active(button, checked ? TRUE : FALSE);
    control->settingCheck = false;
}

bool IsChecked(const Control* control) {
    return control && control->kind == ControlKind::RadioButton &&
           gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control->widget));
}

void SetControlText(Control* control, const std::string& text) {
    if (!control) return;
    // Attributes set by ApplyFont outlast a change of text, so the font isn't applied again.
    if (GtkLabel* label = TextLabelOf(control)) gtk_label_set_text(label, text.c_str());
    if (control->kind == ControlKind::Label) DescribeOwnedWindow(control->window);
}

void SetControlFont(Control* control, Font* font) {
    if (!control) return;
    // The control borrows the font; CloseFont resets it to null in controls of open windows before
    // deleting it.
    control->font = font;
    ApplyFont(control);
}

void FocusControl(Control* control) {
    if (control) gtk_widget_grab_focus(control->widget);
}

}  // namespace tk
