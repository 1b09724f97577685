// COM and the accessibility libraries, loaded on the first request of a screen reader: a
// program that is never asked loads none of them, and starts as fast as one without them.
#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

Ole ole;
bool tried = false;
bool comStarted = false;

template <typename Function>
bool Load(HMODULE library, const char* name, Function& function) {
    function = LibraryFunction<Function>(library, name);
    return function != nullptr;
}

}  // namespace

const Ole* LoadOle() {
    if (!tried) {
        tried = true;
        HMODULE ole32 = LoadLibraryW(L"ole32.dll"), oleaut32 = LoadLibraryW(L"oleaut32.dll");
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        const bool loaded = ole32 && oleaut32 && oleacc && Load(ole32, "CoInitializeEx", ole.CoInitializeEx) &&
                            Load(ole32, "CoUninitialize", ole.CoUninitialize) &&
                            Load(oleaut32, "SysAllocString", ole.SysAllocString) &&
                            Load(oleacc, "LresultFromObject", ole.LresultFromObject) &&
                            Load(oleacc, "CreateStdAccessibleObject", ole.CreateStdAccessibleObject);
        // Windows does not start COM on a thread by itself (Wine does, on every window's
        // thread); marshalling an object to a client needs it.
        comStarted = loaded && SUCCEEDED(ole.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    return comStarted ? &ole : nullptr;
}

void UnloadOle() {
    if (comStarted) ole.CoUninitialize();
    comStarted = false;
    tried = false;
}

}  // namespace tk
