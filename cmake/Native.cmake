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
foreach(layer core library_game_english ui_game_english)
    target_compile_options(${layer} PRIVATE -fno-exceptions)
endforeach()

file(GLOB HEADLESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/headless/*.cpp)
add_library(platform_headless STATIC ${HEADLESS_SOURCES})
target_link_libraries(platform_headless PUBLIC platform_common)
target_link_libraries(toolkit INTERFACE $<LINK_ONLY:platform_headless>)

if(SUDOKU_FUZZ)
    foreach(fuzzer library_fuzzer new_puzzle_fuzzer png_fuzzer)
        add_executable(${fuzzer} tests/fuzz/${fuzzer}.cpp)
        target_link_libraries(${fuzzer} PRIVATE game_english platform_headless)
        target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    endforeach()
    # gridsmith's import reads text from outside: its fuzzer links gridsmith alone.
    add_subdirectory(gridsmith)
    add_executable(import_fuzzer tests/fuzz/import_fuzzer.cpp)
    target_link_libraries(import_fuzzer PRIVATE gridsmith_core)
    target_link_options(import_fuzzer PRIVATE -fsanitize=fuzzer)
    return()
endif()

# Prints figures; never part of the test verdict.
add_executable(new_puzzle_bench tests/bench/new_puzzle_bench.cpp)
target_link_libraries(new_puzzle_bench PRIVATE game_english platform_headless)

enable_testing()

# The layers hold: a probe that includes a header its layer may not see must fail to build, and
# its twin with a header the layer may see must build (so the probe fails for the right reason).
function(add_layer_probe name view header should_build)
    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL tests/layers/probe.cpp)
    target_include_directories(layer_probe_${name} PRIVATE ${VIEWS}/${view} ${CMAKE_BINARY_DIR}/generated)
    target_compile_definitions(layer_probe_${name} PRIVATE "PROBE_HEADER=\"${header}\"")
    add_test(NAME Layers.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
    if(NOT should_build)
        set_tests_properties(Layers.${name} PROPERTIES WILL_FAIL TRUE)
    endif()
endfunction()
add_layer_probe(core_sees_core core core/history.h TRUE)
add_layer_probe(core_cannot_see_the_toolkit core platform/toolkit.h FALSE)
add_layer_probe(library_sees_the_toolkit library platform/toolkit.h TRUE)
add_layer_probe(library_cannot_see_the_screen library ui/screen.h FALSE)
add_layer_probe(library_cannot_see_the_event_loop library ui/event_loop.h FALSE)
add_layer_probe(library_cannot_see_a_backend library platform/headless/headless.h FALSE)
add_layer_probe(ui_sees_the_library ui library/new_puzzle.h TRUE)
add_layer_probe(ui_cannot_see_a_backend ui platform/win32/win32_internal.h FALSE)
add_layer_probe(ui_cannot_see_the_gtk_backend ui platform/gtk/gtk_internal.h FALSE)
add_layer_probe(platform_sees_itself platform platform/common/placement.h TRUE)
add_layer_probe(platform_cannot_see_the_game platform core/board.h FALSE)
add_layer_probe(gridsmith_sees_the_format gridsmith library/library_format.h TRUE)
add_layer_probe(gridsmith_cannot_see_the_reader gridsmith library/library_file.h FALSE)
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_link_libraries(unit_tests PRIVATE game_english platform_headless GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST)

# The toolkit's contract, here against the headless backend: at 96 DPI, and at 192 with high
# contrast on. The GTK and Win32 runs are scripts/test's (tests/contract/run.sh).
add_executable(contract_headless tests/contract/contract_test.cpp tests/contract/driver_headless.cpp
               tests/contract/driver_posix.cpp)
target_include_directories(contract_headless PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(contract_headless PRIVATE platform_headless)
add_test(NAME Contract.Headless COMMAND contract_headless)
add_test(NAME Contract.HeadlessScaledHighContrast COMMAND contract_headless)
set_tests_properties(Contract.HeadlessScaledHighContrast PROPERTIES ENVIRONMENT "CONTRACT_DPI=192;CONTRACT_HIGH_CONTRAST=1")

add_subdirectory(gridsmith)

# Prints what each technique code of the even mix costs; never part of the test verdict.
add_executable(technique_bench tests/bench/technique_bench.cpp)
target_link_libraries(technique_bench PRIVATE gridsmith_core)
target_compile_options(technique_bench PRIVATE -O2)
