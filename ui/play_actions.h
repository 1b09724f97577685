// The player's actions as the player sees them: each is played on the game, then the
// board is shown, the player told and the focus moved in the order the player expects.
#pragma once

#include "core/game.h"

// Plays the action and shows what it did: nothing when it did nothing; otherwise the board
// is shown again, Check reports how many digits are wrong, a completed board is
// congratulated once, and Check and Hint give the board the keyboard focus. A Hint's cell is
// drawn at random.
void PlayAndShow(Action action);
