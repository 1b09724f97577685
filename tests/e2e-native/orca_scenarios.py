"""Orca itself reads the native player: Debian's orca runs against it with a debug log and no audio
(its "SPEECH OUTPUT" lines are what it would say), and a move within a row, a move to another row, a
typed digit and a Check mark must be spoken with the player's own texts. Tolerant of timing: each
phrase is awaited; strict about content: a move speaks the one cell it lands on, not its row."""
import os
import pty
import re
import subprocess
import tempfile
import threading

import fixtures
import harness
import scenarios

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'established")


class Orca:
    """Orca with its debug log on a terminal of ours: Python writes a file in blocks, a terminal line
    by line, so each spoken line can be read as soon as Orca says it."""

    def __init__(self, session):
        self.folder = tempfile.mkdtemp(prefix="orca-", dir=session.work_dir)
        self.log_path = os.path.join(self.folder, "debug.out")
        self.master, self.terminal = pty.openpty()
        self.lines = []
        threading.Thread(target=self.read_log, daemon=True).start()
        self.process = subprocess.Popen(["orca", "--replace", "-u", os.path.join(self.folder, "prefs"),
                                         "--debug-file", os.ttyname(self.terminal)], env=session.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.seen = 0  # how many spoken lines earlier steps have taken

    def read_log(self):
        pending = b""
        with open(self.log_path, "wb") as copy:
            while True:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    return
                if not data:
                    return
                copy.write(data)
                pending += data
                *complete, pending = pending.split(b"\n")
                self.lines.extend(line.decode(errors="replace") for line in complete)

    def spoken(self):
        return [m.group(1) for m in map(SPEECH.search, list(self.lines)) if m]

    def wait_for(self, what, *phrases):
        """Waits until the lines spoken since the last step hold every phrase; gives those lines."""
        def heard():
            lines = self.spoken()[self.seen:]
            return lines if all(any(p in line for line in lines) for p in phrases) else None
        try:
            return harness.wait_until(f"Orca to say {phrases} for {what}", heard)
        except AssertionError as error:
            raise AssertionError(f"{error}; it said {self.spoken()[self.seen:]}") from None

    def step(self):
        self.seen = len(self.spoken())

    def keep_log(self, path):
        """A copy of what Orca said, for a reader of the run (SUDOKU_ORCA_SPEECH names the file)."""
        with open(path, "a") as out:
            out.write("\n".join(self.spoken()) + "\n")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.terminal)
        os.close(self.master)


def orca_scenario(session, name):
    _, cell_name, given, wrong, _ = scenarios.BOARD[name]
    game = scenarios.start_game(session, name, 1, scenarios.PLAY_BLANKS)
    orca = Orca(session)
    try:
        orca.wait_for("its start", "Screen reader on")
        game.select((4, 3))
        orca.wait_for("the board's focus", cell_name.format(5, 4))
        orca.step()

        harness.press_keys(session, "Right")  # within the row, to an empty cell
        lines = orca.wait_for("a move within a row", cell_name.format(5, 5))
        assert not any(cell_name.format(5, 1) in line or cell_name.format(5, 9) in line for line in lines), \
            f"a move within the row read more than the cell: {lines}"
        orca.step()

        harness.press_keys(session, "Down")  # to another row, onto a given cell
        digit = fixtures.solution_digit((5, 4))
        lines = orca.wait_for("a move to another row", f"{cell_name.format(6, 5)}, {digit}", given)
        assert not any(cell_name.format(6, 1) in line for line in lines), f"the move read the whole row: {lines}"
        orca.step()

        harness.press_keys(session, "Up")
        orca.wait_for("the move back", cell_name.format(5, 5))
        orca.step()
        typed = fixtures.solution_digit((4, 4)) % 9 + 1  # a wrong digit
        harness.type_text(session, str(typed))
        orca.wait_for("a typed digit", str(typed))
        orca.step()

        scenarios.press_button(game, scenarios.TEXTS[name]["buttons"][1])
        orca.wait_for("Check's message box", scenarios.TEXTS[name]["wrong_cells"].format(1))
        orca.step()
        scenarios.read_message(game)
        orca.wait_for("a Check mark", wrong)
    finally:
        if os.environ.get("SUDOKU_ORCA_SPEECH"):
            orca.keep_log(os.environ["SUDOKU_ORCA_SPEECH"])
        orca.stop()


SCENARIOS = [(f"orca [{name}]", orca_scenario, dict(name=name)) for name in ("morvane", "sudoku")]


HELP = {"morvane": "Type 1 to 9 to fill in a cell", "sudoku": "Typ 1 tot 9 om een vak in te vullen"}


def orca_help_about_and_notes_scenario(session, name):
    """The board's help when it takes the focus, About's title and every line, and a note of the
    cell menu as a check item that is not checked."""
    caption, close_text, heading = scenarios.ABOUT[name]
    game = scenarios.start_game(session, name, 1, scenarios.PLAY_BLANKS)
    orca = Orca(session)
    try:
        orca.wait_for("its start", "Screen reader on")
        orca.step()
        harness.press_keys(session, "shift+Tab")  # away from the board, and back
        harness.press_keys(session, "Tab")
        orca.wait_for("the board's focus", HELP[name])
        orca.step()

        scenarios.press_button(game, scenarios.TEXTS[name]["buttons"][4])
        orca.wait_for("About", f"{caption} dialog", "Sudoku 1.00", "Sudoku developers 2026", "Lead Programmer", heading, "GCC")
        orca.step()
        harness.press_keys(session, "Escape")
        harness.wait_until("About to close", lambda: not harness.showing_windows(game.program, caption))

        # The Notes submenu's notes are check items, read as such when not set.
        game.select((4, 4))
        orca.step()
        harness.press_keys(session, "shift+F10")
        orca.wait_for("the cell menu", "menu.")
        orca.step()
        harness.press_keys(session, "Right", "Right", "Right", "Down", "Right")  # over the keypad to Notes
        orca.wait_for("the Notes item", f"{scenarios.MENU[name][1]} menu")
        orca.step()
        harness.press_keys(session, "Right")
        orca.wait_for("the first note", "1 check menu item not checked")
        harness.press_keys(session, "Escape", "Escape")
        harness.wait_until("the menu to close", lambda: not scenarios.menu_open(game))
    finally:
        orca.stop()


SCENARIOS += [(f"orca help, About and notes [{name}]", orca_help_about_and_notes_scenario, dict(name=name))
              for name in ("morvane", "sudoku")]
