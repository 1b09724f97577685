// The About window's picture: the bytes of resources/about.png, built into the program.
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint8_t AboutImage[];
extern const size_t AboutImageSize;
