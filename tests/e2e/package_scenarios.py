"""The release zip (scripts/package) unpacked into a folder whose name holds spaces and non-ASCII
letters: each player shows a graded puzzle from there at once, and gridsmith.exe run there replaces
a library while a player runs, whose next new puzzle comes from the new file."""
import os
import zipfile

import board
import gridsmith_scenarios
import harness
import library_scenarios
import play_scenarios
from texts import TEXTS

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.join(HERE, "..", "..", "dist", "sudoku-1.00-windows-x64.zip")
CONTENTS = ["Sudoku/", "Sudoku/morvane.exe", "Sudoku/sudoku.exe", "Sudoku/gridsmith.exe", "Sudoku/makkelijk.sdb",
            "Sudoku/gemiddeld.sdb", "Sudoku/moeilijk.sdb", "Sudoku/expert.sdb", "Sudoku/LEESMIJ.txt",
            "Sudoku/README.txt"]


def unpack(session):
    assert os.path.isfile(PACKAGE), f"{PACKAGE} is missing: run scripts/package first"
    with zipfile.ZipFile(PACKAGE) as archive:
        harness.assert_equal(archive.namelist(), CONTENTS, "the zip's contents")
        for name in ("Sudoku/LEESMIJ.txt", "Sudoku/README.txt"):
            text = archive.read(name)
            assert text.startswith(b"\xef\xbb\xbf") and b"\r\n" in text and b"\n" not in text.replace(b"\r\n", b""), \
                f"{name} is not UTF-8 with a byte order mark and CRLF line ends"
        folder = harness.make_run_folder(session, "Mijn spellen ü-")
        archive.extractall(folder)
    return os.path.join(folder, "Sudoku")


def shown_puzzle(session, program, level_name):
    """The number, given count and technique name that the player shows for its puzzle."""
    number = library_scenarios.loaded_title(session, program, level_name)
    panel = library_scenarios.info_panel(harness.main_window(session, program))["text"]
    count, _, technique = panel.split("\n")
    return number, int(count.split(" ")[0]), technique


def unpacked_players_scenario(session):
    folder = unpack(session)
    for exe_name in ("morvane.exe", "sudoku.exe"):
        program = harness.start_in_place(session, os.path.join(folder, exe_name))
        number, count, technique = shown_puzzle(session, program, TEXTS[exe_name]["levels"][0])
        stored = gridsmith_scenarios.stored_record(os.path.join(folder, "makkelijk.sdb"), number)
        harness.assert_equal((count, technique), (stored[0], gridsmith_scenarios.TECHNIQUE_NAMES[stored[1]]),
                             f"{exe_name}: the info panel of puzzle #{number}")
        assert technique in ("Naked single", "Hidden single"), f"{exe_name}: an Easy puzzle needs {technique}"
        harness.stop_program(session, program)

    # gridsmith replaces the Easy library while a player runs; the player's next puzzle is new.
    program = harness.start_in_place(session, os.path.join(folder, "morvane.exe"))
    shown_puzzle(session, program, "Easy")
    status, output = gridsmith_scenarios.run_gridsmith(session, folder, "--level", "easy", "--count", "50")
    assert status == 0, f"gridsmith.exe ended with status {status}: {output}"
    library = os.path.join(folder, "makkelijk.sdb")
    harness.assert_equal(os.path.getsize(library), 16 + 50 * 164, "size of the new Easy library")
    main = harness.main_window(session, program)
    play_scenarios.press_button(session, main, "New puzzle")
    view = board.board_view(main, 96)

    def new_puzzle_shown():
        # The title's number and the board's givens are those of a record of the new file.
        number = library_scenarios.loaded_title(session, program, "Easy")
        assert number <= 50, f"puzzle #{number} of a library of 50"
        puzzle = record_puzzle(library, number)
        givens = {(cell // 9, cell % 9) for cell in range(81) if puzzle[cell]}
        digits = {(cell // 9, cell % 9): (board.BLACK, puzzle[cell]) for cell in range(81) if puzzle[cell]}
        found = board.board_mismatches(harness.screenshot(session), view, board.expected_fills(givens, (0, 0)),
                                       digits)
        assert not found, f"the board is not puzzle #{number} of the new file: {found[:3]}"
    harness.eventually(new_puzzle_shown)


def record_puzzle(path, number):
    with open(path, "rb") as f:
        f.seek(16 + 164 * (number - 1))
        return list(f.read(81))


SCENARIOS = [
    ("release zip unpacked into a folder with spaces and non-ASCII letters", unpacked_players_scenario, {}),
]
