// The modal About window: the program's picture, title and version, maker and credit
// lines and the toolchain that built it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit.h"

// Shows the About window centred over parentWindow, which takes no input meanwhile, and
// returns when the window has closed (Escape, Return, the close box or the Close button);
// every other event in between is dropped. parentWindow is active again afterwards;
// giving a control the focus is the caller's part. dutch 0 chooses the English texts,
// any other value the Dutch ones. Without picture bytes, or with bytes that are no PNG,
// the window shows no picture.
void ShowAboutWindow(tk::Window* parentWindow, const std::string& titleText, const uint8_t* imageBegin,
                     const uint8_t* imageEnd, int dutch);

// "<name> <major>.<minor as two digits> (<system><processor>)", e.g. "GCC 12.02 (Windows-x64)".
std::string ToolchainLine(const std::string& name, int major, int minor, const std::string& system,
                          const std::string& processor);
