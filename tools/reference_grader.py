"""Grades puzzles by the definition of gridsmith's technique code, written apart from gridsmith;
the grading tests take their expected codes from it:
python3 tools/reference_grader.py [FILE]   # one puzzle a line: 81 digits, '.' or '0' for empty

The code of a puzzle is the smallest k such that techniques 1..k, applied until nothing changes,
solve it; 0 when all 11 do not. Each technique is written from its textbook definition over sets
of candidates, for clarity rather than speed (under a second a puzzle).
"""
import itertools
import sys

CELLS = range(81)
ROWS = [[r * 9 + c for c in range(9)] for r in range(9)]
COLUMNS = [[r * 9 + c for r in range(9)] for c in range(9)]
BOXES = [[(b // 3 * 3 + i // 3) * 9 + b % 3 * 3 + i % 3 for i in range(9)] for b in range(9)]
UNITS = ROWS + COLUMNS + BOXES
SEES = {(a, b) for unit in UNITS for a in unit for b in unit if a != b}
PEERS = [sorted(b for b in CELLS if (a, b) in SEES) for a in CELLS]


def sees(a, b):
    return (a, b) in SEES


class Board:
    def __init__(self, text):
        self.digit = [0] * 81
        self.cand = [set(range(1, 10)) for _ in CELLS]
        for cell, ch in enumerate(text.strip()):
            if ch not in ".0":
                self.place(cell, int(ch))

    def place(self, cell, digit):
        self.digit[cell] = digit
        self.cand[cell] = set()
        for peer in PEERS[cell]:
            self.cand[peer].discard(digit)

    def remove(self, cells, digits):
        changed = False
        for cell in cells:
            if self.cand[cell] & set(digits):
                self.cand[cell] -= set(digits)
                changed = True
        return changed

    def solved(self):
        return all(self.digit)


def naked_single(b):
    changed = False
    for cell in CELLS:
        if len(b.cand[cell]) == 1:
            b.place(cell, next(iter(b.cand[cell])))
            changed = True
    return changed


def hidden_single(b):
    changed = False
    for unit in UNITS:
        for d in range(1, 10):
            places = [cell for cell in unit if d in b.cand[cell]]
            if len(places) == 1:
                b.place(places[0], d)
                changed = True
    return changed


def intersections(b):
    changed = False
    for d in range(1, 10):
        for box in BOXES:
            for line in ROWS + COLUMNS:
                overlap = set(box) & set(line)
                if not overlap:
                    continue
                in_box = {cell for cell in box if d in b.cand[cell]}
                in_line = {cell for cell in line if d in b.cand[cell]}
                if in_box and in_box <= overlap:  # pointing
                    changed |= b.remove(set(line) - overlap, [d])
                if in_line and in_line <= overlap:  # box-line reduction
                    changed |= b.remove(set(box) - overlap, [d])
    return changed


def naked_subset(size):
    def apply(b):
        changed = False
        for unit in UNITS:
            empty = [cell for cell in unit if not b.digit[cell]]
            for cells in itertools.combinations(empty, size):
                digits = set().union(*(b.cand[cell] for cell in cells))
                if len(digits) == size:
                    changed |= b.remove(set(unit) - set(cells), digits)
        return changed
    return apply


def hidden_subset(size):
    def apply(b):
        changed = False
        for unit in UNITS:
            missing = set(range(1, 10)) - {b.digit[cell] for cell in unit}
            for digits in itertools.combinations(sorted(missing), size):
                cells = {cell for cell in unit if b.cand[cell] & set(digits)}
                if len(cells) == size:
                    changed |= b.remove(cells, set(range(1, 10)) - set(digits))
        return changed
    return apply


def fish(size):
    def apply(b):
        changed = False
        for bases, covers in ((ROWS, COLUMNS), (COLUMNS, ROWS)):
            for d in range(1, 10):
                open_bases = [i for i, line in enumerate(bases) if d not in (b.digit[c] for c in line)]
                for chosen in itertools.combinations(open_bases, size):
                    base_cells = set().union(*(bases[i] for i in chosen))
                    cover_ids = {j for j, line in enumerate(covers)
                                 for cell in line if cell in base_cells and d in b.cand[cell]}
                    if len(cover_ids) == size:
                        cover_cells = set().union(*(covers[j] for j in cover_ids))
                        changed |= b.remove(cover_cells - base_cells, [d])
        return changed
    return apply


def xy_wing(b):
    changed = False
    for pivot in CELLS:
        for a, c in itertools.permutations(PEERS[pivot], 2):
            # Sizes are checked at each choice: an elimination of this round may shrink a cell.
            if any(len(b.cand[cell]) != 2 for cell in (pivot, a, c)):
                continue
            x, y = sorted(b.cand[pivot])
            z = b.cand[a] - {x}
            if x in b.cand[a] and y in b.cand[c] and z == b.cand[c] - {y} and not z & {x, y}:
                targets = [cell for cell in CELLS if cell not in (a, c) and sees(cell, a) and sees(cell, c)]
                changed |= b.remove(targets, z)
    return changed


def xyz_wing(b):
    changed = False
    for pivot in CELLS:
        for a, c in itertools.combinations(PEERS[pivot], 2):
            trio, first, second = b.cand[pivot], b.cand[a], b.cand[c]
            if len(trio) != 3 or len(first) != 2 or len(second) != 2 or first == second:
                continue
            if first <= trio and second <= trio:
                targets = [cell for cell in CELLS
                           if cell not in (pivot, a, c) and all(sees(cell, w) for w in (pivot, a, c))]
                changed |= b.remove(targets, first & second)
    return changed


TECHNIQUES = [naked_single, hidden_single, intersections, naked_subset(2), hidden_subset(2),
              naked_subset(3), hidden_subset(3), fish(2), fish(3), xy_wing, xyz_wing]


def solves(text, k):
    b = Board(text)
    while any([t(b) for t in TECHNIQUES[:k]]):  # a list, so that every technique runs each round
        pass
    return b.solved()


def grade(text):
    return next((k for k in range(1, len(TECHNIQUES) + 1) if solves(text, k)), 0)


if __name__ == "__main__":
    source = open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin
    for line in source:
        if line.strip():
            print(grade(line.strip()))
