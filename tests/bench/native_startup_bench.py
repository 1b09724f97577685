"""Start-up benchmark of the native players: how long each takes from its process start to its
first puzzle in the window title, against a minimal GTK 3 program that shows the same window,
controls and painted board (gtk_floor), and against a bare X11 window (bare_x11), in alternating
runs on a private Xvfb display inside a private D-Bus session (where the accessibility bus
starts on demand, as on a desktop):
    /usr/bin/python3 tests/bench/native_startup_bench.py [--build-dir build/linux] [--pairs 15]
The floor runs with GDK_GL=disable, as the players start GTK; its default start-up, with GDK's
OpenGL probe, is timed too, to show what that probe costs."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "..", "tools")]

import library_writer  # noqa: E402
from x_titles import TitleWatcher  # noqa: E402

SOLUTION = [(r * 3 + r // 3 + c) % 9 + 1 for r in range(9) for c in range(9)]
PUZZLE = [digit if cell % 2 else 0 for cell, digit in enumerate(SOLUTION)]
PLAYERS = ["morvane", "sudoku"]


def puzzle_shown(title):
    return title.startswith("Sudoku - ") and "#" in title


# name: (file in the build folder, extra environment, the title that ends the timing)
PROGRAMS = {
    "morvane": ("morvane", {}, puzzle_shown),
    "sudoku": ("sudoku", {}, puzzle_shown),
    "gtk_floor": ("gtk_floor", {"GDK_GL": "disable"}, puzzle_shown),
    "gtk_floor, GL probe on": ("gtk_floor", {}, puzzle_shown),
    "bare_x11": ("bare_x11", {}, lambda title: title == "Bare"),
}


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return xvfb, ":" + pipe.readline().strip()


def time_start(watcher, folder, name, display):
    exe, extra, finished = PROGRAMS[name]
    env = dict(os.environ, DISPLAY=display, **extra)
    watcher.arm()
    started = time.monotonic()
    process = subprocess.Popen([os.path.join(folder, exe)], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        (shown,) = watcher.wait_for([finished])
    finally:
        process.terminate()
        process.wait()
    return (shown - started) * 1000


def measure(build_dir, display, pairs):
    folder = tempfile.mkdtemp(prefix="native-startup-")
    for exe in {program[0] for program in PROGRAMS.values()}:
        shutil.copy2(os.path.join(build_dir, exe), folder)
    library_writer.write_library(os.path.join(folder, "makkelijk.sdb"),
                                 [library_writer.record_bytes(PUZZLE, SOLUTION)] * 1000)
    watcher = TitleWatcher(display)
    times = {name: [] for name in PROGRAMS}
    try:
        for round_number in range(pairs + 1):  # the first round warms the caches up
            for name in PROGRAMS:
                milliseconds = time_start(watcher, folder, name, display)
                if round_number:
                    times[name].append(milliseconds)
    finally:
        watcher.close()
        shutil.rmtree(folder, ignore_errors=True)
    return times


def report(times, pairs):
    lines = [f"native start-up, ms from process start to the puzzle in the title; {pairs} alternating rounds",
             f"{'program':<24} {'median':>8} {'min':>6} {'max':>6}"]
    for name, series in times.items():
        lines.append(f"{name:<24} {statistics.median(series):>8.1f} {min(series):>6.1f} {max(series):>6.1f}")
    floor, bare = statistics.median(times["gtk_floor"]), statistics.median(times["bare_x11"])
    for player in PLAYERS:
        median = statistics.median(times[player])
        lines.append(f"median ratio {player}: {median / floor:.2f} of the GTK floor (goal <= 1.10), "
                     f"{median / bare:.1f} of the bare X11 window")
    lines.append(f"GDK's OpenGL probe: the floor takes {statistics.median(times['gtk_floor, GL probe on']) / floor:.2f} "
                 "times as long with it")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "linux"))
    parser.add_argument("--pairs", type=int, default=15, help="measured rounds (default 15)")
    args = parser.parse_args()
    if os.environ.get("SUDOKU_BENCH_BUS") != "1":
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", "/usr/bin/python3", *sys.argv],
                   dict(os.environ, SUDOKU_BENCH_BUS="1"))
    xvfb, display = start_xvfb()
    try:
        times = measure(os.path.abspath(args.build_dir), display, args.pairs)
    finally:
        xvfb.terminate()
        xvfb.wait()
    print(report(times, args.pairs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
