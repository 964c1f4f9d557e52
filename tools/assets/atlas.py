"""Packs a theme's pictures into one atlas page and writes its plist (format 2)."""

from xml.sax.saxutils import escape

from PIL import Image

PAD = 2  # transparent gap between frames, so linear filtering never picks up a neighbour


def _shelf_pack(sizes, width):
    """Shelf packing, tallest first; returns {name: (x, y)} and the used height, or None."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    x = y = shelf = 0
    places = {}
    for name in order:
        w, h = sizes[name]
        if w + PAD > width:
            return None, 0
        if x + w + PAD > width:
            y += shelf
            x = shelf = 0
        places[name] = (x + PAD // 2, y + PAD // 2)
        x += w + PAD
        shelf = max(shelf, h + PAD)
    return places, y + shelf


def pack(pictures, max_side=4096):
    """pictures: {frame name: PIL image}. Returns (page image, {frame name: (x, y, w, h)})."""
    sizes = {n: im.size for n, im in pictures.items()}
    best = None
    for width in (512, 1024, 1536, 2048, 2560, 3072, 3584, 4096):
        if width > max_side:
            break
        places, height = _shelf_pack(sizes, width)
        if places is None or height > max_side:
            continue
        height = (height + 3) // 4 * 4
        if best is None or width * height < best[0] * best[1]:
            best = (width, height, places)
    if best is None:
        raise ValueError("pictures do not fit one %d px page" % max_side)
    width, height, places = best
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for name in sorted(places):
        x, y = places[name]
        page.paste(pictures[name], (x, y))
        rects[name] = (x, y) + sizes[name]
    return page, rects


def plist_text(rects, page_name, page_size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += ['        <key>%s</key>' % escape(name), '        <dict>',
                '            <key>frame</key>', '            <string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key>', '            <string>{0,0}</string>',
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>', '            <string>{{0,0},{%d,%d}}</string>' % (w, h),
                '            <key>sourceSize</key>', '            <string>{%d,%d}</string>' % (w, h),
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>realTextureFileName</key>', '        <string>%s</string>' % escape(page_name),
            '        <key>size</key>', '        <string>{%d,%d}</string>' % page_size,
            '        <key>textureFileName</key>', '        <string>%s</string>' % escape(page_name),
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)
