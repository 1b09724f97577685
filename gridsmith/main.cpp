// gridsmith: the puzzle library generator and grader.
#include "gridsmith/command_line.h"
#include "gridsmith/system.h"

#ifdef _WIN32
// wmain (linked with -municode) gets the arguments in UTF-16 from the C runtime. shell32's
// parser would load user32, and a console program with user32 is sent no logoff event.
int wmain(int argc, wchar_t** argv) { return RunGridsmith(CommandLineArguments(argc, argv)); }
#else
int main(int argc, char** argv) { return RunGridsmith(CommandLineArguments(argc, argv)); }
#endif
