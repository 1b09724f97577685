# Native Linux: the game over the headless toolkit, the unit tests and the fuzzers.
option(SUDOKU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SUDOKU_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(SUDOKU_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(SUDOKU_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

add_game_library(game_english 0)
target_compile_options(game_english PRIVATE -fno-exceptions)

file(GLOB HEADLESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/headless/*.cpp)
add_library(platform_headless STATIC ${HEADLESS_SOURCES})
target_include_directories(platform_headless PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(platform_headless PUBLIC platform_common)

if(SUDOKU_FUZZ)
    foreach(fuzzer library_fuzzer png_fuzzer)
        add_executable(${fuzzer} tests/fuzz/${fuzzer}.cpp)
        target_link_libraries(${fuzzer} PRIVATE game_english platform_headless)
        target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    endforeach()
    return()
endif()

# Prints figures; never part of the test verdict.
add_executable(new_puzzle_bench tests/bench/new_puzzle_bench.cpp)
target_link_libraries(new_puzzle_bench PRIVATE game_english platform_headless)

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_link_libraries(unit_tests PRIVATE game_english platform_headless GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST)

add_subdirectory(gridsmith)
