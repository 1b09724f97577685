"""Draws the program's picture: a 3 x 3 jigsaw with the letters S U D O K U, as the About picture
resources/about.png (256 x 256 RGB), the program icon resources/program.ico (16 to 256 pixels) and
resources/about_picture_points.json (pixels of the picture whose colour tests can check).

Run by hand after changing the drawing; the build only uses the files it writes:
    apt-get install python3-cairo python3-pil fonts-dejavu-core
    /usr/bin/python3 tools/draw_picture.py [RESOURCES_DIR]
(/usr/bin/python3, since Debian's python modules are not visible to other interpreters.)

The points file is a list of {"what": name, "x": column, "y": row, "rgb": [r, g, b]}: the body of
each piece ("body r0c1", away from any letter), one pixel inside each letter's stroke ("letter S"),
and the margin ("margin"). Each point is picked and then checked by reading the written PNG back:
the whole square of POINT_CLEARANCE pixels around it has exactly that colour.
"""
import io
import json
import math
import os
import struct
import sys

import cairo
from PIL import Image

PICTURE_SIZE = 256
MARGIN = 8  # light grey border around the jigsaw in the About picture
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]

ORANGE = (240, 140, 30)
DARK_GREY = (70, 70, 75)
MARGIN_GREY = (215, 215, 215)
LETTER_GREY = (225, 225, 225)
OUTLINE_DARKEN = 0.72  # a piece's outline is its own colour times this
OUTLINE_WIDTH = 2.0  # pixels of darker outline just inside the edge of each piece
OUTER_CORNER_RADIUS = 0.08  # of a piece, at the jigsaw's four outer corners
LETTER_HEIGHT = 0.56  # cap height as a share of a piece
LETTER_FONT = "DejaVu Sans"  # bold, looked up through fontconfig
LETTER_SHADOW = (0.0, 0.0, 0.0, 0.30)  # RGBA of the letters' soft drop shadow
LETTER_SHADOW_OFFSET = 0.02  # of a piece, down and to the right

# The letters by (row, column).
LETTERS = {(0, 0): "S", (0, 1): "U", (1, 1): "D", (1, 2): "O", (2, 0): "K", (2, 1): "U"}

# Half of a classic knob as cubic Bezier segments (control 1, control 2, end) as (t, n): t runs
# along the edge (in edge lengths), n points out of the piece (in sides of the smallest piece).
# The other half is its mirror image, so the two pieces that share an edge trace the same curve.
CLASSIC_KNOB = [
    ((0.22, 0.00), (0.43, -0.03), (0.42, 0.03)),  # shoulder, dipping slightly before the neck
    ((0.41, 0.07), (0.33, 0.09), (0.34, 0.15)),  # the neck flares out into the head
    ((0.35, 0.20), (0.43, 0.22), (0.50, 0.22)),  # top of the head
]
# For small icons: a short round knob that still reads at a few pixels.
ROUND_KNOB = [
    ((0.30, 0.00), (0.40, 0.00), (0.40, 0.06)),
    ((0.37, 0.16), (0.43, 0.24), (0.50, 0.24)),
]

POINT_CLEARANCE = 9  # the side of the square around a point that must be one flat colour


def rgb(colour, factor=1.0):
    return tuple(channel * factor / 255.0 for channel in colour)


def piece_colour(row, column):
    return ORANGE if (row + column) % 2 == 0 else DARK_GREY


def knob_sign(row, column, side):
    """+1 when the piece's knob on this side sticks out, -1 when it has a blank there, 0 for a flat
    outer edge. Sides: 0 top, 1 right, 2 bottom, 3 left. Each interior edge is decided once, by the
    piece above or to the left of it, and its neighbour gets the opposite sign."""
    if side == 0:
        return 0 if row == 0 else -knob_sign(row - 1, column, 2)
    if side == 3:
        return 0 if column == 0 else -knob_sign(row, column - 1, 1)
    if side == 1:
        return 0 if column == 2 else (1 if (row + column) % 2 == 0 else -1)
    return 0 if row == 2 else (1 if (row + column) % 2 == 1 else -1)


def full_knob(half):
    """The whole knob from (0, 0) to (1, 0): the half and its mirror image, traced backwards."""
    segments = list(half)
    starts = [(0.0, 0.0)] + [segment[2] for segment in half[:-1]]
    for (c1, c2, _), start in zip(reversed(half), reversed(starts)):
        segments.append(((1 - c2[0], c2[1]), (1 - c1[0], c1[1]), (1 - start[0], start[1])))
    return segments


def trace_edge(ctx, start, end, sign, knob, depth_unit):
    """Traces the edge from start to end, clockwise around the piece, with a knob (sign +1), a blank
    (-1) or straight (0). Knob sizes scale with depth_unit, so that pieces of slightly different
    sizes still share one curve."""
    if sign == 0 or knob is None:
        ctx.line_to(*end)
        return
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    along = ((end[0] - start[0]) / length, (end[1] - start[1]) / length)
    outward = (along[1], -along[0])

    def point(t, n):
        # t is stretched to the edge's length, n to the common unit.
        return (start[0] + along[0] * t * length + outward[0] * n * depth_unit * sign,
                start[1] + along[1] * t * length + outward[1] * n * depth_unit * sign)

    for c1, c2, stop in full_knob(knob):
        ctx.curve_to(*point(*c1), *point(*c2), *point(*stop))


def trace_piece(ctx, bounds, row, column, knob, corner_radius):
    """Traces one piece's outline clockwise; bounds are the 4 cell boundaries on each axis."""
    x0, x1 = bounds[column], bounds[column + 1]
    y0, y1 = bounds[row], bounds[row + 1]
    unit = min(bounds[i + 1] - bounds[i] for i in range(3))
    # The radius of each corner (top-left, top-right, bottom-right, bottom-left): only the
    # jigsaw's own outer corners are rounded.
    radius = [corner_radius if (row, column) == (0, 0) else 0,
              corner_radius if (row, column) == (0, 2) else 0,
              corner_radius if (row, column) == (2, 2) else 0,
              corner_radius if (row, column) == (2, 0) else 0]
    ctx.new_path()
    ctx.move_to(x0 + radius[0], y0)
    trace_edge(ctx, (x0, y0), (x1 - radius[1], y0), knob_sign(row, column, 0), knob, unit)
    if radius[1]:
        ctx.arc(x1 - radius[1], y0 + radius[1], radius[1], -math.pi / 2, 0)
    trace_edge(ctx, (x1, y0), (x1, y1 - radius[2]), knob_sign(row, column, 1), knob, unit)
    if radius[2]:
        ctx.arc(x1 - radius[2], y1 - radius[2], radius[2], 0, math.pi / 2)
    trace_edge(ctx, (x1, y1), (x0 + radius[3], y1), knob_sign(row, column, 2), knob, unit)
    if radius[3]:
        ctx.arc(x0 + radius[3], y1 - radius[3], radius[3], math.pi / 2, math.pi)
    trace_edge(ctx, (x0, y1), (x0, y0 + radius[0]), knob_sign(row, column, 3), knob, unit)
    if radius[0]:
        ctx.arc(x0 + radius[0], y0 + radius[0], radius[0], math.pi, 3 * math.pi / 2)
    ctx.close_path()


def letter_extents(ctx, letter, cap_height):
    """Sets the letter font so that capitals are cap_height tall; gives the letter's ink extents."""
    ctx.select_font_face(LETTER_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(cap_height)
    ctx.set_font_size(cap_height * cap_height / ctx.text_extents("H").height)
    return ctx.text_extents(letter)


def letter_origin(ctx, bounds, row, column, letter, cap_height):
    """The text origin that centres the letter's ink (capital height) in the piece's body."""
    extents = letter_extents(ctx, letter, cap_height)
    centre_x = (bounds[column] + bounds[column + 1]) / 2
    centre_y = (bounds[row] + bounds[row + 1]) / 2
    # Centre on the capital height, not the ink, so that S's overshoot does not shift it.
    return centre_x - extents.x_bearing - extents.width / 2, centre_y + cap_height / 2


def draw_jigsaw(ctx, bounds, knob, with_letters, outline_width, corner_radius):
    unit = min(bounds[i + 1] - bounds[i] for i in range(3))
    # A dark backing under the whole jigsaw, so that the anti-aliased seams between two pieces
    # do not let the margin or the transparency shine through.
    low, high = bounds[0] + corner_radius, bounds[3] - corner_radius
    ctx.new_sub_path()
    for centre_x, centre_y, start in [(high, low, -math.pi / 2), (high, high, 0), (low, high, math.pi / 2),
                                      (low, low, math.pi)]:
        ctx.arc(centre_x, centre_y, corner_radius, start, start + math.pi / 2)
    ctx.close_path()
    ctx.set_source_rgb(*rgb(DARK_GREY, OUTLINE_DARKEN))
    ctx.fill()
    for row in range(3):
        for column in range(3):
            colour = piece_colour(row, column)
            trace_piece(ctx, bounds, row, column, knob, corner_radius)
            ctx.set_source_rgb(*rgb(colour))
            ctx.fill_preserve()
            if outline_width:
                # The outline is drawn inside the piece only, so each side of a seam shows its own.
                ctx.save()
                ctx.clip_preserve()
                ctx.set_line_width(outline_width * 2)
                ctx.set_source_rgb(*rgb(colour, OUTLINE_DARKEN))
                ctx.stroke()
                ctx.restore()
            ctx.new_path()
    if not with_letters:
        return
    cap_height = unit * LETTER_HEIGHT
    shadow = unit * LETTER_SHADOW_OFFSET
    for (row, column), letter in LETTERS.items():
        x, y = letter_origin(ctx, bounds, row, column, letter, cap_height)
        if shadow >= 1:  # below a pixel it only blurs the letter
            ctx.move_to(x + shadow, y + shadow)
            ctx.set_source_rgba(*LETTER_SHADOW)
            ctx.show_text(letter)
        ctx.move_to(x, y)
        ctx.set_source_rgb(*rgb(LETTER_GREY))
        ctx.show_text(letter)


def cell_bounds(size, margin):
    """The 4 cell boundaries of one axis, whole pixels so that flat edges are crisp."""
    return [round(margin + i * (size - 2 * margin) / 3) for i in range(4)]


def draw_picture():
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, PICTURE_SIZE, PICTURE_SIZE)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(*rgb(MARGIN_GREY))
    ctx.paint()
    bounds = cell_bounds(PICTURE_SIZE, MARGIN)
    unit = bounds[1] - bounds[0]
    draw_jigsaw(ctx, bounds, CLASSIC_KNOB, True, OUTLINE_WIDTH, unit * OUTER_CORNER_RADIUS)
    surface.flush()
    return Image.frombuffer("RGB", (PICTURE_SIZE, PICTURE_SIZE), bytes(surface.get_data()), "raw", "BGRX",
                            surface.get_stride(), 1)


def draw_icon(size):
    """One icon image drawn at its own size: smaller sizes lose the letters, the margin, and finally
    the knobs, so that what is left stays crisp."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    if size >= 48:
        margin, knob, letters, outline = size / 32, CLASSIC_KNOB, size >= 64, max(1.0, size / 128)
    elif size >= 24:
        margin, knob, letters, outline = 0, ROUND_KNOB, False, 0
    else:
        margin, knob, letters, outline = 0, None, False, 0
    bounds = cell_bounds(size, margin)
    unit = bounds[1] - bounds[0]
    draw_jigsaw(ctx, bounds, knob, letters, outline, max(1.5, unit * OUTER_CORNER_RADIUS * 1.5))
    surface.flush()
    return Image.frombuffer("RGBA", (size, size), bytes(surface.get_data()), "raw", "BGRa", surface.get_stride(), 1)


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def dib_bytes(image):
    """A 32-bit icon image: BITMAPINFOHEADER (height doubled for the mask), BGRA rows bottom-up,
    then the 1-bit AND mask (set where the image is fully transparent), rows padded to 4 bytes."""
    width, height = image.size
    rows = [image.crop((0, y, width, y + 1)).tobytes("raw", "BGRA") for y in range(height)]
    alpha = image.getchannel("A").tobytes()
    mask_stride = (width + 31) // 32 * 4
    mask_rows = []
    for y in range(height):
        bits = bytearray(mask_stride)
        for x in range(width):
            if alpha[y * width + x] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(bytes(bits))
    pixels = b"".join(reversed(rows)) + b"".join(reversed(mask_rows))
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return header + pixels


def ico_bytes(images):
    """ICONDIR, one ICONDIRENTRY per image, then the images; the 256 pixel one as PNG."""
    blobs = [png_bytes(image) if image.size[0] >= 256 else dib_bytes(image) for image in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for image, blob in zip(images, blobs):
        width, height = image.size
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def flat_square(image, x, y, colour, side=POINT_CLEARANCE):
    half = side // 2
    return all(image.getpixel((x + dx, y + dy)) == colour
               for dx in range(-half, half + 1) for dy in range(-half, half + 1))


def nearest_flat_point(image, centre, colour, area, excluded=None):
    """The pixel of area (x0, y0, x1, y1) nearest to centre whose whole clearance square has colour,
    outside the excluded rectangle."""
    half = POINT_CLEARANCE // 2
    candidates = [(x, y) for x in range(area[0] + half, area[2] - half) for y in range(area[1] + half, area[3] - half)
                  if not (excluded and excluded[0] <= x < excluded[2] and excluded[1] <= y < excluded[3])]
    candidates.sort(key=lambda p: (p[0] - centre[0]) ** 2 + (p[1] - centre[1]) ** 2)
    for x, y in candidates:
        if flat_square(image, x, y, colour):
            return x, y
    raise SystemExit(f"no flat {colour} point near {centre}")


def picture_points(image):
    """The checkable pixels of the About picture, found in the image as written."""
    bounds = cell_bounds(PICTURE_SIZE, MARGIN)
    unit = bounds[1] - bounds[0]
    ctx = cairo.Context(cairo.ImageSurface(cairo.FORMAT_RGB24, 1, 1))
    points = []
    for row in range(3):
        for column in range(3):
            cell = (bounds[column], bounds[row], bounds[column + 1], bounds[row + 1])
            centre = ((cell[0] + cell[2]) // 2, (cell[1] + cell[3]) // 2)
            letter = LETTERS.get((row, column))
            ink = None
            if letter:
                cap_height = unit * LETTER_HEIGHT
                x, y = letter_origin(ctx, bounds, row, column, letter, cap_height)
                extents = letter_extents(ctx, letter, cap_height)
                gap = 4  # keep the body point clear of the letter's shadow and anti-aliasing
                ink = (int(x + extents.x_bearing) - gap, int(y + extents.y_bearing) - gap,
                       int(x + extents.x_bearing + extents.width) + gap + 2,
                       int(y + extents.y_bearing + extents.height) + gap + 2)
                stroke = nearest_flat_point(image, centre, LETTER_GREY, ink)
                points.append(dict(what=f"letter {letter} r{row}c{column}", x=stroke[0], y=stroke[1],
                                   rgb=list(LETTER_GREY)))
            body = nearest_flat_point(image, centre, piece_colour(row, column), cell, ink)
            points.append(dict(what=f"body r{row}c{column}", x=body[0], y=body[1], rgb=list(piece_colour(row, column))))
    margin = (MARGIN // 2, PICTURE_SIZE // 2)  # the margin is narrower than the clearance
    assert flat_square(image, *margin, MARGIN_GREY, side=MARGIN - 1), "the margin is not flat"
    points.append(dict(what="margin", x=margin[0], y=margin[1], rgb=list(MARGIN_GREY)))
    return points


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "..", "resources")
    picture_path = os.path.join(resources, "about.png")
    with open(picture_path, "wb") as out:
        out.write(png_bytes(draw_picture()))
    with Image.open(picture_path) as written:
        assert written.mode == "RGB" and written.size == (PICTURE_SIZE, PICTURE_SIZE), (written.mode, written.size)
        picture = written.copy()
    points = picture_points(picture)
    for point in points:
        assert picture.getpixel((point["x"], point["y"])) == tuple(point["rgb"]), point
    with open(os.path.join(resources, "about_picture_points.json"), "w") as out:
        out.write("[\n" + ",\n".join(" " + json.dumps(point) for point in points) + "\n]\n")
    with open(os.path.join(resources, "program.ico"), "wb") as out:
        out.write(ico_bytes([draw_icon(size) for size in ICON_SIZES]))
    for point in points:
        print(f"{point['what']:<16} ({point['x']:3}, {point['y']:3}) rgb{tuple(point['rgb'])}")


if __name__ == "__main__":
    main()
