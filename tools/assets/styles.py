"""The five looks of the game. A style knows how to paint a body (a block, a button, a panel),
how to paint a symbol on top of a body, and how to paint a full-screen background."""

import math
import random

import numpy as np

from canvas import darken, hex_rgb, lighten, mix

WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)


def bbox(m):
    ys = np.where(m.max(axis=1) > 0.5)[0]
    xs = np.where(m.max(axis=0) > 0.5)[0]
    if len(ys) == 0:
        return 0, 0, m.shape[1], m.shape[0]
    return xs[0], ys[0], xs[-1] + 1, ys[-1] + 1


def box_vgrad(cv, m, top, bottom):
    """A vertical gradient spanning the mask's own height, not the canvas's."""
    x0, y0, x1, y1 = bbox(m)
    return cv.vgrad(top, bottom, y0 / cv.ss, y1 / cv.ss)


class Style:
    name = ""
    palette = []  # the nine block colours, a ... i
    primary = (0.2, 0.5, 0.9)  # buttons
    secondary = (0.3, 0.7, 0.3)  # store and positive actions
    danger = (0.85, 0.25, 0.25)
    gold = hex_rgb("F9B52C")
    champion = hex_rgb("EF7D00")
    panel = WHITE
    panel_edge = (0.5, 0.5, 0.5)
    track = (0.2, 0.2, 0.2)
    inactive = (0.55, 0.58, 0.62)
    special_tile = hex_rgb("3949AB")
    hole = hex_rgb("1A1030")
    icon_disc = (0.2, 0.5, 0.9)
    bar_colour = (0.2, 0.5, 0.9)
    timer_colour = (0.3, 0.8, 0.3)
    header_on_primary = False
    light_bar = False

    def body(self, cv, m, c, u):
        raise NotImplementedError

    def block(self, cv, m, c, u):
        self.body(cv, m, c, u)

    def button_body(self, cv, m, c, u):
        """A body that a label is written across, through its middle."""
        self.body(cv, m, c, u)

    def ink(self, cv, m, c, u):
        """A symbol drawn on a body; `c` is the body's colour (some styles tint the symbol)."""
        cv.shadow(m, 0, 2.5 * u, 2.5 * u, alpha=0.35)
        cv.paint(m, WHITE)

    def panel_body(self, cv, m, u, edge=None):
        self.body(cv, m, self.panel, u)

    def background(self, cv, kind):
        raise NotImplementedError


class DefaultStyle(Style):
    """Clean and bright: glossy candy bodies on a light sky."""
    name = "default"
    palette = [hex_rgb(h) for h in ("E53935", "FB8C00", "FDD835", "43A047", "00ACC1",
                                    "1E63E5", "8E24AA", "EC407A", "90A4AE")]
    primary = hex_rgb("1E88E5")
    secondary = hex_rgb("43A047")
    panel = hex_rgb("FFFFFF")
    panel_edge = hex_rgb("64B5F6")
    track = hex_rgb("BBDEFB")
    special_tile = hex_rgb("3949AB")
    icon_disc = hex_rgb("1E88E5")

    bar_colour = hex_rgb("1E88E5")
    timer_colour = hex_rgb("7CB342")

    light_bar = True
    def body(self, cv, m, c, u):
        cv.shadow(m, 0, 4 * u, 5 * u, alpha=0.30)
        cv.paint(m, box_vgrad(cv, m, lighten(c, 0.32), darken(c, 0.10)))
        cv.paint(cv.outline(m, 5 * u), darken(c, 0.28), 0.9)
        x0, y0, x1, y1 = bbox(m)
        inner = cv.erode(m, 10 * u)
        ys = np.arange(m.shape[0])[:, None]
        top = np.clip(1.0 - (ys - y0) / max(1.0, (y1 - y0) * 0.45), 0, 1)
        cv.paint(inner * (top > 0.02) * (0.25 + 0.5 * top), WHITE, 0.45)

    def panel_body(self, cv, m, u, edge=None):
        edge = edge or self.panel_edge
        cv.shadow(m, 0, 5 * u, 8 * u, alpha=0.25)
        cv.paint(m, box_vgrad(cv, m, WHITE, hex_rgb("EEF6FF")))
        cv.paint(cv.outline(m, 7 * u), edge)
        cv.paint(cv.outline(cv.erode(m, 7 * u), 2 * u), WHITE, 0.8)

    def background(self, cv, kind):
        tops = {"menu": ("7FC8FF", "E3F4FF"), "level": ("6DB8F7", "D9EEFF"),
                "store": ("FFC970", "FFF1D6"), "loading": ("5CB6FF", "D6EEFF")}
        t, b = tops[kind]
        full = np.ones((cv.H, cv.W), np.float32)
        cv.paint(full, cv.vgrad(hex_rgb(t), hex_rgb(b)))
        rng = random.Random("default-" + kind)
        for _ in range(18):
            r = rng.uniform(30, 120)
            x, y = rng.uniform(0, cv.w), rng.uniform(0, cv.h)
            cv.paint(cv.blur(cv.ellipse([x - r, y - r, x + r, y + r]), 4), WHITE, rng.uniform(0.18, 0.4))


class EchoStyle(Style):
    """Dark, with glowing neon outlines."""
    name = "echo"
    palette = [hex_rgb(h) for h in ("FF3B5C", "FF9A1F", "FFE83A", "3DFF8B", "2EF2FF",
                                    "4D7CFF", "B45CFF", "FF4FD8", "E8F0FF")]
    primary = hex_rgb("2EF2FF")
    secondary = hex_rgb("3DFF8B")
    danger = hex_rgb("FF3B5C")
    gold = hex_rgb("FFD23A")
    panel = hex_rgb("2EF2FF")
    panel_edge = hex_rgb("2EF2FF")
    track = hex_rgb("1A2340")
    inactive = hex_rgb("56607A")
    special_tile = hex_rgb("FFFFFF")
    hole = hex_rgb("B45CFF")
    icon_disc = hex_rgb("2EF2FF")
    dark = hex_rgb("070A1A")

    bar_colour = hex_rgb("2EF2FF")
    timer_colour = hex_rgb("3DFF8B")

    champion = hex_rgb("FFD23A")
    def body(self, cv, m, c, u):
        cv.paint(m, mix(c, self.dark, 0.68), 0.96)
        band = cv.outline(m, 10 * u)
        cv.glow(band, 10 * u, c, 0.95)
        cv.paint(cv.blur(cv.outline(m, 16 * u), 6 * u) * m, c, 0.35)
        cv.paint(band, lighten(c, 0.35))

    def ink(self, cv, m, c, u):
        cv.glow(m, 6 * u, c, 0.9)
        cv.paint(m, lighten(c, 0.6))

    def panel_body(self, cv, m, u, edge=None):
        edge = edge or self.panel_edge
        cv.paint(m, self.dark, 0.92)
        band = cv.outline(m, 4 * u)
        cv.glow(band, 8 * u, edge, 0.9)
        cv.paint(cv.blur(cv.outline(m, 12 * u), 8 * u) * m, edge, 0.25)
        cv.paint(band, lighten(edge, 0.4))

    def background(self, cv, kind):
        tint = {"menu": "2EF2FF", "level": "B45CFF", "store": "FF4FD8", "loading": "2EF2FF"}[kind]
        full = np.ones((cv.H, cv.W), np.float32)
        cv.paint(full, cv.vgrad(hex_rgb("03040C"), hex_rgb("0D1030")))
        # A perspective grid glowing towards the horizon.
        hz = cv.h * 0.62
        lines = np.zeros((cv.H, cv.W), np.float32)
        for i in range(-14, 15):
            lines = np.maximum(lines, cv.line([(cv.w / 2 + i * 24, hz), (cv.w / 2 + i * 150, cv.h + 40)], 2))
        for k in range(1, 12):
            y = hz + (cv.h - hz) * (k / 11.0) ** 1.8
            lines = np.maximum(lines, cv.line([(0, y), (cv.w, y)], 2))
        fade = cv.vgrad((0, 0, 0), (1, 1, 1), hz, cv.h)[:, :, 0]
        cv.glow(lines * fade, 4, hex_rgb(tint), 0.8)
        cv.paint(lines * fade, lighten(hex_rgb(tint), 0.3), 0.7)
        rng = random.Random("echo-" + kind)
        for _ in range(60):
            x, y, r = rng.uniform(0, cv.w), rng.uniform(0, hz), rng.uniform(0.8, 2.2)
            cv.paint(cv.ellipse([x - r, y - r, x + r, y + r]), WHITE, rng.uniform(0.3, 0.9))
        cv.glow(cv.line([(0, hz), (cv.w, hz)], 3), 10, hex_rgb(tint), 0.9)


class VaporStyle(Style):
    """Pastel retro gradients, hard offset shadows and a striped sunset."""
    name = "vapor"
    palette = [hex_rgb(h) for h in ("FF4F7B", "FF9F45", "FFD93D", "4FE3A0", "3FD0F0",
                                    "5B7CFF", "A55BFF", "FF6FD8", "C9D2E8")]
    primary = hex_rgb("8447E0")
    secondary = hex_rgb("F05A6E")
    danger = hex_rgb("FF5C8A")
    gold = hex_rgb("FFC86B")
    panel = hex_rgb("FFF0FA")
    panel_edge = hex_rgb("FFFFFF")
    track = hex_rgb("E8D9FF")
    inactive = hex_rgb("B3A9C9")
    special_tile = hex_rgb("5B3FA8")
    hole = hex_rgb("2A1548")
    # Deep enough that the white glyphs stand out after the body lightens its top.
    icon_disc = hex_rgb("7B3FD6")
    shade = hex_rgb("5B2F8F")

    bar_colour = hex_rgb("B86BFF")
    timer_colour = hex_rgb("2FB3E0")

    champion = hex_rgb("EE7A55")
    light_bar = True
    def body(self, cv, m, c, u, stripes_from=0.58):
        cv.paint(cv.shift(m, 6 * u, 6 * u), self.shade, 0.55)
        top, bottom = lighten(c, 0.38), mix(c, hex_rgb("FF5FB0"), 0.22)
        cv.paint(m, box_vgrad(cv, m, top, bottom))
        x0, y0, x1, y1 = bbox(m)
        ys = np.arange(m.shape[0], dtype=np.float32)[:, None]
        t = (ys - y0) / max(1.0, y1 - y0)
        stripes = ((t > stripes_from) & (np.mod(t * 14.0, 1.0) < 0.45)).astype(np.float32)
        cv.paint(cv.erode(m, 8 * u) * stripes, WHITE, 0.28)
        cv.paint(cv.outline(m, 4 * u), WHITE, 0.95)

    def button_body(self, cv, m, c, u):
        # The sunset stripes stay below the label's line, where they would cut through letters.
        self.body(cv, m, c, u, stripes_from=0.72)

    def ink(self, cv, m, c, u):
        cv.paint(cv.shift(m, 4 * u, 4 * u), self.shade, 0.6)
        cv.paint(m, WHITE)

    def panel_body(self, cv, m, u, edge=None):
        cv.paint(cv.shift(m, 8 * u, 8 * u), self.shade, 0.45)
        cv.paint(m, box_vgrad(cv, m, hex_rgb("FFF4FB"), hex_rgb("EADFFF")))
        cv.paint(cv.outline(m, 6 * u), edge or hex_rgb("FF8AD8"))

    def background(self, cv, kind):
        stops = {"menu": ("FFB6E1", "C8B6FF", "8FE3FF"), "level": ("C8B6FF", "FFB6E1", "FFD6A5"),
                 "store": ("FFD6A5", "FFB6E1", "C8B6FF"), "loading": ("FF9ED8", "B89CFF", "7FDBFF")}[kind]
        a, b, c = (hex_rgb(s) for s in stops)
        full = np.ones((cv.H, cv.W), np.float32)
        cv.paint(full, cv.vgrad(a, b, 0, cv.h * 0.55))
        lower = cv.vgrad(b, c, cv.h * 0.55, cv.h)
        cv.paint(cv.vgrad((0, 0, 0), (1, 1, 1), cv.h * 0.55, cv.h * 0.56)[:, :, 0], lower)
        # The striped retro sun sitting on the horizon.
        sx, sy, r = cv.w / 2, cv.h * 0.55, cv.w * 0.32
        sun = cv.ellipse([sx - r, sy - r, sx + r, sy + r]) * cv.vgrad((1, 1, 1), (1, 1, 1))[:, :, 0]
        sun = sun * (np.arange(cv.H)[:, None] < sy * cv.ss)
        ys = np.arange(cv.H, dtype=np.float32)[:, None] / cv.ss
        t = (ys - (sy - r)) / r
        gaps = ((t > 0.45) & (np.mod(t * 9.0, 1.0) < 0.3 + 0.4 * (t - 0.45))).astype(np.float32)
        sun = sun * (1.0 - gaps)
        # Faint: the screens' middle rows (sliders, captions, list cards) stand over it, and dark
        # text must keep its contrast across the stripes.
        cv.paint(sun, cv.vgrad(hex_rgb("FFE66D"), hex_rgb("FF6FB5"), sy - r, sy), 0.3)
        grid = np.zeros((cv.H, cv.W), np.float32)
        for i in range(-12, 13):
            grid = np.maximum(grid, cv.line([(cv.w / 2 + i * 30, sy), (cv.w / 2 + i * 140, cv.h + 20)], 2))
        for k in range(1, 10):
            y = sy + (cv.h - sy) * (k / 9.0) ** 1.7
            grid = np.maximum(grid, cv.line([(0, y), (cv.w, y)], 2))
        cv.paint(grid * (ys > sy), WHITE, 0.55)


class FlatStyle(Style):
    """Flat colours, no shading at all."""
    name = "flat"
    palette = [hex_rgb(h) for h in ("E74C3C", "E67E22", "F1C40F", "2ECC71", "1ABC9C",
                                    "3498DB", "9B59B6", "FF6FA8", "ECF0F1")]
    primary = hex_rgb("1ABC9C")
    secondary = hex_rgb("27AE60")
    danger = hex_rgb("E74C3C")
    gold = hex_rgb("F39C12")
    panel = hex_rgb("34495E")
    panel_edge = hex_rgb("3F5B77")
    track = hex_rgb("22313F")
    inactive = hex_rgb("7F8C8D")
    special_tile = hex_rgb("ECF0F1")
    hole = hex_rgb("111A22")
    icon_disc = hex_rgb("1ABC9C")

    bar_colour = hex_rgb("16A085")
    timer_colour = hex_rgb("F1C40F")

    champion = hex_rgb("E67E22")
    def body(self, cv, m, c, u):
        cv.paint(m, c)

    def ink(self, cv, m, c, u):
        ink = hex_rgb("2C3E50") if sum(c) > 2.4 else WHITE
        cv.paint(m, ink)

    def panel_body(self, cv, m, u, edge=None):
        cv.paint(m, self.panel)
        cv.paint(cv.outline(m, 6 * u), edge or self.panel_edge)

    def background(self, cv, kind):
        base = {"menu": "2C3E50", "level": "22313F", "store": "2B2D42", "loading": "2C3E50"}[kind]
        full = np.ones((cv.H, cv.W), np.float32)
        cv.paint(full, hex_rgb(base))
        rng = random.Random("flat-" + kind)
        for i in range(10):
            r = rng.uniform(40, 140)
            x, y = rng.uniform(-40, cv.w + 40), rng.uniform(-40, cv.h + 40)
            c = self.palette[i % 8]
            if i % 3 == 0:
                m = cv.ellipse([x - r, y - r, x + r, y + r])
            elif i % 3 == 1:
                m = cv.poly([(x, y - r), (x + r, y + r * 0.7), (x - r, y + r * 0.7)])
            else:
                m = cv.rrect([x - r, y - r * 0.6, x + r, y + r * 0.6], r * 0.2)
            cv.paint(m, mix(c, hex_rgb(base), 0.78))


class MaterialStyle(Style):
    """Paper cards on a light desk, lifted by soft shadows."""
    name = "material"
    palette = [hex_rgb(h) for h in ("F44336", "FF9800", "FFC107", "4CAF50", "009688",
                                    "2196F3", "673AB7", "E91E63", "607D8B")]
    primary = hex_rgb("3F51B5")
    secondary = hex_rgb("009688")
    danger = hex_rgb("F44336")
    gold = hex_rgb("FFB300")
    panel = hex_rgb("FFFFFF")
    panel_edge = hex_rgb("FFFFFF")
    track = hex_rgb("C5CAE9")
    inactive = hex_rgb("9E9E9E")
    special_tile = hex_rgb("263238")
    hole = hex_rgb("212121")
    icon_disc = hex_rgb("3F51B5")

    bar_colour = hex_rgb("3F51B5")
    timer_colour = hex_rgb("4CAF50")
    header_on_primary = True

    champion = hex_rgb("FF6F00")
    light_bar = True
    def body(self, cv, m, c, u):
        cv.shadow(m, 0, 6 * u, 8 * u, alpha=0.30)
        cv.shadow(m, 0, 1.5 * u, 1.5 * u, alpha=0.22)
        cv.paint(m, c)

    def block(self, cv, m, c, u):
        # Every block is a paper card carrying its coloured shape.
        S = cv.w
        card = cv.rrect([S * 0.06, S * 0.05, S * 0.94, S * 0.93], S * 0.1)
        cv.shadow(card, 0, 6 * u, 8 * u, alpha=0.32)
        cv.shadow(card, 0, 1.5 * u, 1.5 * u, alpha=0.2)
        cv.paint(card, hex_rgb("FFFFFF"))
        cv.shadow(m, 0, 3 * u, 4 * u, alpha=0.30)
        cv.paint(m, c)

    def ink(self, cv, m, c, u):
        cv.shadow(m, 0, 2 * u, 3 * u, alpha=0.25)
        cv.paint(m, WHITE)

    def panel_body(self, cv, m, u, edge=None):
        cv.shadow(m, 0, 6 * u, 10 * u, alpha=0.28)
        cv.shadow(m, 0, 1.5 * u, 2 * u, alpha=0.18)
        cv.paint(m, self.panel)
        if edge is not None:
            cv.paint(cv.outline(m, 5 * u), edge)

    def background(self, cv, kind):
        top = {"menu": "ECEFF1", "level": "E8EAF6", "store": "FFF8E1", "loading": "ECEFF1"}[kind]
        full = np.ones((cv.H, cv.W), np.float32)
        cv.paint(full, cv.vgrad(hex_rgb(top), darken(hex_rgb(top), 0.06)))
        # Two overlapping paper sheets give the desk some depth. (No app bar band: the screens'
        # first lines, headings in dark text, start right under the info bar.)
        sheet1 = cv.poly([(0, cv.h * 0.72), (cv.w, cv.h * 0.6), (cv.w, cv.h), (0, cv.h)])
        sheet2 = cv.poly([(0, cv.h * 0.84), (cv.w, cv.h * 0.78), (cv.w, cv.h), (0, cv.h)])
        cv.shadow(sheet1, 0, -4, 10, alpha=0.18)
        cv.paint(sheet1, lighten(hex_rgb(top), 0.6))
        cv.shadow(sheet2, 0, -4, 10, alpha=0.18)
        cv.paint(sheet2, WHITE)


STYLES = {s.name: s for s in (DefaultStyle(), EchoStyle(), VaporStyle(), FlatStyle(), MaterialStyle())}
