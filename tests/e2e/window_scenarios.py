"""The main window: its size and place at two resolutions, its controls in both languages, its
title before a puzzle is loaded, and closing it."""
import harness
from texts import TEXTS

WS_THICKFRAME, WS_MAXIMIZEBOX, WS_MINIMIZEBOX = 0x00040000, 0x00010000, 0x00020000
WS_CAPTION, WS_SYSMENU = 0x00C00000, 0x00080000
BUTTON_KINDS = {0: "push button", 1: "push button", 9: "radio button"}  # BS_(DEF)PUSHBUTTON, BS_AUTORADIOBUTTON

# Kind and place (x, y, width, height in units of 1/96 inch) of each control in creation order.
LAYOUT = [
    ("canvas", 30, 30, 364, 364),
    ("radio button", 440, 32, 120, 20),
    ("radio button", 440, 58, 120, 20),
    ("radio button", 440, 84, 120, 20),
    ("radio button", 440, 110, 120, 20),
    ("push button", 440, 150, 150, 28),
    ("push button", 440, 186, 150, 28),
    ("push button", 440, 222, 150, 28),
    ("push button", 440, 258, 150, 28),
    ("label", 440, 302, 180, 60),
    ("push button", 440, 366, 150, 28),
]


def control_kind(control):
    kind = control["class"].lower()
    if kind == "button":
        return BUTTON_KINDS.get(control["style"] & 0x0F, f"button style {control['style'] & 0x0F}")
    return "label" if kind == "static" else "canvas"


def check_controls(window, texts, dpi, info=""):
    """The controls' kinds, texts and places at dpi; info is what the info panel shows."""
    expected_texts = [""] + texts["levels"] + texts["buttons"][:4] + [info] + texts["buttons"][4:]
    controls = window["controls"]
    assert len(controls) == len(LAYOUT), f"expected 11 controls, found {[c['text'] for c in controls]}"
    for control, (kind, x, y, width, height), text in zip(controls, LAYOUT, expected_texts):
        place = [harness.scaled(x, dpi), harness.scaled(y, dpi),
                 harness.scaled(x, dpi) + harness.scaled(width, dpi), harness.scaled(y, dpi) + harness.scaled(height, dpi)]
        seen = (control_kind(control), control["text"], control["rect_in_parent"])
        assert seen == (kind, text, place), f"control {seen}, expected {(kind, text, place)}"
        assert control["visible"] and control["enabled"], f"control {text!r} is hidden or disabled"
    checked = [c.get("checked") for c in controls[1:5]]
    harness.assert_equal(checked, [1, 0, 0, 0], "checked state of the level options")


def check_main_window(program, window, dpi):
    left, top, right, bottom = window["client"]
    scale = dpi / 96
    assert (right - left, bottom - top) == (640 * scale, 440 * scale), \
        f"client area {right - left}x{bottom - top} at {dpi} dpi"
    assert window["rect"][:2] == [100 * scale, 100 * scale], f"window at {window['rect'][:2]}"
    style = window["style"]
    wanted = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
    assert style & wanted == wanted, f"window style {style:#x} lacks a caption, system menu or minimise box"
    assert not style & (WS_MAXIMIZEBOX | WS_THICKFRAME), f"window style {style:#x} can be resized"
    harness.assert_equal(window["text"], "Sudoku", "title before a puzzle was loaded")
    check_controls(window, TEXTS[program.exe_name], dpi)


def caption_button_position(window, at_left):
    """The middle of the square at the left end (the system menu's icon) or the right end (the close
    box) of the title bar that Wine draws."""
    left, top, right, _ = window["rect"]
    border = window["client"][0] - left
    caption = window["client"][1] - top - border
    x = left + border + caption // 2 if at_left else right - border - caption // 2
    return x, top + border + caption // 2


def close_box_position(window):
    return caption_button_position(window, at_left=False)


def system_menu_position(window):
    return caption_button_position(window, at_left=True)


def main_window_scenario(session, exe_name, dpi, close_with):
    # No library beside the program: the window keeps its first title over the empty board.
    program = harness.start_program(session, exe_name, dpi)
    harness.message_box(session, program)
    harness.dismiss_message_box(session, program)
    window = harness.main_window(session, program)
    check_main_window(program, window, dpi)
    if close_with == "alt+F4":
        harness.press_keys(session, "alt+F4")
    else:
        harness.click(session, *close_box_position(window))
    harness.assert_equal(harness.wait_exit(program), 0, "exit status")


SCENARIOS = [
    ("main window [morvane.exe, 96 dpi, Alt+F4]", main_window_scenario,
     dict(exe_name="morvane.exe", dpi=96, close_with="alt+F4")),
    ("main window [sudoku.exe, 144 dpi, close box]", main_window_scenario,
     dict(exe_name="sudoku.exe", dpi=144, close_with="close box")),
]
