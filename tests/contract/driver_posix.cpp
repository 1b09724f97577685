// The contract test's files on POSIX, for the headless and the GTK drivers: FIFOs exist, and
// nothing can hold a file locked against readers or keep others from opening it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/contract/driver.h"

namespace driver {

std::string TempFolder() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/contract-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder = std::string(made ? made : "/tmp") + "/";
    }
    return folder;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }
bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }
bool HoldFile(const std::string&, bool) { return false; }
void ReleaseHeldFile() {}
bool OpensWithoutSharing() { return false; }

}  // namespace driver
