"""Runs the end-to-end scenarios against the native Linux players of a build folder, on a private
X display with a window manager and a private D-Bus session bus, with Debian's Python (pyatspi):
    /usr/bin/python3 tests/e2e-native/run.py --build-dir build/linux [-k PATTERN]
The last line reads "native: N passed, N failed"."""
import argparse
import os
import sys
import traceback

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")


def in_private_bus():
    """Runs this script again inside a D-Bus session bus of its own, where the accessibility bus
    starts on demand, unless it runs there already."""
    if os.environ.get("SUDOKU_NATIVE_E2E_BUS") == "1":
        return
    env = dict(os.environ, SUDOKU_NATIVE_E2E_BUS="1")
    env.pop("GTK_MODULES", None)  # a module the user loads must not change what the players show
    env.pop("NO_AT_BRIDGE", None)
    os.execvpe("dbus-run-session", ["dbus-run-session", "--", "/usr/bin/python3", *sys.argv], env)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", required=True, help="the folder with morvane, sudoku and gridsmith")
    parser.add_argument("-k", dest="pattern", help="run only the scenarios whose name contains this text")
    parser.add_argument("--deb", help="also install this Debian package, start it from its menu entry and purge it")
    args = parser.parse_args()
    in_private_bus()

    sys.path[:0] = [HERE, os.path.join(ROOT, "tests", "e2e"), os.path.join(ROOT, "tools")]
    import harness  # noqa: E402 - after the path is set
    import desktop_scenarios  # noqa: E402
    import orca_scenarios  # noqa: E402
    import package_scenarios  # noqa: E402
    import reader_scenarios  # noqa: E402
    import scenarios  # noqa: E402

    every = (scenarios.SCENARIOS + reader_scenarios.SCENARIOS + desktop_scenarios.SCENARIOS + orca_scenarios.SCENARIOS +
             (package_scenarios.scenarios(os.path.abspath(args.deb)) if args.deb else []))
    chosen = [s for s in every if not args.pattern or args.pattern.lower() in s[0].lower()]
    passed = failed = 0
    session = harness.start_session(args.build_dir)
    try:
        for name, scenario, arguments in chosen:
            print(f"--- {name}", flush=True)
            failure = None
            try:
                scenario(session, **arguments)
            except Exception as error:  # noqa: BLE001 - a failing scenario must not stop the run
                failure = str(error) if isinstance(error, AssertionError) else traceback.format_exc()
                picture = os.path.join(ROOT, "build", "test-logs", "native-failures",
                                       "".join(c if c.isalnum() else "_" for c in name) + ".png")
                os.makedirs(os.path.dirname(picture), exist_ok=True)
                harness.save_screenshot(session, picture)
                failure += f"\n    screen at failure: {picture}"
            for program in list(session.programs):
                harness.stop_program(session, program)
            if failure:
                failed += 1
                print(f"FAIL {name}: {failure}", flush=True)
            else:
                passed += 1
                print(f"ok   {name}", flush=True)
    finally:
        harness.end_session(session)
    print(f"native: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
