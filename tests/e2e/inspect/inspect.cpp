// inspect.exe: prints the visible top-level windows of the desktop (or of one process) and their
// child controls as JSON on stdout, for the end-to-end tests; `--close HWND` posts WM_CLOSE;
// `--resources EXE` prints an executable's version strings and manifest; `--dpi HWND DPI` tells a
// window that it now stands on a screen with that DPI, as Windows does when it moves between
// monitors; `--dpi-size HWND DPI` asks it for its outer size at that DPI (WM_GETDPISCALEDSIZE);
// `--context-menu HWND` sends the request for a context menu that assistive tools send, from the
// keyboard's position; `--system-colors NAME=RRGGBB...` sets system colours (SetSysColors, which
// tells every window) and prints the ones they replace.
#include <windows.h>

#include "tests/e2e/inspect/json.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct StandardIcon {
    const char* name;
    LPCWSTR id;
};

const StandardIcon standardIcons[] = {
    {"warning", IDI_WARNING},
    {"information", IDI_INFORMATION},
    {"error", IDI_ERROR},
    {"question", IDI_QUESTION},
};

long long HandleNumber(HWND window) { return static_cast<long long>(reinterpret_cast<uintptr_t>(window)); }

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// GetWindowTextW of another process's control reads the text that the system keeps for it, which
// is what a static or button shows; it sends no message, so a busy program cannot block us.
std::wstring TextOf(HWND window) {
    int length = GetWindowTextLengthW(window);
    std::wstring text(length + 1, L'\0');
    int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? copied : 0);
    return text;
}

// Messages to another process's window: bounded in time so that a hung program cannot hang us.
bool AskWindow(HWND window, UINT message, LRESULT& result) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer)) return false;
    result = static_cast<LRESULT>(answer);
    return true;
}

// The full path of a process's executable, so that a test can tell its own program's windows.
std::wstring ExecutableOf(DWORD processId) {
    std::wstring path;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return path;
    wchar_t buffer[4096];
    DWORD size = 4096;
    if (QueryFullProcessImageNameW(process, 0, buffer, &size)) path.assign(buffer, size);
    CloseHandle(process);
    return path;
}

RECT ClientRectOnScreen(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

BOOL CALLBACK CollectControl(HWND control, LPARAM controls) {
    reinterpret_cast<std::vector<HWND>*>(controls)->push_back(control);
    return TRUE;
}

// Paints into an off-screen bitmap of the given size and gives its pixels row by row; none when
// painting fails.
template <typename Paint>
std::vector<COLORREF> PaintedPixels(int width, int height, Paint paint) {
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (paint(memory, screen)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(memory, x, y) & 0xFFFFFF);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// An icon static holds an icon handle of its own process; the standard icons that we load here
// are other handles, so we tell them apart by the pixels that the static shows on the screen,
// compared with each standard icon drawn at the static's size over the static's background.
std::vector<COLORREF> ScreenPixels(const RECT& r) {
    int width = r.right - r.left, height = r.bottom - r.top;
    return PaintedPixels(width, height, [&](HDC memory, HDC screen) {
        return BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != FALSE;
    });
}

std::vector<COLORREF> IconPixels(LPCWSTR id, int width, int height, COLORREF background) {
    return PaintedPixels(width, height, [&](HDC memory, HDC) {
        HBRUSH brush = CreateSolidBrush(background);
        RECT all = {0, 0, width, height};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        HICON icon = LoadIconW(nullptr, id);
        return icon && DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    });
}

// The name of the standard icon whose drawing matches the static's pixels exactly, "other" when
// the static shows an icon that matches none of them, "none" when it holds no icon.
const char* IconShown(HWND control, const RECT& onScreen) {
    LRESULT icon = 0;
    if (!AskWindow(control, STM_GETICON, icon) || icon == 0) return "none";
    std::vector<COLORREF> shown = ScreenPixels(onScreen);
    if (shown.empty()) return "other";
    COLORREF background = shown.front();  // the standard icons leave their corners transparent
    for (const StandardIcon& standard : standardIcons) {
        if (IconPixels(standard.id, onScreen.right - onScreen.left, onScreen.bottom - onScreen.top,
                       background) == shown)
            return standard.name;
    }
    return "other";
}

void AppendControl(std::string& out, HWND control, HWND focus) {
    HWND parent = GetParent(control);
    RECT onScreen = {};
    GetWindowRect(control, &onScreen);
    RECT inParent = onScreen;
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&inParent), 2);
    LONG style = GetWindowLongW(control, GWL_STYLE);
    std::wstring className = ClassOf(control);

    out += "{";
    AppendNumber(out, "hwnd", HandleNumber(control));
    AppendNumber(out, "parent", HandleNumber(parent));
    AppendText(out, "class", className);
    AppendText(out, "text", TextOf(control));
    AppendRect(out, "rect", onScreen);
    AppendRect(out, "rect_in_parent", inParent);
    AppendNumber(out, "style", static_cast<unsigned long>(style));
    AppendNumber(out, "id", GetDlgCtrlID(control));
    AppendBool(out, "enabled", IsWindowEnabled(control));
    AppendBool(out, "visible", IsWindowVisible(control));
    if (_wcsicmp(className.c_str(), L"Button") == 0) {
        LRESULT checked = 0;
        if (AskWindow(control, BM_GETCHECK, checked)) AppendNumber(out, "checked", checked);
    }
    if (_wcsicmp(className.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        AppendKey(out, "icon");
        out += std::string("\"") + IconShown(control, onScreen) + "\", ";
    }
    AppendKey(out, "focused");
    out += control == focus ? "true" : "false";
    out += "}";
}

void AppendWindow(std::string& out, HWND window) {
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(threadId, &thread);
    RECT outer = {};
    GetWindowRect(window, &outer);

    out += "{";
    AppendNumber(out, "hwnd", HandleNumber(window));
    AppendText(out, "class", ClassOf(window));
    AppendText(out, "text", TextOf(window));
    AppendRect(out, "rect", outer);
    AppendRect(out, "client", ClientRectOnScreen(window));
    AppendNumber(out, "style", static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)));
    AppendNumber(out, "exstyle", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    AppendBool(out, "enabled", IsWindowEnabled(window));
    AppendNumber(out, "owner", HandleNumber(GetWindow(window, GW_OWNER)));
    AppendNumber(out, "pid", processId);
    AppendText(out, "executable", ExecutableOf(processId));
    AppendNumber(out, "focus", HandleNumber(thread.hwndFocus));
    AppendNumber(out, "active", HandleNumber(thread.hwndActive));
    AppendKey(out, "controls");
    out += "[";
    std::vector<HWND> controls;  // every descendant, in the order of the windows' Z order
    EnumChildWindows(window, CollectControl, reinterpret_cast<LPARAM>(&controls));
    for (size_t i = 0; i < controls.size(); ++i) {
        if (i > 0) out += ", ";
        AppendControl(out, controls[i], thread.hwndFocus);
    }
    out += "]}";
}

struct WindowList {
    DWORD processId;  // 0: every process
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    WindowList& wanted = *reinterpret_cast<WindowList*>(list);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (IsWindowVisible(window) && (wanted.processId == 0 || wanted.processId == processId))
        wanted.windows.push_back(window);
    return TRUE;
}

int ListWindows(DWORD processId) {
    WindowList list = {processId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
    std::string out = "[";
    for (size_t i = 0; i < list.windows.size(); ++i) {
        if (i > 0) out += ",\n ";
        AppendWindow(out, list.windows[i]);
    }
    out += "]\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The version strings of the executable's first translation, as Windows reads them.
void AppendVersionStrings(std::string& out, const wchar_t* path) {
    out += "{";
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<BYTE> data(size);
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    UINT length = 0;
    if (size && GetFileVersionInfoW(path, 0, size, data.data()) &&
        VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
        length >= sizeof *translation) {
        const wchar_t* names[] = {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription",
                                  L"OriginalFilename"};
        for (size_t i = 0; i < sizeof names / sizeof *names; ++i) {
            wchar_t query[96];
            std::swprintf(query, 96, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                          translation->codePage, names[i]);
            wchar_t* value = nullptr;
            UINT valueLength = 0;
            if (i > 0) out += ", ";
            AppendJsonString(out, names[i]);
            out += ": ";
            bool found = VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &valueLength);
            AppendJsonString(out, found && value ? std::wstring(value) : std::wstring());
        }
    }
    out += "}";
}

// Resource 1 of type RT_MANIFEST, as text.
std::wstring Manifest(const wchar_t* path) {
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    std::string text;
    if (HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        if (HGLOBAL loaded = LoadResource(module, resource))
            text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource));
    }
    FreeLibrary(module);
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

int ListResources(const wchar_t* path) {
    std::string out = "{\"version\": ";
    AppendVersionStrings(out, path);
    out += ", \"manifest\": ";
    AppendJsonString(out, Manifest(path));
    out += "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// WM_DPICHANGED with the rectangle Windows would suggest: the window's corner kept, its size
// scaled from the DPI it has now. The rectangle is handed over in the window's own process,
// since the message carries a pointer.
// Sends the window a message whose lParam points to `size` bytes at `data`, copied into the
// window's process and back, as Windows does for the messages it sends on a monitor change.
bool SendWithRemoteData(HWND window, UINT message, WPARAM wParam, void* data, SIZE_T size, LRESULT& result) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    DWORD_PTR answer = 0;
    bool sent = remote && WriteProcessMemory(process, remote, data, size, nullptr) &&
                SendMessageTimeoutW(window, message, wParam, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000,
                                    &answer) &&
                ReadProcessMemory(process, remote, data, size, nullptr);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    result = static_cast<LRESULT>(answer);
    return sent;
}

int SendDpiChange(HWND window, UINT dpi) {
    RECT outer;
    UINT oldDpi = GetDpiForWindow(window);
    if (!GetWindowRect(window, &outer) || oldDpi == 0 || dpi == 0) return 1;
    RECT suggested = {outer.left, outer.top, outer.left + MulDiv(outer.right - outer.left, dpi, oldDpi),
                      outer.top + MulDiv(outer.bottom - outer.top, dpi, oldDpi)};
    LRESULT result = 0;
    return SendWithRemoteData(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), &suggested, sizeof suggested, result) ? 0 : 1;
}

// Asks the window for its outer size at another DPI, as Windows does before a Per-Monitor V2
// move, and prints the answer with the frame that the window's style has at that DPI.
int AskDpiScaledSize(HWND window, UINT dpi) {
    SIZE size{0, 0};
    LRESULT answered = 0;
    if (dpi == 0 || !SendWithRemoteData(window, WM_GETDPISCALEDSIZE, dpi, &size, sizeof size, answered)) return 1;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    std::string out = "{";
    AppendBool(out, "answered", answered != 0);
    AppendNumber(out, "width", size.cx);
    AppendNumber(out, "height", size.cy);
    AppendNumber(out, "frameWidth", frame.right - frame.left);
    out += "\"frameHeight\": " + std::to_string(frame.bottom - frame.top) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

int SendContextMenuRequest(HWND window) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(-1, -1),
                               SMTO_ABORTIFHUNG, 5000, &answer)
               ? 0
               : 1;
}

const struct {
    const char* name;
    int index;
} systemColors[] = {
    {"window", COLOR_WINDOW},       {"windowtext", COLOR_WINDOWTEXT}, {"highlight", COLOR_HIGHLIGHT},
    {"highlighttext", COLOR_HIGHLIGHTTEXT}, {"graytext", COLOR_GRAYTEXT}, {"hotlight", COLOR_HOTLIGHT},
    {"btnface", COLOR_BTNFACE},
};

int Usage();

// NAME=RRGGBB arguments to SetSysColors; prints the colours replaced in the same form.
int SetSystemColors(int count, wchar_t** settings) {
    std::vector<INT> indexes;
    std::vector<COLORREF> colors;
    std::string out = "{";
    for (int i = 0; i < count; ++i) {
        const std::string setting = Utf8(settings[i]);
        const size_t equals = setting.find('=');
        if (equals == std::string::npos) return Usage();
        int index = -1;
        for (const auto& known : systemColors)
            if (setting.compare(0, equals, known.name) == 0 && std::strlen(known.name) == equals) index = known.index;
        if (index < 0) return Usage();
        const unsigned long rgb = std::strtoul(setting.c_str() + equals + 1, nullptr, 16);
        const COLORREF old = GetSysColor(index);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02x%02x%02x", GetRValue(old), GetGValue(old), GetBValue(old));
        AppendText(out, setting.substr(0, equals).c_str(), std::wstring(hex, hex + 6));
        indexes.push_back(index);
        colors.push_back(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    if (!SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colors.data())) return 1;
    if (out.size() > 1) out.resize(out.size() - 2);
    std::fputs((out + "}\n").c_str(), stdout);
    return 0;
}

int Usage() {
    std::fputs("usage: inspect.exe [--pid PID] | --close HWND | --resources EXE | --dpi HWND DPI | --dpi-size HWND DPI"
               " | --context-menu HWND | --system-colors NAME=RRGGBB...\n",
               stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 1) return ListWindows(0);
    if (argc == 4 && (std::wcscmp(argv[1], L"--dpi") == 0 || std::wcscmp(argv[1], L"--dpi-size") == 0)) {
        HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(argv[2], nullptr, 10)));
        const UINT dpi = static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10));
        return std::wcscmp(argv[1], L"--dpi") == 0 ? SendDpiChange(window, dpi) : AskDpiScaledSize(window, dpi);
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"--system-colors") == 0) return SetSystemColors(argc - 2, argv + 2);
    if (argc != 3) return Usage();
    if (std::wcscmp(argv[1], L"--resources") == 0) return ListResources(argv[2]);
    unsigned long long number = std::wcstoull(argv[2], nullptr, 10);
    if (std::wcscmp(argv[1], L"--pid") == 0) return ListWindows(static_cast<DWORD>(number));
    if (std::wcscmp(argv[1], L"--context-menu") == 0)
        return SendContextMenuRequest(reinterpret_cast<HWND>(static_cast<uintptr_t>(number)));
    if (std::wcscmp(argv[1], L"--close") == 0) {
        HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(number));
        return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    return Usage();
}
