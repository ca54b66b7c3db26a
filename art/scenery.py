"""Backgrounds and the big props of the screens (barn, cart, scales, cages).

Backgrounds are 1280 x 540: the design screen is 960 wide and the game centres
it, so 160 extra on each side keeps wide screens filled.
"""

import math

from kit import (OUTLINE, circle, darker, ellipse, group, linear, path, rect, shine, star, svg, text)

BG_W, BG_H = 1280, 540


def _hills(colour_back, colour_front, y_back, y_front):
    back = f"M0,{y_back} " + " ".join(
        f"Q{x + 80},{y_back - 50} {x + 160},{y_back}" for x in range(0, BG_W, 160)) + f" L{BG_W},{BG_H} L0,{BG_H} Z"
    front = f"M0,{y_front} " + " ".join(
        f"Q{x + 120},{y_front - 36} {x + 240},{y_front}" for x in range(-80, BG_W, 240)) + f" L{BG_W},{BG_H} L0,{BG_H} Z"
    return path(back, colour_back, stroke="none", width=0) + path(front, colour_front, stroke="none", width=0)


def _cloud(x, y, s):
    body = (
        ellipse(x, y, 40 * s, 22 * s, "#ffffff", stroke="none", width=0)
        + circle(x - 22 * s, y - 6 * s, 20 * s, "#ffffff", stroke="none", width=0)
        + circle(x + 14 * s, y - 14 * s, 24 * s, "#ffffff", stroke="none", width=0)
    )
    return f'<g opacity="0.9">{body}</g>'


def _flowers(y, seed, colours):
    body = ""
    for k in range(26):
        x = (k * 97 + seed * 31) % BG_W
        yy = y + (k * 53 + seed) % 70
        c = colours[k % len(colours)]
        for a in range(5):
            ang = 2 * math.pi * a / 5
            body += circle(x + 6 * math.cos(ang), yy + 6 * math.sin(ang), 4.5, c, stroke="none", width=0)
        body += circle(x, yy, 3.5, "#ffe066", stroke="none", width=0)
    return body


def sky_background(top, bottom, hill_back, hill_front, seed=0, extra=""):
    defs = linear("sky", top, bottom)
    body = f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>'
    for k in range(6):
        body += _cloud((k * 233 + seed * 57) % BG_W, 60 + (k * 37 + seed * 11) % 120, 0.8 + (k % 3) * 0.25)
    body += _hills(hill_back, hill_front, 330, 390)
    body += _flowers(420, seed, ["#ff7aa8", "#ffffff", "#8fd0ff"])
    body += extra
    return svg(BG_W, BG_H, body, defs)


def home_background():
    return sky_background("#6ec6ff", "#c9ecff", "#8bd66a", "#5fbf4a", 1)


def select_background():
    return sky_background("#ffb36b", "#ffe2a8", "#9ad66a", "#6cc04a", 2)


def farm_background():
    road = rect(-10, 420, BG_W + 20, 120, 0, "#d9b27a", stroke="none", width=0)
    road += rect(-10, 408, BG_W + 20, 16, 0, "#c4955a", stroke="none", width=0)
    fence = ""
    for x in range(0, BG_W, 60):
        fence += rect(x + 10, 300, 12, 70, 4, "#f6efe1", width=2.5)
    fence += rect(-10, 318, BG_W + 20, 10, 4, "#f6efe1", width=2.5) + rect(-10, 346, BG_W + 20, 10, 4, "#f6efe1", width=2.5)
    return sky_background("#79ccff", "#d8f2ff", "#9fdc70", "#74c656", 3, fence + road)


def meadow_background():
    floor = rect(-10, 440, BG_W + 20, 110, 0, "#e9c98f", stroke="none", width=0)
    return sky_background("#9fd8ff", "#e6f6ff", "#b3e07a", "#86cc5e", 4, floor)


def zoo_background():
    wall = rect(-10, 300, BG_W + 20, 250, 0, "#f3dcb0", stroke="none", width=0)
    for x in range(0, BG_W, 80):
        wall += rect(x + 4, 300, 72, 36, 6, "#e8c790", stroke="#d5ad6c", width=2)
    return sky_background("#86e0c8", "#e3fff4", "#8fd37a", "#62bc58", 5, wall)


def space_background():
    defs = linear("sky", "#2b2f7a", "#6a4fb8")
    body = f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>'
    for k in range(70):
        x = (k * 173) % BG_W
        y = (k * 89) % 420
        body += star(x, y, 5 + (k % 3) * 2, 2 + (k % 3), "#fff6b0", stroke="none", width=0)
    body += circle(1080, 110, 60, "#ffcf5a", width=4) + circle(1060, 90, 12, "#f0b040", stroke="none", width=0)
    body += ellipse(1080, 110, 96, 18, "none", "#ff8fb0", 6)
    body += _hills("#5a4aa8", "#4a3d92", 460, 500)
    return svg(BG_W, BG_H, body, defs)


def result_background():
    defs = linear("sky", "#ff9ec4", "#ffe0ee")
    body = f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>'
    for k in range(40):
        x, y = (k * 151) % BG_W, (k * 97) % BG_H
        colour = ["#ffe066", "#7ad3ff", "#a6e07a", "#ffffff"][k % 4]
        body += group(rect(x, y, 14, 8, 3, colour, stroke="none", width=0), rot=(k * 37) % 180, cx=x, cy=y)
    return svg(BG_W, BG_H, body, defs)


def report_background():
    return sky_background("#a9a4ff", "#e4e2ff", "#9edb86", "#72c467", 6)


def hall_board():
    """The more-games hall's board, a photo-like JPEG (no transparency)."""
    w, h = 820, 500
    defs = linear("b", "#fff3c9", "#ffd98a")
    body = f'<rect width="{w}" height="{h}" fill="#5fb2ff"/>'
    body += rect(8, 8, w - 16, h - 16, 40, "url(#b)", width=6)
    body += rect(30, 80, w - 60, h - 110, 26, "#fffaf0", stroke="#e8c47a", width=4)
    for k in range(12):
        body += star(60 + k * 66, 50, 9, 4, "#ffb03a", stroke="none", width=0)
    return svg(w, h, body, defs)


def barn():
    w, h = 300, 260
    body = (
        path("M20,110 L150,20 L280,110 Z", "#c8402e")
        + rect(34, 100, 232, 156, 6, "#e0543c")
        + path("M34,100 L150,30 L266,100", "none", "#f6efe1", 10)
        + rect(90, 130, 120, 126, 8, "#f6efe1")
        + rect(100, 140, 100, 116, 6, "#3a2418")
        + path("M100,140 L200,256 M200,140 L100,256", "none", "#f6efe1", 8)
        + circle(150, 72, 18, "#f6efe1") + circle(150, 72, 11, "#3a2418", width=2)
        + rect(46, 130, 30, 30, 4, "#ffe9a8") + rect(224, 130, 30, 30, 4, "#ffe9a8")
    )
    # The dark door is open so the eyes can peek out of it; the cross beams
    # are drawn only in the lower half.
    body = body.replace(path("M100,140 L200,256 M200,140 L100,256", "none", "#f6efe1", 8),
                        path("M100,200 L200,256 M200,200 L100,256", "none", "#f6efe1", 8))
    return svg(w, h, body)


def cart(colour="#3a8ee8"):
    """A cage on wheels: bars and a roof behind the animals, the bed 80 above
    the bottom. The animals are drawn over it, so the bars stand behind them."""
    w, h = 270, 190
    bars = ""
    for x in (30, 75, 120, 165, 210, 245):
        bars += path(f"M{x},36 V112", "none", "#c9a46a", 4)
    body = (
        rect(16, 30, 238, 84, 12, "#fff6e0", stroke="#c9a46a", width=3, extra='opacity="0.85"')
        + bars
        + path("M8,36 Q135,-4 262,36 Z", darker(colour, 0.85))
        + rect(12, 110, 246, 46, 10, colour)
        + rect(20, 118, 230, 12, 5, "#ffffff", stroke="none", width=0, extra='opacity="0.3"')
        + circle(60, 164, 20, "#4a3426") + circle(60, 164, 9, "#ffd35a", width=2)
        + circle(210, 164, 20, "#4a3426") + circle(210, 164, 9, "#ffd35a", width=2)
        + path("M258,132 L268,132", "none", OUTLINE, 6)
    )
    return svg(w, h, body)


def sun():
    s = 140
    rays = ""
    for k in range(12):
        a = 2 * math.pi * k / 12
        rays += path(f"M{70 + 44 * math.cos(a):.1f},{70 + 44 * math.sin(a):.1f} "
                     f"L{70 + 64 * math.cos(a):.1f},{70 + 64 * math.sin(a):.1f}", "none", "#ffb020", 9)
    body = rays + circle(70, 70, 40, "#ffd84a") + circle(58, 64, 4, OUTLINE, width=0) + circle(82, 64, 4, OUTLINE, width=0)
    body += path("M56,80 Q70,92 84,80", "none", width=3) + shine(64, 50, 18, 8)
    return svg(s, s, body)


def scale_stand():
    w, h = 90, 230
    body = (
        ellipse(45, 214, 42, 12, "#8a5a3a")
        + rect(35, 20, 20, 196, 8, "#b07a4a")
        + circle(45, 18, 14, "#ffd35a")
        + shine(42, 60, 4, 40, 0.3)
    )
    return svg(w, h, body)


def scale_beam():
    w, h = 330, 40
    body = (
        rect(10, 10, 310, 16, 8, "#ffb03a")
        + path("M10,22 Q40,40 70,22 Z", "#ffd35a", width=3)
        + path("M260,22 Q290,40 320,22 Z", "#ffd35a", width=3)
        + circle(165, 18, 8, "#f6efe1")
    )
    return svg(w, h, body)


def card(colour="#ffffff", border="#7ac0ff"):
    s = 150
    body = rect(5, 8, 140, 137, 24, darker(border, 0.8)) + rect(5, 4, 140, 136, 24, colour, stroke=border, width=6)
    return svg(s, s, body)


def cage():
    w, h = 170, 190
    body = rect(6, 16, 158, 168, 20, "#fff1d6", width=4)
    body += rect(6, 4, 158, 26, 12, "#e0543c") + rect(6, 164, 158, 22, 10, "#b07a4a")
    for x in (30, 58, 85, 112, 140):
        body += path(f"M{x},30 V164", "none", "#c9a46a", 3)
    return svg(w, h, body)


def cage_cover():
    w, h = 150, 140
    body = rect(4, 4, 142, 132, 16, "#7d5bd0")
    for x in (30, 56, 82, 108):
        body += path(f"M{x},8 Q{x + 6},70 {x},132", "none", "#6646b8", 4)
    body += text(75, 92, "?", 70, "#ffe066")
    return svg(w, h, body)


def rocket():
    w, h = 230, 110
    body = (
        path("M20,55 L0,40 L8,55 L0,70 Z", "#ff8a3a", width=2)
        + path("M40,30 L22,10 L30,40 Z M40,80 L22,100 L30,70 Z", "#e8404a")
        + path("M30,30 L160,30 Q220,55 160,80 L30,80 Z", "#f6efe1")
        + circle(140, 55, 14, "#7ad3ff", width=3) + shine(136, 50, 5, 3, 0.7)
        + path("M30,30 L30,80", "none", OUTLINE, 4)
        + path("M60,30 L60,80 M90,30 L90,80", "none", "#e8404a", 5)
    )
    return svg(w, h, body)


def board():
    w, h = 640, 170
    body = rect(6, 10, 628, 152, 34, "#2e7d5a", width=5) + rect(20, 22, 600, 128, 24, "#3aa673", stroke="none", width=0)
    return svg(w, h, body)


def result_panel():
    w, h = 640, 460
    body = rect(10, 20, 620, 430, 44, "#ffffff", width=6) + rect(10, 20, 620, 80, 40, "#ffb03a", width=6)
    body += rect(14, 70, 612, 30, 0, "#ffb03a", stroke="none", width=0)
    for x in (60, 580):
        body += star(x, 60, 26, 12, "#ffe066")
    body += text(320, 80, "Well done!", 44)
    return svg(w, h, body)


def report_bar(colour):
    w, h = 70, 60
    body = rect(4, 0, 62, 60, 14, colour, width=4) + rect(14, 6, 12, 48, 6, "#ffffff", stroke="none", width=0,
                                                         extra='opacity="0.35"')
    return svg(w, h, body)


def report_marker():
    w, h = 96, 50
    body = rect(4, 4, 88, 42, 21, "#ffffff", width=4) + rect(10, 8, 76, 10, 5, "#ffe8a0", stroke="none", width=0)
    return svg(w, h, body)


def report_board():
    w, h = 660, 400
    body = rect(6, 6, 648, 388, 36, "#fffaf0", stroke="#8f7ae0", width=6)
    for y in (90, 170, 250, 330):
        body += path(f"M40,{y} H620", "none", "#e6e0ff", 3)
    return svg(w, h, body)


def title(label, w, h, colour="#ff7a3a", size=None):
    size = size or int(h * 0.6)
    body = text(w / 2, h * 0.72, label, size, colour, "#ffffff", size / 5)
    body = text(w / 2, h * 0.72 + 4, label, size, OUTLINE, OUTLINE, size / 5) + body
    return svg(w, h, body)


def dim():
    return svg(8, 8, '<rect width="8" height="8" fill="#1a1030" opacity="0.55"/>')


def equals():
    return svg(80, 80, path("M16,32 H64 M16,52 H64", "none", "#ffffff", 12) + path("M16,32 H64 M16,52 H64", "none", OUTLINE, 3))
