"""Runs the Wayland scenarios of the native players of a build folder in a headless sway:
    /usr/bin/python3 tests/e2e-native/wayland_run.py --build-dir build/linux [-k PATTERN]
Run as root, it runs a copy of itself and of the players as an unprivileged user of the tests
(sway refuses root), inside a D-Bus session bus of that user. The last line reads "wayland: N passed, N failed"."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path[:0] = [HERE, os.path.join(ROOT, "tests", "e2e"), os.path.join(ROOT, "tools")]


def stage_for(user, build_dir):
    """A copy of the tests and the two players that the user can read wherever the tree lives
    (a checkout under /root, say), with a folder of the user's for the screens at failures."""
    stage = tempfile.mkdtemp(prefix="sudoku-wayland-stage-")
    for folder in (os.path.join("tests", "e2e-native"), os.path.join("tests", "e2e"), "tools"):
        os.makedirs(os.path.join(stage, folder))
        for name in os.listdir(os.path.join(ROOT, folder)):
            if name.endswith(".py"):
                shutil.copy2(os.path.join(ROOT, folder, name), os.path.join(stage, folder, name))
    os.makedirs(os.path.join(stage, "build"))
    for player in ("morvane", "sudoku", "virtual_pointer"):
        shutil.copy2(os.path.join(build_dir, player), os.path.join(stage, "build", player))
    os.makedirs(os.path.join(stage, "failures"))
    for folder, folders, names in os.walk(stage):
        for name in [folder] + [os.path.join(folder, n) for n in folders + names]:
            os.chown(name, user.uid, user.gid)
    os.chmod(stage, 0o755)
    return stage


def in_private_bus(args, failures):
    """Runs this script again in a session bus of its own: as the tests' unprivileged user when
    run as root, on a copy that the user can read, the screens at failures copied back."""
    if os.environ.get("SUDOKU_WAYLAND_E2E_BUS") == "1":
        return
    import test_user
    user = test_user.test_user()
    env = test_user.user_env(user, os.environ)
    env["SUDOKU_WAYLAND_E2E_BUS"] = "1"
    env.pop("GTK_MODULES", None)
    env.pop("NO_AT_BRIDGE", None)  # the players answer AT-SPI here
    pattern = ["-k", args.pattern] if args.pattern else []
    if os.geteuid() != 0:
        command = [os.path.abspath(sys.argv[0]), "--build-dir", args.build_dir, "--failures", failures]
        sys.exit(subprocess.run(["dbus-run-session", "--", "/usr/bin/python3", *command, *pattern], env=env).returncode)
    stage = stage_for(user, args.build_dir)
    try:
        command = [os.path.join(stage, "tests", "e2e-native", "wayland_run.py"), "--build-dir",
                   os.path.join(stage, "build"), "--failures", os.path.join(stage, "failures")]
        status = subprocess.run(["dbus-run-session", "--", "/usr/bin/python3", *command, *pattern], env=env,
                                cwd=stage, **test_user.as_user(user)).returncode
        pictures = os.listdir(os.path.join(stage, "failures"))
        if pictures:
            os.makedirs(failures, exist_ok=True)
        for name in pictures:
            shutil.copy2(os.path.join(stage, "failures", name), os.path.join(failures, name))
    finally:
        shutil.rmtree(stage, ignore_errors=True)
    sys.exit(status)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", required=True, help="the folder with morvane and sudoku")
    parser.add_argument("-k", dest="pattern", help="run only the scenarios whose name contains this text")
    parser.add_argument("--failures", help="a folder for the screens at failures (default /tmp/sudoku-wayland-failures)")
    args = parser.parse_args()
    args.build_dir = os.path.abspath(args.build_dir)
    failures = os.path.abspath(args.failures or os.path.join("/tmp", "sudoku-wayland-failures"))
    in_private_bus(args, failures)

    import wayland  # noqa: E402 - after the path is set
    import wayland_scenarios  # noqa: E402

    chosen = [s for s in wayland_scenarios.SCENARIOS if not args.pattern or args.pattern.lower() in s[0].lower()]
    passed = failed = 0
    session = wayland.start_session(args.build_dir)
    try:
        for name, scenario, arguments in chosen:
            print(f"--- {name}", flush=True)
            failure = None
            try:
                scenario(session, **arguments)
            except Exception as error:  # noqa: BLE001 - a failing scenario must not stop the run
                failure = str(error) if isinstance(error, AssertionError) else traceback.format_exc()
                picture = os.path.join(failures, "".join(c if c.isalnum() else "_" for c in name) + ".png")
                os.makedirs(failures, exist_ok=True)
                session.save_screenshot(picture)
                failure += f"\n    screen at failure: {picture}"
            for program in list(session.programs):
                wayland.harness.stop_program(session, program)
            if failure:
                failed += 1
                print(f"FAIL {name}: {failure}", flush=True)
            else:
                passed += 1
                print(f"ok   {name}", flush=True)
    finally:
        wayland.end_session(session)
    print(f"wayland: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
