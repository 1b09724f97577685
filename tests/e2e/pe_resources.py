"""Reads the resources of a Windows executable straight from its file, without Wine: the resource
directory of the PE image, as {type: {name: bytes}} with the first language of each resource."""
import struct

RT_ICON = 3
RT_GROUP_ICON = 14
RESOURCE_DIRECTORY_INDEX = 2  # in the optional header's data directories
PE32_PLUS_MAGIC = 0x20B


def read_resources(path):
    """The executable's resources; fails with an AssertionError if the file is no PE image or has none."""
    with open(path, "rb") as exe:
        image = exe.read()
    assert image[:2] == b"MZ", f"{path}: not an executable"
    pe_offset = struct.unpack_from("<I", image, 0x3C)[0]
    assert image[pe_offset:pe_offset + 4] == b"PE\0\0", f"{path}: no PE header"
    section_count, optional_size = struct.unpack_from("<H12xH", image, pe_offset + 6)
    optional = pe_offset + 24
    directories = optional + (112 if struct.unpack_from("<H", image, optional)[0] == PE32_PLUS_MAGIC else 96)
    resource_rva, resource_size = struct.unpack_from("<II", image, directories + 8 * RESOURCE_DIRECTORY_INDEX)
    assert resource_size, f"{path}: no resources"

    sections = []
    for index in range(section_count):
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
            "<IIII", image, optional + optional_size + 40 * index + 8)
        sections.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def file_offset(rva):
        for virtual_address, size, raw_offset in sections:
            if virtual_address <= rva < virtual_address + size:
                return rva - virtual_address + raw_offset
        raise AssertionError(f"{path}: address {rva:#x} lies in no section")

    base = file_offset(resource_rva)

    def entries(directory):
        """(name or id, offset, is_subdirectory) of one resource directory table."""
        named, numbered = struct.unpack_from("<HH", image, base + directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", image, base + directory + 16 + 8 * index)
            if name & 0x80000000:
                length = struct.unpack_from("<H", image, base + (name & 0x7FFFFFFF))[0]
                start = base + (name & 0x7FFFFFFF) + 2
                name = image[start:start + 2 * length].decode("utf-16-le")
            yield name, target & 0x7FFFFFFF, bool(target & 0x80000000)

    resources = {}
    for type_id, type_offset, _ in entries(0):
        for name, name_offset, _ in entries(type_offset):
            _, data_entry, _ = next(entries(name_offset))  # the first language
            data_rva, data_size = struct.unpack_from("<II", image, base + data_entry)
            start = file_offset(data_rva)
            resources.setdefault(type_id, {})[name] = image[start:start + data_size]
    return resources


def icon_group(resources, group_id):
    """The images of an icon group as dicts: width, height, bits per pixel, format ("png" or "dib"),
    opaque (whether any pixel is visible; None for PNG), all read from the RT_ICON images themselves
    and checked against the group's directory entries."""
    group = resources.get(RT_GROUP_ICON, {}).get(group_id)
    assert group is not None, f"no icon group {group_id}"
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    assert (reserved, kind) == (0, 1) and len(group) == 6 + 14 * count, "malformed icon group directory"
    images = []
    for index in range(count):
        width, height, _, _, _, bit_count, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
        data = resources.get(RT_ICON, {}).get(icon_id)
        assert data is not None and len(data) == size, f"icon image {icon_id}: missing or not {size} bytes"
        images.append(dict(decode_icon_image(data), listed_width=width or 256, listed_height=height or 256,
                           listed_bits=bit_count))
    return images


def decode_icon_image(data):
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        width, height, depth, colour_type = struct.unpack_from(">IIBB", data, 16)
        bits = depth * {6: 4, 2: 3, 0: 1, 4: 2}.get(colour_type, 1)
        return dict(format="png", width=width, height=height, bits=bits, opaque=None)
    header_size, width, double_height, _, bits = struct.unpack_from("<IiiHH", data, 0)
    assert header_size == 40, f"icon image with a {header_size} byte header"
    opaque = None
    if bits == 32:
        pixels = data[header_size:header_size + width * (double_height // 2) * 4]
        opaque = any(pixels[offset] for offset in range(3, len(pixels), 4))
    return dict(format="dib", width=width, height=double_height // 2, bits=bits, opaque=opaque)
