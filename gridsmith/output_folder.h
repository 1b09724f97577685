// The folder that gridsmith writes into, made with its missing parents when it is not there,
// and readied for a run that writes libraries into it.
#pragma once

#include <string>

// Makes sure path is a folder, making it and its missing parents. created says whether a
// folder was made. On failure gives false with a message that names what is in the way or
// what could not be made.
bool MakeFolders(const std::string& path, bool& created, std::string& error);

// Readies the folder for a run that writes into it: made when missing (created says so), an
// interrupt watched for from now on, and the temporary files of runs that have ended removed,
// each named on standard error. False, with the message said, when the folder cannot be made.
bool ReadyOutputFolder(const std::string& path, bool& created);
