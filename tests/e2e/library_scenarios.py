"""Puzzle libraries beside the program: a puzzle shown at start-up with its title and summary, the
warning for a missing file, and a failed change of level that keeps the game."""
import re

import board
import fixtures
import harness
from texts import TEXTS

# Three puzzles that differ in their empty cells and in the given count stored with them, which
# is shown as stored, even where it disagrees with the puzzle's digits.
LIBRARY_BLANKS = [
    [(0, 0), (0, 1), (1, 4), (2, 8), (4, 4), (5, 2), (7, 7), (8, 0), (8, 5)],
    [(0, 3), (1, 1), (3, 3), (3, 8), (4, 0), (6, 6), (8, 8)],
    [(0, 8), (2, 2), (4, 5), (6, 1), (7, 4)],
]
STORED_COUNTS = [25, 26, 27]
EASY_LIBRARY = {"makkelijk.sdb": [fixtures.puzzle_record(blanks, count)
                                  for blanks, count in zip(LIBRARY_BLANKS, STORED_COUNTS)]}


def given_digits(blanks):
    """What the board shows of a puzzle's givens: their digits in black."""
    return {cell: (board.BLACK, fixtures.solution_digit(cell)) for cell in fixtures.givens(blanks)}


def info_panel(window):
    labels = [c for c in window["controls"] if c["class"].lower() == "static"]
    assert len(labels) == 1, f"expected one label, found {len(labels)}"
    return labels[0]


def loaded_title(session, program, level_name):
    """Waits for the title of a loaded puzzle and gives the puzzle's number."""
    pattern = re.compile(r"Sudoku - " + re.escape(level_name) + r" #(\d+)")

    def number():
        title = harness.main_window(session, program)["text"]
        match = pattern.fullmatch(title)
        assert match, f"title {title!r}, expected 'Sudoku - {level_name} #n'"
        return int(match.group(1))
    return harness.eventually(number)


def start_up_scenario(session, exe_name, dpi, folder_prefix=None):
    texts = TEXTS[exe_name]
    program = harness.start_program(session, exe_name, dpi, EASY_LIBRARY, folder_prefix)
    number = loaded_title(session, program, texts["levels"][0])
    assert 1 <= number <= 3, f"puzzle #{number} of a library of three"

    def load_finished():
        window = harness.main_window(session, program)
        expected_info = texts["info"].format(STORED_COUNTS[number - 1], "Naked pair")
        harness.assert_equal(info_panel(window)["text"], expected_info, "info panel")
        assert window["focus"] == board.canvas_control(window)["hwnd"], "the board does not have the keyboard focus"
        return window
    window = harness.eventually(load_finished)
    blanks = LIBRARY_BLANKS[number - 1]
    board.wait_for_board(session, board.board_view(window, dpi),
                         board.expected_fills(fixtures.givens(blanks), selected=(0, 0)), given_digits(blanks))


def missing_file_scenario(session, exe_name):
    texts = TEXTS[exe_name]
    program = harness.start_program(session, exe_name)
    box = harness.message_box(session, program)
    harness.assert_equal(box["text"], "Sudoku", "message box title")
    harness.assert_equal(harness.message_text(box), texts["missing_file"].format("makkelijk.sdb"), "message")
    harness.assert_equal(harness.message_icon(box), "warning", "icon")
    assert not harness.main_window(session, program)["enabled"], "the main window takes input under the box"
    harness.dismiss_message_box(session, program)
    window = harness.main_window(session, program)
    harness.assert_equal((window["text"], info_panel(window)["text"]), ("Sudoku", ""), "title and info panel")


def failed_level_change_scenario(session, exe_name):
    texts = TEXTS[exe_name]
    program = harness.start_program(session, exe_name, 96, EASY_LIBRARY)
    number = loaded_title(session, program, texts["levels"][0])
    window = harness.main_window(session, program)
    view = board.board_view(window, 96)
    blanks = LIBRARY_BLANKS[number - 1]
    shown = board.wait_for_board(session, view, board.expected_fills(fixtures.givens(blanks), selected=(0, 0)),
                                 given_digits(blanks))
    before = canvas_pixels(shown, view)
    medium = harness.control_by_text(window, texts["levels"][1])
    for attempt in range(2):  # the option stays checked, so a second click tries the file again
        harness.click(session, *harness.control_centre(medium))
        box = harness.message_box(session, program)
        harness.assert_equal(harness.message_text(box), texts["missing_file"].format("gemiddeld.sdb"),
                             f"message at attempt {attempt + 1}")
        harness.dismiss_message_box(session, program)
    window = harness.main_window(session, program)
    harness.assert_equal(window["text"], f"Sudoku - {texts['levels'][0]} #{number}", "title")
    harness.assert_equal(info_panel(window)["text"], texts["info"].format(STORED_COUNTS[number - 1], "Naked pair"),
                         "info panel")
    harness.assert_equal(harness.control_by_text(window, texts["levels"][1])["checked"], 1, "the failed level checked")

    def board_kept():
        assert canvas_pixels(harness.screenshot(session), view) == before, "the board changed"
    harness.eventually(board_kept)


def canvas_pixels(image, view):
    rows = []
    for y in range(view.top, view.top + view.size):
        offset = (y * image.width + view.left) * 3
        rows.append(image.data[offset:offset + view.size * 3])
    return rows


SCENARIOS = [
    ("library at start-up [morvane.exe, 96 dpi]", start_up_scenario, dict(exe_name="morvane.exe", dpi=96)),
    ("library at start-up [sudoku.exe, 144 dpi]", start_up_scenario, dict(exe_name="sudoku.exe", dpi=144)),
    # The library is found beside the program in a folder whose name is not plain ASCII.
    ("library in a folder named Puzzelmäp-ü [morvane.exe, 96 dpi]", start_up_scenario,
     dict(exe_name="morvane.exe", dpi=96, folder_prefix="Puzzelmäp-ü-")),
    ("missing library file [morvane.exe]", missing_file_scenario, dict(exe_name="morvane.exe")),
    ("missing library file [sudoku.exe]", missing_file_scenario, dict(exe_name="sudoku.exe")),
    ("failed level change [morvane.exe]", failed_level_change_scenario, dict(exe_name="morvane.exe")),
    ("failed level change [sudoku.exe]", failed_level_change_scenario, dict(exe_name="sudoku.exe")),
]
