# Build-time constants of the program, as cache variables, written into a generated header.
if(WIN32)
    set(FallbackDirectory "C:\\ProgramData\\Sudoku\\" CACHE STRING
        "Second place where library files are looked for: an absolute directory ending with a backslash")
else()
    set(FallbackDirectory "${CMAKE_BINARY_DIR}/fallback/" CACHE STRING
        "Second place where library files are looked for (native test builds)")
endif()
# On Linux the puzzles of the user and of the administrator are looked for too, between the two
# places above: in these folders of the user's and of the machine's data folders. Empty: not looked
# for (Windows, whose programs look beside themselves and in the fallback directory only).
if(WIN32)
    set(default_user_puzzle_folder "")
    set(default_shared_puzzle_folder "")
else()
    set(default_user_puzzle_folder "morvane/")
    set(default_shared_puzzle_folder "games/morvane/")
endif()
set(UserPuzzleFolder "${default_user_puzzle_folder}" CACHE STRING
    "Folder of the user's own libraries in the user's data folder (Linux: $XDG_DATA_HOME), ending with a slash; empty: none")
set(SharedPuzzleFolder "${default_shared_puzzle_folder}" CACHE STRING
    "Folder of every user's libraries in the machine's data folder (Linux: /usr/local/share), ending with a slash; empty: none")
set(MakerLine "Sudoku developers 2026" CACHE STRING "About window: the maker's name and the year")
set(DesignerName "The Sudoku team" CACHE STRING "About window: lead concept and design")
set(ProgrammerName "The Sudoku team" CACHE STRING "About window: lead programmer and debugger")
# The toolchain's version comes from the compiler's own macros (ui/toolchain.h).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(default_toolchain_name "GCC")
else()
    set(default_toolchain_name "${CMAKE_CXX_COMPILER_ID}")
endif()
set(ToolchainName "${default_toolchain_name}" CACHE STRING "About window: the toolchain's name")

# C string literals of the values, backslashes and quotes escaped.
function(as_c_literal value out)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
as_c_literal("${FallbackDirectory}" FALLBACK_DIRECTORY_LITERAL)
as_c_literal("${UserPuzzleFolder}" USER_PUZZLE_FOLDER_LITERAL)
as_c_literal("${SharedPuzzleFolder}" SHARED_PUZZLE_FOLDER_LITERAL)
as_c_literal("${MakerLine}" MAKER_LINE_LITERAL)
as_c_literal("${DesignerName}" DESIGNER_NAME_LITERAL)
as_c_literal("${ProgrammerName}" PROGRAMMER_NAME_LITERAL)
as_c_literal("${ToolchainName}" TOOLCHAIN_NAME_LITERAL)
# The version as text ("1.00") and as the numbers of a Windows version record (1, 0).
set(VERSION_LITERAL "\"${SUDOKU_VERSION}\"")
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)$" version_parts "${SUDOKU_VERSION}")
if(NOT version_parts)
    message(FATAL_ERROR "VERSION must read MAJOR.MINOR, not '${SUDOKU_VERSION}'")
endif()
math(EXPR VERSION_MAJOR "${CMAKE_MATCH_1}")
math(EXPR VERSION_MINOR "${CMAKE_MATCH_2}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_config.h.in ${CMAKE_BINARY_DIR}/generated/build_config.h @ONLY)
