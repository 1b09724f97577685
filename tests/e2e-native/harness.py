"""The native players under test: a private X display (Xvfb) with a window manager (openbox),
each program started from a folder of its own with the libraries a scenario gives it, real input
through xdotool, and what the player shows read through AT-SPI (pyatspi, as Orca reads it) and
from screenshots. Runs inside a private D-Bus session bus (run.py sees to that)."""
import dataclasses
import os
import shutil
import subprocess
import tempfile
import time

import pyatspi

import library_writer
import x_display
from x_display import pixel, xdotool  # noqa: F401 (the scenarios use them too)


@dataclasses.dataclass
class Session:
    build_dir: str
    display: str
    env: dict
    work_dir: str
    processes: list  # the X server and the window manager
    programs: list = dataclasses.field(default_factory=list)


@dataclasses.dataclass
class Program:
    name: str  # the executable's file name: morvane or sudoku
    folder: str
    scale: int
    process: subprocess.Popen
    log: object


# --- waiting ---------------------------------------------------------------------------------------

def wait_until(what, probe, timeout=20.0, interval=0.1):
    """Gives probe()'s first true result; fails naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def eventually(check, timeout=20.0, interval=0.1):
    """Runs check() until it stops failing and gives its result; the last failure otherwise."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return check()
        except (AssertionError, LookupError, RuntimeError) as error:
            if time.monotonic() > deadline:
                raise AssertionError(str(error)) from None
        time.sleep(interval)


def assert_equal(seen, expected, what):
    assert seen == expected, f"{what}: {seen!r}, expected {expected!r}"


# --- the session -----------------------------------------------------------------------------------

def start_session(build_dir):
    work_dir = tempfile.mkdtemp(prefix="sudoku-e2e-native-")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    assert number, "Xvfb gave no display number"
    display = ":" + number
    env = dict(os.environ, DISPLAY=display)
    env.pop("GTK_MODULES", None)
    os.environ["DISPLAY"] = display  # for pyatspi's own connection
    openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session = Session(os.path.abspath(build_dir), display, env, work_dir, [openbox, xvfb])
    wait_until("the window manager", lambda: subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True, text=True).stdout.count("window id"))
    return session


def end_session(session):
    for program in list(session.programs):
        stop_program(session, program)
    for process in session.processes:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
    shutil.rmtree(session.work_dir, ignore_errors=True)


# --- programs --------------------------------------------------------------------------------------

def write_libraries(folder, libraries):
    """libraries: {file name: [record bytes, ...]}"""
    for name, records in (libraries or {}).items():
        library_writer.write_library(os.path.join(folder, name), records, level=level_of(name))


def level_of(name):
    return ["makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"].index(name) + 1


def start_program(session, name, scale=1, libraries=None, text_dpi_scale=None):
    """Copies the player into a fresh folder with the given libraries and starts it there."""
    folder = tempfile.mkdtemp(prefix=f"{name}-", dir=session.work_dir)
    shutil.copy2(os.path.join(session.build_dir, name), folder)
    write_libraries(folder, libraries)
    return start_in_place(session, os.path.join(folder, name), scale, text_dpi_scale)


def start_in_place(session, path, scale=1, text_dpi_scale=None, command=None):
    """Starts the program at a fixed scale (GDK_SCALE), or with scale None at the desktop's."""
    env = dict(session.env, GDK_SCALE=str(scale)) if scale else dict(session.env)
    if text_dpi_scale:
        env["GDK_DPI_SCALE"] = str(text_dpi_scale)
    name = os.path.basename(path)
    log = open(os.path.join(session.work_dir, f"{name}-{len(session.programs)}.log"), "w+")
    process = subprocess.Popen(command or [path], cwd=session.work_dir, env=env, stdout=log, stderr=subprocess.STDOUT)
    program = Program(name, os.path.dirname(path), scale or 1, process, log)
    session.programs.append(program)
    return program


def stop_program(session, program):
    if program.process.poll() is None:
        program.process.terminate()
        try:
            program.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.process.kill()
            program.process.wait()
    program.log.close()
    session.programs.remove(program)


def wait_exit(program, timeout=20):
    try:
        return program.process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{program.name} still runs after {timeout} s") from None


# --- AT-SPI ----------------------------------------------------------------------------------------

def application(program):
    """The program's accessible application, found by its process."""
    def found():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == program.process.pid:
                    return app
            except Exception:  # noqa: BLE001 - an application that went away meanwhile
                continue
        return None
    return wait_until(f"{program.name} on the accessibility bus", found, timeout=30)


def top_windows(program):
    app = application(program)
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def showing_windows(program, name=None, role=None):
    """The program's top-level windows on the screen, of that name and role when given."""
    return [w for w in top_windows(program) if w is not None and (role is None or w.getRole() == role) and
            (name is None or w.name == name) and w.getState().contains(pyatspi.STATE_SHOWING)]


def top_window(program, role, name=None, timeout=20):
    return wait_until(f"a window {name or ''} ({role}) of {program.name}",
                      lambda: (showing_windows(program, name, role) or [None])[0], timeout)


def main_window(program):
    return top_window(program, pyatspi.ROLE_FRAME)


def dialogs(program):
    return [w for w in top_windows(program) if w is not None and w.getRole() == pyatspi.ROLE_DIALOG and
            w.getState().contains(pyatspi.STATE_SHOWING)]


def descendants(accessible, role=None):
    """Every accessible below this one (the board's cells excepted), in order."""
    found = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        if role is None or child.getRole() == role:
            found.append(child)
        if child.getRole() != pyatspi.ROLE_TABLE:
            found.extend(descendants(child, role))
    return found


def by_name(accessible, role, name):
    matches = [a for a in descendants(accessible, role) if a.name == name]
    assert len(matches) == 1, f"expected one {pyatspi.Role(role)} named {name!r}, found {len(matches)}"
    return matches[0]


def has_state(accessible, state):
    return accessible.getState().contains(state)


def label_texts(accessible):
    return [a.name for a in descendants(accessible, pyatspi.ROLE_LABEL)]


def screen_rect(accessible):
    """The accessible's left, top, right and bottom in screen pixels."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.x + box.width, box.y + box.height


# --- windows by X --------------------------------------------------------------------------------

def x_window(session, program, name_pattern="^Sudoku", owned=False):
    """The X window of the program's main window, or with owned of a window it owns (About). A
    message box open beside the main window has its name too, but is transient for it."""
    def found():
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid),
                                 "--name", name_pattern], env=session.env, capture_output=True, text=True)
        ids = [i for i in result.stdout.split()
               if owned or "window id #" not in window_property(session, i, "WM_TRANSIENT_FOR")]
        return ids[0] if ids else None
    return wait_until(f"a window of {program.name} named {name_pattern}", found)


def window_title(session, window_id):
    result = subprocess.run(["xdotool", "getwindowname", window_id], env=session.env, capture_output=True, text=True)
    return result.stdout.rstrip("\n")


def client_geometry(session, window_id):
    """The client area's left, top, width and height in screen pixels."""
    output = subprocess.run(["xwininfo", "-id", window_id], env=session.env, capture_output=True, text=True,
                            check=True).stdout
    values = {}
    for line in output.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
            int(values["Height"]))


def window_property(session, window_id, name):
    return subprocess.run(["xprop", "-id", window_id, name], env=session.env, capture_output=True,
                          text=True).stdout


# --- screen and input ------------------------------------------------------------------------------

def screenshot(session):
    """The screen as RGB pixels: the X display's, or the Wayland compositor's."""
    return session.screenshot() if hasattr(session, "screenshot") else x_display.screenshot(session)


def save_screenshot(session, path):
    if hasattr(session, "save_screenshot"):
        session.save_screenshot(path)
    else:
        x_display.save_screenshot(session, path)


def click(session, x, y, button=1):
    xdotool(session, "mousemove", str(x), str(y), "click", str(button))


def click_accessible(session, program, accessible):
    """Clicks the middle of a control. GTK 3 gives extents in its logical units, which the scale
    factor makes into screen pixels."""
    left, top, right, bottom = screen_rect(accessible)
    click(session, (left + right) * program.scale // 2, (top + bottom) * program.scale // 2)


def press_keys(session, *keys):
    """Key presses by X key name: "Left", "Return", "alt+F4", "BackSpace"."""
    xdotool(session, "key", "--delay", "40", *keys)


def type_text(session, text):
    xdotool(session, "type", "--delay", "40", text)


def set_keyboard_layout(session, layout):
    subprocess.run(["setxkbmap", "-display", session.display, layout], check=True)
