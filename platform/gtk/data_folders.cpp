// The user's and the machine's data folders, as the XDG base directories name them.
#include "platform/gtk/gtk_internal.h"

namespace tk {

// GLib reads $XDG_DATA_HOME when it is an absolute path and gives ~/.local/share otherwise.
std::string UserDataFolder() {
    const gchar* folder = g_get_user_data_dir();
    return folder && folder[0] == '/' ? std::string(folder) + "/" : std::string();
}

// The administrator's share, beside the packages' /usr/share that only the package manager writes.
std::string SharedDataFolder() { return "/usr/local/share/"; }

}  // namespace tk
