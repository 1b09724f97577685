"""The native players under Wayland: a headless sway with the pixman renderer, run by an
unprivileged user (sway refuses root), screenshots with grim, keys with wtype, and clicks with a
virtual pointer of our own (build/linux/virtual_pointer), since headless sway gives its seat no
pointer. wtype's keys reach only the window that has the keyboard focus: what keys cannot reach
(a popup menu, a second window) is driven by clicks or through AT-SPI actions."""
import dataclasses
import glob
import json
import os
import shutil
import subprocess
import tempfile

import harness
import x_display

OUTPUT = "HEADLESS-1"
WIDTH, HEIGHT = 1600, 1200  # pixels
CONFIG = f"""output {OUTPUT} resolution {WIDTH}x{HEIGHT} position 0 0 scale 1
default_border normal
focus_follows_mouse no
"""


@dataclasses.dataclass
class Session:
    build_dir: str
    env: dict
    work_dir: str
    processes: list  # sway and the keyboard
    programs: list = dataclasses.field(default_factory=list)
    scale: int = 1

    # What the harness asks of any session.
    def screenshot(self):
        return screenshot(self)

    def save_screenshot(self, path):
        save_screenshot(self, path)


def start_session(build_dir):
    """sway on a headless output; the caller runs as an unprivileged user in a D-Bus session."""
    work_dir = tempfile.mkdtemp(prefix="sudoku-e2e-wayland-")  # private: the runtime folder too
    config = os.path.join(work_dir, "sway.config")
    with open(config, "w") as f:
        f.write(CONFIG)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "GTK_MODULES")}
    env.update(XDG_RUNTIME_DIR=work_dir, WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1",
               WLR_HEADLESS_OUTPUTS="1")
    log = open(os.path.join(work_dir, "sway.log"), "w")
    sway = subprocess.Popen(["sway", "-c", config], env=env, stdout=log, stderr=subprocess.STDOUT)
    session = Session(os.path.abspath(build_dir), env, work_dir, [sway])

    def sockets():
        ipc = glob.glob(os.path.join(work_dir, "sway-ipc.*.sock"))
        wayland = [p for p in glob.glob(os.path.join(work_dir, "wayland-*")) if not p.endswith(".lock")]
        assert sway.poll() is None, "sway ended: " + open(log.name).read()[-800:]
        return (ipc[0], os.path.basename(wayland[0])) if ipc and wayland else None
    ipc, display = harness.wait_until("sway's sockets", sockets)
    env.update(SWAYSOCK=ipc, WAYLAND_DISPLAY=display, GDK_BACKEND="wayland")
    # The seat has a keyboard only while a virtual one exists: one wtype waits all session long.
    session.processes.insert(0, subprocess.Popen(["wtype", "-s", "86400000"], env=env))
    return session


def end_session(session):
    for program in list(session.programs):
        harness.stop_program(session, program)
    for process in session.processes:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
    shutil.rmtree(session.work_dir, ignore_errors=True)


def swaymsg(session, *arguments):
    return subprocess.run(["swaymsg", *arguments], env=session.env, capture_output=True, text=True, check=True,
                          timeout=30).stdout


def set_scale(session, scale):
    swaymsg(session, "output", OUTPUT, "scale", str(scale))
    session.scale = scale


def windows(session, program):
    """The program's windows as sway sees them: app_id, title, the content's rectangle in the
    output's logical units (x, y, width, height) and whether it has the focus."""
    found = []

    def walk(node):
        if node.get("pid") == program.process.pid:
            rect, inner = node["rect"], node["window_rect"]
            found.append(dict(app_id=node.get("app_id"), name=node.get("name"), focused=node.get("focused"),
                              rect=(rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"])))
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(json.loads(swaymsg(session, "-t", "get_tree")))
    return found


def screenshot(session):
    ppm = subprocess.run(["grim", "-t", "ppm", "-"], env=session.env, capture_output=True, check=True, timeout=30).stdout
    return x_display.read_ppm(ppm)


def save_screenshot(session, path):
    subprocess.run(["grim", path], env=session.env, check=False, timeout=30)


def press_keys(session, *keys):
    """Named keys ("Left", "Return", "F10"); "shift+F10" holds the modifier."""
    for key in keys:
        *modifiers, name = key.split("+")
        arguments = []
        for modifier in modifiers:
            arguments += ["-M", modifier]
        arguments += ["-k", name]
        for modifier in reversed(modifiers):
            arguments += ["-m", modifier]
        subprocess.run(["wtype", *arguments], env=session.env, check=True, timeout=30)


def click(session, x, y, button=1):
    """A click at a point of the output in its logical units, by a virtual pointer made for it."""
    width, height = WIDTH // session.scale, HEIGHT // session.scale
    subprocess.run([os.path.join(session.build_dir, "virtual_pointer"), str(x), str(y), str(width), str(height),
                    str(button)], env=session.env, check=True, timeout=30)


def type_text(session, text):
    subprocess.run(["wtype", "-d", "40", text], env=session.env, check=True, timeout=30)
