// What the toolkit's contract test needs of a backend beyond toolkit.h: a screen reader that asks
// as that platform's readers ask, input as the platform delivers it, and files held the way
// other programs hold them. One driver per backend (driver_headless.cpp, driver_gtk.cpp,
// driver_win32.cpp); each answers Unsupported where its platform cannot do a thing.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace driver {

constexpr int Unsupported = -2;

const char* Name();
// The DPI the runner gave the backend (96 unless set), and whether it turned high contrast on.
int ExpectedDpi();
bool HighContrastExpected();
// Why high contrast is not on in this run.
const char* HighContrastAbsence();
// Lets the backend handle what its platform has pending.
void Pump();

// A screen reader. Elements from 0; the grid itself is -1.
bool ReaderSelect(tk::Control* canvas, int element);
bool ReaderDefaultAction(tk::Control* canvas, int element);
struct States {
    bool focused, selected, unavailable;
};
States ReaderStates(tk::Control* canvas, int element);
// The element under a point in device pixels from the canvas's top-left; -1: none.
int ReaderHitTest(tk::Control* canvas, int x, int y);
// An element's box, device pixels from the canvas's top-left.
tk::Rect ReaderBox(tk::Control* canvas, int element);
// Navigation from an element (right, down, next); Unsupported where the platform has none.
enum class Way { Right, Down, Next };
int ReaderNavigate(tk::Control* canvas, int from, Way way);
// What screen readers heard since the last call: "focus K", "selection K", "unfocus K".
std::vector<std::string> ReaderHeard();
// An assistive tool asks for the canvas's context menu.
void RequestContextMenu(tk::Control* canvas);

// A press of the left button at a point in logical units from the canvas's top-left.
void PressAt(tk::Control* canvas, int x, int y);

// The check runs while the next message box, or popup menu, is open; then it is closed.
void WhileMessageShows(void (*check)());
void WhileMenuShows(void (*check)());

// A folder of its own for the files of a run, ending in a separator.
std::string TempFolder();
void WriteFile(const std::string& path, const std::string& bytes);
bool MakeFolder(const std::string& path);
// False where the platform has no FIFOs in its file system.
bool MakeFifo(const std::string& path);
// Another holder opens the file and keeps it open: without sharing (locked), or sharing it
// with every reader and writer (shared). False where the platform cannot hold it so.
bool HoldFile(const std::string& path, bool locked);
void ReleaseHeldFile();
// True where OpenFileForReading denies every other opener, as the toolkit's header promises
// for Windows.
bool OpensWithoutSharing();

}  // namespace driver
