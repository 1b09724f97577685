"""The cell menu as Windows users open it: after the right button's release, so that a pointer that
drifts while the button is down chooses nothing; from Shift+F10, the menu key and an assistive
tool's request at the selected cell; never outside the cells. Alt with a digit or a letter does
nothing on the board, and Alt alone still enters the window's menu mode."""
import time

import board
import harness
import menus
import play_scenarios
from play_scenarios import expect

BLANKS = [(4, 4), (2, 4), (8, 8)]
QUIET = 1.0  # seconds in which a menu that should not open would have opened


def menu_corner(menu):
    left, top, _, _ = menu["rect"]
    return left, top


def assert_no_menu(session, program, what):
    time.sleep(QUIET)
    assert not menus.open_menus(session, program), f"a menu opened {what}"


def close_menu(session, program, game):
    harness.press_keys(session, "Escape")
    menus.wait_for_no_menu(session, program)
    expect(session, game)


def drag_scenario(session, exe_name, dpi):
    program, _, game = play_scenarios.start_game(session, exe_name, dpi, BLANKS)
    x, y = board.cell_centre(game.view, (4, 4))
    harness.xdotool(session, "mousemove", str(x), str(y), "mousedown", "3")
    game.selected = (4, 4)  # the press selects
    expect(session, game)
    assert_no_menu(session, program, "while the right button was down")

    # The release 8 pixels down and right opens the menu there, and chooses nothing.
    harness.xdotool(session, "mousemove", str(x + 8), str(y + 8), "mouseup", "3")
    menu = menus.wait_for_menus(session, program, 1)[0]
    harness.assert_equal(menu_corner(menu), (x + 8, y + 8), "the menu's corner")
    time.sleep(QUIET)
    harness.assert_equal(len(menus.open_menus(session, program)), 1, "menus still open after the release")
    close_menu(session, program, game)  # the board as it was: no item was chosen

    # Outside the cells a right click does nothing at all.
    harness.xdotool(session, "mousemove", str(game.view.left + 1), str(game.view.top + 1), "click", "3")
    assert_no_menu(session, program, "for a right click outside the cells")
    expect(session, game)


def keyboard_and_tool_scenario(session, exe_name, dpi):
    program, window, game = play_scenarios.start_game(session, exe_name, dpi, BLANKS)
    play_scenarios.select_cell(session, game, (2, 4))
    # At the selected cell's lower left corner, from the keys and from a tool alike.
    corner = (game.view.left + board.pixels(game.view, 4 * 40 + 2), game.view.top + board.pixels(game.view, 3 * 40 + 2))
    canvas = board.canvas_control(window)
    for how, ask in [("Shift+F10", lambda: harness.press_keys(session, "shift+F10")),
                     ("the menu key", lambda: harness.press_keys(session, "Menu")),
                     ("a tool's request", lambda: harness.run_inspect(session, "--context-menu", canvas["hwnd"]))]:
        ask()
        menu = menus.wait_for_menus(session, program, 1)[0]
        harness.assert_equal(menu_corner(menu), corner, f"the corner of the menu from {how}")
        close_menu(session, program, game)

    # Alt with a digit or a letter: no digit, no menu, and the keys after them work as before.
    harness.press_keys(session, "alt+5", "alt+a")
    assert_no_menu(session, program, "for Alt with a digit or a letter")
    expect(session, game)
    # Alt alone still enters the window's menu mode: Down then opens its system menu.
    harness.press_keys(session, "alt")
    harness.press_keys(session, "Down")
    menus.wait_for_menus(session, program, 1)
    harness.press_keys(session, "Escape", "Escape")
    menus.wait_for_no_menu(session, program)
    play_scenarios.type_digit(session, game, 7)


SCENARIOS = [
    ("cell menu after the release, never by a drag [morvane.exe, 96 dpi]", drag_scenario,
     dict(exe_name="morvane.exe", dpi=96)),
    ("cell menu after the release, never by a drag [sudoku.exe, 144 dpi]", drag_scenario,
     dict(exe_name="sudoku.exe", dpi=144)),
    ("cell menu from the keys and a tool; Alt does nothing [morvane.exe, 144 dpi]", keyboard_and_tool_scenario,
     dict(exe_name="morvane.exe", dpi=144)),
    ("cell menu from the keys and a tool; Alt does nothing [sudoku.exe, 96 dpi]", keyboard_and_tool_scenario,
     dict(exe_name="sudoku.exe", dpi=96)),
]
