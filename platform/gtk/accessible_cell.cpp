// The board's cells for screen readers: plain ATK objects with a name, a text (the name and the
// digit, as Orca should say them), a description, states, a place on the screen, a select
// action and their row and column. Each finds its canvas through its table.
#include "platform/gtk/gtk_accessible.h"

struct TkCell {
    AtkObject parent;
    AtkObject* table;  // the table, which holds a reference to the cell; none once it is gone
    int element;
    std::string* shownValue;  // the text last told, so that a change can say what it replaced
};
struct TkCellClass {
    AtkObjectClass parentClass;
};

static void TkCellComponentInit(AtkComponentIface* iface);
static void TkCellActionInit(AtkActionIface* iface);
static void TkCellTextInit(AtkTextIface* iface);
static void TkCellTableCellInit(AtkTableCellIface* iface);
G_DEFINE_TYPE_WITH_CODE(TkCell, tk_cell, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, TkCellComponentInit)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, TkCellActionInit)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TkCellTextInit)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, TkCellTableCellInit))

namespace tk {
namespace {

TkCell* AsCell(gpointer object) {
    return reinterpret_cast<TkCell*>(object);
}

// The cell's canvas, while it stands; none once the canvas is gone.
Control* CanvasOfCell(gpointer cell) {
    return AsCell(cell)->table ? CanvasOfTable(AsCell(cell)->table) : nullptr;
}

}  // namespace
}  // namespace tk

static const gchar* TkCellName(AtkObject* object) {
    tk::Control* canvas = tk::CanvasOfCell(object);
    if (!canvas) return nullptr;
    g_free(object->name);
    object->name = g_strdup(tk::Describe(canvas, tk::AsCell(object)->element).name.c_str());
    return object->name;
}

static const gchar* TkCellDescription(AtkObject* object) {
    tk::Control* canvas = tk::CanvasOfCell(object);
    if (!canvas) return nullptr;
    g_free(object->description);
    object->description = g_strdup(tk::Describe(canvas, tk::AsCell(object)->element).description.c_str());
    return object->description;
}

static AtkObject* TkCellParent(AtkObject* object) {
    return tk::AsCell(object)->table;
}

static gint TkCellIndexInParent(AtkObject* object) {
    return tk::AsCell(object)->element;
}

static AtkStateSet* TkCellStates(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(tk_cell_parent_class)->ref_state_set(object);
    tk::Control* canvas = tk::CanvasOfCell(object);
    if (!canvas) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    for (AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_FOCUSABLE, ATK_STATE_SELECTABLE,
                               ATK_STATE_TRANSIENT})
        atk_state_set_add_state(states, state);
    tk::AddUsableStates(states, canvas);
    const ElementStates cell = tk::StatesOfElement(canvas, tk::AsCell(object)->element);
    if (cell.readOnly) atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
    if (cell.selected) atk_state_set_add_state(states, ATK_STATE_SELECTED);
    if (cell.focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

static void TkCellFinalize(GObject* object) {
    delete tk::AsCell(object)->shownValue;
    G_OBJECT_CLASS(tk_cell_parent_class)->finalize(object);
}

static void tk_cell_class_init(TkCellClass* cellClass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(cellClass);
    atkClass->get_name = TkCellName;
    atkClass->get_description = TkCellDescription;
    atkClass->get_parent = TkCellParent;
    atkClass->get_index_in_parent = TkCellIndexInParent;
    atkClass->ref_state_set = TkCellStates;
    G_OBJECT_CLASS(cellClass)->finalize = TkCellFinalize;
}

static void tk_cell_init(TkCell* cell) {
    cell->table = nullptr;
    cell->element = 0;
    cell->shownValue = new std::string;
}

// Where the cell stands: its canvas's extents and the cell's box on the canvas at scale 1 (GTK's
// coordinates are logical units, like the grid's).
static void TkCellExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    *x = *y = *width = *height = 0;
    tk::Control* canvas = tk::CanvasOfCell(component);
    if (!canvas) return;
    gint left = 0, top = 0, canvasWidth = 0, canvasHeight = 0;
    atk_component_get_extents(ATK_COMPONENT(tk::AsCell(component)->table), &left, &top, &canvasWidth, &canvasHeight,
                              type);
    const PixelBox box = ElementBox(*canvas->grid, 1.0, tk::AsCell(component)->element);
    *x = left + box.left;
    *y = top + box.top;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
}

static gboolean TkCellGrabFocus(AtkComponent* component) {
    return tk::SelectElement(tk::CanvasOfCell(component), tk::AsCell(component)->element);
}

static void TkCellComponentInit(AtkComponentIface* iface) {
    iface->get_extents = TkCellExtents;
    iface->grab_focus = TkCellGrabFocus;
}

static gint TkCellActionCount(AtkAction*) {
    return 1;
}

static gboolean TkCellDoAction(AtkAction* action, gint index) {
    return index == 0 && tk::SelectElement(tk::CanvasOfCell(action), tk::AsCell(action)->element);
}

static const gchar* TkCellActionName(AtkAction* action, gint index) {
    tk::Control* canvas = tk::CanvasOfCell(action);
    return index == 0 && canvas ? canvas->grid->defaultAction.c_str() : nullptr;
}

static void TkCellActionInit(AtkActionIface* iface) {
    iface->get_n_actions = TkCellActionCount;
    iface->do_action = TkCellDoAction;
    iface->get_name = TkCellActionName;
    iface->get_localized_name = TkCellActionName;
}

static std::string TkCellValue(gpointer cell) {
    tk::Control* canvas = tk::CanvasOfCell(cell);
    return canvas ? tk::ShownText(tk::Describe(canvas, tk::AsCell(cell)->element)) : std::string();
}

static gchar* TkCellText(AtkText* text, gint start, gint end) {
    const std::string value = TkCellValue(text);
    const glong length = g_utf8_strlen(value.c_str(), -1);
    if (end < 0 || end > length) end = static_cast<gint>(length);
    if (start < 0 || start > end) start = end;
    const gchar* from = g_utf8_offset_to_pointer(value.c_str(), start);
    const gchar* to = g_utf8_offset_to_pointer(value.c_str(), end);
    return g_strndup(from, static_cast<gsize>(to - from));
}

static gint TkCellCharacterCount(AtkText* text) {
    return static_cast<gint>(g_utf8_strlen(TkCellValue(text).c_str(), -1));
}

static gint TkCellCaretOffset(AtkText*) {
    return 0;
}

static void TkCellTextInit(AtkTextIface* iface) {
    iface->get_text = TkCellText;
    iface->get_character_count = TkCellCharacterCount;
    iface->get_caret_offset = TkCellCaretOffset;
}

static gboolean TkCellPosition(AtkTableCell* cell, gint* row, gint* column) {
    tk::Control* canvas = tk::CanvasOfCell(cell);
    if (!canvas) return FALSE;
    *row = tk::AsCell(cell)->element / canvas->grid->columns;
    *column = tk::AsCell(cell)->element % canvas->grid->columns;
    return TRUE;
}

static gint TkCellSpan(AtkTableCell*) {
    return 1;
}

static AtkObject* TkCellTable(AtkTableCell* cell) {
    AtkObject* table = tk::AsCell(cell)->table;
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

// The board has no header cells; the bridge wants an empty list, not none.
static GPtrArray* TkCellNoHeaders(AtkTableCell*) {
    return g_ptr_array_new();
}

static void TkCellTableCellInit(AtkTableCellIface* iface) {
    iface->get_column_header_cells = TkCellNoHeaders;
    iface->get_row_header_cells = TkCellNoHeaders;
    iface->get_position = TkCellPosition;
    iface->get_row_span = TkCellSpan;
    iface->get_column_span = TkCellSpan;
    iface->get_table = TkCellTable;
}

// ---- What the table and the program use ----------------------------------------------------------

namespace tk {

// Orca speaks a cell's text (its name only when it has no text) and then its description, so the
// coordinates come with every move: "Row 3, column 5, 7".
std::string ShownText(const AccessibleElement& element) {
    return element.value.empty() ? element.name : element.name + ", " + element.value;
}

AtkObject* NewAccessibleCell(AtkObject* table, int element, const std::string& text) {
    AtkObject* cell = ATK_OBJECT(g_object_new(tk_cell_get_type(), nullptr));
    AsCell(cell)->table = table;
    AsCell(cell)->element = element;
    *AsCell(cell)->shownValue = text;
    cell->role = ATK_ROLE_TABLE_CELL;
    return cell;
}

void DetachAccessibleCell(AtkObject* cell) {
    AsCell(cell)->table = nullptr;
}

std::string& AccessibleCellText(AtkObject* cell) {
    return *AsCell(cell)->shownValue;
}

}  // namespace tk
