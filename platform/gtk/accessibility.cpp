// What screen readers learn of the controls that the program draws, through ATK (which GTK's
// bridge serves on AT-SPI): a canvas described as a grid is a spreadsheet document holding one
// table, whose cells are plain accessible objects made one at a time when a screen reader first
// asks for them; an image view is a named image. Nothing here is made before a screen reader's
// first question, when GTK makes a widget's accessible from the type that the widget's class names.
//
// Why a spreadsheet: Orca reads a whole table row whenever the focus moves to another row of a
// table in an application's window, and a single cell only in a table inside a spreadsheet
// document (its settings readFullRowInGUITable and readFullRowInSpreadSheet). A player moving
// through the board wants to hear the one cell it lands on.
#include <gtk/gtk-a11y.h>

#include <vector>

#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

Control* ControlOfWidget(GtkWidget* widget) {
    return widget ? static_cast<Control*>(g_object_get_data(G_OBJECT(widget), ControlKey)) : nullptr;
}

Control* ControlOfAccessible(gpointer accessible) {
    return ControlOfWidget(gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)));
}

}  // namespace
}  // namespace tk

// ---- The cells -----------------------------------------------------------------------------------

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

// The table's canvas, while it stands; none once the canvas is gone.
Control* CanvasOfTable(gpointer table);

// The cell's canvas, while it stands; none once the canvas is gone.
Control* CanvasOfCell(gpointer cell) {
    return AsCell(cell)->table ? CanvasOfTable(AsCell(cell)->table) : nullptr;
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

// A screen reader's select or click: the canvas takes the focus and the program hears of it.
gboolean SelectElement(Control* canvas, int element) {
    if (!canvas || !TakesInput(canvas) || element < 0 || element >= canvas->grid->rows * canvas->grid->columns)
        return FALSE;
    gtk_widget_grab_focus(canvas->widget);
    Event event = ControlEvent(canvas, ControlEventType::SelectElement);
    event.code = element;
    QueueEvent(event);
    return TRUE;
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
    for (AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE,
                               ATK_STATE_FOCUSABLE, ATK_STATE_SELECTABLE, ATK_STATE_TRANSIENT})
        atk_state_set_add_state(states, state);
    const int element = tk::AsCell(object)->element;
    if (tk::Describe(canvas, element).readOnly) atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
    if (element == tk::SelectedElement(canvas)) {
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
        if (tk::CanvasFocused(canvas)) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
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

// Where the cell stands: its canvas's extents and the cell's logical place on the canvas (GTK's
// coordinates are logical units, like the grid's).
static void TkCellExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    *x = *y = *width = *height = 0;
    tk::Control* canvas = tk::CanvasOfCell(component);
    if (!canvas) return;
    gint left = 0, top = 0, canvasWidth = 0, canvasHeight = 0;
    atk_component_get_extents(ATK_COMPONENT(tk::AsCell(component)->table), &left, &top, &canvasWidth, &canvasHeight,
                              type);
    const tk::AccessibleGrid& grid = *canvas->grid;
    const int element = tk::AsCell(component)->element;
    *x = left + grid.firstCell.x + (element % grid.columns) * grid.firstCell.width;
    *y = top + grid.firstCell.y + (element / grid.columns) * grid.firstCell.height;
    *width = grid.firstCell.width;
    *height = grid.firstCell.height;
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

// The cell's text is what a reader should hear of it as it lands there: its name, then its value
// when it has one ("Row 3, column 5, 7"). Orca speaks a cell's text (its name only when it has no
// text) and then its description, so the coordinates come with every move.
static std::string ShownText(const tk::AccessibleElement& element) {
    return element.value.empty() ? element.name : element.name + ", " + element.value;
}

static std::string TkCellValue(gpointer cell) {
    tk::Control* canvas = tk::CanvasOfCell(cell);
    return canvas ? ShownText(tk::Describe(canvas, tk::AsCell(cell)->element)) : std::string();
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

// ---- The table of cells, inside the canvas's spreadsheet document ---------------------------------

struct TkTable {
    AtkObject parent;
    AtkObject* document;             // the canvas's accessible, which holds a reference to the table
    std::vector<AtkObject*>* cells;  // made on first request, each holding a reference
    int announcedElement;            // the element last announced as selected; -1: none yet
};
struct TkTableClass {
    AtkObjectClass parentClass;
};

static void TkTableTableInit(AtkTableIface* iface);
static void TkTableSelectionInit(AtkSelectionIface* iface);
static void TkTableComponentInit(AtkComponentIface* iface);
G_DEFINE_TYPE_WITH_CODE(TkTable, tk_table, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, TkTableTableInit)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, TkTableSelectionInit)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, TkTableComponentInit))

namespace tk {
namespace {

TkTable* AsTable(gpointer object) {
    return reinterpret_cast<TkTable*>(object);
}

Control* DescribedCanvas(gpointer document) {
    Control* canvas = document ? ControlOfAccessible(document) : nullptr;
    return canvas && canvas->grid ? canvas : nullptr;
}

Control* CanvasOfTable(gpointer table) {
    return DescribedCanvas(AsTable(table)->document);
}

int ElementCount(gpointer table) {
    Control* canvas = CanvasOfTable(table);
    return canvas ? canvas->grid->rows * canvas->grid->columns : 0;
}

// The cell's object, made on first request; none outside the grid. A new reference.
AtkObject* RefCell(gpointer table, int element) {
    if (element < 0 || element >= ElementCount(table)) return nullptr;
    std::vector<AtkObject*>& cells = *AsTable(table)->cells;
    if (cells.size() < static_cast<size_t>(element) + 1) cells.resize(static_cast<size_t>(element) + 1, nullptr);
    if (!cells[element]) {
        AtkObject* cell = ATK_OBJECT(g_object_new(tk_cell_get_type(), nullptr));
        AsCell(cell)->table = ATK_OBJECT(table);
        AsCell(cell)->element = element;
        *AsCell(cell)->shownValue = ShownText(Describe(CanvasOfTable(table), element));
        cell->role = ATK_ROLE_TABLE_CELL;
        cells[element] = cell;
    }
    return ATK_OBJECT(g_object_ref(cells[element]));
}

// The cell's object if a screen reader has met it; no new reference.
AtkObject* KnownCell(gpointer table, int element) {
    const std::vector<AtkObject*>& cells = *AsTable(table)->cells;
    return element >= 0 && static_cast<size_t>(element) < cells.size() ? cells[element] : nullptr;
}

// The point's element on the canvas, whose extents are given; -1 outside the cells.
int ElementAt(const Control* canvas, gint x, gint y, gint left, gint top) {
    const AccessibleGrid& grid = *canvas->grid;
    const int dx = x - left - grid.firstCell.x, dy = y - top - grid.firstCell.y;
    if (dx < 0 || dy < 0 || grid.firstCell.width <= 0 || grid.firstCell.height <= 0) return -1;
    const int column = dx / grid.firstCell.width, row = dy / grid.firstCell.height;
    return column < grid.columns && row < grid.rows ? row * grid.columns + column : -1;
}

}  // namespace
}  // namespace tk

static const gchar* TkTableName(AtkObject* object) {
    tk::Control* canvas = tk::CanvasOfTable(object);
    if (!canvas) return nullptr;
    g_free(object->name);
    object->name = g_strdup(canvas->grid->name.c_str());
    return object->name;
}

static AtkObject* TkTableParent(AtkObject* object) {
    return tk::AsTable(object)->document;
}

static gint TkTableChildCount(AtkObject* object) {
    return tk::ElementCount(object);
}

static AtkObject* TkTableChild(AtkObject* object, gint index) {
    return tk::RefCell(object, index);
}

static gint TkTableIndexInParent(AtkObject*) {
    return 0;
}

static AtkStateSet* TkTableStates(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(tk_table_parent_class)->ref_state_set(object);
    if (!tk::CanvasOfTable(object)) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    // Its cells come and go as asked for: screen readers should not walk them all.
    for (AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE,
                               ATK_STATE_MANAGES_DESCENDANTS})
        atk_state_set_add_state(states, state);
    return states;
}

static void TkTableFinalize(GObject* object) {
    for (AtkObject* cell : *tk::AsTable(object)->cells) {
        if (!cell) continue;
        tk::AsCell(cell)->table = nullptr;
        g_object_unref(cell);
    }
    delete tk::AsTable(object)->cells;
    G_OBJECT_CLASS(tk_table_parent_class)->finalize(object);
}

static void tk_table_class_init(TkTableClass* tableClass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(tableClass);
    atkClass->get_name = TkTableName;
    atkClass->get_parent = TkTableParent;
    atkClass->get_n_children = TkTableChildCount;
    atkClass->ref_child = TkTableChild;
    atkClass->get_index_in_parent = TkTableIndexInParent;
    atkClass->ref_state_set = TkTableStates;
    G_OBJECT_CLASS(tableClass)->finalize = TkTableFinalize;
}

static void tk_table_init(TkTable* table) {
    table->document = nullptr;
    table->cells = new std::vector<AtkObject*>;
    table->announcedElement = -1;
    ATK_OBJECT(table)->role = ATK_ROLE_TABLE;
}

static AtkObject* TkTableRefAt(AtkTable* table, gint row, gint column) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    if (!canvas || row < 0 || column < 0 || row >= canvas->grid->rows || column >= canvas->grid->columns) return nullptr;
    return tk::RefCell(table, row * canvas->grid->columns + column);
}

static gint TkTableIndexAt(AtkTable* table, gint row, gint column) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    return canvas ? row * canvas->grid->columns + column : -1;
}

static gint TkTableRowAt(AtkTable* table, gint index) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    return canvas && canvas->grid->columns ? index / canvas->grid->columns : -1;
}

static gint TkTableColumnAt(AtkTable* table, gint index) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    return canvas && canvas->grid->columns ? index % canvas->grid->columns : -1;
}

static gint TkTableRows(AtkTable* table) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    return canvas ? canvas->grid->rows : 0;
}

static gint TkTableColumns(AtkTable* table) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    return canvas ? canvas->grid->columns : 0;
}

static void TkTableTableInit(AtkTableIface* iface) {
    iface->ref_at = TkTableRefAt;
    iface->get_index_at = TkTableIndexAt;
    iface->get_row_at_index = TkTableRowAt;
    iface->get_column_at_index = TkTableColumnAt;
    iface->get_n_rows = TkTableRows;
    iface->get_n_columns = TkTableColumns;
}

static gint TkSelectionCount(AtkSelection* selection) {
    tk::Control* canvas = tk::CanvasOfTable(selection);
    return canvas && tk::SelectedElement(canvas) >= 0 ? 1 : 0;
}

static AtkObject* TkSelectionRef(AtkSelection* selection, gint index) {
    tk::Control* canvas = tk::CanvasOfTable(selection);
    return canvas && index == 0 ? tk::RefCell(selection, tk::SelectedElement(canvas)) : nullptr;
}

static gboolean TkSelectionIsSelected(AtkSelection* selection, gint index) {
    tk::Control* canvas = tk::CanvasOfTable(selection);
    return canvas && index == tk::SelectedElement(canvas);
}

static gboolean TkSelectionAdd(AtkSelection* selection, gint index) {
    return tk::SelectElement(tk::CanvasOfTable(selection), index);
}

static void TkTableSelectionInit(AtkSelectionIface* iface) {
    iface->get_selection_count = TkSelectionCount;
    iface->ref_selection = TkSelectionRef;
    iface->is_child_selected = TkSelectionIsSelected;
    iface->add_selection = TkSelectionAdd;
}

// The table covers its canvas.
static void TkTableExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    *x = *y = *width = *height = 0;
    AtkObject* document = tk::AsTable(component)->document;
    if (document) atk_component_get_extents(ATK_COMPONENT(document), x, y, width, height, type);
}

// Hit testing: the cell under a point.
static AtkObject* TkTableAt(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    tk::Control* canvas = tk::CanvasOfTable(component);
    if (!canvas) return nullptr;
    gint left = 0, top = 0, width = 0, height = 0;
    TkTableExtents(component, &left, &top, &width, &height, type);
    return tk::RefCell(component, tk::ElementAt(canvas, x, y, left, top));
}

static void TkTableComponentInit(AtkComponentIface* iface) {
    iface->get_extents = TkTableExtents;
    iface->ref_accessible_at_point = TkTableAt;
}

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
    if (!canvas->table) {
        canvas->table = ATK_OBJECT(g_object_new(tk_table_get_type(), nullptr));
        AsTable(canvas->table)->document = ATK_OBJECT(document);
    }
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
        tk::AsTable(table)->document = nullptr;
        g_object_unref(table);
    }
    G_OBJECT_CLASS(tk_canvas_accessible_parent_class)->finalize(object);
}

static void tk_canvas_accessible_class_init(TkCanvasAccessibleClass* canvasClass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(canvasClass);
    atkClass->get_name = TkCanvasName;
    atkClass->get_role = TkCanvasRole;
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
    int& announced = AsTable(table)->announcedElement;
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
    std::string& shown = *AsCell(cell)->shownValue;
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
