#!/usr/bin/env python3
"""Writes the add-in's 16x16 command pictures to share/icons/NN.bmp (24-bit, uncompressed).

Each picture is a simple geometric glyph of our own design; the number is the picture number the
command table gives its command. Run again after changing a glyph; the output is deterministic.
"""
import math
import os
import struct
import sys

SIZE = 16
WHITE = (255, 255, 255)
MAGENTA = (255, 0, 255)  # the transparent colour of command-bar faces


def canvas():
    return [[MAGENTA for _ in range(SIZE)] for _ in range(SIZE)]


def put(img, x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour, fill=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                put(img, x, y, colour)


def line(img, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        put(img, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def circle(img, cx, cy, r, colour, fill=False):
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            if (fill and d <= r) or (not fill and abs(d - r) < 0.6):
                put(img, x, y, colour)


def page(img, colour=(0, 0, 0)):
    rect(img, 3, 1, 12, 14, WHITE)
    rect(img, 3, 1, 12, 14, colour, fill=False)


def text_lines(img, colour, rows=(4, 7, 10), x0=5, x1=10):
    for y in rows:
        line(img, x0, y, x1, y, colour)


BLUE, GREEN, RED, ORANGE = (0, 70, 180), (0, 130, 50), (190, 20, 20), (230, 130, 0)
GREY, DARK, PURPLE, TEAL = (120, 120, 120), (30, 30, 30), (120, 40, 150), (0, 120, 130)


def glyph_find(img):
    circle(img, 6, 6, 4, BLUE)
    line(img, 9, 9, 14, 14, DARK)
    line(img, 10, 9, 14, 13, DARK)


def glyph_add_procedure(img):
    page(img)
    text_lines(img, GREY)
    rect(img, 9, 9, 15, 15, GREEN)
    line(img, 12, 10, 12, 14, WHITE)
    line(img, 10, 12, 14, 12, WHITE)


def glyph_template(img):
    page(img, BLUE)
    rect(img, 5, 4, 10, 6, BLUE, fill=False)
    text_lines(img, GREY, rows=(9, 11))


def glyph_select_case(img):
    line(img, 2, 8, 6, 8, DARK)
    for y in (3, 8, 13):
        line(img, 6, 8, 11, y, DARK)
        rect(img, 11, y - 1, 14, y + 1, PURPLE)


def glyph_module_header(img):
    page(img)
    rect(img, 4, 2, 11, 5, BLUE)
    text_lines(img, GREY, rows=(8, 10, 12))


def glyph_procedure_header(img):
    page(img)
    text_lines(img, GREY, rows=(3, 11, 13))
    rect(img, 4, 5, 11, 8, GREEN)


def glyph_error_handler(img):
    page(img)
    text_lines(img, GREY, rows=(3, 5))
    circle(img, 10, 11, 3.5, RED, fill=True)
    line(img, 10, 9, 10, 11, WHITE)
    put(img, 10, 13, WHITE)


def glyph_both(img):
    page(img)
    rect(img, 4, 2, 11, 4, GREEN)
    text_lines(img, GREY, rows=(6, 8))
    circle(img, 10, 12, 2.5, RED, fill=True)


def glyph_callers(img):
    rect(img, 6, 1, 10, 4, BLUE)
    for x in (2, 8, 13):
        line(img, 8, 5, x, 10, DARK)
        rect(img, x - 1, 11, x + 1, 14, GREEN)


def glyph_clear(img):
    rect(img, 2, 3, 13, 12, WHITE)
    rect(img, 2, 3, 13, 12, DARK, fill=False)
    line(img, 4, 5, 11, 11, RED)
    line(img, 11, 5, 4, 11, RED)


def glyph_statistics(img):
    line(img, 1, 14, 14, 14, DARK)
    rect(img, 2, 9, 4, 13, BLUE)
    rect(img, 6, 5, 8, 13, GREEN)
    rect(img, 10, 2, 12, 13, ORANGE)


def glyph_copy_control(img):
    rect(img, 1, 1, 9, 8, WHITE)
    rect(img, 1, 1, 9, 8, BLUE, fill=False)
    rect(img, 6, 7, 14, 14, WHITE)
    rect(img, 6, 7, 14, 14, BLUE, fill=False)
    rect(img, 8, 10, 12, 11, GREY)


def glyph_paste_control(img):
    rect(img, 2, 2, 11, 14, ORANGE)
    rect(img, 5, 1, 8, 3, GREY)
    rect(img, 7, 7, 14, 14, WHITE)
    rect(img, 7, 7, 14, 14, BLUE, fill=False)


def glyph_line_numbers(img, add):
    for i, y in enumerate((3, 7, 11)):
        rect(img, 1, y, 3, y + 1, BLUE)
        line(img, 6, y, 14, y, GREY)
    if add:
        line(img, 12, 12, 12, 15, GREEN)
        line(img, 10, 14, 14, 14, GREEN)
    else:
        line(img, 10, 14, 14, 14, RED)


def glyph_close_windows(img):
    rect(img, 1, 1, 10, 9, WHITE)
    rect(img, 1, 1, 10, 9, DARK, fill=False)
    rect(img, 5, 5, 14, 14, WHITE)
    rect(img, 5, 5, 14, 14, DARK, fill=False)
    line(img, 8, 8, 11, 11, RED)
    line(img, 11, 8, 8, 11, RED)


def glyph_connection(img):
    rect(img, 3, 2, 12, 4, TEAL)
    rect(img, 3, 5, 12, 13, TEAL, fill=False)
    line(img, 3, 8, 12, 8, TEAL)
    line(img, 3, 11, 12, 11, TEAL)


def glyph_case(img, upper):
    colour = BLUE if upper else PURPLE
    if upper:
        line(img, 2, 13, 5, 3, colour)
        line(img, 5, 3, 8, 13, colour)
        line(img, 3, 9, 7, 9, colour)
    else:
        circle(img, 5, 10, 3, colour)
        line(img, 8, 7, 8, 13, colour)
    line(img, 11, 4, 11, 12, DARK)
    line(img, 9, 6 if upper else 10, 11, 4 if upper else 12, DARK)
    line(img, 13, 6 if upper else 10, 11, 4 if upper else 12, DARK)


def glyph_property(img):
    rect(img, 2, 5, 13, 10, WHITE)
    rect(img, 2, 5, 13, 10, GREEN, fill=False)
    line(img, 4, 7, 8, 7, GREEN)
    line(img, 4, 8, 11, 8, GREY)


def glyph_split(img):
    line(img, 1, 4, 14, 4, GREY)
    line(img, 8, 6, 8, 9, DARK)
    line(img, 6, 8, 8, 10, DARK)
    line(img, 10, 8, 8, 10, DARK)
    line(img, 1, 12, 7, 12, GREY)
    line(img, 9, 12, 14, 12, GREY)


def glyph_combine(img):
    line(img, 1, 3, 7, 3, GREY)
    line(img, 9, 3, 14, 3, GREY)
    line(img, 8, 5, 8, 9, DARK)
    line(img, 6, 7, 8, 9, DARK)
    line(img, 10, 7, 8, 9, DARK)
    line(img, 1, 12, 14, 12, GREY)


def glyph_options(img):
    circle(img, 7.5, 7.5, 5, GREY, fill=True)
    circle(img, 7.5, 7.5, 2, WHITE, fill=True)
    for dx, dy in ((0, -6), (0, 6), (-6, 0), (6, 0)):
        rect(img, 7 + dx // 2 * 1 + (dx > 0), 7 + dy // 2 + (dy > 0), 8 + dx // 2, 8 + dy // 2, GREY)


def glyph_comment(img, on):
    for y in (3, 7, 11):
        put(img, 2, y, GREEN if on else GREY)
        put(img, 2, y + 1, GREEN if on else GREY)
        line(img, 5, y, 13, y, GREEN if on else DARK)


def glyph_bookmark(img, variant):
    rect(img, 5, 1, 10, 12, BLUE)
    line(img, 5, 13, 7, 11, BLUE)
    line(img, 10, 13, 8, 11, BLUE)
    if variant == "next":
        line(img, 12, 6, 15, 9, DARK)
        line(img, 12, 12, 15, 9, DARK)
    elif variant == "previous":
        line(img, 3, 6, 0, 9, DARK)
        line(img, 3, 12, 0, 9, DARK)
    elif variant == "clear":
        line(img, 2, 14, 14, 2, RED)


def glyph_review(img):
    page(img)
    text_lines(img, GREY, rows=(4, 7))
    line(img, 5, 11, 7, 13, GREEN)
    line(img, 7, 13, 13, 6, GREEN)


def glyph_xml(img):
    line(img, 5, 3, 1, 8, ORANGE)
    line(img, 1, 8, 5, 13, ORANGE)
    line(img, 10, 3, 14, 8, ORANGE)
    line(img, 14, 8, 10, 13, ORANGE)
    line(img, 9, 2, 6, 14, DARK)


def glyph_sort(img):
    for i, w in enumerate((4, 7, 10)):
        line(img, 1, 3 + i * 4, w, 3 + i * 4, BLUE)
    line(img, 13, 2, 13, 13, DARK)
    line(img, 11, 11, 13, 13, DARK)
    line(img, 15, 11, 13, 13, DARK)


def glyph_collapse(img):
    rect(img, 1, 1, 5, 5, WHITE)
    rect(img, 1, 1, 5, 5, DARK, fill=False)
    line(img, 2, 3, 4, 3, DARK)
    line(img, 3, 6, 3, 12, GREY)
    line(img, 3, 12, 8, 12, GREY)
    rect(img, 9, 10, 13, 14, WHITE)
    rect(img, 9, 10, 13, 14, DARK, fill=False)
    line(img, 10, 12, 12, 12, DARK)


def glyph_msgbox(img):
    rect(img, 1, 2, 14, 13, WHITE)
    rect(img, 1, 2, 14, 13, BLUE, fill=False)
    rect(img, 1, 2, 14, 4, BLUE)
    circle(img, 5, 8, 2, RED, fill=True)
    rect(img, 9, 10, 12, 11, GREY)


def glyph_favorite_add(img):
    star(img, ORANGE)
    line(img, 13, 11, 13, 15, GREEN)
    line(img, 11, 13, 15, 13, GREEN)


def glyph_favorite_go(img):
    star(img, ORANGE)
    line(img, 10, 13, 15, 13, DARK)
    line(img, 13, 11, 15, 13, DARK)
    line(img, 13, 15, 15, 13, DARK)


def star(img, colour):
    points = []
    for i in range(10):
        r = 6 if i % 2 == 0 else 2.5
        a = -math.pi / 2 + i * math.pi / 5
        points.append((7 + r * math.cos(a), 7 + r * math.sin(a)))
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(points, x, y):
                put(img, x, y, colour)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def glyph_help(img):
    circle(img, 7.5, 7.5, 6.5, BLUE, fill=True)
    line(img, 6, 4, 9, 4, WHITE)
    line(img, 10, 5, 10, 6, WHITE)
    line(img, 9, 7, 8, 8, WHITE)
    line(img, 8, 9, 8, 9, WHITE)
    put(img, 8, 11, WHITE)


GLYPHS = {
    3: glyph_find,
    4: glyph_add_procedure,
    5: glyph_template,
    6: glyph_select_case,
    7: glyph_module_header,
    8: glyph_procedure_header,
    9: glyph_error_handler,
    10: glyph_both,
    11: glyph_callers,
    13: glyph_clear,
    14: glyph_statistics,
    16: glyph_copy_control,
    17: glyph_paste_control,
    18: lambda img: glyph_line_numbers(img, True),
    19: lambda img: glyph_line_numbers(img, False),
    23: glyph_close_windows,
    25: glyph_connection,
    26: lambda img: glyph_case(img, True),
    27: lambda img: glyph_case(img, False),
    28: glyph_property,
    29: glyph_split,
    30: glyph_combine,
    31: glyph_options,
    32: lambda img: glyph_comment(img, True),
    33: lambda img: glyph_comment(img, False),
    34: lambda img: glyph_bookmark(img, "toggle"),
    35: lambda img: glyph_bookmark(img, "next"),
    36: lambda img: glyph_bookmark(img, "previous"),
    37: lambda img: glyph_bookmark(img, "clear"),
    38: glyph_review,
    39: glyph_xml,
    42: glyph_sort,
    43: glyph_collapse,
    45: glyph_msgbox,
    46: glyph_favorite_add,
    47: glyph_favorite_go,
    48: glyph_help,
}


def bmp_bytes(img):
    row_size = SIZE * 3  # 48: already a multiple of 4
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):
        for r, g, b in img[y]:
            pixels += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, row_size * SIZE, 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "share", "icons")
    os.makedirs(out, exist_ok=True)
    for number, draw in sorted(GLYPHS.items()):
        img = canvas()
        draw(img)
        with open(os.path.join(out, "%02d.bmp" % number), "wb") as f:
            f.write(bmp_bytes(img))


if __name__ == "__main__":
    main()
