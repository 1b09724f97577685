"""Writes demo puzzle libraries, one file per level, for playing the programs without the generator.
Usage: python3 tools/demo_library.py OUTDIR [--count N] [--seed S]"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import library_writer  # noqa: E402

# Level number, file name and the number of givens to dig down to (0: as few as stay unique).
LEVELS = [
    (1, "makkelijk.sdb", 38),
    (2, "gemiddeld.sdb", 32),
    (3, "moeilijk.sdb", 28),
    (4, "expert.sdb", 0),
]
TECHNIQUE_UNGRADED = 0  # shown as "-": the puzzle needs more than singles
TECHNIQUE_NAKED_SINGLE = 1
TECHNIQUE_HIDDEN_SINGLE = 2

ALL_DIGITS = 0b1111111110  # bit d set for each digit 1..9
ROW = [cell // 9 for cell in range(81)]
COLUMN = [cell % 9 for cell in range(81)]
BOX = [(cell // 27) * 3 + (cell % 9) // 3 for cell in range(81)]
UNITS = ([[r * 9 + c for c in range(9)] for r in range(9)]
         + [[r * 9 + c for r in range(9)] for c in range(9)]
         + [[(b // 3 * 3 + i // 3) * 9 + b % 3 * 3 + i % 3 for i in range(9)] for b in range(9)])
BIT_COUNT = [bin(mask).count("1") for mask in range(1 << 10)]
DIGITS_OF = [[d for d in range(1, 10) if mask >> d & 1] for mask in range(1 << 10)]


def used_digit_masks(cells):
    """Bit masks of the digits placed in each row, column and box."""
    rows, columns, boxes = [0] * 9, [0] * 9, [0] * 9
    for cell, digit in enumerate(cells):
        if digit:
            bit = 1 << digit
            rows[ROW[cell]] |= bit
            columns[COLUMN[cell]] |= bit
            boxes[BOX[cell]] |= bit
    return rows, columns, boxes


def count_solutions(cells, limit=2):
    """The number of solutions of the grid, counting no further than limit."""
    rows, columns, boxes = used_digit_masks(cells)
    empty = [cell for cell in range(81) if not cells[cell]]

    def search():
        if not empty:
            return 1
        # Branch on the cell with the fewest candidates: it keeps the search tree small.
        best_position, best_mask, best_count = -1, 0, 10
        for position, cell in enumerate(empty):
            mask = ALL_DIGITS & ~(rows[ROW[cell]] | columns[COLUMN[cell]] | boxes[BOX[cell]])
            if BIT_COUNT[mask] < best_count:
                best_position, best_mask, best_count = position, mask, BIT_COUNT[mask]
                if best_count <= 1:
                    break
        if best_count == 0:
            return 0
        # Take the cell out of the empty list by swapping it to the end; undone below.
        cell = empty[best_position]
        empty[best_position], empty[-1] = empty[-1], cell
        empty.pop()
        found = 0
        for digit in DIGITS_OF[best_mask]:
            bit = 1 << digit
            rows[ROW[cell]] |= bit
            columns[COLUMN[cell]] |= bit
            boxes[BOX[cell]] |= bit
            found += search()
            rows[ROW[cell]] ^= bit
            columns[COLUMN[cell]] ^= bit
            boxes[BOX[cell]] ^= bit
            if found >= limit:
                break
        empty.append(cell)
        empty[best_position], empty[-1] = empty[-1], empty[best_position]
        return found

    return search()


def random_full_grid(rng):
    """A random valid solution grid, by backtracking over shuffled candidates."""
    cells = [0] * 81
    rows, columns, boxes = [0] * 9, [0] * 9, [0] * 9

    def fill(cell):
        if cell == 81:
            return True
        free = ALL_DIGITS & ~(rows[ROW[cell]] | columns[COLUMN[cell]] | boxes[BOX[cell]])
        candidates = DIGITS_OF[free][:]
        rng.shuffle(candidates)
        for digit in candidates:
            bit = 1 << digit
            rows[ROW[cell]] |= bit
            columns[COLUMN[cell]] |= bit
            boxes[BOX[cell]] |= bit
            cells[cell] = digit
            if fill(cell + 1):
                return True
            rows[ROW[cell]] ^= bit
            columns[COLUMN[cell]] ^= bit
            boxes[BOX[cell]] ^= bit
        cells[cell] = 0
        return False

    fill(0)
    return cells


def dig_puzzle(solution, target_givens, rng):
    """Empties cells of the solution in random order while the puzzle keeps a unique solution,
    until target_givens remain or no further cell can go."""
    puzzle = solution[:]
    givens = 81
    order = list(range(81))
    rng.shuffle(order)
    for cell in order:
        if givens <= target_givens:
            break
        puzzle[cell] = 0
        if count_solutions(puzzle) == 1:
            givens -= 1
        else:
            puzzle[cell] = solution[cell]
    return puzzle


def solves_with_singles(puzzle, use_hidden_singles):
    """Whether naked singles (and hidden singles, when asked) alone fill the whole grid."""
    cells = puzzle[:]
    progress = True
    while progress:
        progress = False
        rows, columns, boxes = used_digit_masks(cells)
        candidates = [0 if cells[cell] else
                      ALL_DIGITS & ~(rows[ROW[cell]] | columns[COLUMN[cell]] | boxes[BOX[cell]])
                      for cell in range(81)]
        for cell in range(81):
            if BIT_COUNT[candidates[cell]] == 1:
                cells[cell] = DIGITS_OF[candidates[cell]][0]
                progress = True
        if progress or not use_hidden_singles:
            continue
        for unit in UNITS:
            for digit in range(1, 10):
                places = [cell for cell in unit if candidates[cell] >> digit & 1]
                if len(places) == 1:
                    cells[places[0]] = digit
                    progress = True
    return all(cells)


def hardest_technique(puzzle):
    if solves_with_singles(puzzle, use_hidden_singles=False):
        return TECHNIQUE_NAKED_SINGLE
    if solves_with_singles(puzzle, use_hidden_singles=True):
        return TECHNIQUE_HIDDEN_SINGLE
    return TECHNIQUE_UNGRADED


def level_records(target_givens, count, rng):
    records = []
    for _ in range(count):
        solution = random_full_grid(rng)
        puzzle = dig_puzzle(solution, target_givens, rng)
        records.append(library_writer.record_bytes(puzzle, solution, technique=hardest_technique(puzzle)))
    return records


def main():
    parser = argparse.ArgumentParser(description="Write demo puzzle libraries, one file per level.")
    parser.add_argument("outdir")
    parser.add_argument("--count", type=int, default=50, help="puzzles per level (default 50)")
    parser.add_argument("--seed", type=int, help="random seed, for the same files on every run")
    args = parser.parse_args()
    if args.count < 1:
        parser.error("--count must be at least 1")
    rng = random.Random(args.seed)
    os.makedirs(args.outdir, exist_ok=True)
    for level, file_name, target_givens in LEVELS:
        path = os.path.join(args.outdir, file_name)
        library_writer.write_library(path, level_records(target_givens, args.count, rng), level=level)
        print(f"{path}: {args.count} puzzles")


if __name__ == "__main__":
    main()
