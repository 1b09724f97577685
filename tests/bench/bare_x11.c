/* The start-up benchmark's bare X11 window: open the display, map a 640 x 440 window named
   "Bare" and wait for events, nothing else. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 640, 440, 0, 0,
                                        WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "Bare");
    XMapWindow(display, window);
    XFlush(display);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
