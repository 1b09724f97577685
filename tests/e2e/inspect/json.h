// JSON output for the end-to-end test tools: keys with numbers, flags, texts (UTF-8) and
// rectangles, each followed by ", " (the caller trims the last one).
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

// Builds JSON by appending to one string that the caller owns. Each appender writes its key
// through AppendKey, unescaped, then the value and a trailing ", ", while text values pass through
// Utf8 and AppendJsonString. The object's braces and cutting off the last separator are left to
// the caller.
inline std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

inline void AppendJsonString(std::string& out, const std::wstring& text) {
    out += '"';
    for (char c : Utf8(text)) {
        // The comparison with 0x20 needs the unsigned value: where char is signed, the bytes of a
        // multi-byte UTF-8 character are negative and would be escaped one by one.
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

inline void AppendKey(std::string& out, const char* key) {
    out += '"';
    out += key;
    out += "\": ";
}

inline void AppendNumber(std::string& out, const char* key, long long value) {
    AppendKey(out, key);
    out += std::to_string(value);
    out += ", ";
}

inline void AppendBool(std::string& out, const char* key, bool value) {
    AppendKey(out, key);
    out += value ? "true, " : "false, ";
}

inline void AppendText(std::string& out, const char* key, const std::wstring& text) {
    AppendKey(out, key);
    AppendJsonString(out, text);
    out += ", ";
}

// Rectangles as [left, top, right, bottom].
inline void AppendRect(std::string& out, const char* key, const RECT& r) {
    AppendKey(out, key);
    out += "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + "], ";
}
