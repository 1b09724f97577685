// Making the output folder: the missing folders from the nearest existing ancestor down.
#include "gridsmith/output_folder.h"

#include <cstdio>
#include <vector>

#include "gridsmith/pending_files.h"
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

bool ReadyOutputFolder(const std::string& path, bool& created) {
    std::string error;
    if (!MakeFolders(path, created, error)) {
        WriteText(stderr, "gridsmith: " + error + "\n");
        return false;
    }
    WatchForInterrupt();
    for (const std::string& name : RemoveStalePendingFiles(path))
        WriteText(stderr, "gridsmith: removed " + name + ", left by a run that has ended\n");
    return true;
}
