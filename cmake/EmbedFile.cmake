# Turns a file into a C++ source that defines its bytes as `const uint8_t NAME[]` and their
# count as `const size_t NAMESize`; CMake configures again when the file changes.
function(embed_file input output name)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
    file(READ ${input} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
    file(CONFIGURE OUTPUT ${output} CONTENT "// Generated from ${input}; do not edit.
#include <cstddef>
#include <cstdint>

extern const uint8_t ${name}[] = {
${bytes}};
extern const size_t ${name}Size = ${size};
")
endfunction()
