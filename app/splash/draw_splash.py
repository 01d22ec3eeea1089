#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the splash picture: a 335 x 243, 24-bit RGB PNG, standard library only.

    python3 app/splash/draw_splash.py app/splash/splash.png
"""
import math
import struct
import sys
import zlib

W, H = 335, 243

GLYPHS = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'I': ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'V': ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    'W': ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    'X': ["10001", "01010", "00100", "00100", "00100", "01010", "10001"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    '0': ["01110", "10011", "10101", "10101", "11001", "10001", "01110"],
    '4': ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    '.': ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    ' ': ["00000"] * 7,
}


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def main(out):
    px = [[(0, 0, 0)] * W for _ in range(H)]
    # Dusk over a metal floor: deep red at the top, near black below.
    for y in range(H):
        row = mix((92, 18, 10), (12, 8, 8), y / (H - 1))
        for x in range(W):
            px[y][x] = row
    # Floor grid in perspective.
    horizon = 150
    for y in range(horizon, H):
        depth = (y - horizon) / (H - horizon)
        for x in range(W):
            u = (x - W / 2) / (0.15 + depth)
            line = abs(u % 40) < 1.2 or int((y - horizon) ** 1.5) % 14 == 0
            if line:
                px[y][x] = mix(px[y][x], (200, 90, 20), 0.25 + 0.5 * depth)
    # A sight ring behind the name.
    cx, cy = W // 2, 70
    for y in range(H):
        for x in range(W):
            r = math.hypot(x - cx, y - cy)
            if 52 <= r <= 56 or (r <= 64 and (abs(x - cx) <= 1 or abs(y - cy) <= 1) and r >= 40):
                px[y][x] = mix(px[y][x], (255, 170, 40), 0.55)

    def text(s, x0, y0, scale, colour, shadow=None):
        for i, ch in enumerate(s):
            glyph = GLYPHS[ch]
            for gy, bits in enumerate(glyph):
                for gx, bit in enumerate(bits):
                    if bit != '1':
                        continue
                    for dy in range(scale):
                        for dx in range(scale):
                            x = x0 + (i * 6 + gx) * scale + dx
                            y = y0 + gy * scale + dy
                            if shadow and 0 <= x + 3 < W and 0 <= y + 3 < H:
                                px[y + 3][x + 3] = shadow
                            if 0 <= x < W and 0 <= y < H:
                                px[y][x] = mix(colour, (255, 255, 210), 1 - (gy * scale + dy) / (7 * scale))

    def width(s, scale):
        return (len(s) * 6 - 1) * scale

    title = "VEXO"
    text(title, (W - width(title, 10)) // 2, 36, 10, (230, 90, 10), shadow=(20, 4, 2))
    sub = "BOT DEATHMATCH WIZARD"
    text(sub, (W - width(sub, 2)) // 2, 122, 2, (240, 200, 120))
    ver = "V0.4 BETA"
    text(ver, W - width(ver, 1) - 8, H - 14, 1, (200, 160, 120))

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))  # 8 bits x RGB = 24-bit
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
