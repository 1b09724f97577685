// What screen readers learn of the controls that the program draws, through ATK (which GTK's
// bridge serves on AT-SPI): a canvas described as a grid is a spreadsheet document holding one
// table of cells (accessible_table.cpp, accessible_cell.cpp), made one at a time when a screen
// reader first asks for them; an image view is a named image. Nothing here is made before a screen
// reader's first question, when GTK makes a widget's accessible from the type its class names.
//
// Why a spreadsheet: Orca reads a whole table row whenever the focus moves to another row of a
// table in an application's window, and a single cell only in a table inside a spreadsheet
// document (its settings readFullRowInGUITable and readFullRowInSpreadSheet). A player moving
// through the board wants to hear the one cell it lands on.
#include "platform/gtk/gtk_accessible.h"

namespace tk {

Control* ControlOfWidget(GtkWidget* widget) {
    return widget ? static_cast<Control*>(g_object_get_data(G_OBJECT(widget), ControlKey)) : nullptr;
}

Control* ControlOfAccessible(gpointer accessible) {
    return ControlOfWidget(gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)));
}

Control* DescribedCanvas(gpointer document) {
    Control* canvas = document ? ControlOfAccessible(document) : nullptr;
    return canvas && canvas->grid ? canvas : nullptr;
}

AccessibleElement Describe(Control* canvas, int element) {
    return canvas->grid->describe ? canvas->grid->describe(element) : AccessibleElement{};
}

int SelectedElement(const Control* canvas) {
    return canvas->grid->selectedElement ? canvas->grid->selectedElement() : -1;
}

bool CanvasFocused(const Control* canvas) {
    return gtk_widget_has_focus(canvas->widget);
}

gboolean SelectElement(Control* canvas, int element) {
    if (!canvas || !TakesInput(canvas) || element < 0 || element >= canvas->grid->rows * canvas->grid->columns)
        return FALSE;
    gtk_widget_grab_focus(canvas->widget);
    Event event = ControlEvent(canvas, ControlEventType::SelectElement);
    event.code = element;
    QueueEvent(event);
    return TRUE;
}


}  // namespace tk

// ---- The canvas: a spreadsheet document with the table, or a drawing area while not described -----

struct TkCanvasAccessible {
    GtkWidgetAccessible parent;
    AtkObject* table;  // made on first request
};
struct TkCanvasAccessibleClass {
    GtkWidgetAccessibleClass parentClass;
};

static void TkCanvasComponentInit(AtkComponentIface* iface);
G_DEFINE_TYPE_WITH_CODE(TkCanvasAccessible, tk_canvas_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, TkCanvasComponentInit))

namespace tk {
namespace {

TkCanvasAccessible* AsCanvas(gpointer object) {
    return reinterpret_cast<TkCanvasAccessible*>(object);
}

// The document's table, made on first request; no new reference.
AtkObject* TableOf(gpointer document) {
    if (!DescribedCanvas(document)) return nullptr;
    TkCanvasAccessible* canvas = AsCanvas(document);
    if (!canvas->table) canvas->table = NewAccessibleTable(ATK_OBJECT(document));
    return canvas->table;
}

}  // namespace
}  // namespace tk

static const gchar* TkCanvasName(AtkObject* object) {
    tk::Control* canvas = tk::DescribedCanvas(object);
    if (!canvas) return ATK_OBJECT_CLASS(tk_canvas_accessible_parent_class)->get_name(object);
    g_free(object->name);
    object->name = g_strdup(canvas->grid->name.c_str());
    return object->name;
}

// How to use the board, on the document too: Orca presents the document and its description
// when the board takes the focus and in "where am I", and never the table inside it.
static const gchar* TkCanvasDescription(AtkObject* object) {
    tk::Control* canvas = tk::DescribedCanvas(object);
    if (!canvas) return ATK_OBJECT_CLASS(tk_canvas_accessible_parent_class)->get_description(object);
    g_free(object->description);
    object->description = g_strdup(canvas->grid->help.c_str());
    return object->description;
}

static AtkRole TkCanvasRole(AtkObject* object) {
    return tk::DescribedCanvas(object) ? ATK_ROLE_DOCUMENT_SPREADSHEET : ATK_ROLE_DRAWING_AREA;
}

static gint TkCanvasChildCount(AtkObject* object) {
    return tk::DescribedCanvas(object) ? 1 : 0;
}

static AtkObject* TkCanvasChild(AtkObject* object, gint index) {
    AtkObject* table = index == 0 ? tk::TableOf(object) : nullptr;
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

static void TkCanvasInitialize(AtkObject* object, gpointer widget) {
    ATK_OBJECT_CLASS(tk_canvas_accessible_parent_class)->initialize(object, widget);
    if (tk::Control* canvas = tk::ControlOfWidget(GTK_WIDGET(widget))) {
        canvas->accessible = object;
        g_object_add_weak_pointer(G_OBJECT(object), reinterpret_cast<gpointer*>(&canvas->accessible));
    }
}

static void TkCanvasFinalize(GObject* object) {
    if (AtkObject* table = tk::AsCanvas(object)->table) {
        tk::DetachAccessibleTable(table);
        g_object_unref(table);
    }
    G_OBJECT_CLASS(tk_canvas_accessible_parent_class)->finalize(object);
}

static void tk_canvas_accessible_class_init(TkCanvasAccessibleClass* canvasClass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(canvasClass);
    atkClass->get_name = TkCanvasName;
    atkClass->get_role = TkCanvasRole;
    atkClass->get_description = TkCanvasDescription;
    atkClass->get_n_children = TkCanvasChildCount;
    atkClass->ref_child = TkCanvasChild;
    atkClass->initialize = TkCanvasInitialize;
    G_OBJECT_CLASS(canvasClass)->finalize = TkCanvasFinalize;
}

static void tk_canvas_accessible_init(TkCanvasAccessible* accessible) {
    accessible->table = nullptr;
}

// Hit testing: the table, over the whole canvas.
static AtkObject* TkCanvasAt(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    gint left = 0, top = 0, width = 0, height = 0;
    atk_component_get_extents(component, &left, &top, &width, &height, type);
    AtkObject* table = x >= left && y >= top && x < left + width && y < top + height ? tk::TableOf(component) : nullptr;
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

static void TkCanvasComponentInit(AtkComponentIface* iface) {
    iface->ref_accessible_at_point = TkCanvasAt;
}

// ---- The image view: a named image ----------------------------------------------------------------

struct TkImageAccessible {
    GtkWidgetAccessible parent;
};
struct TkImageAccessibleClass {
    GtkWidgetAccessibleClass parentClass;
};
G_DEFINE_TYPE(TkImageAccessible, tk_image_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)

static const gchar* TkImageName(AtkObject* object) {
    tk::Control* view = tk::ControlOfAccessible(object);
    if (!view || view->accessibleName.empty()) return ATK_OBJECT_CLASS(tk_image_accessible_parent_class)->get_name(object);
    g_free(object->name);
    object->name = g_strdup(view->accessibleName.c_str());
    return object->name;
}

static AtkRole TkImageRole(AtkObject*) {
    return ATK_ROLE_IMAGE;
}

static void tk_image_accessible_class_init(TkImageAccessibleClass* imageClass) {
    ATK_OBJECT_CLASS(imageClass)->get_name = TkImageName;
    ATK_OBJECT_CLASS(imageClass)->get_role = TkImageRole;
}

static void tk_image_accessible_init(TkImageAccessible*) {}

// ---- What the program calls ------------------------------------------------------------------------

namespace tk {
namespace {

// The selected cell is focused: focus and active-descendant first (Orca moves its focus on
// those), then the selection.
void AnnounceFocusOf(Control* canvas, bool selectionMoved) {
    AtkObject* table = TableOf(canvas->accessible);
    const int element = SelectedElement(canvas);
    AtkObject* cell = RefCell(table, element);
    if (!cell) return;
    if (CanvasFocused(canvas)) {
        atk_object_notify_state_change(cell, ATK_STATE_FOCUSED, TRUE);
        g_signal_emit_by_name(table, "active-descendant-changed", cell);
    }
    if (selectionMoved) {
        atk_object_notify_state_change(cell, ATK_STATE_SELECTED, TRUE);
        g_signal_emit_by_name(table, "selection-changed");
    }
    g_object_unref(cell);
}

}  // namespace

GType CanvasAccessibleType() {
    return tk_canvas_accessible_get_type();
}

GType ImageViewAccessibleType() {
    return tk_image_accessible_get_type();
}

void AnnounceFocusedElement(Control* canvas) {
    if (canvas && canvas->grid && canvas->accessible) AnnounceFocusOf(canvas, false);
}

void DescribeCanvas(Control* canvas, const AccessibleGrid& grid) {
    if (!canvas || canvas->kind != ControlKind::Canvas) return;
    delete canvas->grid;
    canvas->grid = new AccessibleGrid(grid);
}

void AnnounceSelection(Control* canvas) {
    if (!canvas || !canvas->grid || !canvas->accessible) return;
    // The cell that was selected before is neither now.
    AtkObject* table = TableOf(canvas->accessible);
    int& announced = AnnouncedElement(table);
    if (AtkObject* old = announced != SelectedElement(canvas) ? KnownCell(table, announced) : nullptr) {
        atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
        atk_object_notify_state_change(old, ATK_STATE_SELECTED, FALSE);
    }
    announced = SelectedElement(canvas);
    AnnounceFocusOf(canvas, true);
}

void AnnounceValueChange(Control* canvas, int element) {
    if (!canvas || !canvas->grid || !canvas->accessible) return;
    AtkObject* cell = KnownCell(TableOf(canvas->accessible), element);
    if (!cell) return;  // no screen reader has met it: there is nothing to tell
    // Only the part of the text after what stays the same is removed and inserted, so that a reader
    // says the new digit, not the cell's name again.
    std::string& shown = AccessibleCellText(cell);
    const std::string text = ShownText(Describe(canvas, element));
    size_t same = 0;
    while (same < shown.size() && same < text.size() && shown[same] == text[same]) ++same;
    while (same > 0 && (static_cast<unsigned char>(text[same]) & 0xC0) == 0x80) --same;  // a whole character
    const gint offset = static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(same)));
    if (same < shown.size()) {
        const std::string removed = shown.substr(same);
        g_signal_emit_by_name(cell, "text-remove", offset, static_cast<gint>(g_utf8_strlen(removed.c_str(), -1)),
                              removed.c_str());
    }
    if (same < text.size()) {
        const std::string inserted = text.substr(same);
        g_signal_emit_by_name(cell, "text-insert", offset, static_cast<gint>(g_utf8_strlen(inserted.c_str(), -1)),
                              inserted.c_str());
    }
    shown = text;
    g_signal_emit_by_name(cell, "visible-data-changed");
}

void AnnounceDescriptionChange(Control* canvas, int element) {
    if (!canvas || !canvas->grid || !canvas->accessible) return;
    if (AtkObject* cell = KnownCell(TableOf(canvas->accessible), element)) g_object_notify(G_OBJECT(cell), "accessible-description");
}

void SetAccessibleName(Control* imageView, const std::string& name) {
    if (imageView) imageView->accessibleName = name;
}

}  // namespace tk
