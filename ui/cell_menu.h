// The board's cell menu: digits, Clear, the notes and undo/redo, for the selected cell.
#pragma once

#include <vector>

#include "platform/toolkit.h"

// The menu's items for the selected cell as the board stands: what would do nothing is
// greyed out, the cell's digit and its notes are checked.
std::vector<tk::MenuItem> CellMenuItems();

// Shows the menu at (x, y), pixels on the board canvas, and carries out the chosen item as
// the keys would; nothing when it is closed without a choice.
void ShowCellMenu(int x, int y);
