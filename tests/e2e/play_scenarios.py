"""Playing with real mouse clicks and key presses: selecting and moving through the cells, typing
digits, Check, Hint, Show solution, and the congratulation for a board completed by hand."""
import dataclasses

import board
import fixtures
import harness
from library_scenarios import given_digits, loaded_title
from texts import TEXTS

# Empty cells in the row, the column and the box of the centre cell, and two outside them.
PLAY_BLANKS = [(4, 4), (4, 5), (4, 0), (0, 4), (3, 3), (8, 8), (0, 8)]
FINISH_BLANKS = [(0, 0), (8, 8)]


@dataclasses.dataclass
class Game:
    """What the board should show: the selected cell, the cells marked wrong and each cell's digit
    with its colour."""
    view: board.BoardView
    givens: set
    selected: tuple = (0, 0)
    wrong: set = dataclasses.field(default_factory=set)
    digits: dict = dataclasses.field(default_factory=dict)


def start_game(session, exe_name, dpi, blanks):
    program = harness.start_program(session, exe_name, dpi, {"makkelijk.sdb": [fixtures.puzzle_record(blanks)]})
    loaded_title(session, program, TEXTS[exe_name]["levels"][0])
    window = harness.main_window(session, program)
    game = Game(board.board_view(window, dpi), fixtures.givens(blanks), digits=given_digits(blanks))
    expect(session, game)
    return program, window, game


def expect(session, game):
    board.wait_for_board(session, game.view, board.expected_fills(game.givens, game.selected, game.wrong),
                         game.digits)


def select_cell(session, game, cell):
    harness.click(session, *board.cell_centre(game.view, cell))
    game.selected = cell
    expect(session, game)


def type_digit(session, game, digit):
    harness.type_text(session, str(digit))
    game.digits[game.selected] = (board.BLUE, digit)
    game.wrong.discard(game.selected)
    expect(session, game)


def select_expecting_no_message(session, program, game, cell, unwanted):
    """Clicks a cell and waits until the selection has moved or a message box has opened. Events
    are handled in order, so a message raised by anything before the click is open by then."""
    harness.click(session, *board.cell_centre(game.view, cell))
    game.selected = cell
    fills = board.expected_fills(game.givens, game.selected, game.wrong)

    def settled():
        if harness.message_boxes(session, program):
            return "message"
        shown = board.board_mismatches(harness.screenshot(session), game.view, fills, game.digits)
        return "board" if not shown else None
    assert harness.wait_until(f"cell {cell} to be selected", settled) == "board", unwanted


def press_button(session, window, text):
    harness.click(session, *harness.control_centre(harness.control_by_text(window, text)))


def read_message(session, program):
    """The text and icon of the program's message box, which is then closed with Return."""
    box = harness.message_box(session, program)
    harness.assert_equal(box["text"], "Sudoku", "message box title")
    shown = harness.message_text(box), harness.message_icon(box)
    harness.dismiss_message_box(session, program)
    return shown


def play_scenario(session, exe_name, dpi):
    texts = TEXTS[exe_name]
    program, window, game = start_game(session, exe_name, dpi, PLAY_BLANKS)
    centre = (4, 4)
    select_cell(session, game, centre)
    type_digit(session, game, fixtures.solution_digit(centre) % 9 + 1)  # a wrong digit

    # The selection wraps within its row and within its column; modifier keys do not matter.
    for keys, lands_on in [(["Right"], (4, 5)), (["Right"] * 4, (4, 0)), (["Up"] * 5, (8, 0)),
                           (["Left"], (8, 8)), (["Down"], (0, 8)), (["alt+Down", "ctrl+Down"], (2, 8))]:
        harness.press_keys(session, *keys)
        game.selected = lands_on
        expect(session, game)

    press_button(session, window, texts["buttons"][1])
    harness.assert_equal(read_message(session, program), (texts["wrong_cells"].format(1), "none"), "message and icon")
    game.wrong = {centre}
    expect(session, game)
    canvas = board.canvas_control(window)["hwnd"]
    harness.wait_until("the board to get the keyboard focus back",
                       lambda: harness.main_window(session, program)["focus"] == canvas)

    select_cell(session, game, centre)
    type_digit(session, game, fixtures.solution_digit(centre))  # corrected: the mark goes at once
    press_button(session, window, texts["buttons"][1])
    harness.assert_equal(read_message(session, program), (texts["no_mistakes"], "none"), "message and icon")

    select_cell(session, game, (0, 4))
    press_button(session, window, texts["buttons"][2])  # Hint fills the selected empty cell
    game.digits[0, 4] = (board.GREEN, fixtures.solution_digit((0, 4)))
    expect(session, game)

    press_button(session, window, texts["buttons"][3])  # Show solution fills the rest
    for cell in PLAY_BLANKS:
        game.digits.setdefault(cell, (board.GREEN, fixtures.solution_digit(cell)))
    expect(session, game)
    select_expecting_no_message(session, program, game, (8, 8), "a congratulation after Show solution")


def completion_scenario(session, exe_name, dpi):
    texts = TEXTS[exe_name]
    program, _, game = start_game(session, exe_name, dpi, FINISH_BLANKS)
    first, last = FINISH_BLANKS
    select_cell(session, game, first)
    harness.type_on_keypad(session, fixtures.solution_digit(first))
    game.digits[first] = (board.BLUE, fixtures.solution_digit(first))
    expect(session, game)
    select_cell(session, game, last)
    harness.type_text(session, str(fixtures.solution_digit(last)))
    harness.assert_equal(read_message(session, program), (texts["solved"], "information"), "message and icon")
    game.digits[last] = (board.BLUE, fixtures.solution_digit(last))
    expect(session, game)

    # Clearing and completing the board again brings no second congratulation.
    select_cell(session, game, last)
    harness.press_keys(session, "BackSpace")
    del game.digits[last]
    expect(session, game)
    type_digit(session, game, fixtures.solution_digit(last))
    select_expecting_no_message(session, program, game, first, "a second congratulation")


SCENARIOS = [
    ("play [morvane.exe, 96 dpi]", play_scenario, dict(exe_name="morvane.exe", dpi=96)),
    ("play [sudoku.exe, 144 dpi]", play_scenario, dict(exe_name="sudoku.exe", dpi=144)),
    ("completed board [morvane.exe, 144 dpi]", completion_scenario, dict(exe_name="morvane.exe", dpi=144)),
    ("completed board [sudoku.exe, 96 dpi]", completion_scenario, dict(exe_name="sudoku.exe", dpi=96)),
]
