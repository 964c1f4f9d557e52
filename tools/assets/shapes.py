"""Outlines of the nine block shapes and of the symbols drawn on specials and icons.

Every block type has its own silhouette as well as its own colour, so the board can be read by
shape alone. Coordinates are in final pixels of an S x S picture.
"""

import math

from canvas import regular_polygon, round_polygon

# Silhouettes in the order of the block types a ... i.
SHAPE_NAMES = ["circle", "square", "triangle", "diamond", "hexagon", "star", "heart", "cross", "moon"]


def shape_mask(cv, name, S, scale=1.0, dx=0.0, dy=0.0):
    c = S / 2.0
    R = S * 0.42 * scale
    cx, cy = c + dx, c + dy
    if name == "circle":
        return cv.ellipse([cx - R, cy - R, cx + R, cy + R])
    if name == "square":
        h = R * 0.86
        return cv.rrect([cx - h, cy - h, cx + h, cy + h], R * 0.26)
    if name == "triangle":
        pts = regular_polygon(cx, cy + R * 0.16, R * 1.12, 3)
        return cv.poly(round_polygon(pts, R * 0.2))
    if name == "diamond":
        pts = [(cx, cy - R * 1.08), (cx + R * 0.86, cy), (cx, cy + R * 1.08), (cx - R * 0.86, cy)]
        return cv.poly(round_polygon(pts, R * 0.14))
    if name == "hexagon":
        pts = regular_polygon(cx, cy, R * 1.02, 6, start_deg=0)
        return cv.poly(round_polygon(pts, R * 0.14))
    if name == "star":
        pts = []
        for i in range(10):
            r = R * 1.1 if i % 2 == 0 else R * 0.5
            a = math.radians(-90 + 36 * i)
            pts.append((cx + r * math.cos(a), cy + R * 0.08 + r * math.sin(a)))
        return cv.poly(round_polygon(pts, R * 0.08, steps=6))
    if name == "heart":
        pts = []
        for k in range(240):
            t = 2 * math.pi * k / 240
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((cx + x * R / 16.0 * 1.02, cy - y * R / 16.0 * 1.02 + R * 0.06))
        return cv.poly(pts)
    if name == "cross":
        a, b = R * 0.36, R * 0.98
        pts = [(-a, -b), (a, -b), (a, -a), (b, -a), (b, a), (a, a), (a, b), (-a, b), (-a, a), (-b, a), (-b, -a), (-a, -a)]
        pts = [(cx + x, cy + y) for x, y in pts]
        return cv.poly(round_polygon(pts, R * 0.12, steps=6))
    if name == "moon":
        outer = cv.ellipse([cx - R, cy - R, cx + R, cy + R])
        ox, oy, r2 = cx + R * 0.48, cy - R * 0.3, R * 0.8
        inner = cv.ellipse([ox - r2, oy - r2, ox + r2, oy + r2])
        import numpy as np
        return np.clip(outer - inner, 0, 1)
    raise ValueError(name)


def arrow_points(x0, y0, x1, y1, shaft, head_w, head_l, both=False):
    """A filled arrow from (x0, y0) to (x1, y1) as a polygon."""
    L = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / L, (y1 - y0) / L
    nx, ny = -uy, ux

    def at(s, t):
        return (x0 + ux * s + nx * t, y0 + uy * s + ny * t)
    s0 = head_l if both else 0.0
    pts = [at(L - head_l, -shaft / 2), at(L - head_l, -head_w / 2), at(L, 0), at(L - head_l, head_w / 2),
           at(L - head_l, shaft / 2), at(s0, shaft / 2)]
    if both:
        pts += [at(s0, head_w / 2), at(0, 0), at(s0, -head_w / 2)]
    pts.append(at(s0, -shaft / 2))
    return pts


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 / n * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
