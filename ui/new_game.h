// A new game of the checked level, shown to the player.
#pragma once

#include <cstdint>

// The level of the first checked level option; 1 when none is checked.
int64_t SelectedLevel();

// Loads a random puzzle of the selected level and shows it: title, info panel, board and
// focus. A missing file is reported in a warning box; any failure leaves everything as
// it was.
void NewPuzzle();
