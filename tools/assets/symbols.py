"""Icon glyphs as masks: each takes a canvas and the centre and half-size of the glyph's box."""

import math

import numpy as np

from shapes import arrow_points, star_points


def chevron(cv, cx, cy, r, left):
    s = -1 if left else 1
    return cv.line([(cx - s * r * 0.3, cy - r * 0.62), (cx + s * r * 0.38, cy), (cx - s * r * 0.3, cy + r * 0.62)], r * 0.32)


def back_arrow(cv, cx, cy, r):
    return cv.poly(arrow_points(cx + r * 0.7, cy, cx - r * 0.75, cy, r * 0.34, r * 1.05, r * 0.7))


def cross(cv, cx, cy, r):
    a = r * 0.6
    return np.maximum(cv.line([(cx - a, cy - a), (cx + a, cy + a)], r * 0.3),
                      cv.line([(cx - a, cy + a), (cx + a, cy - a)], r * 0.3))


def plus(cv, cx, cy, r):
    a = r * 0.68
    return np.maximum(cv.line([(cx - a, cy), (cx + a, cy)], r * 0.32), cv.line([(cx, cy - a), (cx, cy + a)], r * 0.32))


def minus(cv, cx, cy, r):
    a = r * 0.68
    return cv.line([(cx - a, cy), (cx + a, cy)], r * 0.32)


def check(cv, cx, cy, r):
    return cv.line([(cx - r * 0.62, cy + r * 0.02), (cx - r * 0.18, cy + r * 0.48), (cx + r * 0.66, cy - r * 0.5)], r * 0.3)


def gear(cv, cx, cy, r):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r * (0.9 if (i % 4) in (0, 1) else 0.66)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    m = cv.poly(pts)
    h = r * 0.3
    return np.clip(m - cv.ellipse([cx - h, cy - h, cx + h, cy + h]), 0, 1)


def note(cv, cx, cy, r):
    head = cv.ellipse([cx - r * 0.62, cy + r * 0.22, cx - r * 0.02, cy + r * 0.72])
    stem = cv.poly([(cx - r * 0.14, cy + r * 0.45), (cx + r * 0.02, cy + r * 0.45), (cx + r * 0.02, cy - r * 0.75), (cx - r * 0.14, cy - r * 0.75)])
    flag = cv.poly([(cx - r * 0.1, cy - r * 0.75), (cx + r * 0.6, cy - r * 0.45), (cx + r * 0.6, cy - r * 0.12), (cx - r * 0.1, cy - r * 0.42)])
    return np.maximum(np.maximum(head, stem), flag)


def speaker(cv, cx, cy, r):
    body = cv.poly([(cx - r * 0.75, cy - r * 0.25), (cx - r * 0.4, cy - r * 0.25), (cx + r * 0.05, cy - r * 0.68),
                    (cx + r * 0.05, cy + r * 0.68), (cx - r * 0.4, cy + r * 0.25), (cx - r * 0.75, cy + r * 0.25)])
    w1 = cv.arc([cx - r * 0.3, cy - r * 0.45, cx + r * 0.6, cy + r * 0.45], -50, 50, r * 0.14)
    w2 = cv.arc([cx - r * 0.35, cy - r * 0.8, cx + r * 0.95, cy + r * 0.8], -50, 50, r * 0.14)
    return np.maximum(body, np.maximum(w1, w2))


def slash(cv, cx, cy, r):
    a = r * 0.72
    return cv.line([(cx - a, cy + a), (cx + a, cy - a)], r * 0.24)


def lock(cv, cx, cy, r):
    body = cv.rrect([cx - r * 0.6, cy - r * 0.1, cx + r * 0.6, cy + r * 0.75], r * 0.15)
    shackle = cv.arc([cx - r * 0.4, cy - r * 0.75, cx + r * 0.4, cy + r * 0.35], 180, 360, r * 0.18)
    sides = np.maximum(cv.line([(cx - r * 0.31, cy - r * 0.2), (cx - r * 0.31, cy)], r * 0.18),
                       cv.line([(cx + r * 0.31, cy - r * 0.2), (cx + r * 0.31, cy)], r * 0.18))
    key = cv.ellipse([cx - r * 0.12, cy + r * 0.18, cx + r * 0.12, cy + r * 0.42])
    return np.clip(np.maximum(np.maximum(body, shackle), sides) - key, 0, 1)


def trophy(cv, cx, cy, r):
    cup = cv.poly([(cx - r * 0.55, cy - r * 0.75), (cx + r * 0.55, cy - r * 0.75), (cx + r * 0.48, cy - r * 0.1),
                   (cx + r * 0.2, cy + r * 0.2), (cx - r * 0.2, cy + r * 0.2), (cx - r * 0.48, cy - r * 0.1)])
    bowl = cv.ellipse([cx - r * 0.5, cy - r * 0.45, cx + r * 0.5, cy + r * 0.3])
    handles = np.maximum(cv.arc([cx - r * 0.9, cy - r * 0.7, cx - r * 0.2, cy + r * 0.05], 90, 270, r * 0.13),
                         cv.arc([cx + r * 0.2, cy - r * 0.7, cx + r * 0.9, cy + r * 0.05], 270, 450, r * 0.13))
    stem = cv.rrect([cx - r * 0.1, cy + r * 0.15, cx + r * 0.1, cy + r * 0.55], r * 0.04)
    base = cv.rrect([cx - r * 0.45, cy + r * 0.52, cx + r * 0.45, cy + r * 0.78], r * 0.08)
    m = cup
    for part in (bowl, handles, stem, base):
        m = np.maximum(m, part)
    return m


def bars(cv, cx, cy, r):
    m = np.zeros((cv.H, cv.W), np.float32)
    for i, h in enumerate((0.7, 1.3, 1.0)):
        x = cx - r * 0.75 + i * r * 0.55
        m = np.maximum(m, cv.rrect([x, cy + r * 0.7 - r * h, x + r * 0.42, cy + r * 0.7], r * 0.06))
    return m


def gamepad(cv, cx, cy, r):
    body = cv.rrect([cx - r * 0.9, cy - r * 0.42, cx + r * 0.9, cy + r * 0.3], r * 0.3)
    grips = np.maximum(cv.ellipse([cx - r * 0.95, cy - r * 0.3, cx - r * 0.3, cy + r * 0.65]),
                       cv.ellipse([cx + r * 0.3, cy - r * 0.3, cx + r * 0.95, cy + r * 0.65]))
    m = np.maximum(body, grips)
    dx, dy = cx - r * 0.5, cy - r * 0.08
    dpad = np.maximum(cv.rrect([dx - r * 0.26, dy - r * 0.08, dx + r * 0.26, dy + r * 0.08], r * 0.02),
                      cv.rrect([dx - r * 0.08, dy - r * 0.26, dx + r * 0.08, dy + r * 0.26], r * 0.02))
    b = r * 0.1
    btn = np.maximum(cv.ellipse([cx + r * 0.38 - b, dy - r * 0.14 - b, cx + r * 0.38 + b, dy - r * 0.14 + b]),
                     cv.ellipse([cx + r * 0.6 - b, dy + r * 0.06 - b, cx + r * 0.6 + b, dy + r * 0.06 + b]))
    return np.clip(m - dpad - btn, 0, 1)


def circular_arrow(cv, cx, cy, r):
    ring = cv.arc([cx - r * 0.65, cy - r * 0.65, cx + r * 0.65, cy + r * 0.65], -60, 235, r * 0.26)
    a = math.radians(-60)
    tx, ty = cx + r * 0.65 * math.cos(a), cy + r * 0.65 * math.sin(a)
    head = cv.poly([(tx - r * 0.38, ty - r * 0.18), (tx + r * 0.3, ty - r * 0.3), (tx + r * 0.06, ty + r * 0.36)])
    return np.maximum(ring, head)


def swap_plus(cv, cx, cy, r):
    top = cv.poly(arrow_points(cx - r * 0.75, cy - r * 0.28, cx + r * 0.55, cy - r * 0.28, r * 0.2, r * 0.55, r * 0.38))
    bottom = cv.poly(arrow_points(cx + r * 0.25, cy + r * 0.32, cx - r * 0.75, cy + r * 0.32, r * 0.2, r * 0.55, r * 0.38))
    badge = plus(cv, cx + r * 0.62, cy + r * 0.52, r * 0.42)
    return np.maximum(np.maximum(top, bottom), badge)


def bolt(cv, cx, cy, r):
    pts = [(0.18, -1.0), (-0.55, 0.12), (-0.05, 0.12), (-0.25, 1.0), (0.55, -0.2), (0.05, -0.2), (0.35, -1.0)]
    return cv.poly([(cx + x * r, cy + y * r) for x, y in pts])


def gift(cv, cx, cy, r):
    box = cv.rrect([cx - r * 0.72, cy - r * 0.2, cx + r * 0.72, cy + r * 0.85], r * 0.08)
    lid = cv.rrect([cx - r * 0.85, cy - r * 0.45, cx + r * 0.85, cy - r * 0.12], r * 0.08)
    ribbon = np.maximum(cv.rrect([cx - r * 0.13, cy - r * 0.45, cx + r * 0.13, cy + r * 0.85], 0),
                        cv.rrect([cx - r * 0.72, cy + r * 0.2, cx + r * 0.72, cy + r * 0.42], 0) * box)
    bow = np.maximum(cv.ellipse([cx - r * 0.55, cy - r * 0.9, cx - r * 0.02, cy - r * 0.42]),
                     cv.ellipse([cx + r * 0.02, cy - r * 0.9, cx + r * 0.55, cy - r * 0.42]))
    return np.maximum(box, lid), np.maximum(ribbon, bow)


def star(cv, cx, cy, r):
    return cv.poly(star_points(cx, cy + r * 0.06, r * 0.95, r * 0.42))
