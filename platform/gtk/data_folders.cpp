// The user's and the machine's data folders, as the XDG base directories name them.
#include "platform/gtk/gtk_internal.h"

namespace tk {

// $XDG_DATA_HOME counts only as an absolute path, as the XDG base directories say (GLib takes any
// value); otherwise ~/.local/share.
std::string UserDataFolder() {
    const gchar* folder = g_get_user_data_dir();
    if (folder && folder[0] == '/') return std::string(folder) + "/";
    const gchar* home = g_get_home_dir();
    return home && home[0] == '/' ? std::string(home) + "/.local/share/" : std::string();
}

// The administrator's share, beside the packages' /usr/share that only the package manager writes.
std::string SharedDataFolder() { return "/usr/local/share/"; }

}  // namespace tk
