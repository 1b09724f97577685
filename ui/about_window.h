// The modal About window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit.h"

// Shows the About window over parentWindow and returns when it has closed. dutch 0
// chooses the English texts, any other value the Dutch ones.
void ShowAboutWindow(tk::Window* parentWindow, const std::string& titleText, const uint8_t* imageBegin,
                     const uint8_t* imageEnd, int dutch);
