"""The block pictures: nine normal types, four specials and the bonus coin, at 256 px."""

import math

import numpy as np

from canvas import Canvas, darken, hex_rgb, lighten, mix
from shapes import SHAPE_NAMES, arrow_points, shape_mask, star_points

S = 256


def normal_block(st, index):
    cv = Canvas(S, S, 4)
    m = shape_mask(cv, SHAPE_NAMES[index], S)
    st.block(cv, m, st.palette[index], 1.0)
    return cv.image()


def tile(cv):
    return cv.rrect([S * 0.09, S * 0.09, S * 0.91, S * 0.91], S * 0.18)


def line_clear(st, vertical):
    cv = Canvas(S, S, 4)
    m = tile(cv)
    c = st.special_tile
    st.block(cv, m, c, 1.0) if st.name == "material" else st.body(cv, m, c, 1.0)
    ink = cv.poly(arrow_points(S * 0.18, S * 0.5, S * 0.82, S * 0.5, S * 0.13, S * 0.34, S * 0.17, both=True))
    for dy in (-0.27, 0.27):
        ink = np.maximum(ink, cv.line([(S * 0.34, S * (0.5 + dy)), (S * 0.66, S * (0.5 + dy))], S * 0.05))
    if vertical:
        ink = np.ascontiguousarray(ink.T)
    st.ink(cv, ink, c if st.name != "echo" else hex_rgb("2EF2FF"), 1.0)
    return cv.image()


def colour_clear(st):
    cv = Canvas(S, S, 4)
    R = S * 0.42
    disc = cv.ellipse([S / 2 - R, S / 2 - R, S / 2 + R, S / 2 + R])
    st.body(cv, disc, hex_rgb("FFFFFF") if st.name != "echo" else hex_rgb("FFFFFF"), 1.0)
    r = R * 0.8
    box = [S / 2 - r, S / 2 - r, S / 2 + r, S / 2 + r]
    for i in range(8):
        wedge = cv.pie(box, -90 + 45 * i + 2, -90 + 45 * (i + 1) - 2)
        cv.paint(wedge, st.palette[i], 0.95)
    hub = S * 0.13
    cv.paint(cv.ellipse([S / 2 - hub, S / 2 - hub, S / 2 + hub, S / 2 + hub]), hex_rgb("FFFFFF"))
    star = cv.poly(star_points(S / 2, S / 2 + 1, S * 0.105, S * 0.045))
    cv.paint(star, darken(st.special_tile, 0.1) if st.name != "flat" else hex_rgb("2C3E50"))
    return cv.image()


def black_hole(st):
    cv = Canvas(S, S, 4)
    R = S * 0.42
    c = S / 2
    disc = cv.ellipse([c - R, c - R, c + R, c + R])
    st.body(cv, disc, st.hole, 1.0)
    arms = np.zeros((cv.H, cv.W), np.float32)
    for k in range(3):
        pts = []
        for j in range(60):
            t = j / 59.0
            a = math.radians(120 * k) + t * 4.2
            r = R * (0.22 + 0.66 * t)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        for j in range(0, 59, 3):
            w = S * (0.075 - 0.055 * j / 59.0)
            arms = np.maximum(arms, cv.line(pts[j:j + 4], w))
    arms = arms * cv.erode(disc, 6)
    swirl = hex_rgb("C9A6FF") if st.name != "flat" else hex_rgb("9B59B6")
    if st.name != "flat":
        cv.glow(arms, 5, hex_rgb("8E5CFF"), 0.8)
    cv.paint(arms, swirl)
    core = S * 0.12
    cm = cv.ellipse([c - core, c - core, c + core, c + core])
    if st.name != "flat":
        cv.glow(cm, 6, hex_rgb("B388FF"), 0.9)
    cv.paint(cm, hex_rgb("05020C"))
    return cv.image()


def coin(st, size, with_star=True):
    cv = Canvas(size, size, 4)
    u = size / 256.0
    R = size * 0.42
    c = size / 2
    disc = cv.ellipse([c - R, c - R, c + R, c + R])
    st.body(cv, disc, st.gold, u)
    ring = cv.outline(cv.erode(disc, 22 * u), 5 * u)
    if st.name == "echo":
        cv.paint(ring, st.gold, 0.8)
    else:
        cv.paint(ring, darken(st.gold, 0.25), 0.8)
    if with_star:
        star = cv.poly(star_points(c, c + 3 * u, R * 0.5, R * 0.22))
    else:
        star = cv.rrect([c - R * 0.14, c - R * 0.45, c + R * 0.14, c + R * 0.45], R * 0.1)
    if st.name in ("flat", "echo"):
        st.ink(cv, star, st.gold, u)
    else:
        cv.paint(cv.shift(star, 0, 3 * u), darken(st.gold, 0.35), 0.6)
        cv.paint(star, lighten(st.gold, 0.55))
    return cv.image()


def block_pictures(st):
    """Base name -> picture, for every block picture of a theme."""
    out = {}
    for i in range(9):
        out["shape%d.png" % (i + 1)] = normal_block(st, i)
    out["special1.png"] = line_clear(st, vertical=False)
    out["special2.png"] = line_clear(st, vertical=True)
    out["special3.png"] = colour_clear(st)
    out["special4.png"] = black_hole(st)
    out["special_bonus.png"] = coin(st, S)
    return out


