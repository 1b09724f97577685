// Private to the GTK toolkit's accessibility: what its three parts share. The canvas's accessible
// (accessibility.cpp) is a spreadsheet document that holds one table (accessible_table.cpp) of
// cells (accessible_cell.cpp); each finds the program's grid through the canvas's control.
#pragma once

#include <gtk/gtk-a11y.h>

#include <string>
#include <vector>

#include "platform/common/grid_geometry.h"
#include "platform/gtk/gtk_internal.h"

namespace tk {

// accessibility.cpp
// The control of a widget, or of the widget of an accessible, while it stands; none after.
Control* ControlOfWidget(GtkWidget* widget);
Control* ControlOfAccessible(gpointer accessible);
// The canvas of the document's widget, while it stands and is described as a grid.
Control* DescribedCanvas(gpointer document);
AccessibleElement Describe(Control* canvas, int element);
// The selected element as screen readers see it (-1: none).
int SelectedElement(const Control* canvas);
bool CanvasFocused(const Control* canvas);
// An element's states (GridItself: the board's), as the shared grid logic gives them.
ElementStates StatesOfElement(const Control* canvas, int element);
// ENABLED and SENSITIVE, unless the canvas's window takes no input.
void AddUsableStates(AtkStateSet* states, const Control* canvas);
// A screen reader's select or click: the canvas takes the focus and the program hears of it.
gboolean SelectElement(Control* canvas, int element);

// accessible_table.cpp
// A new table in the document, which holds the reference; cut loose when the document goes.
AtkObject* NewAccessibleTable(AtkObject* document);
void DetachAccessibleTable(AtkObject* table);
// The table's canvas, while it stands; none once it is gone.
Control* CanvasOfTable(gpointer table);
// The cell's object, made on first request; none outside the grid. A new reference.
AtkObject* RefCell(gpointer table, int element);
// The cell's object if a screen reader has met it; no new reference.
AtkObject* KnownCell(gpointer table, int element);

// accessible_cell.cpp
// The text a reader hears of a cell as it lands there: its name, then its value when it has one.
std::string ShownText(const AccessibleElement& element);
// A new cell of the table, which holds the reference; text is its text as told so far.
AtkObject* NewAccessibleCell(AtkObject* table, int element, const std::string& text);
void DetachAccessibleCell(AtkObject* cell);
// The cell's text as last told, so that a change can say what it replaced.
std::string& AccessibleCellText(AtkObject* cell);

}  // namespace tk
