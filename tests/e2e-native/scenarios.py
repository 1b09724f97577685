"""End-to-end scenarios of the native players: start-up, the board's pixels, clicks, keys and
the arrows' wrap, Check, Hint and Show solution with their messages, the congratulation once,
notes, undo and the cell menu, About and its ways of closing, and the library folders. Each runs
in both languages and at scale 1 and 2."""
import os
import re
import shutil
import signal
import subprocess

import pyatspi

import board
import fixtures
import harness
import library_writer
from texts import DUTCH, ENGLISH

TEXTS = {"morvane": ENGLISH, "sudoku": DUTCH}
ABOUT = {"morvane": ("About", "Close", "Created using:"), "sudoku": ("Over", "Sluiten", "Gemaakt met:")}
MENU = {"morvane": ("Clear", "Notes", "Undo", "Redo"), "sudoku": ("Wissen", "Notities", "Ongedaan maken", "Opnieuw")}
PLAY_BLANKS = [(4, 4), (4, 5), (4, 0), (0, 4), (3, 3), (8, 8), (0, 8)]
FINISH_BLANKS = [(0, 0), (8, 8)]


class Game:
    """A running player and what its board should show."""

    def __init__(self, session, program, blanks):
        self.session, self.program = session, program
        self.window_id = harness.x_window(session, program)
        left, top, _, _ = harness.client_geometry(session, self.window_id)
        scale = program.scale
        self.view = board.BoardView(left + 30 * scale, top + 30 * scale, scale, 364 * scale)
        self.givens = fixtures.givens(blanks)
        self.selected = (0, 0)
        self.wrong = set()
        self.notes = {}
        self.digits = {cell: (board.BLACK, fixtures.solution_digit(cell)) for cell in self.givens}

    def expect(self):
        fills = board.expected_fills(self.givens, self.selected, self.wrong)
        return board.wait_for_board(self.session, self.view, fills, self.digits, self.notes)

    def select(self, cell):
        harness.click(self.session, *board.cell_centre(self.view, cell))
        self.selected = cell
        self.expect()

    def type_digit(self, digit):
        harness.type_text(self.session, str(digit))
        self.digits[self.selected] = (board.BLUE, digit)
        self.wrong.discard(self.selected)
        self.notes.pop(self.selected, None)
        self.expect()


def start_game(session, name, scale, blanks):
    """Starts the player at a fixed scale (None: the desktop's) and waits for its puzzle."""
    program = harness.start_program(session, name, scale, {"makkelijk.sdb": [fixtures.puzzle_record(blanks)]})
    game = Game(session, program, blanks)
    level = TEXTS[name]["levels"][0]
    harness.eventually(lambda: harness.assert_equal(harness.window_title(session, game.window_id),
                                                    f"Sudoku - {level} #1", "title"))
    game.expect()
    return game


def press_button(game, text):
    harness.click_accessible(game.session, game.program, harness.by_name(harness.main_window(game.program),
                                                          pyatspi.ROLE_PUSH_BUTTON, text))


def read_message(game):
    """The text of the program's message box and whether it shows an icon; closed with Return."""
    box = harness.wait_until("a message box", lambda: harness.dialogs(game.program))[0]
    harness.assert_equal(box.name, "Sudoku", "message box title")
    text = "\n".join(harness.label_texts(box))
    icon = bool(harness.descendants(box, pyatspi.ROLE_ICON))
    harness.press_keys(game.session, "Return")
    harness.wait_until("the message box to close", lambda: not harness.dialogs(game.program))
    return text, icon


def no_message_after_click(game, cell, unwanted):
    """Selects a cell and waits until the board shows it, then sees that no message box opened:
    events are handled in order, so a message raised before the click is open by then."""
    game.select(cell)
    assert not harness.dialogs(game.program), unwanted


def start_up_scenario(session, name, scale):
    texts = TEXTS[name]
    game = start_game(session, name, scale, PLAY_BLANKS)
    _, _, width, height = harness.client_geometry(session, game.window_id)
    harness.assert_equal((width, height), (640 * scale, 440 * scale), "client area in pixels")
    hints = harness.window_property(session, game.window_id, "_NET_WM_ALLOWED_ACTIONS")
    assert "MINIMIZE" in hints and "MAXIMIZE" not in hints and "RESIZE" not in hints, f"window actions: {hints}"
    window = harness.main_window(game.program)
    options = harness.descendants(window, pyatspi.ROLE_RADIO_BUTTON)
    harness.assert_equal([o.name for o in options], texts["levels"], "level options")
    harness.assert_equal([harness.has_state(o, pyatspi.STATE_CHECKED) for o in options],
                         [True, False, False, False], "checked options")
    buttons = [b.name for b in harness.descendants(window, pyatspi.ROLE_PUSH_BUTTON)]
    harness.assert_equal(buttons, texts["buttons"], "buttons")
    harness.assert_equal(harness.label_texts(window), [texts["info"].format(81 - len(PLAY_BLANKS), "Naked pair")],
                         "info panel")


def play_scenario(session, name, scale):
    texts = TEXTS[name]
    game = start_game(session, name, scale, PLAY_BLANKS)
    centre = (4, 4)
    game.select(centre)
    game.type_digit(fixtures.solution_digit(centre) % 9 + 1)  # a wrong digit
    # The selection wraps within its row and within its column; Alt and Ctrl do not matter.
    for keys, lands_on in [(["Right"], (4, 5)), (["Right"] * 4, (4, 0)), (["Up"] * 5, (8, 0)),
                           (["Left"], (8, 8)), (["Down"], (0, 8)), (["alt+Down", "ctrl+Down"], (2, 8))]:
        harness.press_keys(session, *keys)
        game.selected = lands_on
        game.expect()

    press_button(game, texts["buttons"][1])
    harness.assert_equal(read_message(game), (texts["wrong_cells"].format(1), False), "message and icon")
    game.wrong = {centre}
    game.expect()
    # The board has the keyboard focus back: a key moves the selection.
    harness.press_keys(session, "Left")
    game.selected = (2, 7)
    game.expect()

    game.select(centre)
    game.type_digit(fixtures.solution_digit(centre))  # corrected: the mark goes at once
    press_button(game, texts["buttons"][1])
    harness.assert_equal(read_message(game), (texts["no_mistakes"], False), "message and icon")

    game.select((0, 4))
    press_button(game, texts["buttons"][2])  # Hint fills the selected empty cell
    game.digits[0, 4] = (board.GREEN, fixtures.solution_digit((0, 4)))
    game.expect()
    press_button(game, texts["buttons"][3])  # Show solution fills the rest
    for cell in PLAY_BLANKS:
        game.digits.setdefault(cell, (board.GREEN, fixtures.solution_digit(cell)))
    game.expect()
    no_message_after_click(game, (8, 8), "a congratulation after Show solution")


def completion_scenario(session, name, scale):
    texts = TEXTS[name]
    game = start_game(session, name, scale, FINISH_BLANKS)
    first, last = FINISH_BLANKS
    game.select(first)
    # The keypad's digits with Num Lock on.
    harness.press_keys(session, "Num_Lock", f"KP_{fixtures.solution_digit(first)}", "Num_Lock")
    game.digits[first] = (board.BLUE, fixtures.solution_digit(first))
    game.expect()
    game.select(last)
    harness.type_text(session, str(fixtures.solution_digit(last)))
    harness.assert_equal(read_message(game), (texts["solved"], True), "message and icon")
    game.digits[last] = (board.BLUE, fixtures.solution_digit(last))
    game.expect()
    # Clearing and completing the board again brings no second congratulation.
    harness.press_keys(session, "BackSpace")
    del game.digits[last]
    game.expect()
    game.type_digit(fixtures.solution_digit(last))
    no_message_after_click(game, first, "a second congratulation")


def notes_scenario(session, name, scale):
    game = start_game(session, name, scale, PLAY_BLANKS)
    cell = (4, 5)
    game.select(cell)
    # Notes with Ctrl and a digit of the main keyboard and of the keypad; with AltGr nothing.
    harness.press_keys(session, "ctrl+2", "ctrl+7", "Num_Lock", "ctrl+KP_9", "Num_Lock")
    game.notes[cell] = {2, 7, 9}
    game.expect()
    # AltGr with a digit, with Ctrl or without, does nothing.
    harness.press_keys(session, "ctrl+ISO_Level3_Shift+5", "ISO_Level3_Shift+5")
    harness.press_keys(session, "ctrl+7")
    game.notes[cell] = {2, 9}
    game.expect()
    harness.press_keys(session, "ctrl+z")
    game.notes[cell] = {2, 7, 9}
    game.expect()
    harness.press_keys(session, "ctrl+y")
    game.notes[cell] = {2, 9}
    game.expect()

    # The cell menu, from a right click: its commands are there, and a digit chosen goes in.
    harness.click(session, *board.cell_centre(game.view, cell), button=3)
    menu = harness.wait_until("the cell menu", lambda: [m for m in harness.top_windows(game.program)
                                                        if m is not None and m.getRole() == pyatspi.ROLE_WINDOW and
                                                        harness.descendants(m, pyatspi.ROLE_MENU_ITEM)])[0]
    items = [i.name for i in harness.descendants(menu) if i.getRole() in
             (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_MENU)]
    for text in MENU[name]:
        assert any(i.startswith(text) for i in items), f"no menu item {text!r} among {items}"
    harness.press_keys(session, str(fixtures.solution_digit(cell)))
    game.digits[cell] = (board.BLUE, fixtures.solution_digit(cell))
    game.notes.pop(cell)
    game.expect()
    # Shift+F10 and the menu key open it from the keyboard; Escape closes it without a choice.
    for keys in ["shift+F10", "Menu"]:
        harness.press_keys(session, keys)
        harness.wait_until(f"the cell menu from {keys}", lambda: menu_open(game))
        harness.press_keys(session, "Escape")
        harness.wait_until("the cell menu to close", lambda: not menu_open(game))
    # A right press, a drag of 8 pixels and the release: the menu opens only then, so the
    # release chooses nothing; Escape closes it with the board as it was.
    x, y = board.cell_centre(game.view, cell)
    harness.xdotool(session, "mousemove", str(x), str(y), "mousedown", "3", "mousemove", str(x + 8), str(y + 8),
                    "mouseup", "3")
    harness.wait_until("the cell menu after a drag", lambda: menu_open(game))
    harness.press_keys(session, "Escape")
    harness.wait_until("the cell menu to close", lambda: not menu_open(game))
    game.expect()
    harness.press_keys(session, "ctrl+z")  # undo takes the digit out, the notes come back
    del game.digits[cell]
    game.notes[cell] = {2, 9}
    game.expect()

    # On an AZERTY keyboard the digit row types "&é\"'(" and so on; its keys are still the digits.
    harness.set_keyboard_layout(session, "fr")
    try:
        harness.press_keys(session, "ctrl+ampersand", "ctrl+eacute")
        game.notes[cell] = {1, 9}
        game.expect()
    finally:
        harness.set_keyboard_layout(session, "us")


def menu_open(game):
    return any(m is not None and m.getRole() == pyatspi.ROLE_WINDOW and harness.has_state(m, pyatspi.STATE_SHOWING)
               for m in harness.top_windows(game.program))


def about_window(game):
    return harness.top_window(game.program, None, ABOUT[game.program.name][0])


def about_scenario(session, name, scale):
    caption, close_text, heading = ABOUT[name]
    game = start_game(session, name, scale, PLAY_BLANKS)
    for closing in ["Escape", "Return", "button", "close box"]:
        press_button(game, TEXTS[name]["buttons"][4])
        about = about_window(game)
        labels = harness.label_texts(about)
        assert labels[0] == "Sudoku 1.00" and heading in labels, f"About's texts: {labels}"
        assert re.fullmatch(r"GCC \d+\.\d\d \(Linux-x64\)", labels[-1]), f"toolchain line {labels[-1]!r}"
        pictures = harness.descendants(about, pyatspi.ROLE_IMAGE)
        harness.assert_equal([p.name for p in pictures], ["Sudoku"], "the picture's name")
        # The main window takes no clicks while About is open.
        harness.click(session, *board.cell_centre(game.view, (4, 4)))
        if closing in ("Escape", "Return"):
            harness.press_keys(session, closing)
        elif closing == "button":
            harness.click_accessible(session, game.program, harness.by_name(about, pyatspi.ROLE_PUSH_BUTTON, close_text))
        else:
            # The window manager's close (Alt+F4 in openbox) asks the window to close.
            about_id = harness.x_window(session, game.program, f"^{caption}$", owned=True)
            harness.xdotool(session, "windowactivate", "--sync", about_id, "key", "alt+F4")
        harness.wait_until("About to close", lambda: not harness.showing_windows(game.program, caption))
        game.expect()  # the click on the board while About was open did nothing
    harness.press_keys(session, "Right")  # the board has the keyboard focus
    game.selected = (0, 1)
    game.expect()


BOARD = {"morvane": ("Sudoku board", "Row {}, column {}", "given", "marked wrong", "Select"),
         "sudoku": ("Sudokubord", "Rij {}, kolom {}", "gegeven", "fout gemarkeerd", "Selecteren")}


def board_table(game):
    tables = harness.descendants(harness.main_window(game.program), pyatspi.ROLE_TABLE)
    assert len(tables) == 1, f"expected one table, found {len(tables)}"
    return tables[0]


def cell_texts(cell):
    return cell.name, cell.queryText().getText(0, -1), cell.description


def accessibility_scenario(session, name, scale):
    table_name, cell_name, given, wrong, action = BOARD[name]
    game = start_game(session, name, scale, PLAY_BLANKS)
    table = board_table(game)
    harness.assert_equal((table.name, table.childCount), (table_name, 81), "the board's name and cell count")
    # The table stands in a spreadsheet document, where Orca reads one cell at a time.
    harness.assert_equal((table.parent.getRole(), table.parent.name), (pyatspi.ROLE_DOCUMENT_SPREADSHEET, table_name),
                         "the board's document")
    grid = table.queryTable()
    harness.assert_equal((grid.nRows, grid.nColumns), (9, 9), "rows and columns")
    # A cell's text is its name and then its digit, as a reader should say it.
    harness.assert_equal(cell_texts(grid.getAccessibleAt(0, 1)), (cell_name.format(1, 2), cell_name.format(1, 2) + ", 2",
                                                                   given), "a given cell")
    harness.assert_equal(cell_texts(grid.getAccessibleAt(4, 4)), (cell_name.format(5, 5), cell_name.format(5, 5), ""),
                         "an empty cell")

    # The selection moves with the keys: the new cell is the selected and focused one.
    game.select((4, 3))
    harness.press_keys(session, "Right")
    game.selected = (4, 4)
    game.expect()
    chosen = table.querySelection().getSelectedChild(0)
    harness.assert_equal(chosen.name, cell_name.format(5, 5), "the selected cell")
    states = chosen.getState()
    assert states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_SELECTED), "cell not focused"
    # A wrong digit and Check: its value and its description follow.
    game.type_digit(fixtures.solution_digit((4, 4)) % 9 + 1)
    press_button(game, TEXTS[name]["buttons"][1])
    read_message(game)
    game.wrong = {(4, 4)}
    game.expect()
    cell = grid.getAccessibleAt(4, 4)
    harness.assert_equal(cell_texts(cell), (cell_name.format(5, 5),
                                            cell_name.format(5, 5) + f", {fixtures.solution_digit((4, 4)) % 9 + 1}", wrong),
                         "the cell after Check")

    # Hit testing finds the cell under a point; a screen reader's select moves the selection there.
    target = grid.getAccessibleAt(8, 7)
    box = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    hit = table.queryComponent().getAccessibleAtPoint(box.x + box.width // 2, box.y + box.height // 2,
                                                      pyatspi.DESKTOP_COORDS)
    harness.assert_equal(hit.name if hit else None, cell_name.format(9, 8), "the cell under a point")
    harness.assert_equal(target.queryAction().getName(0), action, "the cell's action")
    target.queryAction().doAction(0)
    game.selected = (8, 7)
    game.expect()


def rescale_scenario(session, name):
    """The desktop's scale factor changes from 1 to 2 while the player runs (an XSETTINGS manager
    tells it): the window is laid out again at twice the size and the board is drawn afresh."""
    settings = os.path.join(session.work_dir, "xsettings.conf")
    with open(settings, "w") as f:
        f.write("Gdk/WindowScalingFactor 1\n")
    manager = subprocess.Popen(["xsettingsd", "-c", settings], env=session.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        # GTK takes the settings whenever the manager comes up, before or after the player.
        game = start_game(session, name, None, PLAY_BLANKS)  # at the desktop's scale
        program = game.program
        game.select((4, 4))
        with open(settings, "w") as f:
            f.write("Gdk/WindowScalingFactor 2\n")
        manager.send_signal(signal.SIGHUP)
        harness.eventually(lambda: harness.assert_equal(harness.client_geometry(session, game.window_id)[2:],
                                                        (1280, 880), "client area after the change"))
        program.scale = 2
        game.view = Game(session, program, PLAY_BLANKS).view
        game.expect()
        game.select((8, 0))  # clicks land on the cells of the new layout
    finally:
        manager.terminate()
        manager.wait()


def glyph_height(session, name, text_dpi_scale):
    """The height in pixels of the given digit in the top-left cell, drawn at a text DPI scale."""
    program = harness.start_program(session, name, 1, {"makkelijk.sdb": [fixtures.puzzle_record(PLAY_BLANKS)]},
                                    text_dpi_scale=text_dpi_scale)
    game = Game(session, program, PLAY_BLANKS)
    try:
        image = game.expect() if text_dpi_scale == 1 else harness.wait_until(
            "the board", lambda: harness.screenshot(session) if harness.window_title(session, game.window_id)
            .startswith("Sudoku - ") else None)
        rows = [y for x, y in board.digit_area(game.view, (0, 0)) if harness.pixel(image, x, y) == board.BLACK]
        return max(rows) - min(rows) + 1 if rows else 0
    finally:
        harness.stop_program(session, program)


def text_dpi_scenario(session, name):
    """The board's digits follow the desktop's text DPI (GDK_DPI_SCALE here, Xft/DPI on a desktop)."""
    plain, larger = glyph_height(session, name, 1), glyph_height(session, name, 1.25)
    assert plain and 1.15 < larger / plain < 1.35, f"digit heights {plain} and {larger} px at text DPI 96 and 120"


def missing_library_scenario(session, name, scale):
    texts = TEXTS[name]
    fallback = os.path.join(session.build_dir, "fallback")
    shutil.rmtree(fallback, ignore_errors=True)
    program = harness.start_program(session, name, scale, {})
    game = Game(session, program, [])
    harness.assert_equal(read_message(game), (texts["missing_file"].format("makkelijk.sdb"), True),
                         "missing-library warning")
    # A library in the build's fallback folder is found when none lies beside the program.
    os.makedirs(fallback)
    try:
        library_writer.write_library(os.path.join(fallback, "makkelijk.sdb"), [fixtures.puzzle_record(PLAY_BLANKS)])
        press_button(game, texts["buttons"][0])
        harness.eventually(lambda: harness.assert_equal(harness.window_title(session, game.window_id),
                                                        f"Sudoku - {texts['levels'][0]} #1", "title"))
    finally:
        shutil.rmtree(fallback, ignore_errors=True)


# Start-up in each language at each scale; the rest in both languages and at both scales, in
# two runs that together cover them.
EVERY_WAY = [("morvane", 1), ("sudoku", 2), ("sudoku", 1), ("morvane", 2)]
SCENARIOS = []
for index, scenario in enumerate([start_up_scenario, play_scenario, completion_scenario, notes_scenario,
                                  about_scenario, accessibility_scenario, missing_library_scenario]):
    ways = EVERY_WAY if scenario is start_up_scenario else EVERY_WAY[:2] if index % 2 else EVERY_WAY[2:]
    for program_name, scale in ways:
        SCENARIOS.append((f"{scenario.__name__.replace('_scenario', '')} [{program_name}, scale {scale}]",
                          scenario, dict(name=program_name, scale=scale)))
SCENARIOS += [(f"rescale [{name}, scale 1 to 2]", rescale_scenario, dict(name=name)) for name in ("morvane", "sudoku")]
SCENARIOS += [("text DPI [morvane, 96 and 120]", text_dpi_scenario, dict(name="morvane"))]
