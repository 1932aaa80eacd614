#!/usr/bin/env python3
"""Writes resources/zevevurazu, the factory banks the editor ships with.

The file holds marker-framed sections of raw record blocks: program banks 0-3
(128 programs of 400 bytes each) and combo bank 0 (128 combos of 1024 bytes).
Every sound is the same neutral init sound; only the names differ.

Run from anywhere: python3 tools/make_factory_banks.py
"""
import pathlib

PROGRAM_SIZE = 400
COMBO_SIZE = 1024
VOICE_SIZE = 256
LAYER_SIZE = 184
NAME_POS = 184

# Layer parameters that are not 0 in the init sound; all within their ranges.
INIT_LAYER = {
    0: 24,     # oscillator 1 frequency: C
    1: 50,     # oscillator 1 fine tune: centre
    4: 1,      # oscillator 1 follows the keyboard
    6: 24,     # oscillator 2 frequency: C
    7: 50,     # oscillator 2 fine tune: centre
    10: 1,     # oscillator 2 follows the keyboard
    15: 2,     # pitch-bend range
    16: 64,    # oscillator mix
    20: 164,   # filter fully open
    33: 127,   # VCA envelope amount
    38: 127,   # VCA sustain
    39: 20,    # VCA release
    41: 120,   # program volume
    96: 60,    # push-it note
    97: 100,   # push-it velocity
    101: 120,  # tempo 120 BPM
}


def layer():
    data = bytearray(LAYER_SIZE)
    for pos, value in INIT_LAYER.items():
        data[pos] = value
    return data


def name_field(text):
    raw = text.encode("ascii")[:16]
    return raw + b" " * (16 - len(raw))


def program(bank, number):
    block = bytearray(PROGRAM_SIZE)
    block[0:LAYER_SIZE] = layer()
    block[200:200 + LAYER_SIZE] = layer()
    block[NAME_POS:NAME_POS + 16] = name_field("Init %s%03d" % ("ABCD"[bank], number + 1))
    return bytes(block)


def combo(number):
    block = bytearray(COMBO_SIZE)
    for voice in range(4):
        start = voice * VOICE_SIZE
        block[start:start + LAYER_SIZE] = layer()
        name = "Init Combo %03d" % (number + 1) if voice == 0 else "Init Voice %d" % (voice + 1)
        block[start + NAME_POS:start + NAME_POS + 16] = name_field(name)
    return bytes(block)


def section(start, end, data):
    for marker in (start, end):
        assert marker not in data, "marker text inside the data"
    return start + data + end


def build():
    parts = [b"Doviz  Data >"]
    for bank in range(4):
        data = b"".join(program(bank, n) for n in range(128))
        assert len(data) == 51200
        parts.append(section(b"T4 PrgBnk %d>" % bank, b"<T4 PrgBnk %d" % bank, data))
    data = b"".join(combo(n) for n in range(128))
    assert len(data) == 131072
    parts.append(section(b"T4 CmbBnk 0>", b"<T4 CmbBnk 0", data))
    parts.append(b"< Doviz  Data")
    return b"".join(parts)


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "resources" / "zevevurazu"
    content = build()
    out.write_bytes(content)
    print("%s: %d bytes" % (out, len(content)))
