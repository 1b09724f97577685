// The compiler that builds the program and the system it builds for, from the compiler's
// own macros, as the About window names them.
#pragma once

#if defined(__clang__)
constexpr int ToolchainMajor = __clang_major__;
constexpr int ToolchainMinor = __clang_minor__;
#elif defined(__GNUC__)
constexpr int ToolchainMajor = __GNUC__;
constexpr int ToolchainMinor = __GNUC_MINOR__;
#elif defined(_MSC_VER)
constexpr int ToolchainMajor = _MSC_VER / 100;
constexpr int ToolchainMinor = _MSC_VER % 100;
#else
constexpr int ToolchainMajor = 0;
constexpr int ToolchainMinor = 0;
#endif

#if defined(_WIN32)
constexpr const char* TargetSystem = "Windows";
#elif defined(__linux__)
constexpr const char* TargetSystem = "Linux";
#elif defined(__APPLE__)
constexpr const char* TargetSystem = "macOS";
#else
constexpr const char* TargetSystem = "Unknown";
#endif

#if defined(__x86_64__) || defined(_M_X64)
constexpr const char* TargetProcessor = "-x64";
#elif defined(__aarch64__) || defined(_M_ARM64)
constexpr const char* TargetProcessor = "-arm64";
#elif defined(__i386__) || defined(_M_IX86)
constexpr const char* TargetProcessor = "-x86";
#else
constexpr const char* TargetProcessor = "";
#endif
