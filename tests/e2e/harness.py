"""Runs the Windows programs under Wine on a private Xvfb for the end-to-end tests: the display and
the Wine prefix of a run, program starts, window inspection, screenshots and real input."""
import dataclasses
import fcntl
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

import library_writer  # tools/, put on the path by run.py
from x_display import pixel, save_screenshot, screenshot, xdotool  # noqa: F401 (the scenarios use them too)

SCREEN_SIZE = "1600x1200x24"
WINE_PREFIX_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "wine-prefix")
MESSAGE_BOX_CLASS = "#32770"


@dataclasses.dataclass
class Session:
    build_dir: str
    work_dir: str  # build_dir/e2e: the prefix, the program folders, failure screenshots
    lock: object = None  # held while this run uses the work folder
    display: str = ""
    xvfb: subprocess.Popen = None
    env: dict = None
    dpi: int = 0  # LogPixels last written to the prefix; 0: unknown
    programs: list = dataclasses.field(default_factory=list)


@dataclasses.dataclass
class Program:
    exe_name: str
    folder: str
    process: subprocess.Popen
    windows_path: str  # the folder as the program sees it, e.g. z:\...\runs\morvane-x1y2\ (lower case)
    log: object = None
    owns_folder: bool = True  # the folder goes when the program is stopped


def wait_until(what, probe, timeout=20.0, interval=0.1):
    """Calls probe until it gives a true value and returns that value; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def scaled(logical, dpi):
    """Logical units to pixels as the programs place windows and controls: to the nearest pixel."""
    return (logical * dpi + 48) // 96


def assert_equal(seen, expected, what):
    assert seen == expected, f"{what}: {seen!r}, expected {expected!r}"


def eventually(check, timeout=20.0, interval=0.1):
    """Calls check until it passes its assertions and returns its result; after timeout seconds
    its last failure stands. The programs paint and update their windows asynchronously."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return check()
        except AssertionError:
            if time.monotonic() > deadline:
                raise
        time.sleep(interval)


# --- the run: display, prefix, wineserver ---------------------------------------------------------

def start_session(build_dir):
    build_dir = os.path.abspath(build_dir)
    for name in ("morvane.exe", "sudoku.exe", "inspect.exe", "msaa.exe", "bare_window.exe"):
        if not os.path.isfile(os.path.join(build_dir, name)):
            raise RuntimeError(f"{name} is missing in {build_dir}: build the windows preset first")
    session = Session(build_dir=build_dir, work_dir=os.path.join(build_dir, "e2e"))
    os.makedirs(session.work_dir, exist_ok=True)
    # A second run on the same folder would share, and kill, this run's prefix and programs.
    session.lock = open(os.path.join(session.work_dir, "lock"), "w")
    try:
        fcntl.flock(session.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        session.lock.close()
        raise RuntimeError(f"another end-to-end run is using {session.work_dir}") from None
    try:
        session.xvfb, session.display = start_xvfb(os.path.join(session.work_dir, "xvfb.log"))
    except BaseException:
        session.lock.close()
        raise
    session.env = dict(os.environ, DISPLAY=session.display, WINEPREFIX=os.path.join(session.work_dir, "prefix"),
                       WINEDEBUG="-all", LC_ALL="C.UTF-8",
                       # no Mono or Gecko installer dialogs while the prefix is made
                       WINEDLLOVERRIDES="mscoree,mshtml=")
    session.env.pop("WAYLAND_DISPLAY", None)
    try:
        # a wineserver left over from an interrupted run of this prefix may hold another display
        subprocess.run(["wineserver", "-k"], env=session.env, stderr=subprocess.DEVNULL)
        prepare_prefix(session)
        # a persistent server for the whole run: each program start then takes well under a second
        subprocess.run(["wineserver", "-p"], env=session.env, check=True)
    except BaseException:
        end_session(session)
        raise
    runs = os.path.join(session.work_dir, "runs")
    shutil.rmtree(runs, ignore_errors=True)
    os.makedirs(runs)
    return session


def end_session(session):
    for program in list(session.programs):
        stop_program(session, program)
    if session.env:
        subprocess.run(["wineserver", "-k"], env=session.env, stderr=subprocess.DEVNULL)
    if session.xvfb:
        session.xvfb.terminate()
        try:
            session.xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            session.xvfb.kill()
            session.xvfb.wait()
    session.lock.close()


def start_xvfb(log_path):
    """Starts an X server on the first free display; Xvfb writes the display number to the pipe."""
    read_end, write_end = os.pipe()
    with open(log_path, "wb") as log:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN_SIZE,
                                 "-nolisten", "tcp"], pass_fds=(write_end,), stdout=log, stderr=log,
                                start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], 0.5)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        xvfb.kill()
        xvfb.wait()
        raise RuntimeError(f"Xvfb did not report a display (see {log_path})")
    return xvfb, ":" + number.decode().strip()


def prepare_prefix(session):
    """A Wine prefix of this run's own, made once by scripts/wine-prefix (as scripts/play makes
    its own), with unmanaged windows: without a window manager, Wine waits two seconds at every
    window close unless its windows are unmanaged."""
    subprocess.run([WINE_PREFIX_SCRIPT, "--unmanaged"], env=session.env, check=True)


def set_registry(session, key, name, kind, value):
    subprocess.run(["wine", "reg", "add", key, "/v", name, "/t", kind, "/d", str(value), "/f"],
                   env=session.env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def set_dpi(session, dpi):
    """Wine reads the screen's dots per inch at each process start."""
    if session.dpi != dpi:
        set_registry(session, r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD", dpi)
        session.dpi = dpi


# --- programs --------------------------------------------------------------------------------------

def make_run_folder(session, prefix):
    """A fresh folder under the run's work folder whose name starts with prefix."""
    return tempfile.mkdtemp(prefix=prefix, dir=os.path.join(session.work_dir, "runs"))


def start_program(session, exe_name, dpi=96, libraries=None, folder_prefix=None, folder=None):
    """Starts a copy of exe_name from a fresh folder of its own, whose name starts with
    folder_prefix (default: the program's name), or from folder when given (the program owns
    it from then on and it is removed with the program). libraries maps a library file name to
    its records (library_writer.record_bytes); each file is written beside the copy."""
    folder = folder or make_run_folder(session, folder_prefix or exe_name.split(".")[0] + "-")
    install_copy(session, exe_name, folder, libraries)
    return start_in_place(session, os.path.join(folder, exe_name), dpi, owns_folder=True)


def install_copy(session, exe_name, folder, libraries=None):
    """Copies exe_name into folder and writes the library files beside it; gives the copy's path."""
    shutil.copy(os.path.join(session.build_dir, exe_name), folder)
    for file_name, records in (libraries or {}).items():
        library_writer.write_library(os.path.join(folder, file_name), records)
    return os.path.join(folder, exe_name)


def start_in_place(session, exe_path, dpi=96, owns_folder=False):
    """Starts the executable where it stands; its folder stays when it is stopped unless
    owns_folder says otherwise."""
    set_dpi(session, dpi)
    folder, exe_name = os.path.split(exe_path)
    log = tempfile.NamedTemporaryFile(prefix=exe_name + "-", suffix=".log", dir=os.path.join(session.work_dir, "runs"),
                                      delete=False)
    process = subprocess.Popen(["wine", exe_path], cwd=folder, env=session.env, stdout=log, stderr=log)
    windows_path = "z:" + folder.replace("/", "\\").lower() + "\\"
    program = Program(exe_name, folder, process, windows_path, log, owns_folder)
    session.programs.append(program)
    return program


def stop_program(session, program):
    """Ends the program if it still runs (only this process), waits for its windows to go and
    removes its folder when the program owns it."""
    if program.process.poll() is None:
        program.process.send_signal(signal.SIGKILL)
        program.process.wait()
    wait_until(f"the windows of {program.exe_name} to close", lambda: not program_windows(session, program))
    program.log.close()
    if program.owns_folder:
        shutil.rmtree(program.folder, ignore_errors=True)
    session.programs.remove(program)


def wait_exit(program, timeout=20):
    """The program's exit status, once it has ended by itself."""
    try:
        return program.process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{program.exe_name} still runs {timeout} s later") from None


# --- windows and controls --------------------------------------------------------------------------

def run_inspect(session, *arguments, tool="inspect.exe"):
    """What a test tool of the build (inspect.exe unless told) prints, as text; fails when it does.
    Its output goes through files, not pipes: the first Wine program of a session starts Wine's
    own background processes, which inherit its output and would hold a pipe open."""
    with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as errors:
        result = subprocess.run(["wine", os.path.join(session.build_dir, tool), *map(str, arguments)],
                                env=session.env, stdout=output, stderr=errors, timeout=60)
        output.seek(0)
        errors.seek(0)
        if result.returncode != 0:
            raise RuntimeError(f"{tool} {' '.join(map(str, arguments))} failed (status {result.returncode}): "
                               f"{errors.read().decode(errors='replace')}")
        return output.read().decode("utf-8")


def inspect(session, *arguments):
    """What inspect.exe prints, as JSON. These are reads, so a run that fails is tried once more:
    once in many runs, inspect.exe under Wine ended with status 1 and printed nothing."""
    try:
        output = run_inspect(session, *arguments)
    except RuntimeError:
        output = run_inspect(session, *arguments)
    return json.loads(output)


def list_windows(session):
    """The visible top-level windows of the desktop with their controls."""
    return inspect(session)


def program_windows(session, program):
    return [w for w in list_windows(session) if w["executable"].lower().startswith(program.windows_path)]


def main_window(session, program, timeout=30):
    def find():
        # the one window without an owner: message boxes and the About window have one
        found = [w for w in program_windows(session, program) if w["class"] != MESSAGE_BOX_CLASS and not w["owner"]]
        return found[0] if found else None
    return wait_until(f"the main window of {program.exe_name}", find, timeout)


def message_box(session, program, timeout=30):
    def find():
        found = [w for w in program_windows(session, program) if w["class"] == MESSAGE_BOX_CLASS]
        return found[0] if found else None
    return wait_until(f"a message box of {program.exe_name}", find, timeout)


def menu_open(session):
    """True while a pop-up menu (Wine's class #32768) is open on the desktop."""
    return any(w["class"] == "#32768" for w in list_windows(session))


def message_boxes(session, program):
    return [w for w in program_windows(session, program) if w["class"] == MESSAGE_BOX_CLASS]


def dismiss_message_box(session, program):
    """Closes the program's message box with the Return key, as a player would."""
    press_keys(session, "Return")
    wait_until("the message box to close", lambda: not message_boxes(session, program))


def message_text(box):
    """The text of a message box: its static control that shows text."""
    texts = [c["text"] for c in box["controls"] if c["class"].lower() == "static" and c["text"]]
    assert len(texts) == 1, f"expected one text in the message box, found {texts}"
    return texts[0]


def message_icon(box):
    """Which standard icon a message box shows, "none" when it shows none."""
    icons = [c["icon"] for c in box["controls"] if "icon" in c and c["visible"]]
    shown = [icon for icon in icons if icon != "none"]
    assert len(shown) <= 1, f"more than one icon in the message box: {icons}"
    return shown[0] if shown else "none"


def control_by_text(window, text):
    found = [c for c in window["controls"] if c["text"] == text]
    assert len(found) == 1, f"expected one control {text!r} in {[c['text'] for c in window['controls']]}"
    return found[0]


def control_centre(control):
    left, top, right, bottom = control["rect"]
    return (left + right) // 2, (top + bottom) // 2


# --- screen and input ------------------------------------------------------------------------------

def click(session, x, y):
    # No --sync: it waits for a motion event, which never comes when the pointer is already there.
    # The X server handles the move before the press all the same.
    xdotool(session, "mousemove", str(x), str(y), "click", "1")


def press_keys(session, *keys):
    """Key presses by X key name: "Left", "Return", "alt+F4", "BackSpace"."""
    xdotool(session, "key", "--delay", "40", *keys)


def type_text(session, text):
    xdotool(session, "type", "--delay", "40", text)


def type_on_keypad(session, digit):
    """A digit typed on the numeric keypad, with Num Lock switched on for it and off again."""
    press_keys(session, "Num_Lock", f"KP_{digit}", "Num_Lock")
