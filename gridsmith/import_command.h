// The import command: puzzles from text files into the libraries of their levels.
#pragma once

#include <string>
#include <vector>

// gridsmith import FILE... [--out DIR] [--replace]: arguments after "import". Appends each new
// puzzle to the library of the level whose band holds its code in DIR (default: the folder of
// the program), skipping those the libraries hold already, in disguise too; --replace writes
// libraries of the imported puzzles alone. Gives the exit status: 0 when every line was
// imported or skipped, 1 when a line was refused or a library could not be written, 2 for a bad
// command line, 130 when interrupted.
int ImportPuzzles(const std::vector<std::string>& arguments);
