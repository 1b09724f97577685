"""Reads the board from a screenshot: where the canvas and its cells are on the screen at a given
resolution, the colours that the board uses, and which cells differ from what a test expects."""
import dataclasses

import harness

WHITE = (255, 255, 255)
SELECTED = (180, 220, 255)
WRONG = (255, 200, 200)
GIVEN = (230, 230, 230)
SAME_UNIT = (235, 242, 250)
BLACK = (0, 0, 0)
GREEN = (32, 128, 32)
BLUE = (0, 80, 192)
GREY = (160, 160, 160)

ALL_CELLS = [(r, c) for r in range(9) for c in range(9)]


@dataclasses.dataclass
class BoardView:
    left: int  # the canvas's top-left pixel on the screen
    top: int
    scale: float  # pixels per logical unit: dpi / 96
    size: int  # the canvas's width and height in pixels


def board_view(window, dpi):
    canvas = canvas_control(window)
    left, top, right, bottom = canvas["rect"]
    assert right - left == bottom - top, f"the canvas is not square: {canvas['rect']}"
    return BoardView(left, top, dpi / 96, right - left)


def canvas_control(window):
    canvases = [c for c in window["controls"] if c["class"].lower() not in ("button", "static")]
    assert len(canvases) == 1, f"expected one canvas control, found {[c['class'] for c in canvases]}"
    return canvases[0]


def pixels(view, logical):
    """Logical units on the canvas to whole pixels, halves up."""
    return int(logical * view.scale + 0.5)


def cell_centre(view, cell):
    """The screen position of a cell's centre, where a click selects it."""
    row, column = cell
    return view.left + pixels(view, column * 40 + 22), view.top + pixels(view, row * 40 + 22)


def cell_fill(image, view, cell, at=7):
    """The colour of a cell's fill, read at (at, at) units from its top-left corner: clear of
    lines and digit at 7, and clear of notes too at 14."""
    row, column = cell
    return harness.pixel(image, view.left + pixels(view, column * 40 + at), view.top + pixels(view, row * 40 + at))


NOTE_OFFSETS = (7.5, 20.5, 33.5)  # a note's centre in the cell, in units, by its column or row


def note_area(view, cell, digit):
    """Screen pixels around the place of a note: 1 2 3 on the cell's top row, 7 8 9 at its bottom."""
    row, column = cell
    x = column * 40 + 2 + NOTE_OFFSETS[(digit - 1) % 3]
    y = row * 40 + 2 + NOTE_OFFSETS[(digit - 1) // 3]
    x0, x1 = view.left + pixels(view, x - 4), view.left + pixels(view, x + 4)
    y0, y1 = view.top + pixels(view, y - 4), view.top + pixels(view, y + 4)
    return [(px, py) for py in range(y0, y1) for px in range(x0, x1)]


def notes_drawn(image, view, cell, fill):
    """The notes whose places show anything but the fill."""
    drawn = set()
    for digit in range(1, 10):
        area = note_area(view, cell, digit)
        if count_colour(image, area, fill) < len(area):
            drawn.add(digit)
    return drawn


def digit_area(view, cell):
    """Screen pixels of the cell's middle, where its digit is drawn."""
    row, column = cell
    x0, x1 = view.left + pixels(view, column * 40 + 10), view.left + pixels(view, column * 40 + 34)
    y0, y1 = view.top + pixels(view, row * 40 + 10), view.top + pixels(view, row * 40 + 34)
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1)]


def count_colour(image, points, colour):
    return sum(1 for x, y in points if harness.pixel(image, x, y) == colour)


def glyph(image, view, cell, colour):
    """The pixels of the cell's middle that show exactly the colour, relative to the cell: the solid
    core of its digit, the same in every cell that holds that digit."""
    area = digit_area(view, cell)
    x0, y0 = area[0]
    return frozenset((x - x0, y - y0) for x, y in area if harness.pixel(image, x, y) == colour)


def expected_fills(given_cells, selected, wrong_cells=(), game_active=True):
    """The fill colour of every cell: the selected cell wins over a wrong mark, which wins over a
    given cell, which wins over the highlight of the selected cell's row, column and box."""
    fills = {}
    for row, column in ALL_CELLS:
        same_unit = (row == selected[0] or column == selected[1] or
                     (row // 3 == selected[0] // 3 and column // 3 == selected[1] // 3))
        if game_active and (row, column) == selected:
            fills[row, column] = SELECTED
        elif (row, column) in wrong_cells:
            fills[row, column] = WRONG
        elif (row, column) in given_cells:
            fills[row, column] = GIVEN
        elif game_active and same_unit:
            fills[row, column] = SAME_UNIT
        else:
            fills[row, column] = WHITE
    return fills


def board_mismatches(image, view, fills, digits, notes=None):
    """How the screen differs from the expected board. fills: colour per cell; digits: (colour,
    digit) per cell that holds one; notes: the set of notes per empty cell that has any. An empty
    cell without notes must show nothing but its fill in its middle, one with notes exactly those
    at their places; a digit must have the shape that the same digit has in the first black
    (given) cell that holds it."""
    notes = notes or {}
    found = []
    least_glyph = int(20 * view.scale * view.scale)  # solid pixels of the thinnest digit, with margin
    shapes = {}
    for cell, (colour, digit) in sorted(digits.items()):
        if colour == BLACK and digit not in shapes:
            shapes[digit] = glyph(image, view, cell, BLACK)
    for cell in ALL_CELLS:
        fill = cell_fill(image, view, cell, 14 if notes.get(cell) else 7)
        if fill != fills[cell]:
            found.append(f"cell {cell}: fill {fill}, expected {fills[cell]}")
            continue
        if notes.get(cell) and cell not in digits:
            drawn = notes_drawn(image, view, cell, fill)
            if drawn != set(notes[cell]):
                found.append(f"cell {cell}: notes {sorted(drawn)}, expected {sorted(notes[cell])}")
            continue
        if cell not in digits:
            area = digit_area(view, cell)
            marks = len(area) - count_colour(image, area, fill)
            if marks:
                found.append(f"cell {cell}: {marks} pixels drawn in an empty cell")
            continue
        colour, digit = digits[cell]
        shape = glyph(image, view, cell, colour)
        if len(shape) < least_glyph:
            found.append(f"cell {cell}: no digit in {colour}")
        elif digit in shapes and shape != shapes[digit]:
            found.append(f"cell {cell}: the digit in {colour} is not a {digit}")
    return found


def wait_for_board(session, view, fills, digits, notes=None):
    """Waits until the board shows the expected fills, digits and notes, and gives that screenshot."""
    def board_shown():
        image = harness.screenshot(session)
        found = board_mismatches(image, view, fills, digits, notes)
        assert not found, "the board differs: " + "; ".join(found[:6]) + \
            (f" (and {len(found) - 6} more)" if len(found) > 6 else "")
        return image
    return harness.eventually(board_shown)
