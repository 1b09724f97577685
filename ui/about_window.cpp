// The About window and its own event loop. It reads no game state; everything it creates
// lives for one opening and is released before it returns.
#include "ui/about_window.h"

#include "build_config.h"
#include "ui/toolchain.h"

namespace {

// Opens an owned window of fixed size, fills it with labels, a picture if one decodes and a close
// button, then blocks in a nested loop until that window is told to close. The owner is disabled
// while the loop runs and enabled again afterwards. If the window cannot be opened, the function
// returns early, before the owner has been touched. Captions follow the language flag, while the
// credit lines stay the same in both.
struct AboutTexts {
    const char* caption;
    const char* toolchainHeading;
    const char* closeButton;
};
constexpr AboutTexts EnglishTexts{"About", "Created using:", "Close"};
constexpr AboutTexts DutchTexts{"Over", "Gemaakt met:", "Sluiten"};

// Both keys share one number because they do the same thing, so the event's number need not be
// looked at.
constexpr int CloseMenuNumber = 1;  // raised by Escape and Return

tk::Control* AddLine(tk::Window* window, int y, const std::string& text) {
    return tk::AddLabel(window, {290, y, 300, 20}, text, nullptr);
}

// The window is compared first, so events of the owner never end the loop. Every menu event counts
// as closing, since this window registers no shortcuts but the two that close it.
bool ClosesWindow(const tk::Event& event, const tk::Window* window, const tk::Control* closeButton) {
    if (event.window != window) return false;
    switch (event.kind) {
    case tk::EventKind::Close:
    case tk::EventKind::Menu:
        return true;
    case tk::EventKind::Control:
        return event.control == closeButton;
    default:
        return false;
    }
}

}  // namespace

// Pads the minor number to two digits, so major 3 and minor 7 read "3.07". System and processor
// are joined without a separator.
std::string ToolchainLine(const std::string& name, int major, int minor, const std::string& system,
                          const std::string& processor) {
    std::string paddedMinor = std::to_string(minor);
    // The size test also guards the unsigned subtraction, which would wrap around for a minor
    // number of three digits.
    if (paddedMinor.size() < 2) paddedMinor.insert(0, 2 - paddedMinor.size(), '0');
    return name + " " + std::to_string(major) + "." + paddedMinor + " (" + system + processor + ")";
}

void ShowAboutWindow(tk::Window* parentWindow, const std::string& titleText, const uint8_t* imageBegin,
                     const uint8_t* imageEnd, int dutch) {
    const AboutTexts& texts = dutch ? DutchTexts : EnglishTexts;

    tk::RegisterPngDecoder();
    // A null or empty range, or bytes that do not decode, leave no image; the window then opens
    // without a picture.
    tk::Image* image = imageBegin && imageEnd > imageBegin ? tk::DecodePng(imageBegin, imageEnd) : nullptr;

    tk::WindowSettings settings;
    settings.title = texts.caption;
    settings.clientWidth = 600;
    settings.clientHeight = 300;
    settings.owner = parentWindow;
    settings.programIcon = true;
    tk::Window* window = tk::OpenWindow(settings);
    if (!window) {
        tk::ReleaseImage(image);
        return;
    }

    if (image) tk::SetAccessibleName(tk::AddImageView(window, {16, 16, 256, 256}, image), "Sudoku");
    tk::Control* title = tk::AddLabel(window, {290, 24, 300, 46}, titleText, nullptr);
    tk::Font* titleFont = tk::OpenFont("Segoe UI", 12, true);
    // Without the font the title keeps the label's default one.
    if (titleFont) tk::SetControlFont(title, titleFont);
    AddLine(window, 80, SUDOKU_MAKER_LINE);
    AddLine(window, 120, std::string("Lead Concept & Design: ") + SUDOKU_DESIGNER_NAME);
    AddLine(window, 142, std::string("Lead Programmer & Debugger: ") + SUDOKU_PROGRAMMER_NAME);
    AddLine(window, 182, texts.toolchainHeading);
    AddLine(window, 204,
            ToolchainLine(SUDOKU_TOOLCHAIN_NAME, ToolchainMajor, ToolchainMinor, TargetSystem, TargetProcessor));
    tk::Control* closeButton = tk::AddPushButton(window, {490, 256, 94, 28}, texts.closeButton, true);
    tk::AddShortcut(window, tk::key::Escape, CloseMenuNumber);
    tk::AddShortcut(window, tk::key::Return, CloseMenuNumber);

    // Done only once the window exists, so the early return above cannot leave the owner disabled.
    tk::SetWindowEnabled(parentWindow, false);
    while (!ClosesWindow(tk::WaitEvent(), window, closeButton)) {
        // Everything else, of this window or any other, is dropped.
    }
    // Enabled before the close, so that Windows hands the activation back to the owner.
    tk::SetWindowEnabled(parentWindow, true);
    // The window goes before the image and the title font, because its controls use both until
    // then.
    tk::CloseWindow(window);
    tk::ReleaseImage(image);
    if (titleFont) tk::CloseFont(titleFont);
    tk::ActivateWindow(parentWindow);
}
