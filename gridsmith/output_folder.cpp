// Making the output folder: the missing folders from the nearest existing ancestor down.
#include "gridsmith/output_folder.h"

#include <vector>

#include "gridsmith/system.h"

bool MakeFolders(const std::string& path, bool& created, std::string& error) {
    created = false;
    std::vector<std::string> missing;  // the deepest first
    std::string at = path;
    PathKind kind;
    while ((kind = KindOfPath(at)) == PathKind::Missing) {
        missing.push_back(at);
        at = ParentFolder(at);
        if (at.empty()) break;  // a bare name or a root: nothing above to look at
    }
    if (kind == PathKind::Other) {
        error = at == path ? path + " is not a folder" : "cannot create the folder " + path + ": " + at + " is not a folder";
        return false;
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (!CreateFolder(*folder, error)) return false;
        created = true;
    }
    return true;
}
