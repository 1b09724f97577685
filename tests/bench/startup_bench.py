"""Start-up benchmark: how long each player takes under Wine from its process start to its first
puzzle in the window title, against bare_window.exe, a Win32 program that only opens a window.
python3 tests/bench/startup_bench.py [--build-dir build/windows] [--pairs 15] [--cpu N]"""
import argparse
import os
import shutil
import statistics
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "e2e"), os.path.join(HERE, "..", "..", "tools")]

import harness  # noqa: E402
import library_writer  # noqa: E402
from x_titles import TitleWatcher  # noqa: E402

PLAYERS = ["morvane.exe", "sudoku.exe"]
BARE = "bare_window.exe"

# A fixed Easy library as large as a released one; only the Easy file is read at start-up.
# Every other cell is given, about as many as in an easy puzzle.
SOLUTION = [(r * 3 + r // 3 + c) % 9 + 1 for r in range(9) for c in range(9)]
PUZZLE = [digit if cell % 2 else 0 for cell, digit in enumerate(SOLUTION)]
LIBRARIES = {"makkelijk.sdb": [library_writer.record_bytes(PUZZLE, SOLUTION)] * 1000}

# What each program's window title shows at its two moments: the window, then the puzzle.
WINDOW_SHOWN = {BARE: lambda title: title == "Bare"}
PUZZLE_SHOWN = {BARE: WINDOW_SHOWN[BARE]}
for player in PLAYERS:
    WINDOW_SHOWN[player] = lambda title: title.startswith("Sudoku")
    PUZZLE_SHOWN[player] = lambda title: title.startswith("Sudoku - ") and "#" in title


def time_start(session, watcher, exe_name, exe_path):
    """Milliseconds from the process start to the window, and to the puzzle, on the display."""
    watcher.arm()
    started = time.monotonic()
    program = harness.start_in_place(session, exe_path)
    try:
        window, puzzle = watcher.wait_for([WINDOW_SHOWN[exe_name], PUZZLE_SHOWN[exe_name]])
    finally:
        harness.stop_program(session, program)
    return (window - started) * 1000, (puzzle - started) * 1000


def measure(session, pairs, warm_ups=1):
    """For each player, warm_ups unmeasured starts of it and of the bare window, then pairs
    alternating starts of the two. Gives {exe name: {"window": [ms], "puzzle": [ms]}}, the bare
    window's figures once per player as "bare_window.exe for morvane.exe"."""
    harness.set_dpi(session, 96)
    watcher = TitleWatcher(session.display)
    folders = {name: harness.install_copy(session, name, harness.make_run_folder(session, name.split(".")[0] + "-"),
                                          LIBRARIES) for name in PLAYERS + [BARE]}
    results = {}
    try:
        for player in PLAYERS:
            series = {player: {"window": [], "puzzle": []}, BARE: {"window": [], "puzzle": []}}
            for round_number in range(warm_ups + pairs):
                for name in (player, BARE):
                    window, puzzle = time_start(session, watcher, name, folders[name])
                    if round_number >= warm_ups:
                        series[name]["window"].append(window)
                        series[name]["puzzle"].append(puzzle)
            results[player] = series[player]
            results[f"{BARE} for {player}"] = series[BARE]
    finally:
        watcher.close()
        for folder in folders.values():
            shutil.rmtree(folder, ignore_errors=True)
    return results


def report(results, pairs):
    lines = [f"start-up under Wine, ms from process start; {pairs} alternating pairs after a warm-up",
             f"{'program':<32} {'window median':>13} {'min':>6} {'max':>6}   "
             f"{'puzzle median':>13} {'min':>6} {'max':>6}"]
    for name, series in results.items():
        window, puzzle = series["window"], series["puzzle"]
        lines.append(f"{name:<32} {statistics.median(window):>13.0f} {min(window):>6.0f} {max(window):>6.0f}   "
                     f"{statistics.median(puzzle):>13.0f} {min(puzzle):>6.0f} {max(puzzle):>6.0f}")
    for player in PLAYERS:
        player_series, bare = results[player], results[f"{BARE} for {player}"]
        window_ratio = statistics.median(player_series["window"]) / statistics.median(bare["window"])
        puzzle_ratio = statistics.median(player_series["puzzle"]) / statistics.median(bare["window"])
        lines.append(f"median ratio {player} / {BARE}: puzzle shown {puzzle_ratio:.2f}, "
                     f"window shown {window_ratio:.2f}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "windows"),
                        help="the folder of the windows preset's programs")
    parser.add_argument("--pairs", type=int, default=15, help="measured pairs of starts per player (default 15)")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
                        help="the processor that the X server, Wine and the programs share (default: the last)")
    args = parser.parse_args()
    if args.pairs < 1:
        parser.error("--pairs must be at least 1")
    # On one processor the messages between a program, wineserver and the X server take no
    # wake-up of an idle processor, which on a virtual machine costs up to 200 ms at random.
    os.sched_setaffinity(0, {args.cpu})
    session = harness.start_session(args.build_dir)
    try:
        results = measure(session, args.pairs)
    finally:
        harness.end_session(session)
    print(report(results, args.pairs))
    print(f"(the X server, Wine and the programs all ran on processor {args.cpu})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
