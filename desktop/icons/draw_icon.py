#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Vexo's icon in the splash's colours: the pixel "V" of the splash's title in its sight ring,
over the dusk sky and the floor grid, on a rounded square.

    python3 desktop/icons/draw_icon.py desktop/icons

writes vexo.svg (the scalable icon, drawn on a 256-pixel grid) and vexo-SIZE.png for each size the
desktop asks for. Each PNG is drawn from an SVG of its own size, so that the letter's cells fall
on whole pixels; the small sizes leave out the ring and the grid, which would only blur there.
Rendering needs rsvg-convert (Debian: librsvg2-bin).
"""
import os
import shutil
import subprocess
import sys
import tempfile

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# The splash's "V", five cells by seven.
V = ["10001", "10001", "10001", "10001", "01010", "01010", "00100"]

SKY_TOP, SKY_BOTTOM = "#5c120a", "#0c0808"
LETTER_TOP, LETTER_BOTTOM = "#ffffd2", "#e65a0a"
SHADOW = "#140402"
RING = "#ffaa28"
GRID = "#c85a14"


def cells(x0, y0, cell):
    """The letter as one path, so that neighbouring cells show no seam between them."""
    parts = []
    for gy, row in enumerate(V):
        for gx, bit in enumerate(row):
            if bit == "1":
                x, y = x0 + gx * cell, y0 + gy * cell
                parts.append(f"M{x} {y}h{cell}v{cell}h{-cell}z")
    return "".join(parts)


def icon(size):
    s = size
    margin = round(s / 32)
    inner = s - 2 * margin
    radius = round(inner * 0.16, 2)
    cell = max(2, round(s * 0.62 / 7))
    shadow = max(1, round(cell * 0.35))
    x0 = (s - (5 * cell + shadow)) // 2
    y0 = (s - (7 * cell + shadow)) // 2
    cx, cy = x0 + 2.5 * cell, y0 + 3.5 * cell
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">',
        "<defs>",
        f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_BOTTOM}"/>'
        "</linearGradient>",
        f'<linearGradient id="letter" gradientUnits="userSpaceOnUse" x1="0" y1="{y0}" x2="0" '
        f'y2="{y0 + 7 * cell}"><stop offset="0" stop-color="{LETTER_TOP}"/>'
        f'<stop offset="1" stop-color="{LETTER_BOTTOM}"/></linearGradient>',
        f'<clipPath id="tile"><rect x="{margin}" y="{margin}" width="{inner}" height="{inner}" '
        f'rx="{radius}"/></clipPath>',
        "</defs>",
        f'<rect x="{margin}" y="{margin}" width="{inner}" height="{inner}" rx="{radius}" '
        'fill="url(#sky)"/>',
    ]
    if s >= 48:
        # The floor grid in perspective, fading into the dusk at the horizon.
        horizon = y0 + 5 * cell
        bottom = s - margin
        width = max(1, round(s / 128, 2))
        lines = []
        for k in range(-8, 9):
            lines.append(f"M{s / 2 + k * s * 0.02:.2f} {horizon}L{s / 2 + k * s * 0.16:.2f} {bottom}")
        y, step = horizon, s * 0.02
        while y < bottom:
            lines.append(f"M{margin} {y:.2f}H{s - margin}")
            step *= 1.45
            y += step
        out += [
            f'<linearGradient id="floor" gradientUnits="userSpaceOnUse" x1="0" y1="{horizon}" '
            f'x2="0" y2="{bottom}"><stop offset="0" stop-color="{GRID}" stop-opacity="0.15"/>'
            f'<stop offset="1" stop-color="{GRID}" stop-opacity="0.8"/></linearGradient>',
            f'<path clip-path="url(#tile)" fill="none" stroke="url(#floor)" stroke-width="{width}" '
            f'd="{"".join(lines)}"/>',
        ]
    if s >= 32:
        # The sight ring, with its cross hairs stopping short of the letter.
        r = 3.9 * cell
        stroke = max(1, round(s / 40, 2))
        hairs = "".join(
            f"M{cx + dx * r * 0.7:.2f} {cy + dy * r * 0.7:.2f}L{cx + dx * r * 1.22:.2f} "
            f"{cy + dy * r * 1.22:.2f}"
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
        )
        out.append(
            f'<g clip-path="url(#tile)" fill="none" stroke="{RING}" stroke-opacity="0.6" '
            f'stroke-width="{stroke}"><circle cx="{cx}" cy="{cy}" r="{r:.2f}"/>'
            f'<path d="{hairs}"/></g>'
        )
    out += [
        f'<path fill="{SHADOW}" d="{cells(x0 + shadow, y0 + shadow, cell)}"/>',
        f'<path fill="url(#letter)" d="{cells(x0, y0, cell)}"/>',
        "</svg>",
    ]
    return "\n".join(out) + "\n"


def main(folder):
    rsvg = shutil.which("rsvg-convert")
    if rsvg is None:
        sys.exit("draw_icon.py needs rsvg-convert: apt-get install librsvg2-bin")
    with open(os.path.join(folder, "vexo.svg"), "w") as f:
        f.write(icon(256))
    with tempfile.TemporaryDirectory() as scratch:
        for size in SIZES:
            svg = os.path.join(scratch, f"{size}.svg")
            with open(svg, "w") as f:
                f.write(icon(size))
            png = os.path.join(folder, f"vexo-{size}.png")
            subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", png, svg], check=True)


if __name__ == "__main__":
    main(sys.argv[1])
