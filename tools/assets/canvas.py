"""A small RGBA painter: masks, gradients, shadows and glows in numpy, drawn supersampled.

Everything is drawn at `ss` times the final size and box-filtered down at the end, which gives
clean anti-aliased edges from PIL's hard-edged polygon fill.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, (1.0, 1.0, 1.0), t)


def darken(c, t):
    return mix(c, (0.0, 0.0, 0.0), t)


class Canvas:
    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.rgb = np.zeros((self.H, self.W, 3), np.float32)
        self.a = np.zeros((self.H, self.W), np.float32)

    # ---- coordinates: callers work in final pixels, the canvas scales them ----
    def px(self, v):
        return v * self.ss

    def pts(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    # ---- masks ----
    def _draw(self, fn):
        img = Image.new("L", (self.W, self.H), 0)
        fn(ImageDraw.Draw(img))
        return np.asarray(img, np.float32) / 255.0

    def poly(self, points):
        p = self.pts(points)
        return self._draw(lambda d: d.polygon(p, fill=255))

    def ellipse(self, box):
        b = [v * self.ss for v in box]
        return self._draw(lambda d: d.ellipse(b, fill=255))

    def rrect(self, box, r):
        b = [v * self.ss for v in box]
        return self._draw(lambda d: d.rounded_rectangle(b, radius=r * self.ss, fill=255))

    def line(self, points, width, closed=False):
        p = self.pts(points)
        if closed:
            p = p + [p[0], p[1]]
        w = max(1, int(round(width * self.ss)))
        r = w / 2.0

        def draw(d):
            d.line(p, fill=255, width=w, joint="curve")
            for x, y in (p if not closed else []):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return self._draw(draw)

    def arc(self, box, start, end, width):
        b = [v * self.ss for v in box]
        w = max(1, int(round(width * self.ss)))
        return self._draw(lambda d: d.arc(b, start, end, fill=255, width=w))

    def pie(self, box, start, end):
        b = [v * self.ss for v in box]
        return self._draw(lambda d: d.pieslice(b, start, end, fill=255))

    # ---- mask morphology, by thresholded blur (rounded, and fast at any radius) ----
    def blur(self, m, radius):
        if radius <= 0:
            return m
        img = Image.fromarray(np.clip(m * 255.0, 0, 255).astype(np.uint8))
        img = img.filter(ImageFilter.GaussianBlur(radius * self.ss))
        return np.asarray(img, np.float32) / 255.0

    def dilate(self, m, d):
        if d <= 0:
            return m
        b = self.blur(m, d / 2.0)
        return np.clip((b - 0.02) * 12.0, 0.0, 1.0)

    def erode(self, m, d):
        return 1.0 - self.dilate(1.0 - m, d)

    def outline(self, m, width):
        """The band of width `width` just inside the mask's edge."""
        return np.clip(m - self.erode(m, width), 0.0, 1.0)

    def shift(self, m, dx, dy):
        dx, dy = int(round(dx * self.ss)), int(round(dy * self.ss))
        out = np.zeros_like(m)
        H, W = m.shape
        ys, yd = (slice(0, H - dy), slice(dy, H)) if dy >= 0 else (slice(-dy, H), slice(0, H + dy))
        xs, xd = (slice(0, W - dx), slice(dx, W)) if dx >= 0 else (slice(-dx, W), slice(0, W + dx))
        out[yd, xd] = m[ys, xs]
        return out

    # ---- paints: a colour or an (H, W, 3) array ----
    def vgrad(self, top, bottom, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        t = (np.arange(self.H, dtype=np.float32) / self.ss - y0) / max(1e-6, (y1 - y0))
        t = np.clip(t, 0, 1)[:, None, None]
        top, bottom = np.array(top, np.float32), np.array(bottom, np.float32)
        return np.broadcast_to(top + (bottom - top) * t, (self.H, self.W, 3))

    def dgrad(self, c0, c1, angle_deg=45):
        a = math.radians(angle_deg)
        ys, xs = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
        proj = xs * math.cos(a) + ys * math.sin(a)
        proj = (proj - proj.min()) / max(1e-6, proj.max() - proj.min())
        c0, c1 = np.array(c0, np.float32), np.array(c1, np.float32)
        return c0 + (c1 - c0) * proj[:, :, None]

    def rgrad(self, inner, outer, cx, cy, r):
        ys, xs = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
        d = np.sqrt((xs - cx * self.ss) ** 2 + (ys - cy * self.ss) ** 2) / (r * self.ss)
        t = np.clip(d, 0, 1)[:, :, None]
        inner, outer = np.array(inner, np.float32), np.array(outer, np.float32)
        return inner + (outer - inner) * t

    def paint(self, mask, colour, alpha=1.0):
        """Source-over composite of `colour` through `mask`."""
        sa = np.clip(mask * alpha, 0.0, 1.0)
        src = np.asarray(colour, np.float32)
        if src.ndim == 1:
            src = src[None, None, :]
        out_a = sa + self.a * (1.0 - sa)
        safe = np.where(out_a > 1e-6, out_a, 1.0)
        self.rgb = (src * sa[:, :, None] + self.rgb * (self.a * (1.0 - sa))[:, :, None]) / safe[:, :, None]
        self.a = out_a

    def shadow(self, mask, dx, dy, blur, colour=(0, 0, 0), alpha=0.35):
        self.paint(self.blur(self.shift(mask, dx, dy), blur), colour, alpha)

    def glow(self, mask, blur, colour, alpha=0.9):
        self.paint(self.blur(mask, blur), colour, alpha)

    def erase(self, mask):
        self.a = self.a * (1.0 - np.clip(mask, 0, 1))

    def composite(self, other, x=0, y=0):
        """Paints another canvas (same ss) over this one with its top-left at (x, y)."""
        X, Y = int(x * self.ss), int(y * self.ss)
        h, w = other.a.shape
        x0, y0 = max(0, X), max(0, Y)
        x1, y1 = min(self.W, X + w), min(self.H, Y + h)
        if x0 >= x1 or y0 >= y1:
            return
        sub_a = np.zeros((self.H, self.W), np.float32)
        sub_rgb = np.zeros((self.H, self.W, 3), np.float32)
        sub_a[y0:y1, x0:x1] = other.a[y0 - Y:y1 - Y, x0 - X:x1 - X]
        sub_rgb[y0:y1, x0:x1] = other.rgb[y0 - Y:y1 - Y, x0 - X:x1 - X]
        self.paint(sub_a, sub_rgb)

    def image(self):
        rgba = np.dstack([self.rgb, self.a[:, :, None]])
        # Premultiply before box-filtering so transparent pixels' colour never bleeds into edges.
        rgba[:, :, :3] *= rgba[:, :, 3:4]
        if self.ss > 1:
            rgba = rgba.reshape(self.h, self.ss, self.w, self.ss, 4).mean(axis=(1, 3))
        a = rgba[:, :, 3:4]
        rgba[:, :, :3] = np.where(a > 1e-6, rgba[:, :, :3] / np.maximum(a, 1e-6), 0.0)
        out = np.clip(np.round(rgba * 255.0), 0, 255).astype(np.uint8)
        return Image.fromarray(out, "RGBA")


def regular_polygon(cx, cy, r, n, start_deg=-90):
    return [(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]


def round_polygon(points, r, steps=10):
    """Replaces every corner of a convex-or-not polygon by a circular arc of radius r."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        u1, u2 = (v1[0] / l1, v1[1] / l1), (v2[0] / l2, v2[1] / l2)
        cosang = max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1]))
        ang = math.acos(cosang)
        if ang < 1e-3 or abs(ang - math.pi) < 1e-3:
            out.append(p1)
            continue
        d = min(r / math.tan(ang / 2.0), l1 * 0.45, l2 * 0.45)
        rr = d * math.tan(ang / 2.0)
        a = (p1[0] + u1[0] * d, p1[1] + u1[1] * d)
        b = (p1[0] + u2[0] * d, p1[1] + u2[1] * d)
        bis = (u1[0] + u2[0], u1[1] + u2[1])
        bl = math.hypot(*bis)
        c = (p1[0] + bis[0] / bl * rr / math.sin(ang / 2.0), p1[1] + bis[1] / bl * rr / math.sin(ang / 2.0))
        a0 = math.atan2(a[1] - c[1], a[0] - c[0])
        a1 = math.atan2(b[1] - c[1], b[0] - c[0])
        da = a1 - a0
        while da > math.pi:
            da -= 2 * math.pi
        while da < -math.pi:
            da += 2 * math.pi
        for k in range(steps + 1):
            t = a0 + da * k / steps
            out.append((c[0] + rr * math.cos(t), c[1] + rr * math.sin(t)))
    return out


def text_mask(cv, x, y, text, font_path, size, anchor="mm"):
    from PIL import ImageFont
    font = ImageFont.truetype(font_path, int(size * cv.ss))
    return cv._draw(lambda d: d.text((x * cv.ss, y * cv.ss), text, font=font, fill=255, anchor=anchor))
