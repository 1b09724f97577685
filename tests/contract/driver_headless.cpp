// The contract test's driver for the headless toolkit: its test controls play the platform;
// files are driver_posix.cpp's.
// CONTRACT_DPI and CONTRACT_HIGH_CONTRAST set the run's DPI and high contrast.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless.h"
#include "tests/contract/driver.h"

namespace driver {
namespace {

// Answers the contract test's driver calls by forwarding them to the headless toolkit's test
// controls, so the reader's questions and the input reach the toolkit as plain function calls.
// main sets the DPI and the colours before RunProgram from the same functions that the test asks
// for its expectations, so the two agree. Announcements are read through a cursor kept between
// calls, and a check for a message or menu waits in a global until the toolkit calls its hook.
size_t heardSoFar = 0;
// The hooks below are lambdas without captures, so the check has to wait here. There is one slot
// for each kind: a second request replaces the first.
void (*messageCheck)() = nullptr;
void (*menuCheck)() = nullptr;

// Takes the number after the blank and makes it count from 0: "focus 3" gives 2.
int Element(const std::string& announcement) { return std::stoi(announcement.substr(announcement.find(' ') + 1)) - 1; }

}  // namespace

const char* Name() { return "headless"; }

int ExpectedDpi() {
    const char* dpi = std::getenv("CONTRACT_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

bool HighContrastExpected() {
    const char* on = std::getenv("CONTRACT_HIGH_CONTRAST");
    return on && std::string(on) == "1";
}

const char* HighContrastAbsence() { return "this run keeps high contrast off (CONTRACT_HIGH_CONTRAST=1 turns it on)"; }

void Pump() {}

bool ReaderSelect(tk::Control* canvas, int element) { return headless::ReaderSelect(canvas, element); }
bool ReaderDefaultAction(tk::Control* canvas, int element) { return headless::ReaderSelect(canvas, element); }

States ReaderStates(tk::Control* canvas, int element) {
    const ElementStates states = headless::ReaderStates(canvas, element);
    return {states.focused, states.selected, states.unavailable};
}

int ReaderHitTest(tk::Control* canvas, int x, int y) { return headless::ReaderHitTest(canvas, x, y); }
tk::Rect ReaderBox(tk::Control* canvas, int element) { return headless::ReaderBox(canvas, element); }

int ReaderNavigate(tk::Control* canvas, int from, Way way) {
    // Any way other than Right and Down is asked as Next.
    const GridDirection direction =
        way == Way::Right ? GridDirection::Right : way == Way::Down ? GridDirection::Down : GridDirection::Next;
    return headless::ReaderNavigate(canvas, from, direction);
}

std::vector<std::string> ReaderHeard() {
    // Headless numbers elements from 1, as MSAA's child ids; the contract from 0.
    const std::vector<std::string>& all = headless::Announcements();
    std::vector<std::string> heard;
    // Only what was added since the last call is reported: with the cursor at 2 and five
    // announcements, entries 2 to 4 are returned and the cursor moves to 5.
    for (size_t i = heardSoFar; i < all.size(); ++i) {
        const std::string kind = all[i].substr(0, all[i].find(' '));
        heard.push_back(kind + " " + std::to_string(Element(all[i])));
    }
    heardSoFar = all.size();
    return heard;
}

void RequestContextMenu(tk::Control* canvas) { headless::QueueContextMenuRequest(canvas); }

// The headless toolkit takes its presses in device pixels already.
void PressAt(tk::Control* canvas, int x, int y) {
    // The contract's points are in units of 96 DPI. At 144 DPI the scale is 1.5, so x = 11 becomes
    // 16.5 and is rounded to 17.
    const double scale = ExpectedDpi() / 96.0;
    headless::QueueMouseDown(canvas, static_cast<int>(std::lround(x * scale)), static_cast<int>(std::lround(y * scale)));
}

void WhileMessageShows(void (*check)()) {
    messageCheck = check;
    headless::OnMessage([] {
        // The hook is taken out before the check runs, so one request runs its check once.
        headless::OnMessage(nullptr);
        messageCheck();
    });
}

void WhileMenuShows(void (*check)()) {
    menuCheck = check;
    headless::OnMenu([] {
        headless::OnMenu(nullptr);
        menuCheck();
    });
}

}  // namespace driver

int main() {
    headless::Reset();
    headless::SetDpi(driver::ExpectedDpi());
    if (driver::HighContrastExpected()) {
        // A scheme of the kind a user picks: white on black, with a yellow highlight.
        headless::SetHighContrast(true);
        headless::SetSystemColor(tk::SystemColorRole::Window, {0, 0, 0});
        headless::SetSystemColor(tk::SystemColorRole::WindowText, {255, 255, 255});
        headless::SetSystemColor(tk::SystemColorRole::Highlight, {255, 255, 0});
        headless::SetSystemColor(tk::SystemColorRole::HighlightText, {0, 0, 0});
    }
    const int status = RunProgram();
    std::filesystem::remove_all(driver::TempFolder());
    return status;
}
