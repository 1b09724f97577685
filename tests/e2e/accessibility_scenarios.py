"""The board as a screen reader finds it, through msaa.exe, an MSAA client: 81 cells with their
names, digits, descriptions, states and places, hit tests, wrapping navigation, the WinEvents
that arrow keys and digits raise, the About window's picture, and an object held past the
program's end."""
import json
import os
import subprocess

import about_scenarios
import board
import fixtures
import harness
import play_scenarios
from library_scenarios import loaded_title
from texts import TEXTS

BLANKS = [(0, 0), (0, 1), (4, 4), (8, 8)]

ROLE_TABLE, ROLE_CELL, ROLE_GRAPHIC = 24, 29, 40
FOCUSED, SELECTED, READONLY, FOCUSABLE, SELECTABLE = 0x4, 0x2, 0x40, 0x100000, 0x200000
EVENT_FOCUS, EVENT_VALUE_CHANGE = 0x8005, 0x800E
OBJID_CLIENT = -4

SPOKEN = {
    "morvane.exe": {"board": "Sudoku board", "cell": "Row {}, column {}", "given": "given", "action": "Select"},
    "sudoku.exe": {"board": "Sudokubord", "cell": "Rij {}, kolom {}", "given": "gegeven", "action": "Selecteren"},
}


def read_board(session, canvas, points=()):
    arguments = ["--read", canvas["hwnd"]] + [value for point in points for value in point]
    return json.loads(harness.run_inspect(session, *arguments, tool="msaa.exe"))


def windows_path(path):
    return "z:" + path.replace("/", "\\")


class EventLog:
    """msaa.exe --events in the background: the desktop's object WinEvents, from a hook that is in
    place before the program starts."""

    def __init__(self, session):
        self.path = os.path.join(harness.make_run_folder(session, "events-"), "events.txt")
        self.process = subprocess.Popen(["wine", os.path.join(session.build_dir, "msaa.exe"), "--events",
                                         windows_path(self.path)], env=session.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        harness.wait_until("the WinEvent hook", lambda: os.path.isfile(self.path) and "ready" in open(self.path).read())

    def events(self, hwnd):
        with open(self.path) as log:
            lines = [json.loads(line) for line in log if line.strip()]
        return [(e["event"], e["child"]) for e in lines[1:] if e["hwnd"] == hwnd and e["object"] == OBJID_CLIENT]

    def wait_for(self, hwnd, wanted, after):
        """Waits until (event, child) is among the events after the first `after` of them."""
        return harness.wait_until(f"WinEvent {wanted}", lambda: wanted in self.events(hwnd)[after:])

    def stop(self):
        self.process.kill()
        self.process.wait()


def cell_number(cell):
    return cell[0] * 9 + cell[1] + 1


def check_children(image, view, found, exe_name, selected):
    spoken = SPOKEN[exe_name]
    harness.assert_equal([child["id"] for child in found["children"]], list(range(1, 82)), "child ids")
    for child in found["children"]:
        row, column = divmod(child["id"] - 1, 9)
        cell = (row, column)
        given = cell not in BLANKS
        where = f"child {child['id']}"
        harness.assert_equal(child["name"], spoken["cell"].format(row + 1, column + 1), where + " name")
        harness.assert_equal(child["value"], str(fixtures.solution_digit(cell)) if given else "", where + " value")
        harness.assert_equal(child["description"], spoken["given"] if given else "", where + " description")
        harness.assert_equal(child["role"], ROLE_CELL, where + " role")
        harness.assert_equal(child["action"], spoken["action"], where + " default action")
        state = FOCUSABLE | SELECTABLE | (READONLY if given else 0) | (FOCUSED | SELECTED if cell == selected else 0)
        harness.assert_equal(child["state"], state, where + " state")
        # Where the board draws the cell: its edges, and its fill inside them.
        left, top = view.left + board.pixels(view, column * 40 + 2), view.top + board.pixels(view, row * 40 + 2)
        right, bottom = view.left + board.pixels(view, column * 40 + 42), view.top + board.pixels(view, row * 40 + 42)
        harness.assert_equal(child["location"], [left, top, right, bottom], where + " location")
        fills = board.expected_fills(fixtures.givens(BLANKS), selected)
        harness.assert_equal(board.cell_fill(image, view, cell), fills[cell], where + " fill on screen")


def board_scenario(session, exe_name, dpi):
    spoken = SPOKEN[exe_name]
    log = EventLog(session)
    try:
        program = harness.start_program(session, exe_name, dpi, {"makkelijk.sdb": [fixtures.puzzle_record(BLANKS)]})
        loaded_title(session, program, TEXTS[exe_name]["levels"][0])
        window = harness.main_window(session, program)
        canvas = board.canvas_control(window)
        view = board.board_view(window, dpi)
        centres = [board.cell_centre(view, (r, c)) for r in range(9) for c in range(9)]
        image = board.wait_for_board(session, view, board.expected_fills(fixtures.givens(BLANKS), (0, 0)),
                                     {cell: (board.BLACK, fixtures.solution_digit(cell))
                                      for cell in fixtures.givens(BLANKS)})
        found = read_board(session, canvas, centres)
        harness.assert_equal((found["name"], found["role"], found["childCount"]), (spoken["board"], ROLE_TABLE, 81),
                             "the board's name, role and children")
        harness.assert_equal((found["focus"], found["selection"]), (1, 1), "focus and selection")
        check_children(image, view, found, exe_name, (0, 0))
        harness.assert_equal(found["hits"], list(range(1, 82)), "the children under the cell centres")
        harness.assert_equal((found["fromSelf"]["first"], found["fromSelf"]["last"]), (1, 81), "first and last child")

        # Navigation wraps as the arrow keys do, and the keys announce the cells they reach.
        harness.assert_equal((found["fromFirst"]["left"], found["fromFirst"]["up"]), (9, 73), "left and up from 1")
        harness.assert_equal((found["fromLast"]["right"], found["fromLast"]["down"]), (73, 9), "right and down from 81")
        for key, child in [("Left", found["fromFirst"]["left"]), ("Right", 1), ("Up", found["fromFirst"]["up"])]:
            before = len(log.events(canvas["hwnd"]))
            harness.press_keys(session, key)
            log.wait_for(canvas["hwnd"], (EVENT_FOCUS, child), before)
        harness.assert_equal(read_board(session, canvas)["focus"], 73, "the focused child after the keys")

        # A typed digit changes the cell's value.
        harness.click(session, *board.cell_centre(view, (8, 8)))
        before = len(log.events(canvas["hwnd"]))
        harness.type_text(session, str(fixtures.solution_digit((8, 8))))
        log.wait_for(canvas["hwnd"], (EVENT_VALUE_CHANGE, 81), before)
        harness.assert_equal(read_board(session, canvas)["children"][80]["value"],
                             str(fixtures.solution_digit((8, 8))), "the typed digit's value")

        # The About window's picture is a graphic named after the program.
        about = about_scenarios.open_about(session, program, window)
        picture = [c for c in about["controls"] if c["class"] == "TkImageView"][0]
        named = read_board(session, picture)
        harness.assert_equal((named["name"], named["role"], named["childCount"]), ("Sudoku", ROLE_GRAPHIC, 0),
                             "the About picture")
        harness.press_keys(session, "Escape")
    finally:
        log.stop()


CO_E_OBJNOTCONNECTED = 0x800401FD - 2**32  # as a signed HRESULT


def hold_while(session, control, expected_name, close):
    """Holds the control's object in msaa.exe while close() makes its window go; gives what the
    object answered afterwards: {"childCount": HRESULT, "name": HRESULT}."""
    output = os.path.join(harness.make_run_folder(session, "hold-"), "held.txt")
    with open(output, "w") as out:
        holder = subprocess.Popen(["wine", os.path.join(session.build_dir, "msaa.exe"), "--hold", str(control["hwnd"])],
                                  env=session.env, stdout=out, stderr=subprocess.DEVNULL)
    try:
        harness.wait_until("the object to be held", lambda: "held" in open(output).read())
        harness.assert_equal(json.loads(open(output).readline())["name"], expected_name, "the held object's name")
        close()
        harness.assert_equal(holder.wait(timeout=60), 0, "msaa.exe's exit status")
        after = json.loads(open(output).read().splitlines()[1])
        assert after["gone"], "the held object's window still exists"
        return after
    finally:
        if holder.poll() is None:
            holder.kill()
            holder.wait()


def held_object_scenario(session, exe_name, dpi):
    """A client that holds an object after its window has gone gets errors, not a crash: the
    About picture's answers CO_E_OBJNOTCONNECTED, the board's after the program's end fails too."""
    program = harness.start_program(session, exe_name, dpi, {"makkelijk.sdb": [fixtures.puzzle_record(BLANKS)]})
    loaded_title(session, program, TEXTS[exe_name]["levels"][0])
    window = harness.main_window(session, program)

    about = about_scenarios.open_about(session, program, window)
    picture = [c for c in about["controls"] if c["class"] == "TkImageView"][0]
    after = hold_while(session, picture, "Sudoku", lambda: harness.press_keys(session, "Escape"))
    harness.assert_equal(after, {"gone": True, "childCount": CO_E_OBJNOTCONNECTED, "name": CO_E_OBJNOTCONNECTED},
                         "the About picture's object after the window closed")

    def end_program():
        harness.press_keys(session, "alt+F4")
        harness.assert_equal(harness.wait_exit(program), 0, "the program's exit status")
    after = hold_while(session, board.canvas_control(window), SPOKEN[exe_name]["board"], end_program)
    assert after["childCount"] < 0 and after["name"] < 0, f"the board's object still answers: {after}"


UNAVAILABLE = 0x1
E_FAIL = 0x80004005 - 2**32
HELP = {
    "morvane.exe": "Type 1 to 9 to fill in a cell, Ctrl+1 to Ctrl+9 for notes, Shift+F10 for the cell menu",
    "sudoku.exe": "Typ 1 tot 9 om een vak in te vullen, Ctrl+1 tot Ctrl+9 voor notities, Shift+F10 voor het vakmenu",
}


def ask_board(session, canvas):
    return json.loads(harness.run_inspect(session, "--ask", canvas["hwnd"], tool="msaa.exe"))


def select_child(session, canvas, child):
    return json.loads(harness.run_inspect(session, "--select", canvas["hwnd"], child, tool="msaa.exe"))


def first_focus_after(log, hwnd, after):
    """The first cell announced as focused; the system's own focus event for the board as a whole
    (child 0), which it raises when the window takes the focus, names no cell."""
    focused = [child for event, child in log.events(hwnd)[after:] if event == EVENT_FOCUS and child != 0]
    return focused[0] if focused else None


def details_scenario(session, exe_name, dpi):
    """What a screen reader asks beyond the cells: an empty child id, the board's neighbours, the
    help text, IDispatch; a selection made with the focus elsewhere; the board under a message box."""
    spoken = SPOKEN[exe_name]
    log = EventLog(session)
    try:
        program = harness.start_program(session, exe_name, dpi, {"makkelijk.sdb": [fixtures.puzzle_record(BLANKS)]})
        loaded_title(session, program, TEXTS[exe_name]["levels"][0])
        window = harness.main_window(session, program)
        canvas = board.canvas_control(window)
        view = board.board_view(window, dpi)
        board.wait_for_board(session, view, board.expected_fills(fixtures.givens(BLANKS), (0, 0)),
                             {cell: (board.BLACK, fixtures.solution_digit(cell)) for cell in fixtures.givens(BLANKS)})

        asked = ask_board(session, canvas)
        harness.assert_equal((asked["emptyName"], asked["emptyRole"], asked["emptyFirstChild"].get("child")),
                             (spoken["board"], ROLE_TABLE, 1), "the board by an empty child id")
        harness.assert_equal(asked["siblings"], asked["standardSiblings"],
                             "the board's neighbours against the system's object for its window")
        harness.assert_equal((asked["queryDispatch"], asked["typeInfoCount"]), (0, 1), "IDispatch and its type")
        harness.assert_equal((asked["name"]["text"], asked["childName"]["text"], asked["childCount"]["number"]),
                             (spoken["board"], spoken["cell"].format(1, 5), 81), "properties through IDispatch")
        found = read_board(session, canvas)
        harness.assert_equal({found["help"]} | {child["help"] for child in found["children"]}, {HELP[exe_name]},
                             "the help text of the board and its cells")

        # Selected with the focus on a level option: the first focus event names the new cell.
        harness.click(session, *harness.control_centre(harness.control_by_text(window, TEXTS[exe_name]["levels"][0])))
        harness.wait_until("the focus on the level option", lambda: read_board(session, canvas)["focus"] == -1)
        before = len(log.events(canvas["hwnd"]))
        harness.assert_equal(select_child(session, canvas, cell_number((4, 4))), {"select": 0, "defaultAction": 0},
                             "select and the default action")
        log.wait_for(canvas["hwnd"], (EVENT_FOCUS, cell_number((4, 4))), before)
        harness.assert_equal(first_focus_after(log, canvas["hwnd"], before), cell_number((4, 4)),
                             "the first focus event after the selection")
        board.wait_for_board(session, view, board.expected_fills(fixtures.givens(BLANKS), (4, 4)),
                             {cell: (board.BLACK, fixtures.solution_digit(cell)) for cell in fixtures.givens(BLANKS)})

        # Under a message box the board and its cells are unavailable, and selecting fails.
        play_scenarios.press_button(session, window, TEXTS[exe_name]["buttons"][1])
        harness.message_box(session, program)
        found = read_board(session, canvas)
        assert found["state"] & UNAVAILABLE and all(child["state"] & UNAVAILABLE for child in found["children"]), \
            "the board or a cell is available under the message box"
        harness.assert_equal(select_child(session, canvas, 1), {"select": E_FAIL, "defaultAction": E_FAIL},
                             "select and the default action under the message box")
        harness.dismiss_message_box(session, program)
        found = read_board(session, canvas)
        assert not found["state"] & UNAVAILABLE, "the board is still unavailable after the message box"
        harness.assert_equal(found["selection"], cell_number((4, 4)), "the selection after the refused select")
    finally:
        log.stop()


SCENARIOS = [
    ("screen reader reads the board [morvane.exe, 96 dpi]", board_scenario, dict(exe_name="morvane.exe", dpi=96)),
    ("screen reader reads the board [sudoku.exe, 144 dpi]", board_scenario, dict(exe_name="sudoku.exe", dpi=144)),
    ("held accessible object after the end [morvane.exe, 144 dpi]", held_object_scenario,
     dict(exe_name="morvane.exe", dpi=144)),
    ("held accessible object after the end [sudoku.exe, 96 dpi]", held_object_scenario,
     dict(exe_name="sudoku.exe", dpi=96)),
    ("screen reader's further questions [morvane.exe, 96 dpi]", details_scenario, dict(exe_name="morvane.exe", dpi=96)),
    ("screen reader's further questions [sudoku.exe, 144 dpi]", details_scenario, dict(exe_name="sudoku.exe", dpi=144)),
]
