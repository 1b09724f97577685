# Cross toolchain: Windows x86-64 with Debian's mingw-w64. The posix thread model gives
# gridsmith std::thread; winpthread is linked statically, so no DLL comes with it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# libpng is cross-built by scripts/setup into a prefix of its own.
if(DEFINED ENV{SUDOKU_MINGW_PREFIX})
    list(APPEND CMAKE_FIND_ROOT_PATH $ENV{SUDOKU_MINGW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Link zlib's static archive, never its DLL import library.
set(ZLIB_USE_STATIC_LIBS ON)
