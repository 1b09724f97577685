// Mouse and keyboard on the board canvas: select cells, enter and clear digits, write
// notes, undo and redo, and open the cell menu.
#pragma once

#include "platform/toolkit.h"

// Handles one event of the board canvas: MouseDown, RightMouseDown, ContextMenu, Character,
// KeyDown and a screen reader's SelectElement, which selects its cell as a click does; every
// other type is ignored.
void OnBoardEvent(const tk::Event& event);
