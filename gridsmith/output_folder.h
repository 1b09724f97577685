// The folder that gridsmith writes into, made with its missing parents when it is not there.
#pragma once

#include <string>

// Makes sure path is a folder, making it and its missing parents. created says whether a
// folder was made. On failure gives false with a message that names what is in the way or
// what could not be made.
bool MakeFolders(const std::string& path, bool& created, std::string& error);
