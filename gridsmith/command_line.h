// gridsmith's command line: writing the level libraries, and the grade and check commands.
#pragma once

#include <string>
#include <vector>

// Runs gridsmith with its arguments (without the program name) and gives the exit status:
// 0 on success, 1 when a command failed, 2 for a bad command line, 130 when interrupted.
int RunGridsmith(const std::vector<std::string>& arguments);
