"""The players in the desktops that users run: dark and high-contrast themes, chosen with GTK_THEME
as with the desktop's setting, the name by which docks and window managers know them, and the
launcher that picks the player of the user's language."""
import os
import subprocess
import tempfile

import pyatspi

import contrast
import fixtures
import harness
from scenarios import PLAY_BLANKS, TEXTS, start_game

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# The themes that Debian's GTK 3 brings: the dark variant, and high contrast, light and dark.
THEMES = ["Adwaita:dark", "HighContrastInverse", "HighContrast"]
LEAST_CONTRAST = 4.5


def themed_text_scenario(session, name, theme, scale):
    """Each level option's text and the info panel's read on what is under them."""
    session.env["GTK_THEME"] = theme
    try:
        program = harness.start_program(session, name, scale, {"makkelijk.sdb": [fixtures.puzzle_record(PLAY_BLANKS)]})
    finally:
        session.env.pop("GTK_THEME")
    window = harness.main_window(program)
    info = harness.descendants(window, pyatspi.ROLE_LABEL)[0]
    harness.assert_equal(info.name, TEXTS[name]["info"].format(81 - len(PLAY_BLANKS), "Naked pair"), "info panel")
    harness.x_window(session, program, "^Sudoku - ")
    image = harness.screenshot(session)
    areas = [("info panel", harness.screen_rect(info), 0)]
    # An option's text, right of its indicator, which the theme draws in its own colours.
    areas += [(f"option {o.name}", harness.screen_rect(o), 24) for o in harness.descendants(window, pyatspi.ROLE_RADIO_BUTTON)]
    for what, (left, top, right, bottom), skip in areas:
        s = program.scale
        background, text, ratio = contrast.text_contrast(image, (left + skip) * s, top * s, right * s, bottom * s)
        assert ratio >= LEAST_CONTRAST, f"{theme}: {what}: text {text} on {background} reads at {ratio:.2f}:1"


def identity_scenario(session, name, scale):
    """Both players carry the desktop entry's id as both names of their window's class."""
    game = start_game(session, name, scale, PLAY_BLANKS)
    wm_class = harness.window_property(session, game.window_id, "WM_CLASS")
    harness.assert_equal(wm_class.strip(), 'WM_CLASS(STRING) = "morvane", "morvane"', "window class")


SCENARIOS = [(f"theme [{name}, {theme}, scale {scale}]", themed_text_scenario, dict(name=name, theme=theme, scale=scale))
             for (name, scale), theme in zip([("morvane", 1), ("sudoku", 2), ("sudoku", 1)], THEMES)]
SCENARIOS += [(f"identity [{name}]", identity_scenario, dict(name=name, scale=1)) for name in ("morvane", "sudoku")]


# The launcher's choice, as gettext chooses: LANGUAGE is a list in order of preference, read unless
# the locale is C or POSIX; without a language of ours in it, the locale's language counts.
LAUNCHER_CASES = [
    (dict(LANG="nl_NL.UTF-8"), "nl"), (dict(LANG="en_US.UTF-8"), "en"), (dict(), "en"),
    (dict(LANG="en_US.UTF-8", LANGUAGE="fr:nl"), "nl"), (dict(LANG="nl_NL.UTF-8", LANGUAGE="en:nl"), "en"),
    (dict(LANG="de_DE.UTF-8", LANGUAGE="fr"), "en"), (dict(LANG="C", LANGUAGE="nl"), "en"),
    (dict(LC_ALL="C.UTF-8", LANG="nl_NL.UTF-8", LANGUAGE="nl"), "en"), (dict(LC_ALL="POSIX", LANGUAGE="nl"), "en"),
    (dict(LC_MESSAGES="nl_BE.UTF-8", LANG="en_GB.UTF-8"), "nl"), (dict(LC_ALL="nl_NL.UTF-8", LANG="en_US.UTF-8"), "nl"),
]


def launcher_scenario(session):
    """The package's launcher, its players' folder replaced by one of players that say who they are."""
    folder = tempfile.mkdtemp(prefix="launcher-", dir=session.work_dir)
    for language in ("en", "nl"):
        player = os.path.join(folder, f"morvane-{language}")
        with open(player, "w") as f:
            f.write(f"#!/bin/sh\necho {language}\n")
        os.chmod(player, 0o755)
    with open(os.path.join(ROOT, "resources", "linux", "morvane")) as f:
        script = f.read()
    assert script.count("/usr/games/") == 1, "the launcher names its players' folder once"
    launcher = os.path.join(folder, "morvane")
    with open(launcher, "w") as f:
        f.write(script.replace("/usr/games/", folder + "/"))
    wrong = []
    for variables, expected in LAUNCHER_CASES:
        env = dict(PATH="/usr/bin:/bin", **variables)
        chosen = subprocess.run(["sh", launcher], env=env, capture_output=True, text=True, check=True).stdout.strip()
        if chosen != expected:
            wrong.append(f"{variables}: {chosen}, expected {expected}")
    assert not wrong, "the launcher chose wrongly: " + "; ".join(wrong)


SCENARIOS += [("launcher: the player of the user's language", launcher_scenario, {})]
