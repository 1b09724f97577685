// Level and technique tables, and finding a level's library file.
#include "library/levels.h"

#include "build_config.h"
#include "library/library_format.h"
#include "platform/toolkit.h"
#include "resources/texts.h"

std::string LevelName(int64_t level) { return texts::LevelNames[level]; }

std::string LevelFileName(int64_t level) { return LibraryFileNames[level]; }

std::string TechniqueName(int64_t code) {
    return code >= FirstTechniqueCode && code <= LastTechniqueCode ? TechniqueNames[code] : "-";
}

std::string LocatePuzzleFile(int64_t level) {
    const std::string name = LevelFileName(level);
    const std::string exe = tk::ExecutablePath();
    const size_t slash = exe.find_last_of("\\/");
    // A missing file, an empty one or a directory of that name sends us to the fallback;
    // so does an unknown executable path, rather than a path relative to the current one.
    if (slash != std::string::npos) {
        const std::string besideProgram = exe.substr(0, slash + 1) + name;
        if (tk::FileSize(besideProgram) > 0) return besideProgram;
    }
    return SUDOKU_FALLBACK_DIRECTORY + name;
}
