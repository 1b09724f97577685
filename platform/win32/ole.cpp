// COM and the accessibility libraries, loaded on the first request of a screen reader: a
// program that is never asked loads none of them, and starts as fast as one without them.
#include "platform/win32/win32_internal.h"

#include <oleacc.h>  // after <windows.h>

namespace tk {
namespace {

Ole ole;
bool tried = false;
bool comReady = false;      // COM runs on this thread, started here or before
bool comStartedHere = false;  // this program's CoInitializeEx is owed its CoUninitialize
bool typeInfoTried = false;
ITypeInfo* typeInfo = nullptr;

// The Accessibility type library, {1EA4DBF0-3C3B-11CF-810C-00AA00389B71} version 1.1.
constexpr GUID AccessibilityLibrary = {0x1ea4dbf0, 0x3c3b, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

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
                            Load(oleaut32, "LoadRegTypeLib", ole.LoadRegTypeLib) &&
                            Load(oleacc, "LresultFromObject", ole.LresultFromObject) &&
                            Load(oleacc, "CreateStdAccessibleObject", ole.CreateStdAccessibleObject);
        // Windows does not start COM on a thread by itself (Wine does, on every window's
        // thread); marshalling an object to a client needs it. A thread that something else
        // put in another apartment already runs COM: that serves as well, and is not ours to end.
        const HRESULT started = loaded ? ole.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
        comStartedHere = SUCCEEDED(started);
        comReady = comStartedHere || started == RPC_E_CHANGED_MODE;
    }
    return comReady ? &ole : nullptr;
}

ITypeInfo* AccessibleTypeInfo() {
    if (typeInfoTried) return typeInfo;
    typeInfoTried = true;
    const Ole* loaded = LoadOle();
    ITypeLib* library = nullptr;
    if (!loaded || FAILED(loaded->LoadRegTypeLib(AccessibilityLibrary, 1, 1, 0, &library)) || !library) return nullptr;
    if (FAILED(library->GetTypeInfoOfGuid(__uuidof(IAccessible), &typeInfo))) typeInfo = nullptr;
    library->Release();
    return typeInfo;
}

void UnloadOle() {
    if (typeInfo) typeInfo->Release();
    typeInfo = nullptr;
    typeInfoTried = false;
    if (comStartedHere) ole.CoUninitialize();
    comReady = comStartedHere = false;
    tried = false;
}

}  // namespace tk
