"""Reads the programs' popup menus off the screen: where a menu is, its columns, and the rows of
its items, so that a test can click an item as a player would."""
import collections

import harness

MENU_CLASS = "#32768"


def open_menus(session, program):
    """The program's popup menus on the screen, in no particular order."""
    return [w for w in harness.program_windows(session, program) if w["class"] == MENU_CLASS]


def wait_for_menus(session, program, count):
    return harness.wait_until(f"{count} open menu(s)",
                              lambda: (lambda found: found if len(found) == count else None)(open_menus(session, program)))


def wait_for_no_menu(session, program):
    harness.wait_until("the menu to close", lambda: not open_menus(session, program))


def layout(image, menu):
    """The menu's columns as (left, right) screen pixels, and the centres of the item rows of its
    first column. Columns are split by the bars that stand between them; items are as high in
    every column and start at the same top, so the first column's rows serve them all."""
    left, top, right, bottom = menu["rect"]
    inner_top, inner_bottom = top + 1, bottom - 1
    background = collections.Counter(harness.pixel(image, x, y) for x in range(left + 1, right - 1)
                                     for y in range(inner_top, inner_bottom)).most_common(1)[0][0]

    def marked(x, y):
        return harness.pixel(image, x, y) != background

    height = inner_bottom - inner_top
    bars = [x for x in range(left + 1, right - 1)
            if sum(marked(x, y) for y in range(inner_top, inner_bottom)) >= 0.8 * height]
    edges = [left + 1] + bars + [right - 1]
    columns = [(a + 1, b) for a, b in zip(edges, edges[1:]) if b - a > 2]
    first_left, first_right = columns[0]
    inked = [y for y in range(inner_top, inner_bottom) if any(marked(x, y) for x in range(first_left, first_right))]
    bands = []
    for y in inked:  # an underline a pixel or two below its digit belongs to the same item
        if bands and y - bands[-1][1] <= 3:
            bands[-1][1] = y
        else:
            bands.append([y, y])
    return columns, [(a + b) // 2 for a, b in bands]


def click_item(session, menu, column, row):
    """Clicks the item at (column, row) of an open menu."""
    columns, rows = layout(harness.screenshot(session), menu)
    assert len(columns) == 4 and len(rows) == 3, f"expected a 3 x 3 keypad beside a column, found " \
                                                 f"{len(columns)} columns and {len(rows)} keypad rows"
    left, right = columns[column]
    harness.click(session, (left + right) // 2, rows[row])


def keypad_place(digit):
    """Digits stand as on a keypad: 1 2 3 in the first row; gives (column, row)."""
    return (digit - 1) % 3, (digit - 1) // 3
