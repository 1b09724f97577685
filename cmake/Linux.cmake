# The native Linux players: the GTK 3 backend, both interface languages, and gridsmith.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

add_compile_options(-fno-exceptions)
# The same sources give the same executables: no build folder in the code.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
# What ships carries no symbols.
add_link_options($<$<NOT:$<CONFIG:Debug>>:-s>)

file(GLOB GTK_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/gtk/*.cpp)
list(FILTER GTK_BACKEND_SOURCES EXCLUDE REGEX "/entry\\.cpp$")
add_library(platform_gtk STATIC ${GTK_BACKEND_SOURCES})
target_link_libraries(platform_gtk PUBLIC platform_common PkgConfig::GTK3)
target_link_libraries(toolkit INTERFACE $<LINK_ONLY:platform_gtk>)
# The icon theme's name of the windows' icon, which the package installs into hicolor.
set(ProgramIconName "morvane" CACHE STRING "Icon theme name of the program's window icon")
as_c_literal("${ProgramIconName}" PROGRAM_ICON_NAME_LITERAL)
# The id of the desktop entry (morvane.desktop) that starts the players: their name for the window
# manager's class and Wayland's app_id.
set(DesktopEntryId "morvane" CACHE STRING "The players' desktop entry id, without .desktop")
as_c_literal("${DesktopEntryId}" DESKTOP_ENTRY_ID_LITERAL)
target_compile_definitions(platform_gtk PRIVATE TK_PROGRAM_ICON_NAME=${PROGRAM_ICON_NAME_LITERAL}
                                                TK_DESKTOP_ENTRY_ID=${DESKTOP_ENTRY_ID_LITERAL})
# The same icon in icons/ beside the built players, where they look too, so that a player run from
# the build folder shows it; the package installs it into hicolor.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(BUILD_ICON ${CMAKE_BINARY_DIR}/icons/hicolor/48x48/apps/${ProgramIconName}.png)
add_custom_command(OUTPUT ${BUILD_ICON}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/icon_pngs.py ${CMAKE_SOURCE_DIR}/resources/program.ico
            ${CMAKE_BINARY_DIR}/icons ${ProgramIconName}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/program.ico ${CMAKE_SOURCE_DIR}/tools/icon_pngs.py)
add_custom_target(build_icons ALL DEPENDS ${BUILD_ICON})

function(add_linux_program name dutch)
    add_game_library(game_${name} ${dutch})
    add_executable(${name} platform/gtk/entry.cpp)
    target_link_libraries(${name} PRIVATE game_${name} platform_gtk)
endfunction()

add_linux_program(morvane 0)
add_linux_program(sudoku 1)

# Its build folder has another name: build/linux/gridsmith is the program.
add_subdirectory(gridsmith ${CMAKE_BINARY_DIR}/gridsmith-build)

# The start-up benchmark's yardsticks: a minimal GTK 3 program that shows what the player shows,
# and a bare X11 window.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
add_executable(gtk_floor tests/bench/gtk_floor.cpp)
target_link_libraries(gtk_floor PRIVATE PkgConfig::GTK3)
add_executable(bare_x11 tests/bench/bare_x11.c)
target_link_libraries(bare_x11 PRIVATE PkgConfig::X11)

# The toolkit's contract against the GTK backend, run under Xvfb by scripts/test.
add_executable(contract_gtk platform/gtk/entry.cpp tests/contract/contract_test.cpp tests/contract/driver_gtk.cpp
               tests/contract/driver_posix.cpp)
target_include_directories(contract_gtk PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(contract_gtk PRIVATE platform_gtk)

# The Wayland tests' pointer: headless sway gives its seat none.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
add_executable(virtual_pointer tests/e2e-native/virtual_pointer.c)
target_link_libraries(virtual_pointer PRIVATE PkgConfig::WAYLAND_CLIENT)
