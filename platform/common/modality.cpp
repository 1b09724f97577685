// The windows that take no input: those the program disabled, and all of them during a modal wait.
#include "platform/common/modality.h"

#include <algorithm>
#include <vector>

namespace modality {
namespace {

int modalWaits = 0;
std::vector<const tk::Window*> disabledWindows;

bool Disabled(const tk::Window* window) {
    return std::find(disabledWindows.begin(), disabledWindows.end(), window) != disabledWindows.end();
}

}  // namespace

void BeginModalWait() { ++modalWaits; }

void EndModalWait() {
    if (modalWaits > 0) --modalWaits;
}

void SetWindowEnabled(const tk::Window* window, bool enabled) {
    if (!window) return;
    if (!enabled && !Disabled(window)) disabledWindows.push_back(window);
    if (enabled) ForgetWindow(window);
}

void ForgetWindow(const tk::Window* window) {
    disabledWindows.erase(std::remove(disabledWindows.begin(), disabledWindows.end(), window), disabledWindows.end());
}

bool TakesInput(const tk::Window* window) { return window && modalWaits == 0 && !Disabled(window); }

void Reset() {
    modalWaits = 0;
    disabledWindows.clear();
}

}  // namespace modality
