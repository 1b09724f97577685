// The About window is not built yet: the About button is wired to this entry, which
// opens nothing so far.
#include "ui/about_window.h"

void ShowAboutWindow(tk::Window*, const std::string&, const uint8_t*, const uint8_t*, int) {}
