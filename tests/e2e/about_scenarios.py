"""The About window: its caption, texts, places and picture in both languages at two resolutions,
the main window shut out while it is open, every way of closing it with the board's focus back
afterwards, nothing left behind by many openings, and a main window moved to a screen with
another resolution."""
import json
import os
import re
import time

import board
import harness
import library_scenarios
import play_scenarios
import window_scenarios
from texts import TEXTS

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURE_POINTS = os.path.join(HERE, "..", "..", "resources", "about_picture_points.json")
BLANKS = [(0, 0), (4, 4), (8, 8)]
ABOUT_TEXTS = {"morvane.exe": ("About", "Created using:", "Close"),
               "sudoku.exe": ("Over", "Gemaakt met:", "Sluiten")}
SS_NOPREFIX, BS_DEFPUSHBUTTON = 0x80, 0x01
WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_THICKFRAME = 0x00020000, 0x00010000, 0x00040000
# Kind, place and text of each control in creation order (None: the toolchain line, checked by form).
LAYOUT = [
    ("TkImageView", (16, 16), ""),
    ("Static", (290, 24, 300, 46), "Sudoku 1.00"),
    ("Static", (290, 80, 300, 20), "Sudoku developers 2026"),
    ("Static", (290, 120, 300, 20), "Lead Concept & Design: The Sudoku team"),
    ("Static", (290, 142, 300, 20), "Lead Programmer & Debugger: The Sudoku team"),
    ("Static", (290, 182, 300, 20), 1),
    ("Static", (290, 204, 300, 20), None),
    ("Button", (490, 256, 94, 28), 2),
]
TOOLCHAIN_LINE = re.compile(r"GCC \d+\.\d\d \(Windows-x64\)")


def about_window(session, program, main):
    def find():
        owned = [w for w in harness.program_windows(session, program) if w["owner"] == main["hwnd"]]
        return owned[0] if owned else None
    return harness.wait_until("the About window", find)


def open_about(session, program, main):
    play_scenarios.press_button(session, main, TEXTS[program.exe_name]["buttons"][4])
    return about_window(session, program, main)


def check_about_window(session, program, main, about, dpi):
    caption, heading, close = ABOUT_TEXTS[program.exe_name]
    harness.assert_equal(about["text"], caption, "caption")
    left, top, right, bottom = about["client"]
    harness.assert_equal((right - left, bottom - top), (harness.scaled(600, dpi), harness.scaled(300, dpi)),
                         "client size")
    assert not about["style"] & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), f"style {about['style']:#x}"
    # Centred on the main window, each half cut toward zero (both differences are positive here).
    m_left, m_top, m_right, m_bottom = main["rect"]
    a_left, a_top, a_right, a_bottom = about["rect"]
    harness.assert_equal((a_left, a_top), (m_left + (m_right - m_left - (a_right - a_left)) // 2,
                                           m_top + (m_bottom - m_top - (a_bottom - a_top)) // 2), "corner")
    # The main window is disabled once the About window's controls exist.
    harness.wait_until("the main window to be disabled", lambda: not harness.main_window(session, program)["enabled"])

    controls = about["controls"]
    assert len(controls) == len(LAYOUT), f"controls {[c['text'] for c in controls]}"
    for control, (kind, place, text) in zip(controls, LAYOUT):
        expected_text = {1: heading, 2: close}.get(text, text)
        if text is None:
            assert TOOLCHAIN_LINE.fullmatch(control["text"]), f"toolchain line {control['text']!r}"
            expected_text = control["text"]
        x, y = harness.scaled(place[0], dpi), harness.scaled(place[1], dpi)
        width, height = (256, 256) if len(place) == 2 else (harness.scaled(place[2], dpi), harness.scaled(place[3], dpi))
        rect = [x, y, x + width, y + height]  # the picture keeps its own size
        seen = (control["class"].lower(), control["text"], control["rect_in_parent"])
        harness.assert_equal(seen, (kind.lower(), expected_text, rect), "control")
        if kind == "Static":
            assert control["style"] & SS_NOPREFIX, f"{control['text']!r} takes '&' as a mnemonic"
    assert controls[-1]["style"] & 0x0F == BS_DEFPUSHBUTTON, "the Close button is no default button"
    check_picture(session, controls[0])


def check_picture(session, view):
    with open(PICTURE_POINTS) as f:
        points = json.load(f)
    left, top = view["rect"][:2]

    def shown():
        image = harness.screenshot(session)
        wrong = [(p["what"], harness.pixel(image, left + p["x"], top + p["y"])) for p in points
                 if harness.pixel(image, left + p["x"], top + p["y"]) != tuple(p["rgb"])]
        assert not wrong, f"picture points of other colours: {wrong}"
    harness.eventually(shown)


def close_about(session, program, main, about, way):
    if way == "button":
        harness.click(session, *harness.control_centre(about["controls"][-1]))
    elif way == "close box":
        harness.click(session, *window_scenarios.close_box_position(about))
    elif way == "system menu":
        # The icon at the title bar's left end opens the system menu; C chooses its Close.
        harness.click(session, *window_scenarios.system_menu_position(about))
        harness.wait_until("the system menu", lambda: harness.menu_open(session))
        harness.press_keys(session, "c")
    else:
        harness.press_keys(session, way)
    harness.wait_until(f"the About window to close by {way}",
                       lambda: not [w for w in harness.program_windows(session, program)
                                    if w["owner"] == main["hwnd"]])
    canvas = board.canvas_control(main)["hwnd"]
    shown = harness.main_window(session, program)
    assert shown["enabled"], f"the main window stays disabled after {way}"
    harness.wait_until(f"the board's focus after {way}",
                       lambda: harness.main_window(session, program)["focus"] == canvas)


def about_scenario(session, exe_name, dpi, closings):
    program, main, game = play_scenarios.start_game(session, exe_name, dpi, BLANKS)
    about = open_about(session, program, main)
    check_about_window(session, program, main, about, dpi)
    # Clicks on the picture and on a label do not close it; clicks and keys on the main window are
    # not acted on, then or later.
    harness.click(session, *harness.control_centre(about["controls"][0]))
    harness.click(session, *harness.control_centre(about["controls"][3]))
    play_scenarios.press_button(session, main, TEXTS[exe_name]["levels"][1])  # no Medium file: a warning if acted on
    harness.click(session, *board.cell_centre(game.view, (8, 8)))
    harness.type_text(session, "5")
    time.sleep(0.3)  # time for any of that to act
    still_open = [w for w in harness.program_windows(session, program) if w["owner"] == main["hwnd"]]
    assert still_open, "a click on the picture, a label or the main window closed the About window"
    for number, way in enumerate(closings):
        if number:
            about = open_about(session, program, main)
        close_about(session, program, main, about, way)
    assert not harness.message_boxes(session, program), "a click made while the About window was open was acted on"
    play_scenarios.expect(session, game)  # selection and digits as before
    levels = [c.get("checked") for c in harness.main_window(session, program)["controls"][1:5]]
    harness.assert_equal(levels, [1, 0, 0, 0], "level options")
    # The board has the keys at once: a digit typed now lands in the selected cell.
    play_scenarios.select_cell(session, game, (4, 4))
    play_scenarios.type_digit(session, game, 7)


def repeated_openings_scenario(session, exe_name, openings):
    """Many openings leave nothing behind: a decoded picture (256 KiB of pixels) or a window kept per
    opening would show in the memory that the process holds. Wine tells Windows programs nothing
    about other processes' memory, so it is read from Linux."""
    program, main, _ = play_scenarios.start_game(session, exe_name, 96, BLANKS)
    about_button = harness.control_centre(harness.control_by_text(main, TEXTS[exe_name]["buttons"][4]))

    def cycle(times):
        for _ in range(0, times, 10):  # in batches, each well within xdotool's time limit
            open_and_close = ["mousemove", *map(str, about_button), "click", "1", "sleep", "0.08",
                              "key", "Escape", "sleep", "0.08"]
            harness.xdotool(session, *open_and_close * 10)
            harness.wait_until("the About window to be closed",
                               lambda: len(harness.program_windows(session, program)) == 1)

    def resident_kib():
        with open(f"/proc/{program.process.pid}/status") as status:
            return int(next(line.split()[1] for line in status if line.startswith("VmRSS:")))

    cycle(20)  # warm-up: caches of the system's fonts and controls
    before = resident_kib()
    cycle(openings)
    grown = resident_kib() - before
    assert grown < 4096, f"the process grew by {grown} KiB over {openings} openings"


def client_pixels(session, program):
    """The client area's pixels row by row, with the radio buttons painted black: Wine draws their
    circles at the system's DPI whatever the window's, and places their text after the circle
    (Windows scales both with the window). Their places are checked apart."""
    window = harness.main_window(session, program)
    left, top, right, bottom = window["client"]
    image = harness.screenshot(session)
    rows = [bytearray(image.data[((top + y) * image.width + left) * 3:((top + y) * image.width + right) * 3])
            for y in range(bottom - top)]
    for radio in window["controls"][1:5]:
        r_left, r_top, r_right, r_bottom = radio["rect_in_parent"]
        for y in range(r_top, r_bottom):
            rows[y][r_left * 3:r_right * 3] = bytes((r_right - r_left) * 3)
    return right - left, bottom - top, [bytes(row) for row in rows]


def dpi_change_scenario(session, exe_name, from_dpi, to_dpi):
    """A main window told that it now stands on a screen of another DPI (Wine never says so by
    itself) lays itself out as a program started there and draws the same board."""
    program, main, game = play_scenarios.start_game(session, exe_name, from_dpi, BLANKS)
    play_scenarios.select_cell(session, game, (4, 4))
    harness.run_inspect(session, "--dpi", str(main["hwnd"]), str(to_dpi))

    def rescaled_window():
        window = harness.main_window(session, program)
        return window if window["client"][2] - window["client"][0] == harness.scaled(640, to_dpi) else None
    rescaled = harness.wait_until("the window's new size", rescaled_window)
    info = library_scenarios.info_panel(main)["text"]
    window_scenarios.check_controls(rescaled, TEXTS[exe_name], to_dpi, info)
    game.view = board.board_view(rescaled, to_dpi)
    play_scenarios.expect(session, game)
    # The mouse follows the new scale.
    play_scenarios.select_cell(session, game, (8, 8))
    moved = client_pixels(session, program)
    harness.stop_program(session, program)

    started, main, fresh = play_scenarios.start_game(session, exe_name, to_dpi, BLANKS)
    play_scenarios.select_cell(session, fresh, (8, 8))
    native = client_pixels(session, started)
    harness.assert_equal(moved[:2], native[:2], "client size")
    differing = [y for y in range(native[1]) if moved[2][y] != native[2][y]]
    if differing:
        for name, (width, height, rows) in (("moved", moved), ("started", native)):
            with open(os.path.join(session.work_dir, f"dpi-{name}.ppm"), "wb") as picture:
                picture.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows))
    assert not differing, (f"{len(differing)} client rows differ from a start at {to_dpi} dpi, first "
                           f"{differing[:5]}; both pictures are in {session.work_dir}")


SCENARIOS = [
    ("about window [morvane.exe, 96 dpi]", about_scenario,
     dict(exe_name="morvane.exe", dpi=96, closings=["Escape", "Return", "system menu"])),
    ("about window [sudoku.exe, 144 dpi]", about_scenario,
     dict(exe_name="sudoku.exe", dpi=144, closings=["button", "close box", "alt+F4"])),
    ("about window [morvane.exe, 144 dpi]", about_scenario,
     dict(exe_name="morvane.exe", dpi=144, closings=["close box"])),
    ("about window [sudoku.exe, 96 dpi]", about_scenario,
     dict(exe_name="sudoku.exe", dpi=96, closings=["button"])),
    ("about window opened 100 times [morvane.exe]", repeated_openings_scenario,
     dict(exe_name="morvane.exe", openings=100)),
    ("dpi change 96 → 144 [morvane.exe]", dpi_change_scenario, dict(exe_name="morvane.exe", from_dpi=96, to_dpi=144)),
    ("dpi change 144 → 120 [sudoku.exe]", dpi_change_scenario, dict(exe_name="sudoku.exe", from_dpi=144, to_dpi=120)),
]
