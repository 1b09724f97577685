// The toolkit's contract: the same cases against every backend (headless natively, GTK under
// Xvfb, Win32 under Wine), so that no backend drifts from the others unseen. A case that a
// backend cannot keep says so by name (UNSUPPORTED) instead of passing. Prints one line a case
// and a summary "contract BACKEND: N passed, N failed, N unsupported"; the status is non-zero
// when a case failed.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/toolkit.h"
#include "tests/contract/driver.h"

namespace {

// ---- Results ----------------------------------------------------------------------------

struct Outcome {
    // One text for each expectation that did not hold. A case with an entry here counts as failed
    // even if it also gave a reason in unsupported.
    std::vector<std::string> failures;
    std::string unsupported;
};
// The outcome of the case now running. RunProgram sets it before each case, and Expect and
// Unsupported write through it unchecked, so neither may be called outside a case.
Outcome* current = nullptr;

// Notes a failure and lets the case go on, so one run can list several. A case that cannot
// continue after a failure has to return by itself, as Reading does.
void Expect(bool holds, const std::string& what) {
    if (!holds) current->failures.push_back(what);
}
// Both values must have one type T, which is why callers write int64_t{6} or int16_t{0}. The
// values themselves are not reported, only the text.
template <typename T>
void ExpectEqual(const T& actual, const T& expected, const std::string& what) {
    Expect(actual == expected, what);
}
// Only stores the reason; the case ends because callers write "return Unsupported(...)". Checks
// made before that still count.
void Unsupported(const std::string& reason) { current->unsupported = reason; }

// ---- The program under test: a window with a described canvas and a button ----------------

constexpr int Rows = 9, Columns = 9, Count = Rows * Columns;
// The side of 364 is nine cells of 40 with a margin of 2 on both sides.
constexpr tk::Rect CanvasRect{10, 10, 364, 364};
constexpr tk::Rect FirstCell{2, 2, 40, 40};

// Opened once by OpenProgram and shared by the cases, so each case must leave the window enabled
// and no event waiting for the next one.
tk::Window* window = nullptr;
tk::Control* canvas = nullptr;
tk::Control* button = nullptr;
// The program's own idea of the selected element. It carries over from case to case, so a case
// that depends on a certain start sets it first.
int selected = 0;

tk::AccessibleElement DescribeElement(int element) {
    return {"Cell " + std::to_string(element), "", "", element == 3};
}
// The toolkit asks for the selection through this callback, so a change of selected needs no call
// to be visible to it, only AnnounceSelection to be announced.
int SelectedElement() { return selected; }

// Logical units to device pixels, halves rounded away from zero: at 144 DPI, 41 units are 61.5 and
// become 62.
int Pixels(int logical) { return static_cast<int>(std::lround(logical * driver::ExpectedDpi() / 96.0)); }

// Leaves the canvas focused and the platform's pending work done, so that the first case starts
// from a settled window.
void OpenProgram() {
    tk::WindowSettings settings;
    settings.title = "Contract";
    settings.clientWidth = 480;
    settings.clientHeight = 400;
    settings.left = 40;
    settings.top = 40;
    window = tk::OpenWindow(settings);
    canvas = tk::AddCanvas(window, CanvasRect);
    button = tk::AddPushButton(window, {390, 10, 80, 28}, "Other", false);
    tk::AccessibleGrid grid;
    grid.name = "Board";
    grid.defaultAction = "Select";
    grid.rows = Rows;
    grid.columns = Columns;
    grid.firstCell = FirstCell;
    grid.describe = DescribeElement;
    grid.selectedElement = SelectedElement;
    tk::DescribeCanvas(canvas, grid);
    tk::FocusControl(canvas);
    driver::Pump();
}

// The next event, answered as the program answers a screen reader's select.
tk::Event NextEvent() {
    const tk::Event event = tk::WaitEvent();
    if (event.kind == tk::EventKind::Control && event.control == canvas &&
        event.type == tk::ControlEventType::SelectElement) {
        // The selection must change before it is announced: AnnounceSelection gets only the
        // canvas, and the element comes from SelectedElement.
        selected = event.code;
        tk::AnnounceSelection(canvas);
    }
    return event;
}

// Looks at the kind, the control and the type but not at the point, which ScaleAndDpiInEvents
// checks on its own.
bool IsPress(const tk::Event& event) {
    return event.kind == tk::EventKind::Control && event.control == canvas &&
           event.type == tk::ControlEventType::MouseDown;
}

// Ends the program's turn: a press goes in and must be the next event, so nothing was queued
// before it, and the wait that takes it settles what the turn owed.
void EndTurn(const std::string& what) {
    // The point (1, 1) lies in the margin before the first cell at (2, 2). If the turn left an
    // event behind, NextEvent returns that one instead of the press and the check fails.
    driver::PressAt(canvas, 1, 1);
    Expect(IsPress(NextEvent()), what + ": the next event is the press, nothing before it");
    driver::Pump();
}

// Keeps order and repeats, so comparing with a one-item list also catches an element announced
// twice. The match is at the start of the item, so "focus" does not pick up "unfocus 41".
std::vector<std::string> Only(const std::vector<std::string>& heard, const std::string& kind) {
    std::vector<std::string> kept;
    for (const std::string& item : heard)
        if (item.rfind(kind + " ", 0) == 0) kept.push_back(item);
    return kept;
}

using Said = std::vector<std::string>;

// ---- The grid ----------------------------------------------------------------------------

void GridGeometry() {
    // The first cell, the middle one (row 4, column 4) and the last (row 8, column 8).
    for (int element : {0, 40, 80}) {
        const int row = element / Columns, column = element % Columns;
        // Only the left and top are used from this rectangle; the size is worked out below.
        const tk::Rect expected{Pixels(FirstCell.x + column * FirstCell.width),
                                Pixels(FirstCell.y + row * FirstCell.height), 0, 0};
        const tk::Rect box = driver::ReaderBox(canvas, element);
        const std::string name = "element " + std::to_string(element);
        ExpectEqual(box.x, expected.x, name + ": left");
        ExpectEqual(box.y, expected.y, name + ": top");
        // The width is the distance between two rounded edges, not a rounded width, so
        // neighbouring cells meet without a gap. At 100 DPI element 40 runs from 162 to 202 units,
        // pixels 169 to 210, which is 41 wide, while Pixels(40) would give 42.
        ExpectEqual(box.width, Pixels(FirstCell.x + (column + 1) * FirstCell.width) - expected.x, name + ": width");
        ExpectEqual(box.height, Pixels(FirstCell.y + (row + 1) * FirstCell.height) - expected.y, name + ": height");
        ExpectEqual(driver::ReaderHitTest(canvas, box.x + box.width / 2, box.y + box.height / 2), element,
                    name + ": the element under its centre");
    }
    ExpectEqual(driver::ReaderHitTest(canvas, 0, 0), -1, "no element in the canvas's corner, outside the cells");
}

void GridNavigation() {
    // The first call also finds out whether the platform can navigate at all. Element 8 ends the
    // first row, so right must give 0 and not 9.
    const int right = driver::ReaderNavigate(canvas, 8, driver::Way::Right);
    if (right == driver::Unsupported) return Unsupported("the platform's screen readers have no navigation call");
    ExpectEqual(right, 0, "right from a row's end wraps to its start");
    // Element 76 is row 8, column 4, so down comes round to row 0, column 4.
    ExpectEqual(driver::ReaderNavigate(canvas, 76, driver::Way::Down), 4, "down from a column's end wraps to its top");
    ExpectEqual(driver::ReaderNavigate(canvas, 80, driver::Way::Next), -1, "next stops at the last element");
}

void SelectWithTheFocusElsewhere() {
    // A known start: element 0 selected, the focus on the button, and what was heard so far thrown
    // away, so that the lists below hold only what the select causes.
    selected = 0;
    tk::FocusControl(button);
    driver::Pump();
    driver::ReaderHeard();
    Expect(driver::ReaderSelect(canvas, 40), "the select is accepted");
    // Read before NextEvent, while selected is still 0: the backend has to report the new element
    // before the program has handled the event.
    const driver::States chosen = driver::ReaderStates(canvas, 40), old = driver::ReaderStates(canvas, 0);
    Expect(chosen.focused && chosen.selected, "the chosen element reads as focused and selected at once");
    Expect(!old.focused && !old.selected, "the element selected before reads as neither");
    const tk::Event event = NextEvent();
    Expect(event.kind == tk::EventKind::Control && event.control == canvas &&
               event.type == tk::ControlEventType::SelectElement && event.code == 40,
           "the program hears of the select");
    // The announcements are collected only after the turn has ended, so one that comes late or
    // twice is in the list as well.
    EndTurn("after the select");
    const Said heard = driver::ReaderHeard();
    ExpectEqual(Only(heard, "focus"), Said{"focus 40"}, "only the new element is announced as focused");
    ExpectEqual(Only(heard, "selection"), Said{"selection 40"}, "only the new element is announced as selected");
}

// Relies on the case before it in the table, which leaves 40 selected, so that 41 is a real
// change. Here the canvas already has the focus.
void DefaultActionWithTheBoardFocused() {
    tk::FocusControl(canvas);
    driver::Pump();
    driver::ReaderHeard();
    Expect(driver::ReaderDefaultAction(canvas, 41), "the default action is accepted");
    ExpectEqual(NextEvent().code, 41, "the program hears of it");
    EndTurn("after the default action");
    ExpectEqual(Only(driver::ReaderHeard(), "focus"), Said{"focus 41"}, "only the new element is announced");
}

void FocusLeavesTheBoard() {
    // Set directly, without an event or an announcement; what the focus change below says about it
    // is drained before the part under test.
    selected = 41;
    tk::FocusControl(canvas);
    driver::Pump();
    driver::ReaderHeard();
    tk::FocusControl(button);
    driver::Pump();
    ExpectEqual(Only(driver::ReaderHeard(), "unfocus"), Said{"unfocus 41"}, "the focused element loses the focus");
    Expect(!driver::ReaderStates(canvas, 41).focused, "it no longer reads as focused");
    // The program moves its selection while the button has the focus. Nothing may be heard now,
    // but the element must be announced once the canvas takes the focus back.
    selected = 42;
    tk::AnnounceSelection(canvas);
    driver::Pump();
    const Said heard = driver::ReaderHeard();
    Expect(Only(heard, "focus").empty() && Only(heard, "selection").empty(),
           "a move without the keyboard focus is not announced");
    tk::FocusControl(canvas);
    driver::Pump();
    ExpectEqual(Only(driver::ReaderHeard(), "focus"), Said{"focus 42"}, "taking the focus announces the element");
}

// ---- Modality ----------------------------------------------------------------------------

bool checkRan = false;

// Holds while something modal is open or the window is disabled. Element 42 is the one
// FocusLeavesTheBoard left selected, so both selected and unselected cells are tried. That the
// refused calls queued no event shows later, in ExpectInputAgain.
void ExpectNoInput() {
    // Without this mark, a modal window that never ran the check would look like a pass.
    checkRan = true;
    Expect(!driver::ReaderSelect(canvas, 5), "select is refused");
    Expect(!driver::ReaderDefaultAction(canvas, 6), "the default action is refused");
    Expect(driver::ReaderStates(canvas, -1).unavailable, "the grid reads as unavailable");
    for (int element : {0, 42, 80})
        Expect(driver::ReaderStates(canvas, element).unavailable, "element " + std::to_string(element) + " reads as unavailable");
}

// Besides the states, EndTurn proves that the select and default action refused earlier left no
// event behind, since its press must come first.
void ExpectInputAgain(const std::string& after) {
    Expect(!driver::ReaderStates(canvas, -1).unavailable, after + ": the grid is available again");
    Expect(!driver::ReaderStates(canvas, 42).unavailable, after + ": its elements are available again");
    EndTurn(after);
}

void MessageBoxHoldsTheWindow() {
    checkRan = false;
    // The check is registered first because ShowMessage does not return until the box is closed,
    // and it is the driver that closes it.
    driver::WhileMessageShows(ExpectNoInput);
    tk::ShowMessage(window, "Contract", "A message", tk::MessageIcon::Information);
    Expect(checkRan, "the message box was open for the check");
    ExpectInputAgain("after the message box");
}

void PopupMenuHoldsTheWindow() {
    checkRan = false;
    driver::WhileMenuShows(ExpectNoInput);
    tk::MenuItem item;
    item.text = "One";
    item.id = 1;
    tk::FocusControl(canvas);
    driver::PressAt(canvas, 100, 100);  // a menu opens on the press that asked for it
    // Takes the press off the queue; otherwise EndTurn would find it in place of its own.
    NextEvent();
    // PopupMenu takes device pixels where PressAt takes logical units, hence the conversion. The
    // one item has the id 1, so 0 cannot be mistaken for a choice.
    ExpectEqual(tk::PopupMenu(canvas, Pixels(100), Pixels(100), {item}), 0, "the menu closed without a choice");
    Expect(checkRan, "the menu was open for the check");
    ExpectInputAgain("after the menu");
}

// The owner is disabled as it would be under a dialog, but nothing runs modally, so ExpectNoInput
// is called straight away and checkRan plays no part.
void DisabledWindowTakesNoInput() {
    tk::WindowSettings settings;
    settings.title = "Owned";
    settings.clientWidth = 200;
    settings.clientHeight = 100;
    settings.owner = window;
    tk::Window* owned = tk::OpenWindow(settings);
    tk::SetWindowEnabled(window, false);
    driver::Pump();
    ExpectNoInput();
    // Enabled before the owned window closes: on Windows a disabled owner cannot take the
    // activation back, and another program's window would get it.
    tk::SetWindowEnabled(window, true);
    tk::CloseWindow(owned);
    driver::Pump();
    ExpectInputAgain("after the window is enabled");
}

// ---- Events ------------------------------------------------------------------------------

void ScaleAndDpiInEvents() {
    ExpectEqual(tk::WindowDpi(window), driver::ExpectedDpi(), "the window's DPI");
    // A canvas that gives no drawing is recorded as a failure below, so the two size checks cannot
    // drop out silently.
    if (tk::Drawing* drawing = tk::BeginDrawing(canvas)) {
        ExpectEqual(tk::SurfaceWidth(drawing), Pixels(CanvasRect.width), "the canvas's surface width in pixels");
        ExpectEqual(tk::SurfaceHeight(drawing), Pixels(CanvasRect.height), "its height");
        tk::EndDrawing(drawing);
    } else {
        Expect(false, "the canvas can be drawn on");
    }
    // Two different coordinates, so that swapped axes would show. At 144 DPI the event must say 45
    // and 75.
    driver::PressAt(canvas, 30, 50);
    const tk::Event press = NextEvent();
    Expect(IsPress(press), "a press raises MouseDown");
    ExpectEqual(press.x, Pixels(30), "its x in device pixels");
    ExpectEqual(press.y, Pixels(50), "its y in device pixels");
}

void CellMenuRequest() {
    driver::RequestContextMenu(canvas);
    const tk::Event request = NextEvent();
    Expect(request.kind == tk::EventKind::Control && request.control == canvas &&
               request.type == tk::ControlEventType::ContextMenu,
           "a tool's request raises ContextMenu");
    // A request without a pointer carries the point (0, 0), and fromKeyboard is what tells it from
    // a click in the corner.
    Expect(request.fromKeyboard && request.x == 0 && request.y == 0, "from the keyboard, at no point");
}

// WCAG's contrast ratio of two colours.
double Luminance(tk::Color c) {
    // Undoes the sRGB curve of one channel: 0 gives 0 and 255 gives 1, with a straight line for
    // the darkest values and a power above them.
    auto channel = [](uint8_t value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}
// The order of the two colours does not matter, as the lighter goes on top. Black and white give
// 1.05 / 0.05 = 21, equal colours 1; the 0.05 also keeps the divisor above zero.
double Contrast(tk::Color a, tk::Color b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

void ReadableColours() {
    using Role = tk::SystemColorRole;
    Expect(Contrast(tk::SystemColor(Role::Window), tk::SystemColor(Role::WindowText)) >= 4.5,
           "window text on the window colour");
    // Windows' own default highlight and its text stand at 4.5 less a hair: 3, as for large text.
    Expect(Contrast(tk::SystemColor(Role::Highlight), tk::SystemColor(Role::HighlightText)) >= 3.0,
           "highlight text on the highlight");
}

void HighContrastColours() {
    using Role = tk::SystemColorRole;
    // Compared before the case can end as unsupported, so a run without high contrast still checks
    // that the toolkit reports it as off.
    ExpectEqual(tk::HighContrastOn(), driver::HighContrastExpected(), "the high-contrast setting as the run set it");
    if (!driver::HighContrastExpected()) return Unsupported(driver::HighContrastAbsence());
    Expect(Contrast(tk::SystemColor(Role::Window), tk::SystemColor(Role::WindowText)) >= 7.0,
           "window text on the window colour, as high contrast asks");
    // The ratio is 1 only when both luminances are equal, so this asks for a difference of any
    // size.
    Expect(Contrast(tk::SystemColor(Role::Window), tk::SystemColor(Role::Highlight)) > 1.0,
           "the highlight stands out from the window colour");
}

// ---- Files -------------------------------------------------------------------------------

void MissingAndDirectory() {
    // The folder ends in a separator, so names are appended directly.
    const std::string folder = driver::TempFolder();
    ExpectEqual(tk::FileSize(folder + "missing.sdb"), tk::NoSuchFile, "a missing file's size");
    Expect(!tk::OpenFileForReading(folder + "missing.sdb"), "a missing file does not open");
    Expect(driver::MakeFolder(folder + "folder.sdb"), "a folder is made");
    ExpectEqual(tk::FileSize(folder + "folder.sdb"), tk::IsDirectory, "a folder's size");
    Expect(!tk::OpenFileForReading(folder + "folder.sdb"), "a folder does not open");
}

void Fifo() {
    const std::string path = driver::TempFolder() + "fifo.sdb";
    // Only a platform that can make a FIFO goes on to the open.
    if (!driver::MakeFifo(path)) return Unsupported("the platform's file system has no FIFOs");
    // Opening must not wait for a writer: a hang here fails the run.
    tk::File* file = tk::OpenFileForReading(path);
    Expect(!file, "a FIFO does not open");
    tk::CloseFile(file);
}

void Reading() {
    const std::string path = driver::TempFolder() + "bytes.sdb";
    driver::WriteFile(path, std::string("\x01\x02\x03\x04\xFF\x7F", 6));
    ExpectEqual(tk::FileSize(path), int64_t{6}, "the size");
    tk::File* file = tk::OpenFileForReading(path);
    // The reads below need an open file, so the case stops here with its failure noted.
    if (!file) return Expect(false, "a regular file opens");
    // Bytes 01 02 03 04 read lowest first; the next two, FF 7F, give 0x7FFF and bring the position
    // to the end at 6.
    ExpectEqual(tk::ReadInt32(file), int32_t{0x04030201}, "a little-endian 32-bit integer");
    ExpectEqual(tk::ReadInt16(file), int16_t{0x7FFF}, "a little-endian 16-bit integer");
    ExpectEqual(tk::ReadInt16(file), int16_t{0}, "bytes past the end read as 0");
    // Leaves a single byte, 7F, before the end. The 16-bit read takes it as the low byte and the
    // missing high byte stays 0, which gives 0x007F.
    Expect(tk::SeekFile(file, 5), "a seek within the file");
    ExpectEqual(tk::ReadInt16(file), int16_t{0x7F}, "a short read keeps what came");
    char buffer[4];
    ExpectEqual(tk::ReadBytes(file, buffer, 4), int64_t{0}, "nothing at the end");
    Expect(!tk::SeekFile(file, -1), "no seek before the start");
    tk::CloseFile(file);
}

void Locked() {
    const std::string path = driver::TempFolder() + "locked.sdb";
    driver::WriteFile(path, "locked");
    if (!driver::HoldFile(path, true)) return Unsupported("the platform cannot lock a file against its readers");
    tk::File* file = tk::OpenFileForReading(path);
    Expect(!file, "a file held without sharing does not open");
    tk::CloseFile(file);
    // Opening the same path again after the release shows that the lock, and not the file, caused
    // the refusal.
    driver::ReleaseHeldFile();
    file = tk::OpenFileForReading(path);
    Expect(file != nullptr, "it opens once released");
    tk::CloseFile(file);
}

// Two rules in one case: where opening denies others, a second open must fail in both directions;
// elsewhere the second reader must get in, and the case then ends as unsupported.
void Shared() {
    const std::string path = driver::TempFolder() + "shared.sdb";
    driver::WriteFile(path, "shared");
    tk::File* first = tk::OpenFileForReading(path);
    Expect(first != nullptr, "the file opens");
    tk::File* second = tk::OpenFileForReading(path);
    // Asked of the driver and not concluded from the second open, so that a backend that should be
    // exclusive but is not fails below.
    const bool exclusive = driver::OpensWithoutSharing();
    tk::CloseFile(second);
    // Both are closed before the other holder comes in, so that the refusal further down can only
    // come from that holder.
    tk::CloseFile(first);
    if (!exclusive) {
        // Checked before the case ends as unsupported; if it does not hold, the case is reported
        // as failed.
        Expect(second != nullptr, "a second reader opens it too");
        return Unsupported("POSIX cannot open a file without sharing: others may open it meanwhile");
    }
    Expect(!second, "a file open without sharing does not open again");
    Expect(driver::HoldFile(path, false), "another holder shares the file");
    first = tk::OpenFileForReading(path);
    Expect(!first, "a file another holds, even sharing it, does not open without sharing");
    tk::CloseFile(first);
    driver::ReleaseHeldFile();
}

struct Case {
    const char* name;
    void (*run)();
};
// Run in this order in one window, and some cases build on the selection an earlier one left, so
// moving an entry can change what a case starts from.
const Case Cases[] = {
    {"grid: boxes and the element under a point", GridGeometry},
    {"grid: navigation wraps within rows and columns", GridNavigation},
    {"grid: a select with the focus elsewhere announces only the new element", SelectWithTheFocusElsewhere},
    {"grid: the default action with the board focused", DefaultActionWithTheBoardFocused},
    {"grid: the focus leaves the board", FocusLeavesTheBoard},
    {"modality: a message box", MessageBoxHoldsTheWindow},
    {"modality: a popup menu", PopupMenuHoldsTheWindow},
    {"modality: a disabled window", DisabledWindowTakesNoInput},
    {"events: scale and DPI", ScaleAndDpiInEvents},
    {"events: the cell menu's request", CellMenuRequest},
    {"colours: readable system colours", ReadableColours},
    {"colours: high contrast", HighContrastColours},
    {"files: missing, and a directory", MissingAndDirectory},
    {"files: a FIFO", Fifo},
    {"files: reading", Reading},
    {"files: locked", Locked},
    {"files: shared", Shared},
};

}  // namespace

// Runs the table once and turns the outcomes into the exit status. If the toolkit does not start,
// no case runs and no counts are printed.
int RunProgram() {
    if (!tk::Initialize()) {
        std::printf("contract %s: the toolkit does not start\n", driver::Name());
        return 1;
    }
    OpenProgram();
    int passed = 0, failed = 0, unsupported = 0;
    for (const Case& test : Cases) {
        Outcome outcome;
        // The outcome lives for one pass of the loop, so current is set anew before each case.
        current = &outcome;
        test.run();
        // Failures are looked at first, so a case that failed a check and then called Unsupported
        // is not hidden among the unsupported ones.
        if (!outcome.failures.empty()) {
            ++failed;
            std::printf("FAIL %s\n", test.name);
            for (const std::string& failure : outcome.failures) std::printf("     %s\n", failure.c_str());
        } else if (!outcome.unsupported.empty()) {
            ++unsupported;
            std::printf("UNSUPPORTED %s: %s\n", test.name, outcome.unsupported.c_str());
        } else {
            ++passed;
            std::printf("PASS %s\n", test.name);
        }
        // Written out after each case, so that if a later one hangs or crashes the results so far
        // are still there.
        std::fflush(stdout);
    }
    tk::Shutdown();
    std::printf("contract %s: %d passed, %d failed, %d unsupported\n", driver::Name(), passed, failed, unsupported);
    // Unsupported cases show in the summary but do not make the run fail.
    return failed > 0 ? 1 : 0;
}
