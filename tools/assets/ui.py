"""Every themable interface picture: buttons, panels, bars, icons and screen backgrounds."""

import numpy as np

import symbols as sy
from blocks import coin
from canvas import Canvas, darken, hex_rgb, lighten

WHITE = (1.0, 1.0, 1.0)


def _u(w, h):
    return min(w, h) / 256.0


def background(kind):
    def draw(st):
        cv = Canvas(720, 1280, 2)
        st.background(cv, kind)
        return cv.image()
    return draw


def panel(w, h, radius, edge_attr=None, ss=2, side_f=1.0, top_f=0.7):
    """A panel body; side_f and top_f set the margin left beside and above it (in shares of the
    usual one): the popups' text boxes start closer to the picture's edge than other panels'."""
    def draw(st):
        cv = Canvas(w, h, ss)
        u = max(0.8, min(w, h) / 320.0)
        pad = 14 * u
        m = cv.rrect([pad * side_f, pad * top_f, w - pad * side_f, h - pad * 1.3], radius)
        edge = getattr(st, edge_attr) if edge_attr else None
        st.panel_body(cv, m, u, edge)
        return cv.image()
    return draw


def pill(w, h, colour_attr, ss=3, radius_f=0.32, deco=None):
    """A button body: margins leave room for its shadow or glow, corners fit the nine-slice caps."""
    def draw(st):
        cv = Canvas(w, h, ss)
        u = h / 200.0
        pad = 0.1 * h
        m = cv.rrect([pad, pad * 0.7, w - pad, h - pad * 1.3], h * radius_f)
        c = getattr(st, colour_attr)
        st.button_body(cv, m, c, u)
        if deco:
            deco(cv, st, w, h, u, c)
        return cv.image()
    return draw


def bar(w, h, colour_attr, track):
    def draw(st):
        cv = Canvas(w, h, 3)
        u = h / 120.0
        pad = h * 0.14
        m = cv.rrect([pad, pad, w - pad, h - pad], (h - 2 * pad) / 2)
        c = getattr(st, colour_attr)
        if track and st.name in ("echo",):
            st.panel_body(cv, m, u, st.primary)
        elif track and st.name == "material":
            cv.paint(m, c)
        else:
            st.body(cv, m, c, u)
        return cv.image()
    return draw


def disc_icon(glyph, colour_attr="icon_disc", size=128, glyph_scale=0.5):
    def draw(st):
        cv = Canvas(size, size, 4)
        u = size / 256.0
        R = size * 0.4
        c = size / 2
        disc = cv.ellipse([c - R, c - R * 1.02, c + R, c + R * 0.98])
        col = getattr(st, colour_attr)
        st.body(cv, disc, col, u)
        st.ink(cv, glyph(cv, c, c, size * glyph_scale * 0.5 * 1.6 * 0.62), col, u)
        return cv.image()
    return draw


def glyph_only(glyph, colour_attr="primary", size=160):
    """An icon drawn over another picture (the replay button), so it has no body of its own."""
    def draw(st):
        cv = Canvas(size, size, 4)
        u = size / 256.0
        st.ink(cv, glyph(cv, size / 2, size / 2, size * 0.4), getattr(st, colour_attr), u)
        return cv.image()
    return draw


def mute_slash(st):
    size = 128
    cv = Canvas(size, size, 4)
    u = size / 256.0
    m = sy.slash(cv, size / 2, size / 2, size * 0.42)
    if st.name == "flat":
        cv.paint(cv.dilate(m, 5), st.panel)
        cv.paint(m, st.danger)
    elif st.name == "echo":
        st.body(cv, cv.dilate(m, 2), st.danger, u)
    else:
        cv.paint(cv.dilate(m, 5), WHITE)
        cv.paint(m, st.danger)
    return cv.image()


def checkbox_box(st):
    size = 128
    cv = Canvas(size, size, 4)
    u = size / 256.0
    m = cv.rrect([14, 12, size - 14, size - 16], 22)
    # Flat's box is its dark panel colour on a dark screen: only a bold edge shows it at all.
    st.panel_body(cv, m, u * (2.8 if st.name == "flat" else 1.4), st.primary)
    return cv.image()


def checkbox_mark(st):
    size = 128
    cv = Canvas(size, size, 4)
    m = sy.check(cv, size / 2, size / 2 - 1, size * 0.36)
    if st.name == "echo":
        cv.glow(m, 4, st.secondary, 0.9)
        cv.paint(m, lighten(st.secondary, 0.5))
    elif st.name == "flat":
        cv.paint(m, st.secondary)
    else:
        cv.shadow(m, 0, 2, 2, alpha=0.3)
        cv.paint(m, st.secondary if st.name != "vapor" else hex_rgb("FF5FB0"))
    return cv.image()


def slider_ball(st):
    size = 84
    cv = Canvas(size, size, 4)
    R = size * 0.36
    c = size / 2
    m = cv.ellipse([c - R, c - R, c + R, c + R])
    st.body(cv, m, WHITE if st.name not in ("echo",) else st.primary, size / 256.0)
    r2 = R * 0.42
    inner = cv.ellipse([c - r2, c - r2, c + r2, c + r2])
    cv.paint(inner, st.primary if st.name != "echo" else WHITE, 0.9)
    return cv.image()


def championship_deco(cv, st, w, h, u, c):
    for x in (h * 0.42, w - h * 0.42):
        st.ink(cv, sy.star(cv, x, h * 0.47, h * 0.2), c, u)


def inactive_deco(cv, st, w, h, u, c):
    # In the upper right corner, above the label's line, so a label as wide as the button allows
    # never runs into it.
    st.ink(cv, sy.lock(cv, w - h * 0.36, h * 0.22, h * 0.13), c, u)


def hardcore(st):
    size = 160
    cv = Canvas(size, size, 4)
    u = size / 256.0
    R = size * 0.4
    c = size / 2
    disc = cv.ellipse([c - R, c - R, c + R, c + R])
    st.body(cv, disc, st.danger, u)
    st.ink(cv, sy.bolt(cv, c, c, R * 0.75), st.danger, u)
    return cv.image()


def hourly_gift(st):
    size = 256
    cv = Canvas(size, size, 4)
    box, ribbon = sy.gift(cv, size / 2, size / 2 + 8, size * 0.4)
    st.body(cv, box, st.danger, 1.0)
    st.body(cv, ribbon, st.gold, 0.8)
    return cv.image()


def level_up_card(st):
    w, h = 256, 320
    cv = Canvas(w, h, 3)
    m = cv.rrect([18, 14, w - 18, h - 22], 30)
    st.body(cv, m, st.primary, 1.0)
    s = sy.star(cv, w / 2, h * 0.36, w * 0.25)
    if st.name == "flat":
        cv.paint(s, st.gold)
    else:
        st.body(cv, s, st.gold, 0.7)
    up = np.maximum(cv.line([(w / 2 - 34, h * 0.74), (w / 2, h * 0.665), (w / 2 + 34, h * 0.74)], 12),
                    cv.line([(w / 2 - 34, h * 0.82), (w / 2, h * 0.745), (w / 2 + 34, h * 0.82)], 12))
    st.ink(cv, up, st.primary, 0.8)
    return cv.image()


def achievement_banner(st):
    w, h = 1024, 192
    cv = Canvas(w, h, 2)
    u = 1.2
    m = cv.rrect([16, 12, w - 16, h - 22], 34)
    st.panel_body(cv, m, u, st.gold)
    disc = cv.ellipse([40, 30, 40 + h - 74, h - 44])
    st.body(cv, disc, st.gold, 0.8)
    st.ink(cv, sy.trophy(cv, 40 + (h - 74) / 2, 30 + (h - 74) / 2, (h - 74) * 0.36), st.gold, 0.6)
    return cv.image()


def info_bar(st):
    w, h = 1080, 96
    cv = Canvas(w, h, 2)
    m = cv.rrect([4, 2, w - 4, h - 12], 18)
    if st.light_bar:
        # Light themes put the coin balance in dark text, which has to read on this bar too.
        st.panel_body(cv, m, 0.5, st.primary)
    else:
        st.body(cv, m, st.bar_colour, 0.5)
    return cv.image()


def header(st):
    w, h = 1080, 300
    cv = Canvas(w, h, 2)
    m = cv.rrect([18, 12, w - 18, h - 26], 40)
    if st.header_on_primary:
        st.body(cv, m, st.primary, 1.2)
    else:
        st.panel_body(cv, m, 1.2, st.primary)
    return cv.image()


def playing_field(st):
    # The board draws this picture as a nine-slice: the outer 32 px of each side keep their shape,
    # and a cell's side takes 144 px of it, so the frame (the outer 6 px) is 6/144 of a cell at any
    # board shape, inside the gap the outer blocks leave round themselves.
    w = h = 512
    cv = Canvas(w, h, 2)
    m = cv.rrect([0, 0, w, h], 16)

    def ring(t):
        # The band of width t inside the picture's edge. (An eroded outline finds no edge where
        # the mask meets the picture's border, so it would leave only the corners.)
        return np.clip(m - cv.rrect([t, t, w - t, h - t], max(0.0, 16 - t)), 0.0, 1.0)

    if st.name == "default":
        cv.paint(m, WHITE, 0.55)
        cv.paint(ring(5), st.panel_edge)
    elif st.name == "echo":
        cv.paint(m, hex_rgb("070A1A"), 0.8)
        cv.paint(ring(4), st.primary, 0.9)
        cv.glow(ring(3), 2, st.primary, 0.5)
    elif st.name == "vapor":
        cv.paint(m, WHITE, 0.35)
        cv.paint(ring(5), WHITE, 0.95)
    elif st.name == "flat":
        cv.paint(m, hex_rgb("1B2631"))
    else:
        cv.paint(m, hex_rgb("FAFAFA"))
        cv.paint(ring(4), hex_rgb("D5D8E0"))
    return cv.image()


# Menu buttons are scaled to a height with a width cap, and their label is 30 % of that height, so
# a picture wider than its box gives a thin button with tiny text. Most boxes are 1.45 (the yes/no
# question's answers) to 3.5 widths per height; at 16:9 the answers nearly fill their row, and the
# long labels of the options page, which hit the label's width cap, stay as large as at 32:9.
MENU_BUTTON_SIZE = (512, 288)


def ui_pictures(st):
    """Base name -> drawing function, for every themable picture of table 1."""
    return {
        "summary_background.png": background("menu"),
        "level_bg.png": background("level"),
        "store_background.png": background("store"),
        "score_card_bg.png": panel(512, 320, 36),
        # The popups' texts start 5 % in from the top and sides: their frames end before that.
        "popup_bg.png": panel(512, 512, 44, side_f=0.7, top_f=0.45),
        "error_popup_bg.png": panel(512, 512, 44, "danger", side_f=0.7, top_f=0.45),
        "tutorial_popup_bg.png": panel(512, 512, 44, "secondary", side_f=0.7, top_f=0.45),
        "mode_card_bg.png": panel(512, 768, 44, "primary"),
        "info_bar_bg.png": info_bar,
        "header_bg.png": header,
        "playing_field_bg.png": playing_field,
        "back_button.png": disc_icon(sy.back_arrow),
        "settings_button.png": disc_icon(sy.gear),
        "currency.png": lambda s: coin(s, 128),
        "mute_music_bg.png": disc_icon(sy.note),
        "mute_sound_bg.png": disc_icon(sy.speaker),
        "mute_music_fg.png": mute_slash,
        "mute_sound_fg.png": mute_slash,
        "close_icon.png": disc_icon(sy.cross, "danger"),
        "level_up_reward.png": level_up_card,
        "hourly_reward.png": hourly_gift,
        "timer_bg.png": bar(1024, 56, "track", True),
        "timer_fg.png": bar(1024, 56, "timer_colour", False),
        "progress_bar_background.png": bar(768, 56, "track", True),
        "progress_bar_foreground.png": bar(768, 56, "secondary", False),
        "button.png": pill(*MENU_BUTTON_SIZE, "primary"),
        "button_inactive.png": pill(*MENU_BUTTON_SIZE, "inactive", deco=inactive_deco),
        "championship_button.png": pill(640, 180, "champion", deco=championship_deco),
        "hardcore_button.png": hardcore,
        "slider_bg.png": bar(640, 40, "track", True),
        "slider_fg.png": bar(640, 40, "primary", False),
        "slider_ball.png": slider_ball,
        "plus_button.png": disc_icon(sy.plus),
        "minus_button.png": disc_icon(sy.minus),
        "left_arrow.png": disc_icon(lambda cv, x, y, r: sy.chevron(cv, x, y, r, True)),
        "right_arrow.png": disc_icon(lambda cv, x, y, r: sy.chevron(cv, x, y, r, False)),
        "store_button.png": pill(512, 160, "secondary", radius_f=0.22),
        "replay_button.png": disc_icon(lambda cv, x, y, r: np.zeros((cv.H, cv.W), np.float32), "secondary", 256),
        "get_moves_sprite.png": glyph_only(sy.swap_plus, "secondary"),
        "replay_arrow_sprite.png": glyph_only(sy.circular_arrow, "secondary"),
        "checkbox_bg.png": checkbox_box,
        "checkbox_fg.png": checkbox_mark,
        "achievement_bg.png": achievement_banner,
        "games_achievements_white.png": disc_icon(sy.trophy),
        "games_leaderboards_white.png": disc_icon(sy.bars),
        "games_controller_white.png": disc_icon(sy.gamepad),
    }
