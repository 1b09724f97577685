// The difficulty levels with their names and library files, and the solving techniques' names.
#pragma once

#include <cstdint>
#include <string>

constexpr int64_t LevelCount = 4;  // 1 Easy, 2 Medium, 3 Hard, 4 Expert

// Display name in the build's language, for levels 1..4.
std::string LevelName(int64_t level);
// Library file name ("makkelijk.sdb", …), the same in both languages, for levels 1..4.
std::string LevelFileName(int64_t level);
// The name of a technique code 1..11; "-" for any other code.
std::string TechniqueName(int64_t code);
