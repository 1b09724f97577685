// The board as screen readers know it: a table of 81 cells with their names, digits and
// what their colours and notes show, kept up to date as the board changes.
#pragma once

#include "platform/toolkit.h"

// Describes the board canvas to screen readers; from now on AnnounceBoardChanges compares
// with the empty board.
void DescribeBoard();

// What a screen reader learns of cell element + 1.
tk::AccessibleElement DescribeCell(int element);

// Announces every cell whose digit or description changed since the last call, then the
// selection when it moved. ShowBoard calls it after every change of the game.
void AnnounceBoardChanges();
