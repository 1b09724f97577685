// The process entry point of each executable: hands over to the program.
#include <windows.h>

#include "platform/toolkit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return RunProgram();
}
