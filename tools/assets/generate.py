#!/usr/bin/python3
"""Writes every asset of the game under assets/ (run from anywhere: `make assets`)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fonts  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets")

TOP_FONTS = {
    "font.ttf": "OpenSans-Bold",
    "button_font.ttf": "Roboto-Bold",
    "congratulate_font.ttf": "Comfortaa-Bold",
}


def main():
    used = set()
    table = {}
    for dest, name in TOP_FONTS.items():
        fonts.copy_font(name, os.path.join(OUT, dest), used)
        table[dest] = name
    fonts.write_licenses(OUT, used, table)


if __name__ == "__main__":
    main()
