// The main event loop: routes each event to the part of the program that handles it.
#pragma once

#include "platform/toolkit.h"

// Acts on one event; false when it is the main window's close request.
bool RouteEvent(const tk::Event& event);
// Waits for and routes events until the main window is closed.
void RunEventLoop();
