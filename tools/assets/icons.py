#!/usr/bin/python3
"""Writes the desktop icons (data/icons/hicolor/<n>x<n>/apps/) and the window icon (assets/icon.png)
from the game's own pictures: four blocks of the default theme on a tile of the level background.

Usage: icons.py   (run by `make icons`; the output is the same byte for byte on every run)
"""

import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
APP_ID = "org.tumbrix.Tumbrix"
SIZES = (48, 64, 128, 256, 512)
MASTER = 1024


def picture(name):
    return Image.open(os.path.join(ASSETS, name)).convert("RGBA")


def master_icon():
    # The tile: a square cut from the middle of the level background, with rounded corners.
    bg = picture("level_bg.png")
    side = min(bg.size)
    left, top = (bg.width - side) // 2, (bg.height - side) // 2
    tile = bg.crop((left, top, left + side, top + side)).resize((MASTER, MASTER), Image.LANCZOS)
    margin = MASTER // 16
    mask = Image.new("L", (MASTER, MASTER), 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        (margin, margin, MASTER - margin, MASTER - margin), radius=MASTER // 6, fill=255
    )
    out = Image.new("RGBA", (MASTER, MASTER), (0, 0, 0, 0))
    out.paste(tile, (0, 0), mask)
    # Four blocks in a 2 x 2 square, as on the board.
    cell = (MASTER - 2 * margin) // 2
    inset = cell // 10
    for i, name in enumerate(("shape1.png", "shape2.png", "shape4.png", "shape3.png")):
        block = picture(name).resize((cell - 2 * inset, cell - 2 * inset), Image.LANCZOS)
        x = margin + (i % 2) * cell + inset
        y = margin + (i // 2) * cell + inset
        out.alpha_composite(block, (x, y))
    return out


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)


def main():
    icon = master_icon()
    for n in SIZES:
        path = os.path.join(ROOT, "data", "icons", "hicolor", f"{n}x{n}", "apps", APP_ID + ".png")
        save(icon.resize((n, n), Image.LANCZOS), path)
    save(icon.resize((64, 64), Image.LANCZOS), os.path.join(ASSETS, "icon.png"))


if __name__ == "__main__":
    main()
