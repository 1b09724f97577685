"""Contrast of text against its background in a screenshot, as the WCAG define it: the ratio of
the relative luminances of the two colours, each plus 0.05."""
from collections import Counter

from x_display import pixel


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(first, second):
    light, dark = sorted((luminance(first), luminance(second)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def text_contrast(image, left, top, right, bottom):
    """The area's background (its commonest colour), its text colour (the pixel that differs most
    from it: the core of a glyph) and their contrast."""
    pixels = [pixel(image, x, y) for y in range(top, bottom) for x in range(left, right)]
    background = Counter(pixels).most_common(1)[0][0]
    text = max(pixels, key=lambda p: ratio(p, background))
    return background, text, ratio(text, background)
