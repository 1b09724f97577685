"""The images of a Windows icon (.ico of 32-bit DIBs or PNGs) as PNG files, for the icon theme of
the native players: python3 tools/icon_pngs.py ICO FOLDER NAME writes FOLDER/hicolor/<size>x<size>/apps/NAME.png."""
import os
import struct
import sys
import zlib


def png_bytes(width, height, rgba_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon_images(ico):
    """{size: PNG bytes} of each square image in a .ico of 32-bit DIBs or PNGs."""
    _, kind, count = struct.unpack("<HHH", ico[:6])
    assert kind == 1, "not an icon file"
    images = {}
    for index in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack("<BBBBHHII", ico[6 + 16 * index:22 + 16 * index])
        width, height, data = width or 256, height or 256, ico[offset:offset + size]
        if data.startswith(b"\x89PNG"):
            images[width] = data
            continue
        header_size, dib_width, dib_height, _, dib_bits = struct.unpack("<IiiHH", data[:16])
        assert dib_bits == 32 and dib_width == width and dib_height == 2 * height, "a DIB that is not 32-bit"
        pixels = data[header_size:header_size + width * height * 4]
        rows = []
        for y in range(height - 1, -1, -1):  # bottom-up BGRA to top-down RGBA
            row = pixels[y * width * 4:(y + 1) * width * 4]
            rows.append(bytes(b for i in range(0, len(row), 4) for b in (row[i + 2], row[i + 1], row[i], row[i + 3])))
        images[width] = png_bytes(width, height, rows)
    return images



def main():
    ico, folder, name = sys.argv[1:]
    with open(ico, "rb") as f:
        images = icon_images(f.read())
    for size, png in sorted(images.items()):
        target = os.path.join(folder, "hicolor", f"{size}x{size}", "apps", f"{name}.png")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(png)


if __name__ == "__main__":
    main()
