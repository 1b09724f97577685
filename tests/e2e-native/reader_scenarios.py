"""A screen reader's select of a cell on the native players, as AT-SPI carries it: with the focus
elsewhere only the chosen cell is announced as focused, and under a message box the select fails
and the board reads as unavailable."""
import time

import pyatspi
from gi.repository import GLib

import harness
import scenarios


class FocusLog:
    """The board's cells that AT-SPI announced as focused, in order."""

    def __init__(self):
        self.focused = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:focused")

    def on_event(self, event):
        if event.detail1 == 1 and event.source and event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
            self.focused.append(event.source.name)

    def pump(self, seconds):
        """Lets the events of the next seconds arrive."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while GLib.MainContext.default().iteration(False):
                pass
            time.sleep(0.02)

    def stop(self):
        pyatspi.Registry.deregisterEventListener(self.on_event, "object:state-changed:focused")


def usable(accessible):
    return harness.has_state(accessible, pyatspi.STATE_ENABLED) and harness.has_state(accessible, pyatspi.STATE_SENSITIVE)


def reader_select_scenario(session, name, scale):
    cell_name = scenarios.BOARD[name][1]
    game = scenarios.start_game(session, name, scale, scenarios.PLAY_BLANKS)
    window = harness.main_window(game.program)
    table = scenarios.board_table(game)
    grid = table.queryTable()
    hint = harness.by_name(window, pyatspi.ROLE_PUSH_BUTTON, scenarios.TEXTS[name]["buttons"][2])
    log = FocusLog()
    try:
        hint.queryComponent().grabFocus()
        harness.wait_until("the focus on the Hint button", lambda: harness.has_state(hint, pyatspi.STATE_FOCUSED))
        log.pump(0.5)
        log.focused.clear()

        # The select with the Hint button focused: focus events for the chosen cell alone.
        target = (6, 2)
        assert table.querySelection().selectChild(grid.getIndexAt(*target)), "the select was refused"
        game.selected = target
        game.expect()
        log.pump(1.0)
        harness.assert_equal(log.focused, [cell_name.format(target[0] + 1, target[1] + 1)],
                             "the cells announced as focused after the select")

        # Check's message box holds the window: the select fails and the board is unavailable.
        scenarios.press_button(game, scenarios.TEXTS[name]["buttons"][1])
        harness.wait_until("Check's message box", lambda: harness.dialogs(game.program))
        assert not table.querySelection().selectChild(grid.getIndexAt(0, 0)), "a select under the message box"
        cells = [grid.getAccessibleAt(row, column) for row, column in ((0, 0), target, (8, 8))]
        assert not any(usable(accessible) for accessible in [table.parent, table, *cells]), \
            "the board or a cell is available under the message box"
        harness.press_keys(session, "Return")
        harness.wait_until("the message box to close", lambda: not harness.dialogs(game.program))
        assert usable(table) and usable(cells[0]), "the board is still unavailable after the message box"
        harness.assert_equal(table.querySelection().getSelectedChild(0).name,
                             cell_name.format(target[0] + 1, target[1] + 1), "the selection after the refused select")
        game.expect()
    finally:
        log.stop()


SCENARIOS = [(f"reader select [{name}, scale {scale}]", reader_select_scenario, dict(name=name, scale=scale))
             for name, scale in (("morvane", 1), ("sudoku", 2))]
