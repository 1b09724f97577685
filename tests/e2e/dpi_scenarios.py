"""Moves between screens of different DPI: the exact outer size the main window asks for at a new
DPI, and a move while the About window is open, after which the board is drawn and clicked at the
new scale."""
import about_scenarios
import board
import harness
import play_scenarios

BLANKS = [(0, 0), (4, 4)]


def scaled_size_scenario(session, exe_name, dpi, to_dpi):
    program, main, _ = play_scenarios.start_game(session, exe_name, dpi, BLANKS)
    answer = harness.inspect(session, "--dpi-size", main["hwnd"], to_dpi)
    assert answer["answered"], "the window left its size at the new DPI to the system"
    expected = (harness.scaled(640, to_dpi) + answer["frameWidth"], harness.scaled(440, to_dpi) + answer["frameHeight"])
    harness.assert_equal((answer["width"], answer["height"]), expected, f"the outer size at {to_dpi} dpi")


def about_rescale_scenario(session, exe_name, dpi, to_dpi):
    program, main, game = play_scenarios.start_game(session, exe_name, dpi, BLANKS)
    about = about_scenarios.open_about(session, program, main)
    harness.run_inspect(session, "--dpi", main["hwnd"], to_dpi)
    about_scenarios.close_about(session, program, main, about, "Escape")

    def rescaled():
        window = harness.main_window(session, program)
        return window if window["client"][2] - window["client"][0] == harness.scaled(640, to_dpi) else None
    game.view = board.board_view(harness.wait_until("the main window at the new DPI", rescaled), to_dpi)
    play_scenarios.expect(session, game)  # drawn at the new scale, not stretched
    play_scenarios.select_cell(session, game, (4, 4))  # and a click selects the cell under it


SCENARIOS = [
    ("outer size asked at a new DPI [morvane.exe, 96 to 144 dpi]", scaled_size_scenario,
     dict(exe_name="morvane.exe", dpi=96, to_dpi=144)),
    ("outer size asked at a new DPI [sudoku.exe, 144 to 120 dpi]", scaled_size_scenario,
     dict(exe_name="sudoku.exe", dpi=144, to_dpi=120)),
    ("DPI change while About is open [morvane.exe, 96 to 144 dpi]", about_rescale_scenario,
     dict(exe_name="morvane.exe", dpi=96, to_dpi=144)),
    ("DPI change while About is open [sudoku.exe, 144 to 96 dpi]", about_rescale_scenario,
     dict(exe_name="sudoku.exe", dpi=144, to_dpi=96)),
]
