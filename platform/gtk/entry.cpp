// The process entry point of each executable: hands over to the program.
#include "platform/toolkit.h"

int main() {
    return RunProgram();
}
