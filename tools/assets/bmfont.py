"""Renders a TrueType font into a glowing bitmap font: a text BMFont description and its page."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

import atlas
from canvas import hex_rgb

CHARS = [chr(c) for c in range(32, 127)]


def _rgb255(text):
    return tuple(int(round(v * 255)) for v in hex_rgb(text))


def glyph_image(font, ch, pad, fill, glow):
    l, t, r, b = font.getbbox(ch, anchor="ls")
    w, h = max(1, r - l) + 2 * pad, max(1, b - t) + 2 * pad
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text((pad - l, pad - t), ch, font=font, fill=255, anchor="ls")
    halo = mask.filter(ImageFilter.GaussianBlur(pad * 0.45))
    halo = ImageChops.multiply(halo, Image.new("L", (w, h), 235))
    halo = ImageChops.lighter(halo, mask.filter(ImageFilter.MaxFilter(5)))
    img = Image.new("RGBA", (w, h), glow + (0,))
    img.putalpha(halo)
    core = Image.new("RGBA", (w, h), fill + (0,))
    core.putalpha(mask)
    img.alpha_composite(core)
    return img, l - pad, t - pad


def render(ttf_path, face, size, fill, glow, page_name):
    """Returns (description text, page image)."""
    font = ImageFont.truetype(ttf_path, size)
    ascent, descent = font.getmetrics()
    pad = max(4, size // 8)
    glyphs, metrics = {}, {}
    for ch in CHARS:
        if ch == " ":
            continue
        img, xo, yo = glyph_image(font, ch, pad, _rgb255(fill), _rgb255(glow))
        glyphs[ch] = img
        metrics[ch] = (xo, yo + ascent)  # from the glyph's baseline-relative box to the line top
    page, rects = atlas.pack(glyphs, max_side=1024)
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=%d,%d,%d,%d spacing=2,2 outline=0' % (face, size, pad, pad, pad, pad),
             'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=4 '
             'greenChnl=4 blueChnl=4' % (ascent + descent, ascent, page.width, page.height),
             'page id=0 file="%s"' % page_name,
             'chars count=%d' % len(CHARS)]
    for ch in CHARS:
        adv = int(round(font.getlength(ch)))
        if ch == " ":
            lines.append("char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15" % adv)
            continue
        x, y, w, h = rects[ch]
        xo, yo = metrics[ch]
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(ch), x, y, w, h, xo, yo, adv))
    lines.append("kernings count=0")
    return "\n".join(lines) + "\n", page
