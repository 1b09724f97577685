// msaa.exe: a screen reader's view of a window, for the end-to-end tests; an MSAA client.
//   --read HWND [X Y]...  the window's client object and its children (name, value,
//                         description, role, state, location), navigation from the first and
//                         the last child, and the child under each screen point, as JSON
//   --events FILE         writes every object WinEvent of the desktop to FILE, one JSON line
//                         each, from an out-of-context hook, until it is ended; its first line
//                         says that the hook is in place
//   --hold HWND           takes the client object, prints its name, waits until the window is
//                         gone and prints what the object answers then (HRESULTs)
//   --ask HWND            what the client object answers beyond --read: an empty child id,
//                         navigation from itself to its siblings, and its IDispatch, as JSON
//   --select HWND CHILD   selects the child (accSelect with focus and selection), then asks for
//                         its default action, and prints both HRESULTs
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/e2e/inspect/json.h"

namespace {

// Asks a window's accessible object one set of questions per command and prints the answers as
// JSON, or logs window events until the process ends. wmain picks the command, and WindowOf reads
// the decimal window handle for the commands that take one. Each of these gets the client object,
// appends answers to a string, releases the object and prints. Child wraps ids for the calls,
// while Text and Number turn the results into plain values. Event logging instead shares eventFile
// between WatchEvents and its callback.
HWND WindowOf(const wchar_t* number) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(number, nullptr, 10)));
}

// Wraps a child id as the VT_I4 variant that IAccessible methods expect; CHILDID_SELF (0) means
// the object itself.
VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A text property, empty when there is none.
template <typename Getter>
std::wstring Text(Getter getter) {
    // Must start as null: a getter may return S_FALSE, which FAILED does not catch, and leave no
    // string behind.
    BSTR text = nullptr;
    if (FAILED(getter(&text)) || !text) return L"";
    // The length comes from the BSTR itself, so embedded null characters survive. The copy is made
    // before the string is freed.
    std::wstring result(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}

// An integer variant's value, or -1 for another type. An empty variant, as left when nothing has
// the focus, therefore prints as -1, distinct from 0, the object itself.
long Number(const VARIANT& value) { return value.vt == VT_I4 ? value.lVal : -1; }

// Writes one object or child without its closing brace, so that Read can add more keys to the top
// object. The caller cuts the last ", " or goes on appending, then closes the brace.
void AppendObject(std::string& out, IAccessible* object, long id) {
    VARIANT child = Child(id), role, state;
    // The results of the calls below are not checked. Initialised variants stay empty on failure
    // and print as -1, and the location stays all zeros.
    VariantInit(&role);
    VariantInit(&state);
    object->get_accRole(child, &role);
    object->get_accState(child, &state);
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, child);
    out += "{";
    AppendNumber(out, "id", id);
    AppendText(out, "name", Text([&](BSTR* t) { return object->get_accName(child, t); }));
    AppendText(out, "value", Text([&](BSTR* t) { return object->get_accValue(child, t); }));
    AppendText(out, "description", Text([&](BSTR* t) { return object->get_accDescription(child, t); }));
    AppendText(out, "action", Text([&](BSTR* t) { return object->get_accDefaultAction(child, t); }));
    AppendText(out, "help", Text([&](BSTR* t) { return object->get_accHelp(child, t); }));
    AppendNumber(out, "role", Number(role));
    AppendNumber(out, "state", Number(state));
    // accLocation gives a size, while the output has edges: left 10 and width 30 give right 40.
    AppendRect(out, "location", RECT{left, top, left + width, top + height});
}

// The child id reached, 0 when the call returns anything but S_OK (S_FALSE means there is nothing
// that way), or -1 when the answer is not an integer id.
long Navigate(IAccessible* object, long from, long direction) {
    VARIANT end;
    VariantInit(&end);
    if (object->accNavigate(direction, Child(from), &end) != S_OK) return 0;
    return Number(end);
}

// Tries all eight directions from one start and writes the ids reached as a nested object under
// the key.
void AppendNavigation(std::string& out, IAccessible* object, const char* key, long from) {
    const struct {
        const char* name;
        long direction;
    } directions[] = {{"up", NAVDIR_UP},     {"down", NAVDIR_DOWN}, {"left", NAVDIR_LEFT},
                      {"right", NAVDIR_RIGHT}, {"next", NAVDIR_NEXT}, {"previous", NAVDIR_PREVIOUS},
                      {"first", NAVDIR_FIRSTCHILD}, {"last", NAVDIR_LASTCHILD}};
    AppendKey(out, key);
    out += "{";
    for (const auto& direction : directions) AppendNumber(out, direction.name, Navigate(object, from, direction.direction));
    // Drops the ", " after the last direction, since JSON allows no trailing comma.
    out.resize(out.size() - 2);
    out += "}, ";
}

int Read(HWND window, const std::vector<POINT>& points) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
        std::fputs("no accessible object\n", stderr);
        return 1;
    }
    std::string out;
    AppendObject(out, object, CHILDID_SELF);
    long count = 0;
    object->get_accChildCount(&count);
    AppendNumber(out, "childCount", count);
    VARIANT focus, selection;
    VariantInit(&focus);
    VariantInit(&selection);
    object->get_accFocus(&focus);
    object->get_accSelection(&selection);
    AppendNumber(out, "focus", Number(focus));
    AppendNumber(out, "selection", Number(selection));
    // Simple children are numbered from 1, so 1 is the first and count the last. With no children,
    // count is 0 and the second call starts from the object itself.
    AppendNavigation(out, object, "fromFirst", 1);
    AppendNavigation(out, object, "fromLast", count);
    AppendNavigation(out, object, "fromSelf", CHILDID_SELF);

    std::vector<VARIANT> children(static_cast<size_t>(count));
    // AccessibleChildren reports how many entries it filled, which can be fewer than count; the
    // loop below goes by that number.
    long obtained = 0;
    AccessibleChildren(object, 0, count, children.data(), &obtained);
    AppendKey(out, "children");
    out += "[";
    for (long i = 0; i < obtained; ++i) {
        if (i > 0) out += ", ";
        AppendObject(out, object, Number(children[i]));
        out.resize(out.size() - 2);
        out += "}";
        // An entry may hold an interface reference, which clearing releases.
        VariantClear(&children[i]);
    }
    out += "], ";
    AppendKey(out, "hits");
    out += "[";
    for (size_t i = 0; i < points.size(); ++i) {
        VARIANT hit;
        VariantInit(&hit);
        // Takes screen coordinates. A point outside the object leaves the variant empty and prints
        // -1; a point on the object but on no child gives 0.
        object->accHitTest(points[i].x, points[i].y, &hit);
        out += (i > 0 ? ", " : "") + std::to_string(Number(hit));
    }
    out += "]}\n";
    object->Release();
    std::fputs(out.c_str(), stdout);
    return 0;
}

// Set by WatchEvents before the hook is installed, because the callback has no parameter to carry
// it.
FILE* eventFile = nullptr;

// Runs on the thread that set the hook, from within its message loop, so writes to the file need
// no lock.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    std::fprintf(eventFile, "{\"event\": %lu, \"hwnd\": %llu, \"object\": %ld, \"child\": %ld}\n", event,
                 static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)), object, child);
    // The tool is normally ended from outside, which would lose buffered lines, so each one is
    // flushed at once.
    std::fflush(eventFile);
}

int WatchEvents(const wchar_t* path) {
    eventFile = _wfopen(path, L"w");
    if (!eventFile) return 1;
    // The two zeros mean all processes and all threads. The range covers the object events, and
    // this process's own are skipped.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_END, nullptr, OnEvent, 0, 0,
                                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (!hook) return 1;
    // Events are delivered only while this thread fetches messages, so this line comes before any
    // event even though the hook is already set.
    std::fputs("{\"ready\": true}\n", eventFile);
    std::fflush(eventFile);
    // Without a message loop an out-of-context hook would never call OnEvent. The loop also ends
    // on -1, GetMessageW's error result.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnhookWinEvent(hook);
    return 0;
}

int Hold(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
        return 1;
    std::string out = "{";
    AppendText(out, "name", Text([&](BSTR* t) { return object->get_accName(Child(CHILDID_SELF), t); }));
    std::fputs((out + "\"held\": true}\n").c_str(), stdout);
    // Piped output is buffered, so without the flush a waiting reader would not learn that the
    // object is held until the process exits.
    std::fflush(stdout);
    // Waits at most 600 times 50 ms, about 30 seconds. If the window is still there, the calls
    // below are made anyway and "gone" is false.
    for (int waited = 0; IsWindow(window) && waited < 600; ++waited) Sleep(50);
    long count = 0;
    BSTR name = nullptr;
    // The reference taken earlier is still held, so these calls show how the object answers once
    // its window is gone. HRESULTs print as signed decimals: E_FAIL is -2147467259.
    const HRESULT countResult = object->get_accChildCount(&count);
    const HRESULT nameResult = object->get_accName(Child(1), &name);
    if (name) SysFreeString(name);
    object->Release();
    std::printf("{\"gone\": %s, \"childCount\": %ld, \"name\": %ld}\n", IsWindow(window) ? "false" : "true",
                static_cast<long>(countResult), static_cast<long>(nameResult));
    return 0;
}

// The caller owns the returned reference and must release it; null means the window gave no
// object.
IAccessible* ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// What a navigation gave: an HRESULT, and for an object its name and role, for a child its id.
void AppendNavigationResult(std::string& out, const char* key, HRESULT result, VARIANT& end) {
    AppendKey(out, key);
    out += "{";
    // Written whatever the outcome, so there is always a trailing ", " for the resize below to
    // cut.
    AppendNumber(out, "result", result);
    if (end.vt == VT_I4) AppendNumber(out, "child", end.lVal);
    IAccessible* reached = nullptr;
    if (end.vt == VT_DISPATCH && end.pdispVal &&
        SUCCEEDED(end.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&reached)))) {
        VARIANT role;
        VariantInit(&role);
        reached->get_accRole(Child(CHILDID_SELF), &role);
        AppendText(out, "name", Text([&](BSTR* t) { return reached->get_accName(Child(CHILDID_SELF), t); }));
        AppendNumber(out, "role", Number(role));
        reached->Release();
    }
    // Releases the object that the navigation returned. The variant is taken by reference and is
    // empty afterwards, so the caller must not read it again.
    VariantClear(&end);
    out.resize(out.size() - 2);
    out += "}, ";
}

// A property through IDispatch::Invoke, by name, with the child id given or omitted (0: omitted).
void AppendInvoked(std::string& out, const char* key, IDispatch* dispatch, const wchar_t* name, long child) {
    AppendKey(out, key);
    out += "{";
    DISPID member = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // If the name is unknown, Invoke is skipped, the dispid prints as 0 and "result" carries the
    // lookup's error.
    HRESULT result = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
    AppendNumber(out, "dispid", SUCCEEDED(result) ? member : 0);
    VARIANT argument = Child(child), answer;
    VariantInit(&answer);
    // An omitted child means zero arguments, not an argument of 0, which tests the optional
    // parameter.
    DISPPARAMS parameters{child ? &argument : nullptr, nullptr, child ? 1u : 0u, 0};
    if (SUCCEEDED(result))
        result = dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &parameters, &answer,
                                  nullptr, nullptr);
    AppendNumber(out, "result", result);
    if (answer.vt == VT_BSTR) AppendText(out, "text", std::wstring(answer.bstrVal, SysStringLen(answer.bstrVal)));
    if (answer.vt == VT_I4) AppendNumber(out, "number", answer.lVal);
    VariantClear(&answer);
    out.resize(out.size() - 2);
    out += "}, ";
}

int Ask(HWND window) {
    IAccessible* object = ClientObject(window);
    if (!object) return 1;
    std::string out = "{";
    VARIANT empty, role, end;
    // Left as VT_EMPTY on purpose, unlike Child(0), which is an integer variant holding 0.
    VariantInit(&empty);
    VariantInit(&role);
    AppendText(out, "emptyName", Text([&](BSTR* t) { return object->get_accName(empty, t); }));
    object->get_accRole(empty, &role);
    AppendNumber(out, "emptyRole", Number(role));
    VariantInit(&end);
    // The function takes end by reference, so it sees what accNavigate stored while the arguments
    // were evaluated.
    AppendNavigationResult(out, "emptyFirstChild", object->accNavigate(NAVDIR_FIRSTCHILD, empty, &end), end);
    const struct {
        const char* name;
        long direction;
    } siblings[] = {{"next", NAVDIR_NEXT}, {"previous", NAVDIR_PREVIOUS}, {"down", NAVDIR_DOWN}, {"right", NAVDIR_RIGHT}};
    // The same navigation asked of the system's own object for the window, for comparison.
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_WINDOW, __uuidof(IAccessible), reinterpret_cast<void**>(&standard))))
        standard = nullptr;
    for (IAccessible* asked : {object, standard}) {
        AppendKey(out, asked == object ? "siblings" : "standardSiblings");
        out += "{";
        for (const auto& sibling : siblings) {
            VariantInit(&end);
            // Without a standard object each direction still gets an entry, with E_FAIL as its
            // result, so the output keeps its shape.
            const HRESULT result = asked ? asked->accNavigate(sibling.direction, Child(CHILDID_SELF), &end) : E_FAIL;
            AppendNavigationResult(out, sibling.name, result, end);
        }
        out.resize(out.size() - 2);
        out += "}, ";
    }
    if (standard) standard->Release();
    IDispatch* dispatch = nullptr;
    const HRESULT queried = object->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(&dispatch));
    AppendNumber(out, "queryDispatch", queried);
    if (SUCCEEDED(queried) && dispatch) {
        UINT count = 0;
        dispatch->GetTypeInfoCount(&count);
        AppendNumber(out, "typeInfoCount", count);
        AppendInvoked(out, "name", dispatch, L"accName", 0);
        AppendInvoked(out, "childName", dispatch, L"accName", 5);
        AppendInvoked(out, "childCount", dispatch, L"accChildCount", 0);
        dispatch->Release();
    }
    object->Release();
    out.resize(out.size() - 2);
    std::fputs((out + "}\n").c_str(), stdout);
    return 0;
}

// The default action is asked for even if the selection failed, so the two results are
// independent.
int Select(HWND window, long child) {
    IAccessible* object = ClientObject(window);
    if (!object) return 1;
    const HRESULT selected = object->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Child(child));
    const HRESULT action = object->accDoDefaultAction(Child(child));
    object->Release();
    std::printf("{\"select\": %ld, \"defaultAction\": %ld}\n", static_cast<long>(selected), static_cast<long>(action));
    return 0;
}

int Usage() {
    std::fputs("usage: msaa.exe --read HWND [X Y]... | --events FILE | --hold HWND | --ask HWND | --select HWND CHILD\n",
               stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // COM must be initialised on this thread before any accessible object is requested.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The program name, the option and the handle make 3, and each point adds 2, so a valid count
    // is odd. A lone X gives 4 and ends in Usage.
    if (argc >= 3 && argc % 2 == 1 && std::wcscmp(argv[1], L"--read") == 0) {
        std::vector<POINT> points;
        for (int i = 3; i + 1 < argc; i += 2)
            points.push_back({std::wcstol(argv[i], nullptr, 10), std::wcstol(argv[i + 1], nullptr, 10)});
        return Read(WindowOf(argv[2]), points);
    }
    if (argc == 3 && std::wcscmp(argv[1], L"--events") == 0) return WatchEvents(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"--hold") == 0) return Hold(WindowOf(argv[2]));
    if (argc == 3 && std::wcscmp(argv[1], L"--ask") == 0) return Ask(WindowOf(argv[2]));
    if (argc == 4 && std::wcscmp(argv[1], L"--select") == 0)
        return Select(WindowOf(argv[2]), std::wcstol(argv[3], nullptr, 10));
    return Usage();
}
