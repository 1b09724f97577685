// gridsmith: the puzzle library generator and grader.
#include "gridsmith/command_line.h"
#include "gridsmith/system.h"

int main(int argc, char** argv) {
    return RunGridsmith(CommandLineArguments(argc, argv));
}
