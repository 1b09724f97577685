"""Runs the end-to-end scenarios against the Windows programs of a build folder under Wine on a
private X display: python3 tests/e2e/run.py --build-dir build/windows [-k PATTERN]"""
import argparse
import os
import shutil
import sys
import time
import traceback

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))  # library_writer

import about_scenarios  # noqa: E402
import accessibility_scenarios  # noqa: E402
import bench_scenarios  # noqa: E402
import board_scenarios  # noqa: E402
import context_menu_scenarios  # noqa: E402
import contract_scenarios  # noqa: E402
import dpi_scenarios  # noqa: E402
import gridsmith_scenarios  # noqa: E402
import harness  # noqa: E402
import installer_scenarios  # noqa: E402
import library_scenarios  # noqa: E402
import notes_scenarios  # noqa: E402
import package_scenarios  # noqa: E402
import play_scenarios  # noqa: E402
import resource_scenarios  # noqa: E402
import system_colors_scenarios  # noqa: E402
import window_scenarios  # noqa: E402

SCENARIO_MODULES = [resource_scenarios, window_scenarios, board_scenarios, library_scenarios, play_scenarios,
                    notes_scenarios, context_menu_scenarios, about_scenarios, dpi_scenarios, accessibility_scenarios,
                    contract_scenarios, system_colors_scenarios, gridsmith_scenarios, package_scenarios,
                    installer_scenarios,
                    bench_scenarios]


def failure_picture_path(session, name):
    folder = os.path.join(session.work_dir, "failures")  # emptied at the start of each run
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, "".join(ch if ch.isalnum() else "_" for ch in name).strip("_") + ".png")


def program_state(program):
    status = program.process.poll()
    state = "still runs" if status is None else f"ended with status {status}"
    program.log.flush()
    with open(program.log.name, "rb") as log:
        output = log.read()[-600:].decode(errors="replace").strip()
    return f"{program.exe_name} {state}" + (f"; its output ends: {output}" if output else "")


def run_scenario(session, name, scenario, arguments):
    """Runs one scenario and ends every program it started; gives None or the failure's text."""
    failure = None
    try:
        scenario(session, **arguments)
    except Exception as error:  # noqa: BLE001 - a failing scenario must not stop the run
        failure = f"{type(error).__name__}: {error}" if isinstance(error, AssertionError) else traceback.format_exc()
        picture = failure_picture_path(session, name)
        harness.save_screenshot(session, picture)
        failure += f"\n    screen at failure: {picture}"
        for program in session.programs:
            failure += f"\n    {program_state(program)}"
    for program in list(session.programs):
        try:
            harness.stop_program(session, program)
        except Exception as error:  # noqa: BLE001
            failure = (failure + "\n    " if failure else "") + f"cleanup: {error}"
    return failure


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", required=True,
                        help="the folder with morvane.exe, sudoku.exe, inspect.exe and bare_window.exe")
    parser.add_argument("-k", dest="pattern", help="run only the scenarios whose name contains this text")
    args = parser.parse_args()

    scenarios = [s for module in SCENARIO_MODULES for s in module.SCENARIOS
                 if not args.pattern or args.pattern.lower() in s[0].lower()]
    passed = failed = 0
    session = None
    try:
        session = harness.start_session(args.build_dir)
        shutil.rmtree(os.path.join(session.work_dir, "failures"), ignore_errors=True)
    except Exception as error:  # noqa: BLE001
        print(f"cannot start the end-to-end run: {error}")
        for name, _, _ in scenarios:
            print(f"FAIL  {name}")
        failed = len(scenarios)
    try:
        for name, scenario, arguments in scenarios if session else []:
            started = time.monotonic()
            failure = run_scenario(session, name, scenario, arguments)
            seconds = time.monotonic() - started
            if failure:
                failed += 1
                print(f"FAIL  {name} ({seconds:.1f} s)\n    {failure}", flush=True)
            else:
                passed += 1
                print(f"ok    {name} ({seconds:.1f} s)", flush=True)
    finally:
        if session:
            harness.end_session(session)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
