"""The Debian package as a user meets it: apt installs it, the desktop entry's command starts the
player of the locale's language with a puzzle from the package's data folder, and purging it
leaves no file of it behind."""
import configparser
import os
import shlex
import subprocess

import harness

PACKAGE = "morvane"


def apt(*arguments):
    result = subprocess.run(["apt-get", "-y", *arguments], env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"),
                            capture_output=True, text=True)
    assert result.returncode == 0, f"apt-get {' '.join(arguments)} failed: {result.stderr[-800:]}"


def package_files():
    listed = subprocess.run(["dpkg-query", "-L", PACKAGE], capture_output=True, text=True, check=True).stdout
    return [path for path in listed.splitlines() if path and path != "/."]


def desktop_command():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read("/usr/share/applications/morvane.desktop")
    return shlex.split(entry["Desktop Entry"]["Exec"])


def install_start_purge_scenario(session, deb):
    apt("install", os.path.abspath(deb))
    try:
        files = package_files()
        assert "/usr/games/morvane-en" in files and "/usr/share/games/morvane/makkelijk.sdb" in files, files
        command = desktop_command()
        # The menu entry's command finds the program on the PATH of a desktop session, which has /usr/games.
        path = os.environ.get("PATH", "") + ":/usr/games"
        for locale, level in [("C.UTF-8", "Easy"), ("nl_NL.UTF-8", "Makkelijk")]:
            session.env.update(PATH=path, LANG=locale, LANGUAGE="", LC_ALL="", LC_MESSAGES="")
            program = harness.start_in_place(session, "/usr/games/morvane", command=command)
            window = harness.x_window(session, program, f"^Sudoku - {level} #[0-9]+$")
            assert harness.window_title(session, window).startswith(f"Sudoku - {level} #"), "no puzzle"
            harness.stop_program(session, program)
    finally:
        for name in ("LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            session.env.pop(name, None)
        apt("purge", PACKAGE)
    left = [path for path in files if os.path.lexists(path) and not os.path.isdir(path)]
    left += [path for path in files if os.path.isdir(path) and PACKAGE in os.path.basename(path)]
    assert not left, f"left behind after purge: {left}"


def scenarios(deb):
    return [(f"package [{os.path.basename(deb)}]: install, start from the menu entry, purge",
             install_start_purge_scenario, dict(deb=deb))]
