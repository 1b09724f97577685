"""Notes, undo and redo, and the cell menu, with real keys and clicks: Ctrl with a digit writes a
note at its place, a typed digit clears the notes it settles, Ctrl+Z and Ctrl+Y take steps back
and bring them again, and a whole puzzle is solved with the mouse and the cell menu alone."""
import dataclasses

import board
import fixtures
import harness
import menus
import play_scenarios
from play_scenarios import press_button, select_expecting_no_message
from texts import TEXTS

ROW_BLANKS = [(4, 0), (4, 4), (4, 8), (0, 4), (8, 8)]
MOUSE_BLANKS = [(0, 0), (4, 4), (8, 8)]
COMMANDS = 3  # the menu's column beside the keypad: Clear, Notes, Undo, Redo


@dataclasses.dataclass
class NotedGame(play_scenarios.Game):
    """A game whose empty cells may show notes: the set of notes per cell."""
    notes: dict = dataclasses.field(default_factory=dict)


def start_game(session, exe_name, dpi, blanks):
    program, window, game = play_scenarios.start_game(session, exe_name, dpi, blanks)
    return program, window, NotedGame(game.view, game.givens, game.selected, game.wrong, game.digits)


def expect(session, game):
    board.wait_for_board(session, game.view, board.expected_fills(game.givens, game.selected, game.wrong),
                         game.digits, game.notes)


def select_cell(session, game, cell):
    harness.click(session, *board.cell_centre(game.view, cell))
    game.selected = cell
    expect(session, game)


def toggle_note(game, digit):
    game.notes.setdefault(game.selected, set()).symmetric_difference_update({digit})


def other_digits(digit, count):
    return [d for d in range(1, 10) if d != digit][:count]


def notes_scenario(session, exe_name, dpi):
    texts = TEXTS[exe_name]
    program, window, game = start_game(session, exe_name, dpi, ROW_BLANKS)
    centre, row_start = (4, 4), (4, 0)
    right = fixtures.solution_digit(centre)
    first, second = other_digits(right, 2)

    select_cell(session, game, centre)
    harness.press_keys(session, f"ctrl+{first}")
    toggle_note(game, first)
    expect(session, game)
    harness.press_keys(session, f"ctrl+{first}")  # a second press takes it away
    toggle_note(game, first)
    expect(session, game)

    # AltGr arrives as Ctrl with Alt and writes nothing; the note after it shows that it was read.
    harness.press_keys(session, f"ctrl+alt+{first}", f"ctrl+{right}")
    toggle_note(game, right)
    expect(session, game)
    harness.press_keys(session, "Num_Lock", f"ctrl+KP_{second}", "Num_Lock")  # the keypad's digits too
    toggle_note(game, second)
    expect(session, game)

    select_cell(session, game, row_start)
    harness.press_keys(session, f"ctrl+{right}", f"ctrl+{first}")
    toggle_note(game, right)
    toggle_note(game, first)
    expect(session, game)
    noted = {cell: set(digits) for cell, digits in game.notes.items()}

    # A typed digit clears its cell's notes and its own note in the row, in one step.
    select_cell(session, game, centre)
    harness.type_text(session, str(right))
    game.digits[centre] = (board.BLUE, right)
    game.notes = {centre: set(), row_start: {first}}
    expect(session, game)
    select_cell(session, game, (0, 4))

    harness.press_keys(session, "ctrl+z")  # both come back, and the selection with them
    del game.digits[centre]
    game.notes = {cell: set(digits) for cell, digits in noted.items()}
    game.selected = centre
    expect(session, game)
    harness.press_keys(session, "ctrl+y")
    game.digits[centre] = (board.BLUE, right)
    game.notes = {centre: set(), row_start: {first}}
    expect(session, game)

    # Show solution, taken back, gives the board as it was, notes and all.
    before = (dict(game.digits), {cell: set(digits) for cell, digits in game.notes.items()})
    press_button(session, window, texts["buttons"][3])
    for cell in ROW_BLANKS:
        game.digits.setdefault(cell, (board.GREEN, fixtures.solution_digit(cell)))
    game.notes = {}
    expect(session, game)
    harness.click(session, *board.cell_centre(game.view, game.selected))  # the board takes the keys again
    harness.press_keys(session, "ctrl+z")
    game.digits, game.notes = before
    expect(session, game)


def open_cell_menu(session, program, game, cell):
    """A right click on the cell selects it and opens the cell menu at the pointer."""
    x, y = board.cell_centre(game.view, cell)
    harness.xdotool(session, "mousemove", str(x), str(y), "click", "3")
    game.selected = cell
    return menus.wait_for_menus(session, program, 1)[0]


def choose_digit(session, program, game, cell, digit):
    menu = open_cell_menu(session, program, game, cell)
    menus.click_item(session, menu, *menus.keypad_place(digit))
    menus.wait_for_no_menu(session, program)
    game.digits[cell] = (board.BLUE, digit)
    game.notes.pop(cell, None)


def click_ok(session, program):
    box = harness.message_box(session, program)
    ok = [c for c in box["controls"] if c["class"].lower() == "button"]
    assert len(ok) == 1, f"expected one button in the message box, found {[c['text'] for c in ok]}"
    harness.click(session, *harness.control_centre(ok[0]))
    harness.wait_until("the message box to close", lambda: not harness.message_boxes(session, program))


def mouse_scenario(session, exe_name, dpi):
    texts = TEXTS[exe_name]
    program, _, game = start_game(session, exe_name, dpi, MOUSE_BLANKS)
    first, middle, last = MOUSE_BLANKS

    # Escape, or a click elsewhere, closes the menu and changes nothing: the click does not select.
    open_cell_menu(session, program, game, middle)
    harness.press_keys(session, "Escape")
    menus.wait_for_no_menu(session, program)
    expect(session, game)
    open_cell_menu(session, program, game, middle)
    harness.click(session, *board.cell_centre(game.view, last))
    menus.wait_for_no_menu(session, program)
    expect(session, game)

    choose_digit(session, program, game, first, fixtures.solution_digit(first))
    expect(session, game)

    # A note from the menu's Notes part.
    note = other_digits(fixtures.solution_digit(middle), 1)[0]
    menu = open_cell_menu(session, program, game, middle)
    menus.click_item(session, menu, COMMANDS, 1)
    submenu = [m for m in menus.wait_for_menus(session, program, 2) if m["hwnd"] != menu["hwnd"]][0]
    menus.click_item(session, submenu, *menus.keypad_place(note))
    menus.wait_for_no_menu(session, program)
    game.notes[middle] = {note}
    expect(session, game)

    choose_digit(session, program, game, middle, fixtures.solution_digit(middle))
    expect(session, game)
    choose_digit(session, program, game, last, fixtures.solution_digit(last))
    harness.assert_equal(read_message_by_mouse(session, program), (texts["solved"], "information"), "message")
    expect(session, game)

    # Cleared and completed again from the menu: no second congratulation.
    menu = open_cell_menu(session, program, game, last)
    menus.click_item(session, menu, COMMANDS, 0)
    menus.wait_for_no_menu(session, program)
    del game.digits[last]
    expect(session, game)
    choose_digit(session, program, game, last, fixtures.solution_digit(last))
    select_expecting_no_message(session, program, game, first, "a second congratulation")


def read_message_by_mouse(session, program):
    box = harness.message_box(session, program)
    shown = harness.message_text(box), harness.message_icon(box)
    click_ok(session, program)
    return shown


SCENARIOS = [
    ("notes, undo and redo [morvane.exe, 96 dpi]", notes_scenario, dict(exe_name="morvane.exe", dpi=96)),
    ("notes, undo and redo [sudoku.exe, 144 dpi]", notes_scenario, dict(exe_name="sudoku.exe", dpi=144)),
    ("solved with the cell menu alone [morvane.exe, 144 dpi]", mouse_scenario, dict(exe_name="morvane.exe", dpi=144)),
    ("solved with the cell menu alone [sudoku.exe, 96 dpi]", mouse_scenario, dict(exe_name="sudoku.exe", dpi=96)),
]
