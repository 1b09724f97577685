// Level and technique tables.
#include "library/levels.h"

#include "library/library_format.h"
#include "resources/texts.h"

// Both level lookups index their tables directly, so callers must pass 1..4; only the technique
// lookup checks its range.
std::string LevelName(int64_t level) { return texts::LevelNames[level]; }

std::string LevelFileName(int64_t level) { return LibraryFileNames[level]; }

std::string TechniqueName(int64_t code) {
    return code >= FirstTechniqueCode && code <= LastTechniqueCode ? TechniqueNames[code] : "-";
}
