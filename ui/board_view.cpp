// Showing the board after a change of the game: screen readers hear of each change, whether
// or not it can be painted, then the board is repainted.
#include "ui/board_accessibility.h"
#include "ui/screen.h"

void ShowBoard() {
    AnnounceBoardChanges();
    DrawBoard();
}
