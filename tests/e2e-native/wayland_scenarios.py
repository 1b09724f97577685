"""The native players under Wayland, as under X11: start-up with its board and the desktop
entry's app_id, clicks, keys and the arrows' wrap, Check, Hint and Show solution with their message
boxes, the cell menu from a right click and from Shift+F10, and About, modal, centred on its owner
and closed each way. In both languages and at scale 1 and 2. Clicks come from a virtual pointer;
a popup menu's items, a message box's OK and About's Close are chosen through AT-SPI, as a screen
reader chooses them."""
import pyatspi

import board
import fixtures
import harness
import wayland
from scenarios import ABOUT, MENU, PLAY_BLANKS, TEXTS


class Game:
    """A running player under sway and what its board should show."""

    def __init__(self, session, name, blanks):
        self.session = session
        self.program = harness.start_program(session, name, None, {"makkelijk.sdb": [fixtures.puzzle_record(blanks)]})
        self.program.scale = session.scale
        level = TEXTS[name]["levels"][0]
        self.title = f"Sudoku - {level} #1"
        self.window = harness.wait_until("the main window with its puzzle", self.shown)
        self.givens = fixtures.givens(blanks)
        self.selected = (0, 0)
        self.wrong = set()
        self.digits = {cell: (board.BLACK, fixtures.solution_digit(cell)) for cell in self.givens}
        self.expect()

    def shown(self):
        """The main window as sway shows it, or None."""
        return next((w for w in wayland.windows(self.session, self.program) if w["name"] == self.title), None)

    def expect(self):
        """Waits until the board shows what it should."""
        fills = board.expected_fills(self.givens, self.selected, self.wrong)

        def board_shown():
            # Where the window is, asked each time: sway places a new window once it knows its size.
            self.window = self.shown()
            left, top, _, _ = self.window["rect"]
            s = self.session.scale
            view = board.BoardView((left + 30) * s, (top + 30) * s, s, 364 * s)
            found = board.board_mismatches(harness.screenshot(self.session), view, fills, self.digits)
            assert not found, "the board differs: " + "; ".join(found[:6])
        harness.eventually(board_shown)

    def main_window(self):
        return harness.main_window(self.program)

    def cell(self, cell):
        table = harness.descendants(self.main_window(), pyatspi.ROLE_TABLE)[0]
        return table.queryTable().getAccessibleAt(*cell)

    def cell_centre(self, cell):
        """The cell's centre in the output's logical units."""
        left, top, _, _ = self.window["rect"]
        row, column = cell
        return left + 30 + (364 * (2 * column + 1)) // 18, top + 30 + (364 * (2 * row + 1)) // 18

    def select(self, cell):
        wayland.click(self.session, *self.cell_centre(cell))
        self.selected = cell
        self.expect()

    def press(self, text):
        """Clicks the button: its extents are relative to its window, in logical units."""
        button = harness.by_name(self.main_window(), pyatspi.ROLE_PUSH_BUTTON, text)
        box = button.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        left, top, _, _ = self.window["rect"]
        wayland.click(self.session, left + box.x + box.width // 2, top + box.y + box.height // 2)


def dialogs(game):
    return harness.dialogs(game.program)


def read_message(game):
    """The message box's text, closed with its OK button."""
    box = harness.wait_until("a message box", lambda: dialogs(game))[0]
    harness.assert_equal(box.name, "Sudoku", "message box title")
    text = "\n".join(harness.label_texts(box))
    harness.by_name(box, pyatspi.ROLE_PUSH_BUTTON, "OK").queryAction().doAction(0)
    harness.wait_until("the message box to close", lambda: not dialogs(game))
    return text


def choose_menu_item(game, text):
    """Chooses the item of the open popup menu as a screen reader does."""
    item = harness.wait_until(f"the menu item {text}", lambda: next(
        (m for m in harness.descendants(harness.application(game.program), pyatspi.ROLE_MENU_ITEM)
         if m.name == text and harness.has_state(m, pyatspi.STATE_SHOWING)), None))
    item.queryAction().doAction(0)


def start_up_scenario(session, name, scale):
    wayland.set_scale(session, scale)
    game = Game(session, name, PLAY_BLANKS)
    harness.assert_equal(game.window["app_id"], "morvane", "app_id")
    harness.assert_equal(game.window["rect"][2:], (640, 440), "client area in logical units")
    options = harness.descendants(game.main_window(), pyatspi.ROLE_RADIO_BUTTON)
    harness.assert_equal([o.name for o in options], TEXTS[name]["levels"], "level options")
    # The board has the keyboard focus: keys move the selection, wrapping within the row and column.
    for keys, lands_on in [(["Left"], (0, 8)), (["Down"], (1, 8)), (["Up", "Up"], (8, 8)), (["Right"], (8, 0))]:
        wayland.press_keys(session, *keys)
        game.selected = lands_on
        game.expect()


def play_scenario(session, name, scale):
    wayland.set_scale(session, scale)
    texts = TEXTS[name]
    game = Game(session, name, PLAY_BLANKS)
    centre = (4, 4)
    game.select(centre)
    wrong = fixtures.solution_digit(centre) % 9 + 1
    wayland.type_text(session, str(wrong))
    game.digits[centre] = (board.BLUE, wrong)
    game.expect()
    game.press(texts["buttons"][1])
    harness.assert_equal(read_message(game), texts["wrong_cells"].format(1), "Check's message")
    game.wrong = {centre}
    game.expect()

    # The cell menu from a right click on another cell, which it selects; its Clear empties it.
    game.select((0, 0))
    wayland.click(session, *game.cell_centre(centre), button=3)
    game.selected = centre
    choose_menu_item(game, MENU[name][0])
    del game.digits[centre]
    game.wrong = set()
    game.expect()

    # From the keyboard, at the selected cell: a digit of its keypad fills it.
    game.select((0, 4))
    wayland.press_keys(session, "shift+F10")
    digit = fixtures.solution_digit((0, 4))
    choose_menu_item(game, str(digit))
    game.digits[0, 4] = (board.BLUE, digit)
    game.expect()

    game.select((3, 3))
    game.press(texts["buttons"][2])  # Hint fills the selected empty cell
    game.digits[3, 3] = (board.GREEN, fixtures.solution_digit((3, 3)))
    game.expect()
    game.press(texts["buttons"][3])  # Show solution fills the rest
    for cell in PLAY_BLANKS:
        game.digits.setdefault(cell, (board.GREEN, fixtures.solution_digit(cell)))
    game.expect()
    game.press(texts["buttons"][1])
    harness.assert_equal(read_message(game), texts["no_mistakes"], "Check's message after Show solution")


def about_scenario(session, name, scale):
    wayland.set_scale(session, scale)
    caption, close_text, heading = ABOUT[name]
    game = Game(session, name, PLAY_BLANKS)
    for closing in ["Escape", "button", "close request"]:
        game.press(TEXTS[name]["buttons"][4])
        about = harness.top_window(game.program, None, caption)
        assert heading in harness.label_texts(about), f"About's texts: {harness.label_texts(about)}"
        shown = harness.wait_until("About in sway", lambda: next(
            (w for w in wayland.windows(session, game.program) if w["name"] == caption), None))
        # Transient for the main window, which the compositor centres it on.
        (ml, mt, mw, mh), (al, at, aw, ah) = game.window["rect"], shown["rect"]
        assert abs((ml + mw / 2) - (al + aw / 2)) <= 2 and abs((mt + mh / 2) - (at + ah / 2)) <= 40, \
            f"About at {shown['rect']}, the main window at {game.window['rect']}"
        # Modal: the board takes no click and no screen reader's selection meanwhile (seen once
        # About is closed). sway gives the focus to a window clicked while a modal one is open, so
        # the board is clicked only before the compositor's close, which needs no focus.
        if closing == "close request":
            wayland.click(session, *game.cell_centre((4, 4)))
        game.cell((4, 4)).queryAction().doAction(0)
        if closing == "Escape":
            wayland.press_keys(session, "Escape")
        elif closing == "button":
            # Through AT-SPI: the test's virtual pointer, made anew for each click, lost about one
            # click in four in this second window.
            harness.by_name(about, pyatspi.ROLE_PUSH_BUTTON, close_text).queryAction().doAction(0)
        else:
            wayland.swaymsg(session, f"[pid={game.program.process.pid} title=\"^{caption}$\"]", "kill")
        harness.wait_until(f"About to close ({closing})", lambda: not harness.showing_windows(game.program, caption))
        game.expect()  # the click and the selection under About did nothing
    wayland.press_keys(session, "Right")  # the board has the keyboard focus again
    game.selected = (0, 1)
    game.expect()


EVERY_WAY = [("morvane", 1), ("sudoku", 2), ("sudoku", 1), ("morvane", 2)]
SCENARIOS = []
for index, scenario in enumerate([start_up_scenario, play_scenario, about_scenario]):
    ways = EVERY_WAY if scenario is start_up_scenario else EVERY_WAY[:2] if index % 2 else EVERY_WAY[2:]
    for program_name, scale in ways:
        SCENARIOS.append((f"wayland {scenario.__name__.replace('_scenario', '')} [{program_name}, scale {scale}]",
                          scenario, dict(name=program_name, scale=scale)))
