// UTF-8 <-> UTF-16 at the Win32 edge. Invalid UTF-8 becomes U+FFFD rather than failing.
#include "platform/win32/win32_internal.h"

namespace tk {

// Calls the API twice: once without a buffer to learn the length, then to fill a string of exactly
// that size. With an explicit byte count no terminator is added, and embedded nulls survive.
std::wstring WideFromUtf8(const std::string& text) {
    // The API treats a length of 0 as an error, so empty text never reaches it.
    if (text.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
    if (text.empty()) return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                     nullptr, nullptr);
    // Counted in bytes, not characters: a euro sign is one UTF-16 unit but three bytes here.
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

}  // namespace tk
