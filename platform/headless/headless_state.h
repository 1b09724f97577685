// The headless toolkit's model of the screen, shared by its source files.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/common/grid_access.h"
#include "platform/headless/headless.h"

namespace tk {

struct Window {
    WindowSettings settings;
    std::string title;
    bool enabled = true;
    int dpi = 96;
    int left = 0, top = 0;  // outer corner, screen pixels
    std::vector<std::pair<int, int>> shortcuts;  // key, menu number
};

struct Control {
    Window* window;
    headless::ControlKind kind;
    Rect rect;
    std::string text;
    bool checked = false;
    bool startsGroup = false;
    bool isDefault = false;
    bool hasBackground = false;
    Color background{0, 0, 0};
    const Font* font = nullptr;
    std::vector<headless::DrawCall> picture;
    std::unique_ptr<AccessibleGrid> grid;  // a described canvas
    GridFocus gridFocus;
    std::string accessibleName;
};

struct Font {
    headless::FontInfo info;
};

struct Image {
    int width, height;
};

struct Drawing {
    Control* canvas;
    int width, height;
    const Font* font = nullptr;
    std::vector<headless::DrawCall> calls;
};

}  // namespace tk

namespace headless {

// A file's bytes kept by the test, not copied.
struct MemoryFile {
    const uint8_t* data;
    size_t size;
};

struct State {
    std::vector<std::unique_ptr<tk::Window>> windows;
    std::vector<std::unique_ptr<tk::Control>> controls;
    std::vector<std::unique_ptr<tk::Font>> fonts;
    std::vector<std::unique_ptr<tk::Image>> images;
    bool pngDecoderRegistered = false;
    // Queues of a few entries: vectors, which a Reset makes without allocating, unlike deques.
    std::vector<tk::Event> events;
    std::vector<Message> messages;
    std::vector<std::string> journal;
    std::vector<int64_t> randomAnswers, randomRequests;
    std::vector<int> menuChoices;
    std::vector<ShownMenu> menus;
    std::vector<std::string> announcements;
    tk::Control* focus = nullptr;
    bool highContrast = false;
    std::map<tk::SystemColorRole, tk::Color> systemColors;  // the roles set by the test
    int dpi = 96;
    int workLeft = 0, workTop = 0;  // of the one monitor
    double textWidth = 10, textHeight = 20;
    bool drawingFails = false;
    bool windowsFail = false;
    bool fontsFail = false;
    int drawingCount = 0;
    std::string executablePath;
    std::string userDataFolder, sharedDataFolder;
    std::map<std::string, MemoryFile> memoryFiles;
    void (*onMessage)() = nullptr;
    void (*onWaitEvent)() = nullptr;
    void (*onMenu)() = nullptr;
};

State& state();

int Scale(int logical, int dpi);  // logical units to pixels, nearest
std::string Describe(const tk::Control* control);
// The keyboard focus moves to the control (none: to no control of ours); a described canvas
// that loses or takes it tells screen readers.
void MoveFocus(tk::Control* control);
// What a described canvas tells screen readers through the shared grid logic.
GridAnnouncer AnnouncerOf(tk::Control* canvas);
// A screen reader's select that the program has answered is announced, for every canvas.
void SettleOwedSelects();

}  // namespace headless
