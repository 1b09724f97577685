"""Watches an X display for a top-level window that is mapped and carries a wanted title, and
tells the moment it was seen. Wine names each X window after its Windows window's title.
Event-driven through libX11 (ctypes): no polling process competes with the program measured."""
import ctypes
import ctypes.util
import select
import time

CREATE_NOTIFY, DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY, PROPERTY_NOTIFY = 16, 17, 18, 19, 28
SUBSTRUCTURE_NOTIFY_MASK, PROPERTY_CHANGE_MASK = 1 << 19, 1 << 22
ANY_PROPERTY_TYPE = 0


class _Event(ctypes.Union):
    # XEvent is a union of 24 longs; every event used here has the window of interest at long
    # 5 (CreateNotify, DestroyNotify, UnmapNotify, MapNotify: "window"; PropertyNotify: its
    # "window" at long 4 and "atom" at long 5).
    _fields_ = [("type", ctypes.c_int), ("longs", ctypes.c_ulong * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def _load_xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    return xlib


class TitleWatcher:
    """One connection to the display. arm() forgets the windows seen so far; wait_for(stages)
    then gives, for each test in stages, the time.monotonic() at which a window created after
    arm() was first seen mapped with a title for which test(title) is true."""

    def __init__(self, display):
        self.xlib = _load_xlib()
        # A window may go between its event and our question about it: ignore X errors
        # instead of letting Xlib end the process.
        self._ignore_errors = _ERROR_HANDLER(lambda display, error: 0)
        self.xlib.XSetErrorHandler(self._ignore_errors)
        self.display = self.xlib.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open the X display {display}")
        # Wine sets both; the UTF-8 one is read first.
        self.name_atoms = [self.xlib.XInternAtom(self.display, name, 0) for name in (b"_NET_WM_NAME", b"WM_NAME")]
        self.xlib.XSelectInput(self.display, self.xlib.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        self.xlib.XSync(self.display, 0)
        self.windows = {}  # X window -> [mapped, title]

    def close(self):
        self.xlib.XCloseDisplay(self.display)

    def arm(self):
        self._drain()
        self.windows.clear()

    def wait_for(self, stages, timeout=20.0):
        deadline = time.monotonic() + timeout
        descriptor = self.xlib.XConnectionNumber(self.display)
        times = [None] * len(stages)
        while True:
            self._drain(stages, times)
            if all(times):
                return times
            left = deadline - time.monotonic()
            if left <= 0:
                titles = [title for _, title in self.windows.values()]
                raise AssertionError(f"the wanted window titles did not all come within {timeout:g} s; "
                                     f"titles seen: {titles}")
            select.select([descriptor], [], [], left)

    def _drain(self, stages=(), times=()):
        """Handles every event that has arrived, and notes the time of the event after which
        each stage not yet reached is reached."""
        event = _Event()
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, ctypes.byref(event))
            now = time.monotonic()
            kind, window = event.type, event.longs[5]
            if kind == CREATE_NOTIFY:
                self.xlib.XSelectInput(self.display, window, PROPERTY_CHANGE_MASK)
                self.windows[window] = [False, self._title(window)]  # it may have its name already
            elif kind == MAP_NOTIFY and window in self.windows:
                self.windows[window][0] = True
            elif kind == UNMAP_NOTIFY and window in self.windows:
                self.windows[window][0] = False
            elif kind == DESTROY_NOTIFY:
                self.windows.pop(window, None)
            elif kind == PROPERTY_NOTIFY and event.longs[5] in self.name_atoms and event.longs[4] in self.windows:
                self.windows[event.longs[4]][1] = self._title(event.longs[4])
            else:
                continue
            shown = [title for mapped, title in self.windows.values() if mapped and title is not None]
            for index, test in enumerate(stages):
                if times[index] is None and any(test(title) for title in shown):
                    times[index] = now

    def _title(self, window):
        for atom in self.name_atoms:
            value = self._property(window, atom)
            if value is not None:
                return value.decode("utf-8", errors="replace")
        return None

    def _property(self, window, atom):
        kind, size_format = ctypes.c_ulong(), ctypes.c_int()
        count, remaining, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.xlib.XGetWindowProperty(self.display, window, atom, 0, 1024, 0, ANY_PROPERTY_TYPE,
                                              ctypes.byref(kind), ctypes.byref(size_format), ctypes.byref(count),
                                              ctypes.byref(remaining), ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            return ctypes.string_at(data.value, count.value) if size_format.value == 8 else None
        finally:
            self.xlib.XFree(data)

