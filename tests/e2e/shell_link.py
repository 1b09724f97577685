"""Reads a Windows shortcut (.lnk) straight from its file: the target's path from its link
information, and the strings that follow (description, working folder, arguments, icon)."""
import struct

HEADER_SIZE = 0x4C
HAS_TARGET_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
IS_UNICODE = 0x80
# The optional strings, in the order in which they follow the link information.
STRING_FLAGS = [(0x04, "description"), (0x08, "relative_path"), (0x10, "working_dir"), (0x20, "arguments"),
                (0x40, "icon_location")]
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01


def read_link(path):
    """{"target": ..., "icon_index": n, and each string the link holds}; fails with an
    AssertionError when the file is no shortcut or names no local target."""
    with open(path, "rb") as f:
        data = f.read()
    assert len(data) >= HEADER_SIZE and struct.unpack_from("<I", data)[0] == HEADER_SIZE, f"{path}: not a shortcut"
    flags = struct.unpack_from("<I", data, 20)[0]
    link = {"icon_index": struct.unpack_from("<i", data, 56)[0]}
    offset = HEADER_SIZE
    if flags & HAS_TARGET_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    assert flags & HAS_LINK_INFO, f"{path}: no link information, so no target path"
    info_size, _, info_flags, _, base_path_offset = struct.unpack_from("<IIIII", data, offset)
    assert info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH, f"{path}: the target is not on a local volume"
    # The path in the system's code page, Windows-1252 on an English or Dutch system.
    start = offset + base_path_offset
    link["target"] = data[start:data.index(b"\0", start)].decode("cp1252")
    offset += info_size
    # Wine counts a string's terminating null among its characters; Windows does not.
    for flag, name in STRING_FLAGS:
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            offset += 2
            if flags & IS_UNICODE:
                link[name] = data[offset:offset + 2 * count].decode("utf-16-le").rstrip("\0")
                offset += 2 * count
            else:
                link[name] = data[offset:offset + count].decode("cp1252").rstrip("\0")
                offset += count
    return link
