"""The three pictures that never follow a theme: the loading screen, the fallback picture and
the empty cell."""

import os

import numpy as np
from PIL import Image

import fonts
import symbols as sy
from canvas import Canvas, hex_rgb, text_mask

WHITE = (1.0, 1.0, 1.0)


def loading_background(style, default_folder):
    w, h = 720, 1280
    cv = Canvas(w, h, 2)
    style.background(cv, "loading")
    title = text_mask(cv, w / 2, h * 0.36, "Tumbrix", fonts.path_of("Comfortaa-Bold"), 150)
    title = cv.dilate(title, 2.5)
    rim = cv.dilate(title, 7)
    cv.shadow(rim, 0, 8, 10, alpha=0.35)
    cv.paint(rim, hex_rgb("1A4F8B"))
    cv.paint(title, cv.vgrad(hex_rgb("FFE27A"), hex_rgb("FF9800"), h * 0.31, h * 0.41))
    top = title * (np.arange(cv.H)[:, None] < h * 0.355 * cv.ss)
    cv.paint(cv.erode(top, 3), WHITE, 0.3)
    img = cv.image()
    # A tumble of blocks under the title, drawn from the Default blocks themselves.
    layout = [(1, -1.6, 0.0), (2, -0.55, -0.25), (3, 0.5, 0.1), (4, 1.55, -0.15),
              (5, -1.05, 0.85), (6, 0.0, 0.75), (7, 1.05, 0.95)]
    size = 120
    for n, dx, dy in layout:
        block = Image.open(os.path.join(default_folder, "shape%d.png" % n)).convert("RGBA")
        block = block.resize((size, size), Image.LANCZOS)
        angle = (n * 37) % 30 - 15
        block = block.rotate(angle, resample=Image.BICUBIC, expand=True)
        x = int(w / 2 + dx * size * 1.05 - block.width / 2)
        y = int(h * 0.58 + dy * size - block.height / 2)
        img.alpha_composite(block, (x, y))
    return img


def no_selector(style):
    S = 256
    cv = Canvas(S, S, 4)
    R = S * 0.4
    disc = cv.ellipse([S / 2 - R, S / 2 - R, S / 2 + R, S / 2 + R])
    style.body(cv, disc, hex_rgb("9AA5B1"), 1.0)
    ring = cv.outline(cv.erode(disc, 26), 18)
    bar = sy.slash(cv, S / 2, S / 2, R * 0.72)
    style.ink(cv, np.maximum(ring, bar), hex_rgb("9AA5B1"), 1.0)
    return cv.image()


def empty_block():
    # A removed block is drawn fully transparent; the picture only has to exist and have a size.
    return Image.new("RGBA", (256, 256), (0, 0, 0, 0))
