#!/usr/bin/env python3
"""Writes every picture the editor ships: the skin pictures and the picture
pack "tnapslpak" in resources/, and the launcher icon in packaging/.

The artwork is plain and drawn here from code, so the files are the same on
every run. Pictures are 24-bit BMP files or 8-bit PNG files (compression level
9, no time chunk). The pack holds four PNG pictures at fixed positions; each is
padded to its exact length with a private ancillary chunk.

Run from anywhere: python3 tools/make_pictures.py [--out FOLDER]
(--out writes the same tree under FOLDER instead of the source tree.)
"""
import math
import pathlib
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# File writers


def bmp(width, height, pixel):
    """A 24-bit bottom-up BMP file; pixel(x, y) gives (r, g, b), y from the top."""
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        pixels += row
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + pixels


PAD_CHUNK = b"vxPd"  # private, ancillary, safe to copy: decoders skip it


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(canvas, mode, length=None):
    """A PNG file of the canvas: mode "RGB", "RGBA" or "L" (grey).

    With a length, the file is padded to exactly that many bytes; a picture
    that does not fit stops the tool.
    """
    colour_type, channels = {"L": (0, 1), "RGB": (2, 3), "RGBA": (6, 4)}[mode]
    raw = bytearray()
    for y in range(canvas.height):
        raw.append(0)  # no filter
        for x in range(canvas.width):
            r, g, b, a = canvas.get(x, y)
            if mode == "L":
                raw.append(r)
            elif mode == "RGB":
                raw += bytes((r, g, b))
            else:
                raw += bytes((r, g, b, a))
    head = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.width, canvas.height, 8,
                                                                     colour_type, 0, 0, 0))
    body = png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    tail = png_chunk(b"IEND", b"")
    size = len(head) + len(body) + len(tail)
    if length is None or size == length:
        return head + body + tail
    spare = length - size
    assert spare >= 12, "picture of %d bytes does not fit in %d" % (size, length)
    return head + body + png_chunk(PAD_CHUNK, bytes(spare - 12)) + tail


# ---------------------------------------------------------------------------
# Drawing


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    """Colour a moved towards b by t (0-1)."""
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Canvas:
    """RGBA pixels, drawn with coverage (0-1) for smooth edges."""

    def __init__(self, width, height, colour=(0, 0, 0), alpha=255):
        self.width = width
        self.height = height
        self.data = bytearray(bytes((colour[0], colour[1], colour[2], alpha)) * (width * height))

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.data[i:i + 4])

    def set(self, x, y, colour, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.data[i:i + 4] = bytes((colour[0], colour[1], colour[2], alpha))

    def blend(self, x, y, colour, cover):
        """Paints colour over the pixel with the given coverage (source over)."""
        if cover <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        cover = min(1.0, cover)
        r, g, b, a = self.get(x, y)
        da = a / 255.0
        oa = cover + da * (1 - cover)
        if oa <= 0:
            return
        out = [(colour[k] * cover + (r, g, b)[k] * da * (1 - cover)) / oa for k in range(3)]
        self.set(x, y, tuple(clamp(c) for c in out), clamp(oa * 255))

    def rect(self, x, y, w, h, colour, alpha=255):
        for yy in range(max(0, y), min(self.height, y + h)):
            for xx in range(max(0, x), min(self.width, x + w)):
                self.set(xx, yy, colour, alpha)

    def frame(self, x, y, w, h, colour):
        self.rect(x, y, w, 1, colour)
        self.rect(x, y + h - 1, w, 1, colour)
        self.rect(x, y, 1, h, colour)
        self.rect(x + w - 1, y, 1, h, colour)

    def vgradient(self, x, y, w, h, top, bottom):
        for yy in range(h):
            c = mix(top, bottom, yy / max(1, h - 1))
            self.rect(x, y + yy, w, 1, c)

    def shape(self, inside, colour, box=None, samples=4):
        """Paints colour where inside(px, py) holds, with coverage from a
        samples x samples grid in each pixel. box limits the pixels tried."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        step = 1.0 / samples
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / (samples * samples))

    def round_rect(self, x, y, w, h, radius, colour):
        def inside(px, py):
            cx = min(max(px, x + radius), x + w - radius)
            cy = min(max(py, y + radius), y + h - radius)
            return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius and x <= px <= x + w and y <= py <= y + h
        self.shape(inside, colour, (int(x), int(y), int(x + w) + 1, int(y + h) + 1))

    def disc(self, cx, cy, radius, colour):
        self.shape(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius, colour,
                   (int(cx - radius) - 1, int(cy - radius) - 1, int(cx + radius) + 2, int(cy + radius) + 2))

    def polygon(self, points, colour):
        def inside(px, py):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, colour, (int(min(xs)) - 1, int(min(ys)) - 1, int(max(xs)) + 2, int(max(ys)) + 2))

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1.0
        half = width / 2.0

        def inside(px, py):
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
            qx, qy = x0 + t * dx, y0 + t * dy
            return (px - qx) ** 2 + (py - qy) ** 2 <= half * half
        self.shape(inside, colour, (int(min(x0, x1) - half) - 1, int(min(y0, y1) - half) - 1,
                                    int(max(x0, x1) + half) + 2, int(max(y0, y1) + half) + 2))

    def paste(self, other, x, y):
        for yy in range(other.height):
            for xx in range(other.width):
                r, g, b, a = other.get(xx, yy)
                self.blend(x + xx, y + yy, (r, g, b), a / 255.0)

    def bmp(self):
        return bmp(self.width, self.height, lambda x, y: self.get(x, y)[:3])


def mask_of(canvas):
    """The mask picture of a canvas: black where it is opaque, white where it
    is transparent, greys between."""
    mask = Canvas(canvas.width, canvas.height)
    for y in range(canvas.height):
        for x in range(canvas.width):
            grey = 255 - canvas.get(x, y)[3]
            mask.set(x, y, (grey, grey, grey))
    return mask


def flatten(canvas, background):
    """The canvas laid over an opaque background colour."""
    out = Canvas(canvas.width, canvas.height, background)
    out.paste(canvas, 0, 0)
    return out


# A 5 x 7 block font for the project's name.
GLYPHS = {
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
}
NAME = "VEXALOOM"


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def block_text(canvas, text, x, y, scale, top, bottom):
    """Draws text in the block font, each cell scale pixels, shaded top to bottom."""
    for n, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            colour = mix(top, bottom, row / 6.0)
            for col, bit in enumerate(bits):
                if bit == "1":
                    canvas.rect(x + (n * 6 + col) * scale, y + row * scale, scale, scale, colour)


# ---------------------------------------------------------------------------
# Colours

SKIN = (49, 49, 49)          # the panels' skin colour
DARK = (30, 30, 30)
FACE = (88, 90, 94)          # button faces
FACE_DN = (52, 54, 58)
LIGHT = (220, 222, 226)
BLUE = (52, 120, 196)
BLUE_DARK = (24, 60, 110)
AMBER = (240, 176, 48)

# ---------------------------------------------------------------------------
# The LCD glass (MoLCD.bmp and its relatives)

LCD_WIDTH = 256
LCD_SHOWN = 240


def lcd_pixel(x, y, height, shown=LCD_SHOWN):
    """(r, g, b) of the LCD glass: a vertical gradient, lighter at the top
    edge, a faint line every third row, slightly darker towards the right;
    columns from `shown` on are a darker border."""
    if x >= shown:
        return (6, 10, 14)
    t = y / (height - 1)
    r = 30 - 18 * t
    g = 52 - 30 * t
    b = 66 - 34 * t
    if y == 0:
        r, g, b = r + 24, g + 30, b + 34
    elif y % 3 == 2:
        r, g, b = r - 4, g - 5, b - 6
    shade = 1.0 - 0.15 * x / (shown - 1)
    return tuple(max(0, min(255, round(c * shade))) for c in (r, g, b))


def molcd():
    """The list rows' LCD background: 256 x 64; rows show x 0-239."""
    return bmp(LCD_WIDTH, 64, lambda x, y: lcd_pixel(x, y, 64))


def molcd_sm():
    """The names-only rows' LCD background: 256 x 20."""
    return bmp(LCD_WIDTH, 20, lambda x, y: lcd_pixel(x, y, 20))


def panel_lcd(width, height):
    """The panels' LCD: the glass in a dark rounded bezel."""
    c = Canvas(width, height, SKIN, 0)
    c.round_rect(0, 0, width, height, 4, (18, 18, 20))
    glass = Canvas(width - 4, height - 4)
    for y in range(glass.height):
        for x in range(glass.width):
            glass.set(x, y, lcd_pixel(x, y, glass.height, glass.width + 1))
    c.paste(glass, 2, 2)
    return c


# ---------------------------------------------------------------------------
# Buttons, arrows and scroll bars


def arrow(canvas, cx, cy, size, direction, colour):
    """A filled triangle pointing "left", "right", "up" or "down"."""
    s = size / 2.0
    points = {
        "right": [(cx - s * 0.8, cy - s), (cx + s * 0.8, cy), (cx - s * 0.8, cy + s)],
        "left": [(cx + s * 0.8, cy - s), (cx - s * 0.8, cy), (cx + s * 0.8, cy + s)],
        "down": [(cx - s, cy - s * 0.8), (cx + s, cy - s * 0.8), (cx, cy + s * 0.8)],
        "up": [(cx - s, cy + s * 0.8), (cx + s, cy + s * 0.8), (cx, cy - s * 0.8)],
    }[direction]
    canvas.polygon(points, colour)


def arrow_button(direction):
    """Arrowleft / Arrowright: 28 x 31."""
    c = Canvas(28, 31, SKIN, 0)
    c.round_rect(0, 0, 28, 31, 5, (24, 24, 26))
    c.round_rect(1, 1, 26, 29, 4, FACE)
    c.vgradient(3, 3, 22, 12, (112, 114, 118), FACE)
    arrow(c, 14, 15.5, 12, direction, LIGHT)
    return c


def blue_arrow(direction):
    """ButArrBlueDn / ButArrBlueRt: 18 x 18."""
    c = Canvas(18, 18, SKIN, 0)
    c.round_rect(0, 0, 18, 18, 3, BLUE_DARK)
    c.round_rect(1, 1, 16, 16, 3, BLUE)
    arrow(c, 9, 9, 9, direction, (240, 244, 250))
    return c


def send_icon():
    """SendPh_up: 43 x 15, the send button of a library row."""
    c = Canvas(43, 15, SKIN, 0)
    c.round_rect(0, 0, 43, 15, 3, BLUE_DARK)
    c.round_rect(1, 1, 41, 13, 3, BLUE)
    c.line(10, 7.5, 28, 7.5, 2.5, (240, 244, 250))
    arrow(c, 31, 7.5, 9, "right", (240, 244, 250))
    return c


def scroll_end(direction):
    """Top_Ver, Bottom_Ver, Left_Hor, right_Hor: 16 x 16."""
    c = Canvas(16, 16, DARK)
    c.rect(1, 1, 14, 14, FACE)
    c.rect(1, 1, 14, 1, (120, 122, 126))
    c.rect(1, 1, 1, 14, (120, 122, 126))
    arrow(c, 8, 8, 7, direction, LIGHT)
    return c


def thumb(width, height):
    """Thumb_Hor (42 x 16) and Thumb_Ver (16 x 42), with grip lines."""
    c = Canvas(width, height, DARK)
    c.rect(1, 1, width - 2, height - 2, (104, 106, 110))
    c.rect(1, 1, width - 2, 1, (140, 142, 146))
    c.rect(1, 1, 1, height - 2, (140, 142, 146))
    for k in (-3, 0, 3):
        if width > height:
            c.rect(width // 2 + k, 4, 1, height - 8, (64, 66, 70))
        else:
            c.rect(4, height // 2 + k, width - 8, 1, (64, 66, 70))
    return c


def panel_button(width, down, left_end):
    """TButt_Left (160 x 20, the left piece and body) and TButt_Right (5 x 20,
    the right end cap), up or down."""
    c = Canvas(width, 20, DARK)
    top, bottom = ((60, 62, 66), (84, 86, 90)) if down else ((112, 114, 118), (70, 72, 76))
    c.vgradient(0, 1, width, 18, top, bottom)
    edge = (36, 36, 40) if down else (132, 134, 138)
    c.rect(0, 1, width, 1, edge)
    if left_end:
        c.rect(0, 1, 1, 18, edge)
    else:
        c.rect(width - 1, 0, 1, 20, DARK)
    return c


MS_LEFT_W, MS_RIGHT_W = 198, 10


def ms_button(height, left_piece):
    """msButtSlvL/L18 (198 wide: the left end and the body) and msButtSlvR/R18
    (10 wide: the right end), cut from one silver button 208 wide."""
    width = MS_LEFT_W + MS_RIGHT_W
    whole = Canvas(width, height, SKIN, 0)
    whole.round_rect(0, 0, width, height, height / 2.0 - 1, (40, 40, 44))
    whole.round_rect(1, 1, width - 2, height - 2, height / 2.0 - 2, (172, 176, 182))
    whole.vgradient(5, 2, width - 10, height // 2 - 1, (210, 214, 220), (172, 176, 182))
    x0, w = (0, MS_LEFT_W) if left_piece else (MS_LEFT_W, MS_RIGHT_W)
    c = Canvas(w, height, SKIN, 0)
    for y in range(height):
        for x in range(w):
            r, g, b, a = whole.get(x0 + x, y)
            c.set(x, y, (r, g, b), a)
    return c


# ---------------------------------------------------------------------------
# LEDs, check boxes, small buttons


def led(width, height, on, colour_on, colour_off):
    c = Canvas(width, height, SKIN)
    c.round_rect(0, 0, width, height, 2, (16, 16, 16))
    c.round_rect(1, 1, width - 2, height - 2, 2, colour_on if on else colour_off)
    if on:
        c.rect(3, 2, width - 6, 2, mix(colour_on, (255, 255, 255), 0.5))
    return c


def check_point():
    """CheckPoint: two 15 x 15 frames, unchecked and checked."""
    c = Canvas(30, 15, SKIN)
    for frame in (0, 1):
        x = frame * 15
        c.rect(x + 1, 1, 13, 13, (20, 20, 22))
        c.frame(x + 1, 1, 13, 13, (120, 122, 126))
        if frame:
            c.rect(x + 4, 4, 7, 7, AMBER)
    return c


def little_button():
    """littlbut: 26 x 12, the step grid's reset button face."""
    c = Canvas(26, 12, DARK)
    c.vgradient(1, 1, 24, 10, (96, 98, 102), (60, 62, 66))
    c.rect(1, 1, 24, 1, (132, 134, 138))
    return c


def skin_corner(corner):
    """SkinCrnTL/TR/BL/BR: 10 x 10, the rounded corners of a mixer strip."""
    c = Canvas(10, 10, (22, 22, 22))
    cx = 10 if corner[1] == "L" else 0
    cy = 10 if corner[0] == "T" else 0
    c.disc(cx, cy, 10, SKIN)
    return c


def par_gback():
    """Par_GBack: a 100 x 100 tile of the skin with a faint grain that repeats."""
    c = Canvas(100, 100, SKIN)
    seed = 12345
    for y in range(100):
        for x in range(100):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            d = (seed >> 16) % 7 - 3
            c.set(x, y, tuple(clamp(v + d) for v in SKIN))
    return c


# ---------------------------------------------------------------------------
# Sliders


def slider_slot():
    """SliderVBlue: 19 x 90, the wheel's slot."""
    c = Canvas(19, 90, SKIN)
    c.round_rect(5, 2, 9, 86, 4, (12, 18, 28))
    c.rect(9, 6, 1, 78, BLUE_DARK)
    return c


def slider_thumb():
    """ThumbBlue: 11 x 20."""
    c = Canvas(11, 20, SKIN)
    c.round_rect(0, 0, 11, 20, 2, BLUE_DARK)
    c.round_rect(1, 1, 9, 18, 2, BLUE)
    c.rect(1, 9, 9, 2, (230, 236, 246))
    return c


# ---------------------------------------------------------------------------
# Keyboards

WHITE_KEY = (242, 242, 238)
WHITE_KEY_DN = (190, 208, 232)
BLACK_KEY = (26, 26, 28)
BLACK_KEY_DN = (54, 78, 112)

# The on-screen keyboard: 126 pixels an octave, white keys 18 wide, black keys
# 11 wide and 63 rows deep. Left edges of the twelve keys of an octave:
KEY_LEFT = [0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108]
WHITE_NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
KEY_W, KEY_H, BLACK_W, BLACK_H = 18, 94, 11, 63


def white_key(note, down):
    """key_<note>d / key_<note>u: 18 x 94; where a neighbouring black key lies
    the picture is transparent."""
    left = KEY_LEFT[WHITE_NOTES[note]]
    c = Canvas(KEY_W, KEY_H, WHITE_KEY_DN if down else WHITE_KEY)
    c.rect(KEY_W - 1, 0, 1, KEY_H, (150, 150, 150))
    c.rect(0, KEY_H - 3, KEY_W - 1, 3, (200, 200, 196) if not down else (160, 180, 210))
    for black in (1, 3, 6, 8, 10):
        bl = KEY_LEFT[black]
        for x in range(max(left, bl), min(left + KEY_W, bl + BLACK_W)):
            for y in range(BLACK_H):
                c.set(x - left, y, (0, 0, 0), 0)
    return c


def black_key(down):
    """key_Sd / key_Su: 11 x 63."""
    c = Canvas(BLACK_W, BLACK_H, BLACK_KEY_DN if down else BLACK_KEY)
    c.rect(2, 1, 1, BLACK_H - 8, (70, 70, 74) if not down else (96, 120, 156))
    c.rect(1, BLACK_H - 6, BLACK_W - 2, 5, (56, 56, 60) if not down else (80, 104, 140))
    return c


# The key picker: 63 pixels an octave, white keys 9 wide, black keys 8 wide in
# rows 0-28. Left edges of the twelve keys of an octave:
PICK_LEFT = [0, 6, 9, 15, 18, 27, 33, 36, 42, 45, 51, 54]
PICK_BLACK = (1, 3, 6, 8, 10)
PICK_W, PICK_H, PICK_BLACK_W, PICK_BLACK_H = 9, 48, 8, 29
PICK_LINE = (128, 128, 128)
PICK_LIT = (122, 176, 240)


def pick_white_key(canvas, x0, note_left, colour):
    """One white key of the picker at x0, with its black neighbours drawn over."""
    for y in range(PICK_H):
        for dx in range(PICK_W):
            canvas.set(x0 + dx, y, PICK_LINE if dx == PICK_W - 1 else colour)
    for black in PICK_BLACK:
        bl = PICK_LEFT[black]
        for x in range(max(note_left, bl), min(note_left + PICK_W, bl + PICK_BLACK_W)):
            for y in range(PICK_BLACK_H):
                canvas.set(x0 + x - note_left, y, BLACK_KEY)


def octave_lg127():
    """OctaveLG127: keys 0-127, 63 pixels an octave, 676 x 48."""
    c = Canvas(676, PICK_H, WHITE_KEY)
    for key in range(128):
        octave, p = divmod(key, 12)
        x = 63 * octave + PICK_LEFT[p]
        if p not in PICK_BLACK:
            pick_white_key(c, x, PICK_LEFT[p], WHITE_KEY)
    for key in range(128):
        octave, p = divmod(key, 12)
        if p in PICK_BLACK:
            c.rect(63 * octave + PICK_LEFT[p], 0, PICK_BLACK_W, PICK_BLACK_H, BLACK_KEY)
    return c


def pick_highlight(kind):
    """keyGC (C and F), keyGD (D, G and A), keyGB (E and B): 9 x 48; keyGS (the
    black keys): 8 x 29."""
    if kind == "S":
        c = Canvas(PICK_BLACK_W, PICK_BLACK_H, (48, 96, 168))
        return c
    left = {"C": 0, "D": 9, "B": 18}[kind]
    c = Canvas(PICK_W, PICK_H)
    pick_white_key(c, 0, left, PICK_LIT)
    return c


def zone_strip(lit):
    """uOct127 / uOct127drk: the 128-key strip, 25 pixels an octave, 269 x 18."""
    base = (236, 200, 96) if lit else (70, 70, 72)
    line = (150, 110, 30) if lit else (40, 40, 42)
    black = (120, 84, 20) if lit else (28, 28, 30)
    c = Canvas(269, 18, base)
    white_starts = [0, 5, 9, 10, 15, 19, 25]
    black_starts = [3, 8, 13, 19, 22]
    for octave in range(11):
        for s in white_starts[:-1]:
            c.rect(25 * octave + s, 0, 1, 18, line)
        for s in black_starts:
            c.rect(25 * octave + s, 0, 2, 10, black)
    c.rect(0, 17, 269, 1, line)
    return c


# ---------------------------------------------------------------------------
# Logos, envelope background, morph graph


def logo(width, height, scale, plate):
    """A logo: the project's name in block letters, on a plate or free."""
    c = Canvas(width, height, (0, 0, 0), 0)
    if plate:
        c.round_rect(0, 0, width, height, 6, (26, 30, 36))
        c.round_rect(1, 1, width - 2, height - 2, 5, (40, 46, 54))
    x = (width - text_width(NAME, scale)) // 2
    y = (height - 7 * scale) // 2
    block_text(c, NAME, x, y, scale, (232, 236, 242), (150, 160, 176))
    c.rect(x, y + 7 * scale + max(1, scale // 2), text_width(NAME, scale), max(1, scale // 2), AMBER)
    return c


def env_back():
    """EnvBack: 216 x 68; the graph shows the 205 x 65 area at (6, 3)."""
    c = Canvas(216, 68, SKIN)
    c.rect(6, 3, 205, 65, (20, 24, 28))
    for x in range(6, 211, 20):
        c.rect(x, 3, 1, 65, (36, 42, 48))
    for y in range(3, 68, 13):
        c.rect(6, y, 205, 1, (36, 42, 48))
    return c


def morph_picture():
    """morphpic: 607 x 170, the morph graph's and the X-Y pad's opaque background."""
    c = Canvas(607, 170, (18, 22, 28))
    for x in range(0, 607, 20):
        c.rect(x, 0, 1, 170, (30, 36, 44))
    for y in range(0, 170, 17):
        c.rect(0, y, 607, 1, (30, 36, 44))
    c.rect(0, 85, 607, 1, (52, 62, 76))
    c.frame(0, 0, 607, 170, (60, 70, 84))
    return c


# ---------------------------------------------------------------------------
# The picture pack


FRAMES = 55
FRAME_W, FRAME_H = 56, 50
SWEEP = 290.0


def knob(frame):
    """One frame of the knob film strip: frame 0 at the lowest position, each
    frame 290/54 degrees further clockwise."""
    c = Canvas(FRAME_W, FRAME_H, (0, 0, 0), 0)
    cx, cy = FRAME_W / 2.0, FRAME_H / 2.0
    angle = -SWEEP / 2 + SWEEP * frame / (FRAMES - 1)  # degrees from straight up

    def bearing(px, py):
        a = math.degrees(math.atan2(px - cx, cy - py))
        return a

    def ring(lit):
        def inside(px, py):
            d2 = (px - cx) ** 2 + (py - cy) ** 2
            if not (21.0 ** 2 <= d2 <= 23.5 ** 2):
                return False
            a = bearing(px, py)
            if a < -SWEEP / 2 or a > SWEEP / 2:
                return False
            return (a <= angle) == lit
        return inside
    c.shape(ring(False), (58, 60, 64), (0, 0, FRAME_W, FRAME_H), 3)
    c.shape(ring(True), BLUE, (0, 0, FRAME_W, FRAME_H), 3)
    c.disc(cx, cy, 18.5, (20, 20, 22))
    c.disc(cx, cy, 17.0, (70, 72, 76))
    c.disc(cx - 1.0, cy - 1.5, 14.5, (92, 94, 98))
    rad = math.radians(angle)
    sx, sy = math.sin(rad), -math.cos(rad)
    c.line(cx + sx * 5, cy + sy * 5, cx + sx * 15, cy + sy * 15, 2.6, (240, 242, 246))
    return c


def film_strip():
    strip = Canvas(FRAME_W * FRAMES, FRAME_H, (0, 0, 0), 0)
    for n in range(FRAMES):
        frame = knob(n)
        for y in range(FRAME_H):
            for x in range(FRAME_W):
                r, g, b, a = frame.get(x, y)
                strip.set(n * FRAME_W + x, y, (r, g, b), a)
    return strip


SPLASH_W, SPLASH_H = 480, 300


def splash():
    """The splash picture, 480 x 300; its text lines go at (260, 96) and
    (20, 240), over plain dark areas."""
    c = Canvas(SPLASH_W, SPLASH_H, (0, 0, 0), 0)

    def inside(px, py):
        r = 18
        qx = min(max(px, r), SPLASH_W - r)
        qy = min(max(py, r), SPLASH_H - r)
        return (px - qx) ** 2 + (py - qy) ** 2 <= r * r
    c.shape(inside, (16, 22, 30), (0, 0, SPLASH_W, SPLASH_H), 3)
    # a soft vertical gradient inside the rounded outline
    for y in range(SPLASH_H):
        tone = mix((22, 30, 42), (10, 14, 20), y / (SPLASH_H - 1))
        for x in range(SPLASH_W):
            r, g, b, a = c.get(x, y)
            if a:
                c.set(x, y, tone, a)
    scale = 6
    tx = (SPLASH_W - text_width(NAME, scale)) // 2
    block_text(c, NAME, tx, 28, scale, (236, 240, 246), (150, 164, 184))
    c.rect(tx, 28 + 7 * scale + 6, text_width(NAME, scale), 3, AMBER)
    # a wave across the middle
    points = []
    for i in range(0, 401, 4):
        x = 40 + i
        y = 165 - 30 * math.sin(i / 400.0 * 4 * math.pi) * math.exp(-i / 500.0)
        points.append((x, y))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, 3.0, BLUE)
    return c


PACK_PIECES = [  # (offset, length)
    (4096, 519286),      # knob film strip
    (523382, 519286),    # its mask
    (1042668, 461526),   # splash picture
    (1504194, 461526),   # splash mask
]
PACK_SIZE = 1965720


def pack():
    strip = film_strip()
    picture = splash()
    pieces = [
        png(flatten(strip, (0, 0, 0)), "RGB", PACK_PIECES[0][1]),
        png(mask_of(strip), "L", PACK_PIECES[1][1]),
        png(flatten(picture, (0, 0, 0)), "RGB", PACK_PIECES[2][1]),
        png(mask_of(picture), "L", PACK_PIECES[3][1]),
    ]
    out = bytearray(PACK_SIZE)  # bytes 0-4095 stay unused
    end = PACK_PIECES[0][0]
    for (offset, length), piece in zip(PACK_PIECES, pieces):
        assert offset == end, "pieces lie back to back"
        assert len(piece) == length
        out[offset:offset + length] = piece
        end = offset + length
    assert end == PACK_SIZE
    return bytes(out)


def icon():
    """The launcher icon, 48 x 48: the knob on a rounded dark square."""
    c = Canvas(48, 48, (0, 0, 0), 0)
    c.round_rect(0, 0, 48, 48, 9, (30, 36, 46))
    frame = knob(38)
    c.paste(frame, (48 - FRAME_W) // 2, (48 - FRAME_H) // 2)
    return c


# ---------------------------------------------------------------------------


def skin_pictures():
    """{file name: bytes} of the 65 skin pictures."""
    files = {
        "MoLCD.bmp": molcd(),
        "MoLCD_sm.bmp": molcd_sm(),
        "LCD.png": png(panel_lcd(188, 41), "RGBA"),
        "LCD2.png": png(panel_lcd(188, 19), "RGBA"),
        "Arrowleft.png": png(arrow_button("left"), "RGBA"),
        "Arrowright.png": png(arrow_button("right"), "RGBA"),
        "ButArrBlueDn.png": png(blue_arrow("down"), "RGBA"),
        "ButArrBlueRt.png": png(blue_arrow("right"), "RGBA"),
        "SendPh_up.png": png(send_icon(), "RGBA"),
        "morphpic.png": png(morph_picture(), "RGB"),
        "Top_Ver.png": png(scroll_end("up"), "RGB"),
        "Bottom_Ver.png": png(scroll_end("down"), "RGB"),
        "Left_Hor.png": png(scroll_end("left"), "RGB"),
        "right_Hor.png": png(scroll_end("right"), "RGB"),
        "msButtSlvL.png": png(ms_button(16, True), "RGBA"),
        "msButtSlvL18.png": png(ms_button(18, True), "RGBA"),
        "msButtSlvR.png": png(ms_button(16, False), "RGBA"),
        "msButtSlvR18.png": png(ms_button(18, False), "RGBA"),
        "Thumb_Hor.bmp": thumb(42, 16).bmp(),
        "Thumb_Ver.bmp": thumb(16, 42).bmp(),
        "TButt_Left.bmp": panel_button(160, False, True).bmp(),
        "TButt_Left_Dn.bmp": panel_button(160, True, True).bmp(),
        "TButt_Right.bmp": panel_button(5, False, False).bmp(),
        "TButt_Right_dn.bmp": panel_button(5, True, False).bmp(),
        "IledR0.bmp": led(20, 11, False, (255, 72, 40), (70, 20, 16)).bmp(),
        "IledR1.bmp": led(20, 11, True, (255, 72, 40), (70, 20, 16)).bmp(),
        "LED_Ch0.bmp": led(18, 12, False, (80, 230, 90), (20, 56, 24)).bmp(),
        "LED_Ch1.bmp": led(18, 12, True, (80, 230, 90), (20, 56, 24)).bmp(),
        "CheckPoint.bmp": check_point().bmp(),
        "littlbut.bmp": little_button().bmp(),
        "Par_GBack.bmp": par_gback().bmp(),
        "SliderVBlue.bmp": slider_slot().bmp(),
        "ThumbBlue.bmp": slider_thumb().bmp(),
        "EnvBack.bmp": env_back().bmp(),
        "OctaveLG127.bmp": octave_lg127().bmp(),
        "uOct127.bmp": zone_strip(True).bmp(),
        "uOct127drk.bmp": zone_strip(False).bmp(),
        "keyGC.bmp": pick_highlight("C").bmp(),
        "keyGD.bmp": pick_highlight("D").bmp(),
        "keyGB.bmp": pick_highlight("B").bmp(),
        "keyGS.bmp": pick_highlight("S").bmp(),
        "key_Sd.bmp": black_key(True).bmp(),
        "key_Su.bmp": black_key(False).bmp(),
    }
    for corner in ("TL", "TR", "BL", "BR"):
        files["SkinCrn%s.bmp" % corner] = skin_corner(corner).bmp()
    for note in "CDEFGAB":
        files["key_%sd.png" % note] = png(white_key(note, True), "RGBA")
        files["key_%su.png" % note] = png(white_key(note, False), "RGBA")
    big = logo(260, 36, 4, False)
    files["zezu4logo.bmp"] = flatten(big, SKIN).bmp()
    files["zezu4logo_mask.bmp"] = mask_of(big).bmp()
    small = logo(130, 48, 2, True)
    files["dz8.bmp"] = flatten(small, SKIN).bmp()
    files["dz8.mask.bmp"] = mask_of(small).bmp()
    assert len(files) == 65
    return files


def main(argv):
    root = pathlib.Path(__file__).resolve().parent.parent
    if len(argv) == 3 and argv[1] == "--out":
        root = pathlib.Path(argv[2])
    elif len(argv) != 1:
        sys.exit("usage: make_pictures.py [--out FOLDER]")
    resources = root / "resources"
    packaging = root / "packaging"
    resources.mkdir(parents=True, exist_ok=True)
    packaging.mkdir(parents=True, exist_ok=True)
    for name, content in sorted(skin_pictures().items()):
        (resources / name).write_bytes(content)
    (resources / "tnapslpak").write_bytes(pack())
    (packaging / "vexaloom.png").write_bytes(png(icon(), "RGBA"))
    print("wrote the skin pictures and tnapslpak in %s, vexaloom.png in %s" % (resources, packaging))


if __name__ == "__main__":
    main(sys.argv)
