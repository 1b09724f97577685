// Mouse and keyboard on the board canvas: select cells, enter and clear digits, write
// notes, undo and redo, and open the cell menu.
#pragma once

#include "platform/toolkit.h"

// Handles one event of the board canvas; every type but MouseDown, RightMouseDown,
// ContextMenu, Character, KeyDown and SelectElement is ignored.
void OnBoardEvent(const tk::Event& event);
