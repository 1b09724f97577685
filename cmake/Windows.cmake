# The Windows programs: the Win32 backend, both interface languages, resources, the
# inspection tool that the end-to-end tests use and the start-up benchmark's bare window.
enable_language(RC)
add_compile_options(-fno-exceptions)
# The same sources give the same executables: no link time stamp, no build folder in the code.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_link_options(-Wl,--no-insert-timestamp)
# What ships carries no symbols: half the size.
add_link_options($<$<NOT:$<CONFIG:Debug>>:-s>)

file(GLOB WIN32_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
list(FILTER WIN32_BACKEND_SOURCES EXCLUDE REGEX "/entry\\.cpp$")
add_library(platform_win32 STATIC ${WIN32_BACKEND_SOURCES})
target_compile_definitions(platform_win32 PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(platform_win32 PUBLIC platform_common comctl32 gdi32 user32 shell32)
target_link_libraries(toolkit INTERFACE $<LINK_ONLY:platform_win32>)

function(add_windows_program name dutch)
    add_game_library(game_${name} ${dutch})
    add_executable(${name} WIN32 platform/win32/entry.cpp resources/${name}.rc)
    # windres reads the manifest and the icon through the .rc file, which CMake does not see.
    set_source_files_properties(resources/${name}.rc PROPERTIES OBJECT_DEPENDS
        "${CMAKE_SOURCE_DIR}/resources/app.manifest;${CMAKE_SOURCE_DIR}/resources/program.ico")
    target_compile_definitions(${name} PRIVATE UNICODE _UNICODE)
    target_link_libraries(${name} PRIVATE game_${name} platform_win32)
    target_link_options(${name} PRIVATE -static -municode)
endfunction()

add_windows_program(morvane 0)
add_windows_program(sudoku 1)

# The start-up benchmark's yardstick, linked like the players.
add_executable(bare_window WIN32 tests/bench/bare_window.cpp tests/bench/bare_window.rc)
set_source_files_properties(tests/bench/bare_window.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/app.manifest")
target_compile_definitions(bare_window PRIVATE UNICODE _UNICODE)
target_link_options(bare_window PRIVATE -static -municode)

add_executable(inspect tests/e2e/inspect/inspect.cpp)
target_compile_definitions(inspect PRIVATE UNICODE _UNICODE)
target_include_directories(inspect PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(inspect PRIVATE user32 gdi32 version)
target_link_options(inspect PRIVATE -static -municode)

# The end-to-end tests' screen reader: an MSAA client.
add_executable(msaa tests/e2e/inspect/msaa.cpp)
target_compile_definitions(msaa PRIVATE UNICODE _UNICODE)
target_include_directories(msaa PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(msaa PRIVATE oleacc ole32 oleaut32 uuid user32)
target_link_options(msaa PRIVATE -static -municode)

# The end-to-end tests' stand-ins for a player that holds a library file open and for a
# user's console window, both for gridsmith.exe.
foreach(tool hold_file console_run)
    add_executable(${tool} tests/e2e/inspect/${tool}.cpp)
    target_compile_definitions(${tool} PRIVATE UNICODE _UNICODE)
    target_include_directories(${tool} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_options(${tool} PRIVATE -static -municode)
endforeach()

# The toolkit's contract against the Win32 backend, a console program that the end-to-end tests
# run under Wine.
add_executable(contract tests/contract/contract_test.cpp tests/contract/driver_win32.cpp)
target_compile_definitions(contract PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_include_directories(contract PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(contract PRIVATE platform_win32 oleacc ole32 oleaut32 uuid)
target_link_options(contract PRIVATE -static)

add_subdirectory(gridsmith)
