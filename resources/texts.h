// The interface texts of the build's language, chosen by SUDOKU_DUTCH (0 English, 1 Dutch).
// Texts that read the same in both languages stand in the code that shows them.
#pragma once

#if SUDOKU_DUTCH
#include "resources/texts_dutch.h"
#else
#include "resources/texts_english.h"
#endif
