#!/usr/bin/env python3
"""Writes the six factory pad preset records, byte for byte, from the preset
table (rows of the generator parameter table), independent of the editor's code.

Record: name in bytes 0-59 (zero-filled), then big-endian slots A-X at 60,
A-Y at 70, B-X at 80, B-Y at 90 (FF FF for none), every other byte zero.
"""
import pathlib

PRESETS = [  # name, A-X, B-X, A-Y, B-Y
    ("VCO 1-2 Shaping", 2, 15, 8, 9),
    ("LPF Feedback", 19, 17, 20, -1),
    ("Oscill Mix", 15, 14, 11, 17),
    ("Amp Envelope", 37, 38, 40, 32),
    ("LFO 1 + 2", 50, 55, 52, 57),
    ("LFO 3 + 4", 60, 64, 62, 67),
]


def slot(v):
    return b"\xff\xff" if v < 0 else bytes([v // 256, v % 256])


def record(name, xa, xb, ya, yb):
    r = bytearray(100)
    r[0:len(name)] = name.encode("latin-1")
    r[60:62] = slot(xa)
    r[70:72] = slot(ya)
    r[80:82] = slot(xb)
    r[90:92] = slot(yb)
    return bytes(r)


here = pathlib.Path(__file__).resolve().parent
for i, p in enumerate(PRESETS):
    (here / f"pad_preset_{i}.bin").write_bytes(record(*p))
