"""The system colours while high contrast is off: changed before the program starts and again while
it runs (SetSysColors, which tells every window, as the system's colour settings do), they leave the
board, the window's white background and the info panel's exactly as they were. Wine cannot switch
high contrast on; the unit tests show the board in the system colours."""
import json

import about_scenarios
import board
import harness
import play_scenarios
from play_scenarios import expect

BLANKS = [(4, 4), (4, 0), (8, 8)]
# Colours that no part of the program shows by itself; the button face is the About window's.
GARISH = {"window": (16, 32, 48), "windowtext": (240, 224, 208), "highlight": (255, 0, 0),
          "highlighttext": (0, 255, 0), "graytext": (0, 0, 255), "hotlight": (255, 0, 255),
          "btnface": (128, 128, 0)}


def hex_colors(colors):
    return {name: "%02x%02x%02x" % rgb for name, rgb in colors.items()}


def set_system_colors(session, colors):
    """SetSysColors with NAME=RRGGBB settings; gives the colours they replaced, in the same form."""
    return json.loads(harness.run_inspect(session, "--system-colors", *(f"{k}={v}" for k, v in colors.items())))


def backgrounds(session, window):
    """A pixel of the window's own background (right of the buttons, level with the level options)
    and one of the info panel's, below its three lines of text."""
    image = harness.screenshot(session)
    _, client_top, client_right, _ = window["client"]
    panel = [c for c in window["controls"] if c["class"].lower() == "static"][0]
    _, _, panel_right, panel_bottom = panel["rect"]
    return (harness.pixel(image, client_right - 5, client_top + 40),
            harness.pixel(image, panel_right - 3, panel_bottom - 3))


def untouched(session, window, game):
    expect(session, game)
    harness.assert_equal(backgrounds(session, window), (board.WHITE, board.WHITE), "the backgrounds")


def system_colors_scenario(session, exe_name, dpi):
    # Under Wine a program takes the system colours as they stand when it starts.
    replaced = set_system_colors(session, hex_colors(GARISH))
    try:
        program, window, game = play_scenarios.start_game(session, exe_name, dpi, BLANKS)
        play_scenarios.select_cell(session, game, (4, 4))
        play_scenarios.type_digit(session, game, 5)
        untouched(session, window, game)
        # The program runs with those colours: the About window, which has no colour of its own,
        # shows the button face's.
        about = about_scenarios.open_about(session, program, window)
        _, top, right, _ = about["client"]
        harness.eventually(lambda: harness.assert_equal(harness.pixel(harness.screenshot(session), right - 5, top + 5),
                                                        GARISH["btnface"], "the About window's background"))
        harness.press_keys(session, "Escape")
        harness.wait_until("the About window to close", lambda: len(harness.program_windows(session, program)) == 1)

        # Changed again while it runs: the program hears of it and draws the same board.
        set_system_colors(session, hex_colors({name: (255 - r, 255 - g, 255 - b)
                                               for name, (r, g, b) in GARISH.items()}))
        untouched(session, window, game)
        play_scenarios.type_digit(session, game, 6)  # and it still plays
        untouched(session, window, game)
    finally:
        set_system_colors(session, replaced)


SCENARIOS = [
    ("changed system colours leave the board as it is [morvane.exe, 96 dpi]", system_colors_scenario,
     dict(exe_name="morvane.exe", dpi=96)),
    ("changed system colours leave the board as it is [sudoku.exe, 144 dpi]", system_colors_scenario,
     dict(exe_name="sudoku.exe", dpi=144)),
]
