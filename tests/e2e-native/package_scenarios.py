"""The Debian package as a user meets it: apt installs it, the desktop entry's command starts the
player of the locale's language with a puzzle from the package's data folder, a user without root
imports puzzles of their own with gridsmith and plays them at once, and purging the package leaves
no file of it behind, and the user's files where they were."""
import configparser
import os
import shlex
import subprocess

import fixtures
import harness
import test_user
from scenarios import Game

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
        for name in ("LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            session.env.pop(name, None)
        user_files = user_imports_and_plays(session)
    finally:
        for name in ("LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            session.env.pop(name, None)
        apt("purge", PACKAGE)
    left = [path for path in files if os.path.lexists(path) and not os.path.isdir(path)]
    left += [path for path in files if os.path.isdir(path) and PACKAGE in os.path.basename(path)]
    assert not left, f"left behind after purge: {left}"
    missing = [path for path in user_files if not os.path.isfile(path)]
    assert not missing, f"the user's own files went with the package: {missing}"


# Seven empty cells of the test grid: naked singles, so gridsmith files it under Easy.
USER_BLANKS = [(0, 0), (1, 4), (2, 8), (4, 4), (6, 1), (7, 7), (8, 3)]


def user_imports_and_plays(session):
    """A user without root imports a puzzle with the installed gridsmith, by the name the player's
    missing-file message gives, and the installed player shows it at once: the only puzzle of the
    user's Easy library, the first place after the player's own folder. Gives the user's files."""
    user = test_user.test_user()
    data = os.path.join(user.home, ".local", "share", PACKAGE)
    subprocess.run(["rm", "-rf", data], check=True)
    puzzle = "".join("0" if (r, c) in USER_BLANKS else str(fixtures.solution_digit((r, c)))
                     for r in range(9) for c in range(9))
    text = os.path.join(user.home, "my-puzzles.txt")
    with open(text, "w") as f:
        f.write(f"# one of my own\n{puzzle}\n")
    os.chown(text, user.uid, user.gid)
    env = test_user.user_env(user, session.env)
    env["PATH"] = env.get("PATH", "") + ":/usr/games"
    imported = subprocess.run(["gridsmith", "import", text], env=env, cwd=user.home, capture_output=True,
                              text=True, **test_user.as_user(user))
    assert imported.returncode == 0, f"gridsmith import as {user.name}: {imported.stderr[-600:]}"
    easy = os.path.join(data, "makkelijk.sdb")
    assert os.path.isfile(easy), f"no library in {data}: {os.listdir(os.path.dirname(data))}"
    log = open(os.path.join(session.work_dir, "user-player.log"), "w+")
    process = subprocess.Popen(["/usr/games/morvane-en"], env=env, cwd=user.home, stdout=log,
                               stderr=subprocess.STDOUT, **test_user.as_user(user))
    program = harness.Program("morvane-en", "/usr/games", 1, process, log)
    session.programs.append(program)
    game = Game(session, program, USER_BLANKS)
    harness.eventually(lambda: harness.assert_equal(harness.window_title(session, game.window_id),
                                                    "Sudoku - Easy #1", "title"))
    game.expect()
    harness.stop_program(session, program)
    return [easy, text]


def scenarios(deb):
    return [(f"package [{os.path.basename(deb)}]: install, start from the menu entry, purge",
             install_start_purge_scenario, dict(deb=deb))]
