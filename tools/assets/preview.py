"""Contact sheets: every picture of a theme on its own background, its blocks at board size, and
its text colours on the pictures they are drawn over, for judging a theme at a glance."""

import os
import random

from PIL import Image, ImageDraw, ImageFont

import fonts

W = 1600


def rgba(text):
    t = text.lstrip("#")
    if len(t) <= 4:
        t = "".join(c * 2 for c in t)
    if len(t) == 6:
        t += "FF"
    return tuple(int(t[i:i + 2], 16) for i in (0, 2, 4, 6))


def fit(img, w, h):
    s = min(w / img.width, h / img.height)
    return img.resize((max(1, int(img.width * s)), max(1, int(img.height * s))), Image.LANCZOS)


def theme_font(theme, out, key, size):
    path = os.path.join(out, theme["folder"], key)
    if not os.path.exists(path):
        path = os.path.join(out, theme["folder"], "font.ttf")
    return ImageFont.truetype(path, size)


def text(img, xy, s, font, colour, anchor="mm", outline=None, width=0):
    d = ImageDraw.Draw(img)
    d.text(xy, s, font=font, fill=colour, anchor=anchor, stroke_width=width, stroke_fill=outline)


def bitmap_text(img, cx, cy, s, folder, height):
    """Draws `s` with a text BMFont, as the game's label would, scaled to `height`."""
    chars, common, page_file = {}, {}, None
    with open(os.path.join(folder, "congratulate_font.fnt")) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            kv = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
            if parts[0] == "char":
                chars[int(kv["id"])] = {k: int(v) for k, v in kv.items()}
            elif parts[0] == "common":
                common = {k: int(v) for k, v in kv.items() if v.lstrip("-").isdigit()}
            elif parts[0] == "page":
                page_file = kv["file"].strip('"')
    page = Image.open(os.path.join(folder, page_file)).convert("RGBA")
    width = sum(chars[ord(c)]["xadvance"] for c in s)
    line = Image.new("RGBA", (width + 80, common["lineHeight"] + 40), (0, 0, 0, 0))
    x = 20
    for c in s:
        ch = chars[ord(c)]
        if ch["width"]:
            g = page.crop((ch["x"], ch["y"], ch["x"] + ch["width"], ch["y"] + ch["height"]))
            line.alpha_composite(g, (x + ch["xoffset"], 20 + ch["yoffset"]))
        x += ch["xadvance"]
    line = line.resize((int(line.width * height / line.height), height), Image.LANCZOS)
    img.alpha_composite(line, (int(cx - line.width / 2), int(cy - line.height / 2)))


def contact_sheet(theme, style, out):
    folder = os.path.join(out, theme["folder"])
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png") and n not in ("shapes.png", "congratulate_font.png"))
    pics = {n: Image.open(os.path.join(folder, n)).convert("RGBA") for n in names}
    colours = {k: rgba(v) for k, v in theme["colors"].items()}
    H = 2900
    sheet = pics["summary_background.png"].resize((W, H), Image.LANCZOS)
    label_font = ImageFont.truetype(fonts.path_of("DejaVuSans-Bold"), 15)
    title_font = theme_font(theme, out, "font.ttf", 56)
    other = colours["otherText"]
    text(sheet, (W / 2, 50), "%s theme" % theme["name"], title_font, other)

    blocks = ["shape%d.png" % i for i in range(1, 10)] + ["special1.png", "special2.png", "special3.png",
                                                          "special4.png", "special_bonus.png"]
    for i, n in enumerate(blocks):
        x = 20 + i * 112
        sheet.alpha_composite(fit(pics[n], 104, 104), (x, 100))
        text(sheet, (x + 52, 214), n[:-4], label_font, other)

    # A board at the size a phone shows it: 40 px cells.
    board = pics["playing_field_bg.png"].resize((8 * 40 + 16, 8 * 40 + 16), Image.LANCZOS)
    rng = random.Random(theme["name"])
    for r in range(8):
        for c in range(8):
            n = blocks[rng.randrange(9)] if rng.random() > 0.06 else blocks[9 + rng.randrange(5)]
            board.alpha_composite(fit(pics[n], 40, 40), (8 + c * 40, 8 + r * 40))
    sheet.alpha_composite(board, (20, 250))
    text(sheet, (20 + board.width / 2, 250 + board.height + 14), "board at 40 px", label_font, other)

    # The theme's texts over the pictures they sit on.
    x0 = 400
    header = fit(pics["header_bg.png"], 760, 220)
    sheet.alpha_composite(header, (x0, 250))
    text(sheet, (x0 + 40, 290), "Score: 12,480", theme_font(theme, out, "font.ttf", 40), colours["headerScoreLabel"], "lm")
    text(sheet, (x0 + 40, 350), "Swaps left: 7", theme_font(theme, out, "font.ttf", 32), colours["headerSwapsLeftLabel"], "lm")
    text(sheet, (x0 + 330, 350), "+2", theme_font(theme, out, "font.ttf", 32), colours["headerSwapsGainedLabelPositive"], "lm")
    text(sheet, (x0 + 420, 350), "-1", theme_font(theme, out, "font.ttf", 32), colours["headerSwapsGainedLabelNegative"], "lm")
    text(sheet, (x0 + 40, 400), "Stage 3", theme_font(theme, out, "font.ttf", 26), colours["headerTopLabels"], "lm")
    button = fit(pics["button.png"], 360, 100)
    sheet.alpha_composite(button, (x0 + 800, 250))
    text(sheet, (x0 + 800 + button.width / 2, 250 + button.height * 0.45), "Play",
         theme_font(theme, out, "button_font.ttf", 44), colours["menuButtonLabel"])
    champ = fit(pics["championship_button.png"], 360, 100)
    sheet.alpha_composite(champ, (x0 + 800, 370))
    text(sheet, (x0 + 800 + champ.width / 2, 370 + champ.height * 0.45), "Championship",
         theme_font(theme, out, "button_font.ttf", 34), colours["championshipButtonLabel"])
    card = fit(pics["score_card_bg.png"], 330, 210)
    sheet.alpha_composite(card, (x0, 480))
    text(sheet, (x0 + card.width / 2, 480 + card.height / 2), "Stage 2 cleared", theme_font(theme, out, "font.ttf", 30), colours["scoreCardText"])
    store = fit(pics["store_button.png"], 330, 100)
    sheet.alpha_composite(store, (x0 + 360, 480))
    text(sheet, (x0 + 360 + store.width / 2, 480 + store.height * 0.45), "Buy  500", theme_font(theme, out, "button_font.ttf", 34), colours["storeButtonText"])
    text(sheet, (x0 + 360, 610), "Sound volume: 80", theme_font(theme, out, "font.ttf", 30), other, "lm")
    text(sheet, (x0 + 360, 650), "Blocks destroyed  1,024", theme_font(theme, out, "font.ttf", 30), colours["statsText"], "lm")
    cong_y = 740
    cong_text = theme["values"].get("mediumComboText", "GREAT") + "!!"
    if os.path.exists(os.path.join(folder, "congratulate_font.fnt")):
        bitmap_text(sheet, x0 + 560, cong_y, cong_text, folder, 110)
    else:
        outline = theme["values"].get("congratulateLabelOutlineSize", 4)
        text(sheet, (x0 + 560, cong_y), cong_text, theme_font(theme, out, "congratulate_font.ttf", 96),
             colours["congratLabel"], outline=colours["congratLabelOutline"], width=outline)
    banner = fit(pics["achievement_bg.png"], 700, 140)
    sheet.alpha_composite(banner, (x0 + 360, 820))
    text(sheet, (x0 + 360 + banner.width * 0.2, 820 + banner.height * 0.35), "Achievement unlocked",
         theme_font(theme, out, "font.ttf", 28), colours["achievementTitle"], "lm")
    text(sheet, (x0 + 360 + banner.width * 0.2, 820 + banner.height * 0.62), "Clear a row with a special block",
         theme_font(theme, out, "font.ttf", 22), colours["achievementText"], "lm")
    lvl = fit(pics["level_up_reward.png"], 140, 175)
    sheet.alpha_composite(lvl, (x0, 720))
    text(sheet, (x0 + lvl.width / 2, 720 + lvl.height * 0.88), "Level 5", theme_font(theme, out, "font.ttf", 20), colours["levelUpRewardLevel"])

    # The info bar with its back button, coin balance and mute switches.
    bar = pics["info_bar_bg.png"].resize((370, 40), Image.LANCZOS)
    sheet.alpha_composite(bar, (10, 660))
    sheet.alpha_composite(fit(pics["back_button.png"], 34, 34), (16, 662))
    sheet.alpha_composite(fit(pics["currency.png"], 30, 30), (150, 664))
    text(sheet, (186, 679), "1,250", theme_font(theme, out, "font.ttf", 22), colours["currencyLabel"], "lm")
    for k, (b, f) in enumerate((("mute_music_bg.png", None), ("mute_sound_bg.png", "mute_sound_fg.png"))):
        sheet.alpha_composite(fit(pics[b], 34, 34), (300 + 38 * k, 662))
        if f:
            sheet.alpha_composite(fit(pics[f], 34, 34), (300 + 38 * k, 662))

    # Every other picture in a grid, named.
    rest = [n for n in names if n not in blocks]
    cell_w, cell_h = 260, 230
    cols = W // cell_w
    y0 = 1000
    for i, n in enumerate(rest):
        cx, cy = 20 + (i % cols) * cell_w, y0 + (i // cols) * cell_h
        img = pics[n]
        if n in ("get_moves_sprite.png", "replay_arrow_sprite.png"):
            # These icons are only ever drawn on the replay button, so show them there.
            under = pics["replay_button.png"].copy()
            icon = fit(img, under.width * 0.6, under.height * 0.6)
            under.alpha_composite(icon, ((under.width - icon.width) // 2, (under.height - icon.height) // 2))
            img = under
        img = fit(img, cell_w - 20, cell_h - 40) if img.width > cell_w - 20 or img.height > cell_h - 40 else img
        sheet.alpha_composite(img, (int(cx + (cell_w - 20 - img.width) / 2), int(cy + (cell_h - 40 - img.height) / 2)))
        text(sheet, (cx + (cell_w - 20) / 2, cy + cell_h - 22), n[:-4], label_font, other)
    os.makedirs(os.path.join(out, "preview"), exist_ok=True)
    # Full colour: a palette picture would shift the very colours the sheet is there to judge.
    sheet.convert("RGB").save(os.path.join(out, "preview", "%s.png" % theme["folder"].rstrip("/")), optimize=True)
