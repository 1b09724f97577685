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
//
// What the grid does and when it announces is the shared grid logic's; this file and the table's
// and cells' translate it to ATK.
#include "platform/common/modality.h"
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
    return ReaderSelectedElement(*canvas->grid, canvas->gridFocus);
}

bool CanvasFocused(const Control* canvas) {
    return gtk_widget_has_focus(canvas->widget);
}

ElementStates StatesOfElement(const Control* canvas, int element) {
    return StatesOf(*canvas->grid, canvas->gridFocus, element, CanvasFocused(canvas), TakesInput(canvas));
}

void AddUsableStates(AtkStateSet* states, const Control* canvas) {
    if (StatesOfElement(canvas, GridItself).unavailable) return;
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
}

gboolean SelectElement(Control* canvas, int element) {
    if (!canvas || !canvas->grid || !AcceptSelect(*canvas->grid, canvas->gridFocus, element, TakesInput(canvas)))
        return FALSE;
    Event event = ControlEvent(canvas, ControlEventType::SelectElement);
    event.code = element;
    QueueEvent(event);
    gtk_widget_grab_focus(canvas->widget);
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

// While the program's window takes no input, the board is unavailable, as its cells are.
static AtkStateSet* TkCanvasStates(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(tk_canvas_accessible_parent_class)->ref_state_set(object);
    if (tk::Control* canvas = tk::DescribedCanvas(object); canvas && tk::StatesOfElement(canvas, GridItself).unavailable) {
        atk_state_set_remove_state(states, ATK_STATE_ENABLED);
        atk_state_set_remove_state(states, ATK_STATE_SENSITIVE);
    }
    return states;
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
    atkClass->ref_state_set = TkCanvasStates;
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

// The table of a canvas that a screen reader has asked for; none before.
AtkObject* AskedTable(void* control) {
    Control* canvas = static_cast<Control*>(control);
    return canvas->accessible ? TableOf(canvas->accessible) : nullptr;
}

// A cell that is neither focused nor selected any more.
void Unfocus(AtkObject* table, int element) {
    if (AtkObject* cell = table ? KnownCell(table, element) : nullptr) {
        atk_object_notify_state_change(cell, ATK_STATE_FOCUSED, FALSE);
        atk_object_notify_state_change(cell, ATK_STATE_SELECTED, FALSE);
    }
}

// ATK's words for the grid logic's announcements: focus and active-descendant first (Orca
// moves its focus on those), then the selection.
void AnnounceFocus(void* control, int element, int previous) {
    AtkObject* table = AskedTable(control);
    if (!table) return;
    if (previous >= 0) Unfocus(table, previous);
    if (AtkObject* cell = RefCell(table, element)) {
        atk_object_notify_state_change(cell, ATK_STATE_FOCUSED, TRUE);
        g_signal_emit_by_name(table, "active-descendant-changed", cell);
        g_object_unref(cell);
    }
}

void AnnounceSelected(void* control, int element) {
    AtkObject* table = AskedTable(control);
    if (!table) return;
    if (AtkObject* cell = RefCell(table, element)) {
        atk_object_notify_state_change(cell, ATK_STATE_SELECTED, TRUE);
        g_signal_emit_by_name(table, "selection-changed");
        g_object_unref(cell);
    }
}

void AnnounceLostFocus(void* control, int element) {
    Unfocus(AskedTable(control), element);
}

GridAnnouncer AnnouncerOf(Control* canvas) {
    return {canvas, AnnounceFocus, AnnounceSelected, AnnounceLostFocus};
}

}  // namespace

GType CanvasAccessibleType() {
    return tk_canvas_accessible_get_type();
}

GType ImageViewAccessibleType() {
    return tk_image_accessible_get_type();
}

void CanvasTookFocus(Control* canvas) {
    if (canvas && canvas->grid) GridTookFocus(*canvas->grid, canvas->gridFocus, AnnouncerOf(canvas));
}

void CanvasLostFocus(Control* canvas) {
    if (canvas && canvas->grid) GridLostFocus(canvas->gridFocus, AnnouncerOf(canvas));
}

void SettleOwedSelects() {
    for (Window* window : OpenWindows()) {
        for (Control* control : window->controls) {
            if (control->grid)
                SettleOwedSelect(*control->grid, control->gridFocus, AnnouncerOf(control), CanvasFocused(control));
        }
    }
}

void NoteDelivered(const Event& event) {
    if (event.kind == EventKind::Control && event.type == ControlEventType::SelectElement && event.control &&
        event.control->grid)
        SelectDelivered(event.control->gridFocus);
}

void DescribeCanvas(Control* canvas, const AccessibleGrid& grid) {
    if (!canvas || canvas->kind != ControlKind::Canvas) return;
    delete canvas->grid;
    canvas->grid = new AccessibleGrid(grid);
    canvas->gridFocus = GridFocus{};
}

void AnnounceSelection(Control* canvas) {
    if (canvas && canvas->grid)
        GridSelectionMoved(*canvas->grid, canvas->gridFocus, AnnouncerOf(canvas), CanvasFocused(canvas));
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
