#!/usr/bin/python3
"""Writes every asset of the game under assets/ (`make assets`).

Usage: generate.py [--only pictures|audio|previews] [--jobs N]
The output is the same byte for byte on every run, so regenerating shows up in git only when
something was meant to change.
"""

import argparse
import json
import os
import shutil
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import atlas  # noqa: E402
import audio  # noqa: E402
import bmfont  # noqa: E402
import fonts  # noqa: E402
import preview  # noqa: E402
import splash  # noqa: E402
import themes  # noqa: E402
from blocks import block_pictures  # noqa: E402
from styles import STYLES  # noqa: E402
from ui import ui_pictures  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets")

TOP_FONTS = {
    "font.ttf": "OpenSans-Bold",
    "button_font.ttf": "Roboto-Bold",
    "congratulate_font.ttf": "Comfortaa-Bold",
}


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)


def theme_pictures(style):
    pics = block_pictures(style)
    for name, draw in ui_pictures(style).items():
        pics[name] = draw(style)
    return pics


def build_theme(theme):
    themes.check(theme)
    style = STYLES[theme["style"]]
    final = os.path.join(OUT, theme["folder"])
    # The theme is written into a folder of its own beside the shipped one and swapped in only when
    # it is complete, so a picture or font dropped from the tables leaves no stale copy and a run
    # that fails half-way leaves the shipped theme as it was.
    folder = final + ".new"
    shutil.rmtree(folder, ignore_errors=True)
    pics = theme_pictures(style)
    for name, img in pics.items():
        save_png(img, os.path.join(folder, name))
    # Blocks keep their extension in the atlas; every other frame is named by its bare base name.
    frames = {(n if n.startswith(("shape", "special")) else n[:-4]): img for n, img in pics.items()}
    # The empty cell and the fallback picture never follow a theme, but a lookup by frame should
    # still find them; the loading picture is left out, it would double the page for one screen.
    frames["shapeNULL.png"] = splash.empty_block()
    frames["no_selector"] = splash.no_selector(STYLES["default"])
    page, rects = atlas.pack(frames)
    save_png(page, os.path.join(folder, "shapes.png"))
    with open(os.path.join(folder, "shapes.plist"), "w") as f:
        f.write(atlas.plist_text(rects, "shapes.png", page.size))
    for name, data in (("colors.json", theme["colors"]), ("values.json", theme["values"])):
        with open(os.path.join(folder, name), "w") as f:
            json.dump(data, f, indent=2, sort_keys=True)
            f.write("\n")
    used = set()
    for dest, src in theme["fonts"].items():
        fonts.copy_font(src, os.path.join(folder, dest), used)
    table = {"%s/%s" % (theme["folder"], d): s for d, s in theme["fonts"].items()}
    if "bmfont" in theme:
        bm = theme["bmfont"]
        text, bm_page = bmfont.render(fonts.path_of(bm["source"]), bm["source"], bm["size"], bm["fill"],
                                      bm["glow"], "congratulate_font.png")
        with open(os.path.join(folder, "congratulate_font.fnt"), "w") as f:
            f.write(text)
        save_png(bm_page, os.path.join(folder, "congratulate_font.png"))
        table["%s/congratulate_font.fnt" % theme["folder"]] = bm["source"]
        used.add(fonts.SOURCES[bm["source"]][1])
    old = final + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(final):
        os.rename(final, old)
    os.rename(folder, final)
    shutil.rmtree(old, ignore_errors=True)
    return theme["folder"], used, table


def build_top_level():
    """The top of the asset folders holds every base name: the Default look plus the three
    pictures that never follow a theme."""
    default = next(t for t in themes.THEMES if t["folder"] == "default_theme")
    src = os.path.join(OUT, default["folder"])
    style = STYLES[default["style"]]
    for name in sorted(os.listdir(src)):
        if name.endswith(".png") and name not in ("shapes.png",):
            shutil.copyfile(os.path.join(src, name), os.path.join(OUT, name))
    save_png(splash.loading_background(style, src), os.path.join(OUT, "loading_bg.png"))
    save_png(splash.no_selector(style), os.path.join(OUT, "no_selector.png"))
    save_png(splash.empty_block(), os.path.join(OUT, "shapeNULL.png"))


def build_fonts(theme_results):
    used, table = set(), {}
    for dest, name in TOP_FONTS.items():
        fonts.copy_font(name, os.path.join(OUT, dest), used)
        table[dest] = name
    for _, u, t in theme_results:
        used |= u
        table.update(t)
    fonts.write_licenses(OUT, used, table)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", choices=["pictures", "audio", "previews"])
    ap.add_argument("--jobs", type=int, default=5)
    args = ap.parse_args()
    if args.only in (None, "pictures"):
        missing = fonts.missing_packages()
        if missing:
            sys.exit("generate.py: the fonts come from Debian packages that are not installed: %s\n"
                     "(`make assets` installs them); nothing was changed" % " ".join(missing))
        with Pool(max(1, args.jobs)) as pool:
            results = pool.map(build_theme, themes.THEMES)
        build_top_level()
        build_fonts(results)
        print("pictures, atlases, theme files and fonts written")
    if args.only in (None, "audio"):
        for name, (dur, db) in audio.write_effects(os.path.join(OUT, "audio", "sounds")).items():
            print("  %-34s %5.2f s  %6.2f dBFS" % (name, dur, db))
        for name, dur in audio.write_music(os.path.join(OUT, "audio", "music")).items():
            print("  %-34s %5.1f s loop" % (name, dur))
    if args.only in (None, "previews"):
        with Pool(max(1, args.jobs)) as pool:
            pool.map(preview_one, themes.THEMES)
        print("contact sheets written to assets/preview/")


def preview_one(theme):
    preview.contact_sheet(theme, STYLES[theme["style"]], OUT)


if __name__ == "__main__":
    main()
