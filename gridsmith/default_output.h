// The folder that gridsmith writes into when no --out names one.
#pragma once

#include <string>

// Built for an installation (GRIDSMITH_USER_DATA_FOLDER names the player's folder in the user's
// data folder), the libraries go where the installed player looks for the user's own puzzles;
// otherwise beside gridsmith, as in the portable Windows folder and a build folder.
#ifdef GRIDSMITH_USER_DATA_FOLDER
#define GRIDSMITH_DEFAULT_OUTPUT_TEXT "$XDG_DATA_HOME/" GRIDSMITH_USER_DATA_FOLDER ", or ~/.local/share/" GRIDSMITH_USER_DATA_FOLDER
#else
#define GRIDSMITH_DEFAULT_OUTPUT_TEXT "the folder of this program"
#endif

// The folder, ending with a separator; "" when it cannot be told (no executable path, no home).
std::string DefaultOutputFolder();
