// Which of the program's windows take input, one fact for every backend. A modal wait (a
// message box or a popup menu) holds every window of the program until it ends; a window that
// the program disabled (the About window's owner) takes none until it is enabled again. Input
// events, screen readers' requests and the state that screen readers read all follow from it.
#pragma once

#include "platform/toolkit.h"

namespace modality {

// Begins and ends a modal wait; waits nest.
void BeginModalWait();
void EndModalWait();
void SetWindowEnabled(const tk::Window* window, bool enabled);
// The window is gone: a new one at its address starts enabled.
void ForgetWindow(const tk::Window* window);
// Neither disabled nor held by a modal wait.
bool TakesInput(const tk::Window* window);
// No modal wait runs and no window is disabled (a test's fresh start).
void Reset();

}  // namespace modality
