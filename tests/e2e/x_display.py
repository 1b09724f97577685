"""What both end-to-end harnesses do on their X display: screenshots read as RGB pixels, and
xdotool for real input. A session is anything with the display's name and its environment."""
import dataclasses
import subprocess


@dataclasses.dataclass
class Image:
    width: int
    height: int
    data: bytes  # RGB, row by row


def screenshot(session):
    ppm = subprocess.run(["import", "-display", session.display, "-window", "root", "-depth", "8", "ppm:-"],
                         capture_output=True, check=True, timeout=30).stdout
    return read_ppm(ppm)


def read_ppm(ppm):
    """ImageMagick's binary PPM: "P6", width and height, maximum 255, each on a line of its own."""
    magic, size, maximum, data = ppm.split(b"\n", 3)
    assert magic == b"P6" and maximum == b"255", f"not an 8-bit P6 image: {magic} {maximum}"
    width, height = map(int, size.split())
    assert len(data) == width * height * 3, "the screenshot is cut short"
    return Image(width, height, data)


def pixel(image, x, y):
    offset = (y * image.width + x) * 3
    return tuple(image.data[offset:offset + 3])


def save_screenshot(session, path):
    subprocess.run(["import", "-display", session.display, "-window", "root", path], check=False,
                   stderr=subprocess.DEVNULL, timeout=30)


def xdotool(session, *arguments):
    subprocess.run(["xdotool", *arguments], env=session.env, check=True, timeout=30)
