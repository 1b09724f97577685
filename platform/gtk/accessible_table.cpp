// The board as a table for screen readers: its rows and columns, its cells made one at a time on
// first request, the selected cell, and the cell under a point. It stands in the canvas's document.
#include "platform/gtk/gtk_accessible.h"

// Answers ATK's questions about a described canvas as a table, reading rows, columns, name and
// selection afresh from the canvas's grid at each call. The path runs from the table to its
// document and on to the canvas, and cells take the same path through their table. Ownership runs
// the other way: the document holds the table, the table holds its cells, and the pointers back
// hold no reference. So each owner clears the pointer back before it lets go, and an object that a
// screen reader still keeps then finds no canvas. Elements are numbered row by row from 0, and
// that number is also the child index.
struct TkTable {
    AtkObject parent;
    AtkObject* document;             // the canvas's accessible, which holds a reference to the table
    std::vector<AtkObject*>* cells;  // made on first request, each holding a reference
};
struct TkTableClass {
    AtkObjectClass parentClass;
};

static void TkTableTableInit(AtkTableIface* iface);
static void TkTableSelectionInit(AtkSelectionIface* iface);
static void TkTableComponentInit(AtkComponentIface* iface);
// The interface set-up functions are declared above because this macro names them before their
// bodies. It also defines tk_table_get_type and tk_table_parent_class, used below.
G_DEFINE_TYPE_WITH_CODE(TkTable, tk_table, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, TkTableTableInit)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, TkTableSelectionInit)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, TkTableComponentInit))

namespace tk {
namespace {

TkTable* AsTable(gpointer object) {
    return reinterpret_cast<TkTable*>(object);
}

// Without a canvas the count is 0, so RefCell's range check then refuses every element.
int ElementCount(gpointer table) {
    Control* canvas = CanvasOfTable(table);
    return canvas ? canvas->grid->rows * canvas->grid->columns : 0;
}

}  // namespace

// Looked up at each call and not kept, since the document may be detached or the canvas no longer
// described; callers must expect null.
Control* CanvasOfTable(gpointer table) {
    return DescribedCanvas(AsTable(table)->document);
}

// The cell's object, made on first request; none outside the grid. A new reference.
AtkObject* RefCell(gpointer table, int element) {
    if (element < 0 || element >= ElementCount(table)) return nullptr;
    std::vector<AtkObject*>& cells = *AsTable(table)->cells;
    // The list grows just far enough, with null for cells not yet asked for: a first request for
    // element 40 makes 41 slots.
    if (cells.size() < static_cast<size_t>(element) + 1) cells.resize(static_cast<size_t>(element) + 1, nullptr);
    if (!cells[element]) {
        // The range check above also proves that there is a canvas. The text given here is what
        // AnnounceValueChange later compares with the new text.
        cells[element] = NewAccessibleCell(ATK_OBJECT(table), element, ShownText(Describe(CanvasOfTable(table), element)));
    }
    // The reference from the cell's making stays with the list; the caller gets one of its own to
    // release.
    return ATK_OBJECT(g_object_ref(cells[element]));
}

// The cell's object if a screen reader has met it; no new reference.
AtkObject* KnownCell(gpointer table, int element) {
    const std::vector<AtkObject*>& cells = *AsTable(table)->cells;
    return element >= 0 && static_cast<size_t>(element) < cells.size() ? cells[element] : nullptr;
}

}  // namespace tk

static const gchar* TkTableName(AtkObject* object) {
    tk::Control* canvas = tk::CanvasOfTable(object);
    if (!canvas) return nullptr;
    // ATK's caller does not free the name, so the object keeps the string, and the one from the
    // previous call is freed here.
    g_free(object->name);
    object->name = g_strdup(canvas->grid->name.c_str());
    return object->name;
}

// How to use the board, as a screen reader's help.
static const gchar* TkTableDescription(AtkObject* object) {
    tk::Control* canvas = tk::CanvasOfTable(object);
    if (!canvas) return nullptr;
    g_free(object->description);
    object->description = g_strdup(canvas->grid->help.c_str());
    return object->description;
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
    for (AtkStateType state : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_MANAGES_DESCENDANTS})
        atk_state_set_add_state(states, state);
    // Enabled and sensitive are added unless the grid itself is unavailable, as for the cells.
    tk::AddUsableStates(states, tk::CanvasOfTable(object));
    return states;
}

static void TkTableFinalize(GObject* object) {
    for (AtkObject* cell : *tk::AsTable(object)->cells) {
        if (!cell) continue;
        // Detached before the release, because the release may free the cell; one that a screen
        // reader still holds lives on without a table and reports itself defunct.
        tk::DetachAccessibleCell(cell);
        g_object_unref(cell);
    }
    delete tk::AsTable(object)->cells;
    G_OBJECT_CLASS(tk_table_parent_class)->finalize(object);
}

static void tk_table_class_init(TkTableClass* tableClass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(tableClass);
    atkClass->get_name = TkTableName;
    atkClass->get_description = TkTableDescription;
    atkClass->get_parent = TkTableParent;
    atkClass->get_n_children = TkTableChildCount;
    atkClass->ref_child = TkTableChild;
    atkClass->get_index_in_parent = TkTableIndexInParent;
    atkClass->ref_state_set = TkTableStates;
    G_OBJECT_CLASS(tableClass)->finalize = TkTableFinalize;
}

static void tk_table_init(TkTable* table) {
    table->document = nullptr;
    // GObject allocates the instance without running C++ constructors, so the list is a pointer,
    // made here and deleted in TkTableFinalize.
    table->cells = new std::vector<AtkObject*>;
    ATK_OBJECT(table)->role = ATK_ROLE_TABLE;
}

static AtkObject* TkTableRefAt(AtkTable* table, gint row, gint column) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    // Row and column are checked separately, because in nine columns row 0, column 9 would
    // otherwise become element 9, the first cell of row 1.
    if (!canvas || row < 0 || column < 0 || row >= canvas->grid->rows || column >= canvas->grid->columns) return nullptr;
    return tk::RefCell(table, row * canvas->grid->columns + column);
}

static gint TkTableIndexAt(AtkTable* table, gint row, gint column) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    // In nine columns, row 2 and column 4 give 2 × 9 + 4 = 22; the next two functions turn 22 back
    // into 22 / 9 = 2 and 22 % 9 = 4.
    return canvas ? row * canvas->grid->columns + column : -1;
}

static gint TkTableRowAt(AtkTable* table, gint index) {
    tk::Control* canvas = tk::CanvasOfTable(table);
    // The test for zero columns keeps the division defined.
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
    // Here the index counts selected cells, of which there is at most one; in the two functions
    // below it is the element's number. With nothing selected the element is negative, and RefCell
    // gives null.
    return canvas && index == 0 ? tk::RefCell(selection, tk::SelectedElement(canvas)) : nullptr;
}

static gboolean TkSelectionIsSelected(AtkSelection* selection, gint index) {
    tk::Control* canvas = tk::CanvasOfTable(selection);
    return canvas && index == tk::SelectedElement(canvas);
}

static gboolean TkSelectionAdd(AtkSelection* selection, gint index) {
    // TRUE means that the request was accepted and queued as an event for the program, not that
    // the selection has already moved.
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
    // After detaching, the box stays at the zeros set above.
    AtkObject* document = tk::AsTable(component)->document;
    if (document) atk_component_get_extents(ATK_COMPONENT(document), x, y, width, height, type);
}

// Hit testing: the cell under a point, in GTK's logical units, which are the grid's.
static AtkObject* TkTableAt(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    tk::Control* canvas = tk::CanvasOfTable(component);
    if (!canvas) return nullptr;
    gint left = 0, top = 0, width = 0, height = 0;
    TkTableExtents(component, &left, &top, &width, &height, type);
    // The point comes in the coordinates that type names, so the table's corner in the same
    // coordinates is taken off: a table at 100, 50 and a point at 130, 90 give 30, 40 on the
    // canvas.
    return tk::RefCell(component, ElementAt(*canvas->grid, 1.0, x - left, y - top));
}

static void TkTableComponentInit(AtkComponentIface* iface) {
    iface->get_extents = TkTableExtents;
    iface->ref_accessible_at_point = TkTableAt;
}

// ---- What the canvas and the program use ---------------------------------------------------------

namespace tk {

AtkObject* NewAccessibleTable(AtkObject* document) {
    AtkObject* table = ATK_OBJECT(g_object_new(tk_table_get_type(), nullptr));
    // Kept without a reference: the document already holds the table, and a reference back would
    // keep both alive for ever.
    AsTable(table)->document = document;
    return table;
}

void DetachAccessibleTable(AtkObject* table) {
    // Called when the document is finalized; from then on the table and its cells find no canvas.
    AsTable(table)->document = nullptr;
}

}  // namespace tk
