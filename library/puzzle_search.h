// Where a level's library file is looked for, in order.
#pragma once

#include <cstdint>
#include <string>

// The first of these that holds the level's file, not empty: the folder of the executable; on
// Linux the user's own puzzle folder ($XDG_DATA_HOME/morvane) and the administrator's
// (/usr/local/share/games/morvane). Otherwise the path in the fallback directory, which is not
// tested here: whether it is there shows when it is opened.
std::string LocatePuzzleFile(int64_t level);
