"""The players in the desktops that users run: dark and high-contrast themes, chosen with GTK_THEME
as with the desktop's setting, and the name by which docks and window managers know them."""
import pyatspi

import contrast
import fixtures
import harness
from scenarios import PLAY_BLANKS, TEXTS, start_game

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
