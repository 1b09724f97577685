"""The empty board on the screen: white cells, and the grid lines where they belong at two
resolutions, read pixel by pixel across the canvas."""
import board
import harness

# Canvas pixel offsets of the lines: thick black ones around the boxes, thin grey ones between cells.
GRID = {
    96: dict(size=364, thick=[1, 121, 241, 361], thick_width=3, thin=[42, 82, 162, 202, 282, 322], thin_width=1),
    144: dict(size=546, thick=[2, 182, 362, 542], thick_width=5, thin=[63, 123, 243, 303, 423, 483], thin_width=2),
}


def line_profile(grid):
    """The colour of every pixel along a scan through the middle of a row (or column) of cells."""
    profile = [board.WHITE] * grid["size"]
    for start in grid["thin"]:
        profile[start:start + grid["thin_width"]] = [board.GREY] * grid["thin_width"]
    for start in grid["thick"]:
        profile[start:start + grid["thick_width"]] = [board.BLACK] * grid["thick_width"]
    return profile[:grid["size"]]


def grid_mismatches(image, view, grid):
    """Scans across the canvas through the middle of cell rows and columns 0, 4 and 8, and along
    its first pixel row and column, which stay white."""
    expected = line_profile(grid)
    found = []
    for middle in (board.pixels(view, 22), board.pixels(view, 182), board.pixels(view, 342)):
        across = [harness.pixel(image, view.left + i, view.top + middle) for i in range(view.size)]
        down = [harness.pixel(image, view.left + middle, view.top + i) for i in range(view.size)]
        found += [f"({i}, {middle}) is {seen}, expected {want}"
                  for i, (seen, want) in enumerate(zip(across, expected)) if seen != want]
        found += [f"({middle}, {i}) is {seen}, expected {want}"
                  for i, (seen, want) in enumerate(zip(down, expected)) if seen != want]
    edges = [(i, 0) for i in range(view.size)] + [(0, i) for i in range(view.size)]
    found += [f"edge pixel {p} is not white" for p in edges
              if harness.pixel(image, view.left + p[0], view.top + p[1]) != board.WHITE]
    return found


def empty_board_scenario(session, exe_name, dpi):
    program = harness.start_program(session, exe_name, dpi)  # no library: the board stays empty
    harness.message_box(session, program)
    harness.dismiss_message_box(session, program)
    view = board.board_view(harness.main_window(session, program), dpi)
    grid = GRID[dpi]
    assert view.size == grid["size"], f"canvas {view.size} pixels wide at {dpi} dpi"

    def grid_shown():
        found = grid_mismatches(harness.screenshot(session), view, grid)
        assert not found, f"{len(found)} grid pixels differ: " + "; ".join(found[:8])
    harness.eventually(grid_shown)
    fills = board.expected_fills(given_cells=set(), selected=(0, 0), game_active=False)
    board.wait_for_board(session, view, fills, digits={})


SCENARIOS = [
    ("empty board grid [96 dpi]", empty_board_scenario, dict(exe_name="morvane.exe", dpi=96)),
    ("empty board grid [144 dpi]", empty_board_scenario, dict(exe_name="sudoku.exe", dpi=144)),
]
