"""Writes puzzle library files (little-endian header + 164-byte records) for the tests."""
import struct

RECORD_SIZE = 164


def record_bytes(puzzle, solution, given_count=None, technique=1):
    """One record from 81 puzzle digits (0 = empty), 81 solution digits, the stored given
    count (default: the non-zero digits of the puzzle) and the technique code."""
    assert len(puzzle) == 81 and len(solution) == 81
    if given_count is None:
        given_count = sum(1 for d in puzzle if d)
    return bytes(puzzle) + bytes(solution) + bytes([given_count & 0xFF, technique & 0xFF])


def header_bytes(count, level=1, version=1, record_size=RECORD_SIZE, magic=b"SDKU", reserved=b"\0\0\0\0"):
    return magic + struct.pack("<BBhi", version, level, record_size, count) + reserved


def write_library(path, records, count=None, **header):
    """records: a list of record_bytes(...) results. count defaults to len(records);
    header takes level, version, record_size, magic and reserved."""
    data = header_bytes(len(records) if count is None else count, **header) + b"".join(records)
    with open(path, "wb") as f:
        f.write(data)
    return data
