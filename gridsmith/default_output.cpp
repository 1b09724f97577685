// The folder that gridsmith writes into when no --out names one.
#include "gridsmith/default_output.h"

#include <cstdlib>

#include "gridsmith/system.h"

std::string DefaultOutputFolder() {
#ifdef GRIDSMITH_USER_DATA_FOLDER
    // $XDG_DATA_HOME counts only as an absolute path, as the XDG base directories say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return JoinPath(dataHome, GRIDSMITH_USER_DATA_FOLDER "/");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return JoinPath(home, ".local/share/" GRIDSMITH_USER_DATA_FOLDER "/");
    return "";
#else
    return ExecutableFolder();
#endif
}
