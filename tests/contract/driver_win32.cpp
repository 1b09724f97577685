// The contract test's driver for the Win32 toolkit, under Wine: a screen reader asking through
// MSAA in the same process and hearing WinEvents, input as window messages, modal windows
// closed from a timer that their own message loops run. The runner sets Wine's DPI and
// CONTRACT_DPI together.
#include <windows.h>

#include <oleacc.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/win32/win32_internal.h"
#include "tests/contract/driver.h"

namespace driver {
namespace {

// Drives the Win32 toolkit from inside its own process: questions go to the canvas's IAccessible
// object, and the answers are turned from MSAA's child ids and screen coordinates into the
// contract's elements and canvas coordinates. Events take another path: Listen sets up a hook,
// OnWinEvent fills the list heard while messages are pumped, and ReaderHeard empties it. Checks on
// modal windows must be requested before the window opens, since a thread timer then finds the
// window, runs the check and closes it.
std::vector<std::string> heard;
HWND canvasHandle = nullptr;
HWINEVENTHOOK hook = nullptr;
void (*modalCheck)() = nullptr;
const wchar_t* modalClass = nullptr;  // the window class of the modal window waited for
HANDLE heldFile = INVALID_HANDLE_VALUE;

IAccessible* AccessibleOf(tk::Control* canvas) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(canvas->handle, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// Element 0 is child 1, since MSAA keeps 0 (CHILDID_SELF) for the object itself; a negative
// element therefore asks about the whole canvas.
VARIANT Child(int element) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = element < 0 ? CHILDID_SELF : element + 1;
    return child;
}

// A failed call or an answer of another type gives 0, which reads as no state set.
LONG StateOf(IAccessible* object, int element) {
    VARIANT state;
    VariantInit(&state);
    return SUCCEEDED(object->get_accState(Child(element), &state)) && state.vt == VT_I4 ? state.lVal : 0;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    // The hook hears the whole process, so events from other windows, and those about the canvas
    // itself rather than a cell, are dropped here.
    if (window != canvasHandle || object != OBJID_CLIENT || child <= 0) return;
    const std::string element = std::to_string(child - 1);
    if (event == EVENT_OBJECT_FOCUS) heard.push_back("focus " + element);
    if (event == EVENT_OBJECT_SELECTION) heard.push_back("selection " + element);
    // The backend changes a cell's state only when the cell loses the focus.
    if (event == EVENT_OBJECT_STATECHANGE) heard.push_back("unfocus " + element);
}

void Listen(tk::Control* canvas) {
    canvasHandle = canvas->handle;
    // One hook serves all canvases; only canvasHandle changes. The range takes in more events than
    // the three that OnWinEvent records. Being out of context, the events arrive through this
    // thread's message loop and not at the moment they are raised.
    if (!hook)
        hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_STATECHANGE, nullptr, OnWinEvent, GetCurrentProcessId(),
                               0, WINEVENT_OUTOFCONTEXT);
}

POINT CanvasOrigin(tk::Control* canvas) {
    POINT origin{0, 0};
    ClientToScreen(canvas->handle, &origin);
    return origin;
}

BOOL CALLBACK FindModal(HWND window, LPARAM found) {
    wchar_t name[32];
    if (IsWindowVisible(window) && GetClassNameW(window, name, 32) && lstrcmpW(name, modalClass) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE ends the enumeration at the first visible window of the class.
        return FALSE;
    }
    return TRUE;
}

// Runs in the modal window's own message loop: once it is there, the check, then the close.
void CALLBACK OnModalTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND modal = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindModal, reinterpret_cast<LPARAM>(&modal));
    // The window is not up yet: the timer stays and looks again at its next tick.
    if (!modal) return;
    // Stopped before the check, because a check that pumps messages could otherwise let the timer
    // start it a second time.
    KillTimer(nullptr, timer);
    modalCheck();
    // #32768 is the system's class for menus, which EndMenu closes. A dialog gets its OK as a
    // posted message, so it closes after this callback has returned.
    if (lstrcmpW(modalClass, L"#32768") == 0) EndMenu();
    else PostMessageW(modal, WM_COMMAND, IDOK, 0);
}

void WhileModalShows(const wchar_t* className, void (*check)()) {
    modalCheck = check;
    modalClass = className;
    // A timer without a window is dispatched by whichever message loop the thread is running, so
    // the modal window's loop runs it too.
    SetTimer(nullptr, 0, 50, OnModalTimer);
}

}  // namespace

const char* Name() { return "win32"; }

int ExpectedDpi() {
    const char* dpi = std::getenv("CONTRACT_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

bool HighContrastExpected() { return false; }
const char* HighContrastAbsence() { return "Wine cannot turn high contrast on"; }

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool ReaderSelect(tk::Control* canvas, int element) {
    // Listening starts before the request, so that the events it causes are heard.
    Listen(canvas);
    IAccessible* object = AccessibleOf(canvas);
    // Only S_OK counts as accepted; S_FALSE, though a success code, does not.
    const bool accepted = object && object->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Child(element)) == S_OK;
    if (object) object->Release();
    return accepted;
}

bool ReaderDefaultAction(tk::Control* canvas, int element) {
    Listen(canvas);
    IAccessible* object = AccessibleOf(canvas);
    const bool accepted = object && object->accDoDefaultAction(Child(element)) == S_OK;
    if (object) object->Release();
    return accepted;
}

States ReaderStates(tk::Control* canvas, int element) {
    IAccessible* object = AccessibleOf(canvas);
    // A canvas without an accessible object reports its elements as unavailable.
    if (!object) return {false, false, true};
    const LONG state = StateOf(object, element);
    object->Release();
    return {(state & STATE_SYSTEM_FOCUSED) != 0, (state & STATE_SYSTEM_SELECTED) != 0,
            (state & STATE_SYSTEM_UNAVAILABLE) != 0};
}

int ReaderHitTest(tk::Control* canvas, int x, int y) {
    Listen(canvas);
    IAccessible* object = AccessibleOf(canvas);
    if (!object) return -1;
    const POINT origin = CanvasOrigin(canvas);
    VARIANT hit;
    VariantInit(&hit);
    // MSAA takes screen coordinates: with the canvas at (300, 200), the point (10, 20) is asked as
    // (310, 220).
    const HRESULT result = object->accHitTest(origin.x + x, origin.y + y, &hit);
    object->Release();
    // Child 0 is the canvas itself, a hit on no element, and gives -1 as a failure does; child 4
    // gives 3.
    return result == S_OK && hit.vt == VT_I4 && hit.lVal > 0 ? static_cast<int>(hit.lVal) - 1 : -1;
}

tk::Rect ReaderBox(tk::Control* canvas, int element) {
    IAccessible* object = AccessibleOf(canvas);
    LONG left = 0, top = 0, width = 0, height = 0;
    if (object) {
        object->accLocation(&left, &top, &width, &height, Child(element));
        object->Release();
    }
    const POINT origin = CanvasOrigin(canvas);
    // The location comes in screen coordinates: a left edge of 340 on a canvas at 300 becomes 40.
    return {static_cast<int>(left - origin.x), static_cast<int>(top - origin.y), static_cast<int>(width),
            static_cast<int>(height)};
}

int ReaderNavigate(tk::Control* canvas, int from, Way way) {
    IAccessible* object = AccessibleOf(canvas);
    if (!object) return -1;
    const LONG direction = way == Way::Right ? NAVDIR_RIGHT : way == Way::Down ? NAVDIR_DOWN : NAVDIR_NEXT;
    VARIANT end;
    VariantInit(&end);
    const HRESULT result = object->accNavigate(direction, Child(from), &end);
    object->Release();
    return result == S_OK && end.vt == VT_I4 ? static_cast<int>(end.lVal) - 1 : -1;
}

std::vector<std::string> ReaderHeard() {
    // Queued events reach the list only when messages are dispatched, so without this the latest
    // would be missing.
    Pump();
    std::vector<std::string> said;
    // The swap leaves the list empty, so each event is reported once.
    said.swap(heard);
    return said;
}

void RequestContextMenu(tk::Control* canvas) {
    // The position (-1, -1) is how Windows marks a request from the keyboard. The call returns
    // only when the window has handled it, so WhileMenuShows has to come first if the handler
    // waits for its menu.
    SendMessageW(canvas->handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(canvas->handle), MAKELPARAM(-1, -1));
}

void PressAt(tk::Control* canvas, int x, int y) {
    const double scale = ExpectedDpi() / 96.0;
    // Messages carry device pixels: at 144 DPI, 11 becomes 16.5 and is rounded to 17.
    const int px = static_cast<int>(std::lround(x * scale)), py = static_cast<int>(std::lround(y * scale));
    SendMessageW(canvas->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(px, py));
    SendMessageW(canvas->handle, WM_LBUTTONUP, 0, MAKELPARAM(px, py));
}

void WhileMessageShows(void (*check)()) { WhileModalShows(L"#32770", check); }
void WhileMenuShows(void (*check)()) { WhileModalShows(L"#32768", check); }

std::string TempFolder() {
    static std::string folder;
    if (folder.empty()) {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        // GetTempPathA's result already ends in a backslash. The process ID keeps runs at the same
        // time apart.
        folder = std::string(base) + "contract-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    return folder;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool MakeFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }
bool MakeFifo(const std::string&) { return false; }

bool HoldFile(const std::string& path, bool locked) {
    // Sharing 0 makes other attempts to open the file fail while it is held; the other case lets
    // them read, write and delete it. The file must exist already.
    const DWORD sharing = locked ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    heldFile = CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return heldFile != INVALID_HANDLE_VALUE;
}

void ReleaseHeldFile() {
    if (heldFile != INVALID_HANDLE_VALUE) CloseHandle(heldFile);
    // Resetting the handle lets a repeated call do nothing.
    heldFile = INVALID_HANDLE_VALUE;
}

bool OpensWithoutSharing() { return true; }

}  // namespace driver

int main() {
    const int status = RunProgram();
    // The hook is there only if some reader call listened.
    if (driver::hook) UnhookWinEvent(driver::hook);
    return status;
}
