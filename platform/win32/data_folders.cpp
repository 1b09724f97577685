// The user's and the machine's data folders, from the environment that Windows sets for every
// process (%LOCALAPPDATA%, %ProgramData%).
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

std::string FolderFromEnvironment(const wchar_t* name) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "";
    std::string folder = Utf8FromWide(std::wstring(buffer, length));
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

}  // namespace

std::string UserDataFolder() { return FolderFromEnvironment(L"LOCALAPPDATA"); }

std::string SharedDataFolder() { return FolderFromEnvironment(L"ProgramData"); }

}  // namespace tk
