#!/usr/bin/env python3
"""Writes resources/MoLCD.bmp, the LCD background of the record list rows.

A dark blue-green glass: a vertical gradient, lighter at the top edge, with a
faint line every third row and a slight darkening towards the right. The rows
show its area x 0-239 stretched over the cell; columns 240-255 are a darker
border that no row shows. 256 x 64 pixels, 24-bit, no compression.

Run from anywhere: python3 tools/make_lcd_picture.py
"""
import pathlib
import struct

WIDTH = 256
HEIGHT = 64
SHOWN = 240


def pixel(x, y):
    """(r, g, b) of the pixel at x, y, y counted from the top."""
    if x >= SHOWN:
        return (6, 10, 14)
    t = y / (HEIGHT - 1)
    r = 30 - 18 * t
    g = 52 - 30 * t
    b = 66 - 34 * t
    if y == 0:
        r, g, b = r + 24, g + 30, b + 34
    elif y % 3 == 2:
        r, g, b = r - 4, g - 5, b - 6
    shade = 1.0 - 0.15 * x / (SHOWN - 1)
    return tuple(max(0, min(255, round(c * shade))) for c in (r, g, b))


def bmp():
    row_size = (WIDTH * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        pixels += row
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + pixels


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "resources" / "MoLCD.bmp"
    out.write_bytes(bmp())
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
