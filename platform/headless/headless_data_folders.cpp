// Headless data folders: the ones the test names, none otherwise.
#include "platform/headless/headless_state.h"

namespace headless {

void SetDataFolders(const std::string& user, const std::string& shared) {
    state().userDataFolder = user;
    state().sharedDataFolder = shared;
}

}  // namespace headless

namespace tk {

std::string UserDataFolder() { return headless::state().userDataFolder; }
std::string SharedDataFolder() { return headless::state().sharedDataFolder; }

}  // namespace tk
