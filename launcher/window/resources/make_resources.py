#!/usr/bin/env python3
"""Draws the menu window's assets: the pale turquoise water texture (1134 x 850) and
the pointing hand used as the title's pointer and as the window icon.

Standard library only; run it from anywhere, it writes next to itself:
    python3 make_resources.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, rows, alpha):
    """rows: one bytes object per row, RGB or RGBA."""
    raw = bytearray()
    bpp = 4 if alpha else 3
    for row in rows:
        # Sub filter: the texture changes slowly, so differences compress well.
        raw.append(1)
        prev = [0] * bpp
        for x in range(0, len(row), bpp):
            for c in range(bpp):
                v = row[x + c]
                raw.append((v - prev[c]) & 0xFF)
                prev[c] = v

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


# ---- Water -------------------------------------------------------------------------
# The zero lines of a sum of plane waves with different directions form a network of
# closed cells, much like the light that a rippled surface throws on a pool's floor.
# Bright bands follow those lines; a slow swell shades the whole.

WATER_W, WATER_H = 1134, 850
BASE = (188, 232, 232)       # pale turquoise
LIGHT = (236, 253, 250)      # the bright bands
WINDOW = (192, 192, 255)     # the window's colour, shown where the picture ends
FADE = 120                   # pixels over which the right and bottom edges blend into it

WAVES = [  # (direction in degrees, wavelength in pixels, phase)
    (12, 173, 0.3), (71, 149, 1.9), (128, 191, 4.2),
    (163, 131, 2.7), (37, 223, 5.1), (101, 117, 0.9),
]


def water():
    waves = []
    for deg, length, phase in WAVES:
        a = math.radians(deg)
        k = 2 * math.pi / length
        waves.append((k * math.cos(a), k * math.sin(a), phase))
    rows = []
    for y in range(WATER_H):
        row = bytearray()
        for x in range(WATER_W):
            # A gentle warp keeps the cells from looking ruled.
            wx = x + 9 * math.sin(y / 57.0 + 1.3) + 6 * math.sin((x + y) / 83.0)
            wy = y + 9 * math.sin(x / 61.0 + 0.4) + 6 * math.sin((x - y) / 97.0)
            h = 0.0
            for kx, ky, ph in waves:
                h += math.sin(kx * wx + ky * wy + ph)
            band = (1 - abs(math.tanh(1.6 * h))) ** 2.2
            swell = 0.5 + 0.5 * math.sin(x / 310.0 + 0.7) * math.sin(y / 260.0 + 2.1)
            t = min(1.0, 0.78 * band + 0.16 * swell)
            c = [b + (l - b) * t for b, l in zip(BASE, LIGHT)]
            edge = min(1.0, (WATER_W - 1 - x) / FADE, (WATER_H - 1 - y) / FADE)
            if edge < 1.0:
                s = edge * edge * (3 - 2 * edge)  # smoothstep
                c = [w + (v - w) * s for v, w in zip(c, WINDOW)]
            row += bytes(int(round(v)) for v in c)
        rows.append(bytes(row))
    write_png(os.path.join(HERE, "aigua.png"), WATER_W, WATER_H, rows, alpha=False)


# ---- The pointing hand -------------------------------------------------------------
# Drawn on a 32-unit grid, index finger up, from rounded shapes: the fill is their
# union, the outline the union's edge, and the curled fingers keep their own edges
# above the palm so that they read as separate fingers.

def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def rounded_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


FINGERS = [  # curled fingers: capsules (ax, ay, bx, by, r)
    (16.6, 12.2, 16.6, 18, 2.45),
    (21.5, 13.4, 21.5, 18, 2.4),
    (26.0, 15.2, 26.0, 19, 2.15),
]
INDEX = (11.6, 3.0, 11.6, 18, 2.45)
THUMB = (5.2, 16.4, 10.5, 22.5, 2.4)
PALM = (9.2, 15.8, 28.15, 29.5, 4.2)
PALM_TOP = 17.4


def hand_sample(px, py):
    """(inside, on the outline) at a point of the 32-unit grid."""
    parts = [capsule(px, py, *INDEX), capsule(px, py, *THUMB), rounded_box(px, py, *PALM)]
    parts += [capsule(px, py, *f) for f in FINGERS]
    d = min(parts)
    edge = abs(d) < 0.62
    if not edge and d < 0 and py < PALM_TOP:
        # The left edges of the curled fingers, where they stand above the palm.
        for f in FINGERS:
            fd = capsule(px, py, *f)
            if abs(fd) < 0.5 and px < f[0]:
                edge = True
    return d < 0.62, edge


def hand(size, path, fill):
    scale = 32.0 / size
    n = 4  # samples per pixel and axis
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cover = ink = 0
            for sy in range(n):
                for sx in range(n):
                    inside, edge = hand_sample((x + (sx + 0.5) / n) * scale,
                                               (y + (sy + 0.5) / n) * scale)
                    cover += inside
                    ink += edge
            a = cover / (n * n)
            if a == 0:
                row += b"\0\0\0\0"
                continue
            k = min(1.0, ink / max(cover, 1))
            rgb = [int(round(f * (1 - k))) for f in fill]
            row += bytes(rgb + [int(round(255 * a))])
        rows.append(bytes(row))
    write_png(os.path.join(HERE, path), size, size, rows, alpha=True)


if __name__ == "__main__":
    hand(32, "ma.png", (255, 255, 255))
    hand(64, "ma_icona.png", (255, 246, 214))
    water()
