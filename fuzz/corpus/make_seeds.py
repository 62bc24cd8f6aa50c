#!/usr/bin/env python3
"""Writes the binary seeds of the fuzz corpora (a tiny TrueType font, small WAV files).

The text seeds are plain files beside them. Run from anywhere; it writes next to itself.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def simple_glyph(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    out += struct.pack(">H", len(points) - 1) + struct.pack(">H", 0)
    out += bytes([1] * len(points))  # on-curve, both coordinates as shorts
    px = py = 0
    dx = b""
    dy = b""
    for x, y in points:
        dx += struct.pack(">h", x - px)
        dy += struct.pack(">h", y - py)
        px, py = x, y
    return out + dx + dy


def compound_glyph():
    out = struct.pack(">hhhhh", -1, 0, 0, 1100, 700)
    out += struct.pack(">HHhh", 0x1 | 0x2 | 0x20, 1, 0, 0)
    out += struct.pack(">HHhh", 0x1 | 0x2, 2, 600, 0)
    return out


def pad(data):
    return data + b"\0" * (-len(data) % 4)


def font():
    glyphs = [b"", simple_glyph([(0, 0), (0, 700), (500, 700), (500, 0)]),
              simple_glyph([(0, 0), (250, 700), (500, 0)]), compound_glyph()]
    glyf = b""
    loca = []
    for g in glyphs:
        loca.append(len(glyf) // 2)
        glyf += g + b"\0" * (len(g) % 2)
    loca.append(len(glyf) // 2)
    n = len(glyphs)
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000,
                             0, 0, 0, -200, 1100, 800, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0,
                             1100, 0, 0, 1100, 1, 0, 0, 0, 0, 0, 0, 0, n),
        b"maxp": struct.pack(">IH", 0x00005000, n),
        b"hmtx": b"".join(struct.pack(">Hh", 600, 0) for _ in range(n)),
        b"loca": b"".join(struct.pack(">H", o) for o in loca),
        b"glyf": glyf,
        b"cmap": struct.pack(">HH HHI".replace(" ", ""), 0, 1, 3, 1, 12) +
                 struct.pack(">HHH HHHH HH H HH hh HH".replace(" ", ""), 4, 32, 0, 4, 4, 1, 0,
                             0x43, 0xFFFF, 0, 0x41, 0xFFFF, 1 - 0x41, 1, 0, 0),
        b"kern": struct.pack(">HH HHH HHHH HHh".replace(" ", ""), 0, 1, 0, 20, 1, 1, 6, 0, 0,
                             1, 2, -50),
    }
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory = struct.pack(">IHHHH", 0x00010000, len(tags), 128, 3, 16 * len(tags) - 128)
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, 0, offset + len(body), len(data))
        body += pad(data)
    return directory + body


def wav(channels, rate, bits, fmt, samples):
    width = bits // 8
    data = b""
    for s in samples:
        if fmt == 3:
            data += struct.pack("<f", s / 32768.0)
        elif bits == 8:
            data += bytes([(s >> 8) + 128])
        else:
            data += int(s << (bits - 16)).to_bytes(width, "little", signed=True)
    header = struct.pack("<4sI4s", b"RIFF", 36 + len(data), b"WAVE")
    header += struct.pack("<4sIHHIIHH", b"fmt ", 16, fmt, channels, rate, rate * channels * width,
                          channels * width, bits)
    return header + struct.pack("<4sI", b"data", len(data)) + data


def write(folder, name, data):
    with open(os.path.join(HERE, folder, name), "wb") as out:
        out.write(data)


write("font", "tiny.ttf", font())
tone = [0, 12000, 24000, 12000, 0, -12000, -24000, -12000]
write("wav", "mono16.wav", wav(1, 22050, 16, 1, tone))
write("wav", "stereo8.wav", wav(2, 11025, 8, 1, tone))
write("wav", "float32.wav", wav(1, 44100, 32, 3, tone))
write("wav", "pcm24.wav", wav(2, 48000, 24, 1, tone))
