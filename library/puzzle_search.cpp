// Where a level's library file is looked for: beside the program, then in the user's and the
// machine's data folders where the build names puzzle folders in them, then the fallback.
#include "library/puzzle_search.h"

#include <vector>

#include "build_config.h"
#include "library/levels.h"
#include "platform/toolkit.h"

namespace {

// The folders to try before the fallback, each ending with a separator.
std::vector<std::string> SearchedFolders() {
    std::vector<std::string> folders;
    const std::string exe = tk::ExecutablePath();
    const size_t slash = exe.find_last_of("\\/");
    // An unknown executable path is passed over, rather than taken relative to the current folder.
    if (slash != std::string::npos) folders.push_back(exe.substr(0, slash + 1));
    const std::string user = tk::UserDataFolder(), shared = tk::SharedDataFolder();
    if (!user.empty() && *SUDOKU_USER_PUZZLE_FOLDER) folders.push_back(user + SUDOKU_USER_PUZZLE_FOLDER);
    if (!shared.empty() && *SUDOKU_SHARED_PUZZLE_FOLDER) folders.push_back(shared + SUDOKU_SHARED_PUZZLE_FOLDER);
    return folders;
}

}  // namespace

std::string LocatePuzzleFile(int64_t level) {
    const std::string name = LevelFileName(level);
    // A missing file, an empty one or a directory of that name sends us on to the next place.
    for (const std::string& folder : SearchedFolders()) {
        if (tk::FileSize(folder + name) > 0) return folder + name;
    }
    return SUDOKU_FALLBACK_DIRECTORY + name;
}
