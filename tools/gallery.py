#!/usr/bin/python3
"""Renders every screen of the game in every theme at three phone sizes, with the text at 150 %,
into contact sheets (`make gallery`): one sheet per theme and size under build/gallery/.

Usage: gallery.py [--build build/default] [--jobs N] [--out DIR] [--keep]
With --keep every shot is also saved whole, as DIR/<theme>-<size>/<shot>.png, to read details.
Each shot is one headless run of the program on a data folder of its own; a shot that fails is
drawn as a grey card with the program's message, so a broken screen shows on the sheet.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from multiprocessing import Pool

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
# The themes by the ids the game stores them under.
THEMES = {0: "Default", 1: "Echo", 2: "Vapor", 4: "Flat", 5: "Material"}
SIZES = [(432, 768), (1080, 1920), (720, 1280)]
CLOCK = "1700000000000"
OWNED = dict({"MODE_%d" % m: True for m in range(1, 11)}, **{"THEME_%d" % t: True for t in THEMES})
# Shots of a player who owns the themes but none of the modes for sale (their cards offer buying).
THEMES_ONLY = {"THEME_%d" % t: True for t in THEMES}
LOCKED = {"mode card locked"}
MIDGAME = "wait 0.5\nswap 0 0 0 1\nwait 2\nswap 1 0 1 1\nwait 2\n"
MENU = "wait 0.5\n"

# (name, extra arguments, script or None, frames when there is no script)
SHOTS = [
    ("loading", [], None, 1),
    ("menu", [], MENU, None),
    ("mode selection", [], MENU + 'press "PLAY"\nwait 1\n', None),
    ("mode card 3", [], MENU + 'press "PLAY"\nwait 1\n' + "drag 400 400 40 400\nwait 1\n" * 2, None),
    ("mode card buttons", [], MENU + 'press "PLAY"\nwait 1\n' + "drag 400 400 40 400\nwait 1\n" * 7,
     None),
    ("mode card locked", [], MENU + 'press "PLAY"\nwait 1\n' + "drag 400 400 40 400\nwait 1\n" * 2,
     None),
    ("store", [], MENU + 'press "STORE"\nwait 1\n', None),
    ("stats", [], MENU + 'press "STATS"\nwait 1\n', None),
    ("online games", [], MENU + 'press "gpg"\nwait 1\n', None),
] + [
    ("options page %d" % p, ["--test-scene", "options-%d-{theme}" % p], "frames 10\n", None)
    for p in range(1, 6)
] + [
    ("stats top", ["--test-scene", "stats-top-{theme}"], "frames 10\n", None),
    ("stats bottom", ["--test-scene", "stats-bottom-{theme}"], "frames 10\n", None),
    ("about", ["--test-scene", "about-{theme}"], "frames 10\n", None),
    ("game over", ["--test-scene", "game-over-level-up"], "wait 3\n", None),
    ("game over championship", ["--test-scene", "game-over-championship"], "wait 3\n", None),
    ("custom setup", ["--test-scene", "custom-setup-{theme}"], "frames 10\n", None),
    ("tutorial 1", ["--test-scene", "tutorial-{theme}"], "wait 1\n", None),
    ("tutorial 2", ["--test-scene", "tutorial-{theme}"], 'wait 1\npress "Continue"\nwait 1\n', None),
    # Steps 2 to 5 played, so the second text step (a long text over the board) shows.
    ("tutorial 6", ["--test-scene", "tutorial-{theme}"],
     'wait 1\npress "Continue"\nwait 1\nswap 0 3 0 4\nwait 3\nswap 0 3 1 3\nwait 3\n'
     'tap 8 5\nwait 3\nswap 2 2 3 2\nwait 5\n', None),
] + [
    ("level mode %d" % m, ["--mode", str(m)], MIDGAME, None) for m in range(1, 11)
] + [
    # Championship's first start earns an achievement; its banner hangs below the header.
    ("championship banner", ["--mode", "2"], "wait 0.5\n", None),
]


def run_shot(job):
    program, theme, size, index = job
    name, extra, script, frames = SHOTS[index]
    work = tempfile.mkdtemp(prefix="tumbrix-gallery-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        with open(os.path.join(data, "preferences.json"), "w") as f:
            json.dump({"Theme": theme, "FontSizePercentage": 150}, f)
        with open(os.path.join(data, "keyValueStore.json"), "w") as f:
            json.dump({"tutorialCompleted": True}, f)
        with open(os.path.join(data, "storeData.json"), "w") as f:
            json.dump(THEMES_ONLY if name in LOCKED else OWNED, f)
        shot = os.path.join(work, "shot.png")
        args = [program, "--headless", "--data-dir", data, "--assets", os.path.join(ROOT, "assets"),
                "--window", "%dx%d" % size, "--clock-ms", CLOCK, "--screenshot", shot]
        args += [a.replace("{theme}", str(theme)) for a in extra]
        if script is not None:
            with open(os.path.join(work, "script.txt"), "w") as f:
                f.write(script)
            args += ["--script", os.path.join(work, "script.txt")]
        else:
            args += ["--frames", str(frames)]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        r = subprocess.run(args, capture_output=True, text=True, env=env, timeout=300)
        if r.returncode != 0 or not os.path.exists(shot):
            return (theme, size, index, None, (r.stdout + r.stderr).strip()[-300:])
        return (theme, size, index, Image.open(shot).convert("RGB").copy(), "")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def font(size):
    path = os.path.join(ROOT, "assets", "font.ttf")
    return ImageFont.truetype(path, size)


def sheet(theme, size, shots):
    columns = 6
    thumb_w = 270
    thumb_h = thumb_w * size[1] // size[0]
    caption = 28
    rows = (len(SHOTS) + columns - 1) // columns
    out = Image.new("RGB", (columns * (thumb_w + 10) + 10, rows * (thumb_h + caption + 10) + 60),
                    (40, 40, 48))
    draw = ImageDraw.Draw(out)
    draw.text((10, 12), "%s  %dx%d  text 150 %%" % (THEMES[theme], size[0], size[1]),
              fill=(240, 240, 240), font=font(28))
    for index, (name, _, _, _) in enumerate(SHOTS):
        x = 10 + (index % columns) * (thumb_w + 10)
        y = 60 + (index // columns) * (thumb_h + caption + 10)
        picture, error = shots.get(index, (None, "not run"))
        if picture is not None:
            out.paste(picture.resize((thumb_w, thumb_h), Image.LANCZOS), (x, y))
        else:
            draw.rectangle((x, y, x + thumb_w, y + thumb_h), fill=(110, 110, 110))
            draw.multiline_text((x + 8, y + 8), "\n".join(error[i:i + 30] for i in range(0, len(error), 30))[:400],
                                fill=(255, 255, 255), font=font(14))
        draw.text((x, y + thumb_h + 4), name, fill=(230, 230, 230), font=font(18))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--out", default=None)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--keep", action="store_true")
    a = parser.parse_args()
    program = os.path.join(a.build, "app", "tumbrix")
    out_dir = a.out or os.path.join(a.build, "..", "gallery")
    os.makedirs(out_dir, exist_ok=True)
    jobs = [(program, t, s, i) for t in THEMES for s in SIZES for i in range(len(SHOTS))]
    results = {}
    failed = 0
    with Pool(a.jobs) as pool:
        for theme, size, index, picture, error in pool.imap_unordered(run_shot, jobs):
            results.setdefault((theme, size), {})[index] = (picture, error)
            if picture is None:
                failed += 1
                print("failed: %s %dx%d %s: %s" % (THEMES[theme], size[0], size[1], SHOTS[index][0],
                                                    error.splitlines()[-1] if error else ""))
    for (theme, size), shots in sorted(results.items()):
        path = os.path.join(out_dir, "%s-%dx%d.png" % (THEMES[theme].lower(), size[0], size[1]))
        sheet(theme, size, shots).save(path)
        if a.keep:
            folder = os.path.join(out_dir, "%s-%dx%d" % (THEMES[theme].lower(), size[0], size[1]))
            os.makedirs(folder, exist_ok=True)
            for index, (picture, _) in shots.items():
                if picture is not None:
                    picture.save(os.path.join(folder, SHOTS[index][0].replace(" ", "-") + ".png"))
        print("wrote", os.path.normpath(path))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
