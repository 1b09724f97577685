"""Puzzle fixtures: one valid solution grid and puzzles made from it by blanking cells."""
import library_writer

# Each row is the one above shifted by three, and by one more at each band: a valid solution.
SOLUTION = [(r * 3 + r // 3 + c) % 9 + 1 for r in range(9) for c in range(9)]

NAKED_PAIR = 4


def solution_digit(cell):
    row, column = cell
    return SOLUTION[row * 9 + column]


def puzzle_record(blanks, given_count=None, technique=NAKED_PAIR):
    """A library record of SOLUTION with the (row, column) cells in blanks left empty."""
    puzzle = list(SOLUTION)
    for row, column in blanks:
        puzzle[row * 9 + column] = 0
    return library_writer.record_bytes(puzzle, SOLUTION, given_count, technique)


def givens(blanks):
    return {(r, c) for r in range(9) for c in range(9)} - set(blanks)
