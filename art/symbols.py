"""Signs, marks, badges, number atlases and the promoted-app pictures."""

import math

from kit import (FONT, OUTLINE, circle, darker, ellipse, group, path, rect, shine, star, svg, text)

# Every number atlas holds the ASCII run "-./0123456789" starting at "-", so
# the minus sign is glyph 0 and the digits follow in order.
ATLAS_CHARS = "-./0123456789"


def atlas(glyph_w, glyph_h, fill, stroke, stroke_w=None):
    size = glyph_h * 0.92
    sw = stroke_w if stroke_w is not None else glyph_h / 10.0
    body = ""
    for k, ch in enumerate(ATLAS_CHARS):
        cx = k * glyph_w + glyph_w / 2
        body += text(cx, glyph_h * 0.8, ch, f"{size:.1f}", fill, stroke, sw)
    return svg(glyph_w * len(ATLAS_CHARS), glyph_h, body)


def tick():
    """Right answer: a fat green tick in a ring (shape, not only colour)."""
    s = 170
    body = circle(85, 85, 76, "#ffffff", "#2f9e4f", 10) + path("M42,88 L72,118 L130,54", "none", "#2f9e4f", 22)
    body += path("M42,88 L72,118 L130,54", "none", "#62d17f", 10)
    return svg(s, s, body)


def cross():
    """Wrong answer: a red cross on a square-ish badge (a different outline)."""
    s = 170
    body = rect(14, 14, 142, 142, 30, "#ffffff", "#d8313e", 10)
    body += path("M52,52 L118,118 M118,52 L52,118", "none", "#d8313e", 22)
    body += path("M52,52 L118,118 M118,52 L52,118", "none", "#ff7480", 9)
    return svg(s, s, body)


def spot():
    """The mark under an animal: a glowing yellow ring on the floor."""
    return svg(64, 24, ellipse(32, 12, 28, 8, "#ffe066", "#f08a3a", 4) + ellipse(32, 11, 14, 3, "#ffffff", "none", 0))


def countdown(k):
    s = 150
    colour = ["#3aa673", "#e8404a", "#ffb03a", "#3a8ee8"][k]
    label = "GO!" if k == 0 else str(k)
    size = 58 if k == 0 else 96
    body = circle(75, 75, 66, colour, width=6) + shine(75, 36, 40, 14, 0.35)
    body += text(75, 75 + size * 0.36, label, size, "#ffffff", OUTLINE, 6)
    return svg(s, s, body)


def operator(k):
    s = 90
    d = {
        1: "M45,18 V72 M18,45 H72",
        2: "M18,45 H72",
        3: "M24,24 L66,66 M66,24 L24,66",
        4: "M18,45 H72",
    }[k]
    body = circle(45, 45, 40, "#ffb03a", width=4)
    body += path(d, "none", OUTLINE, 14) + path(d, "none", "#ffffff", 8)
    if k == 4:
        body += circle(45, 24, 6.5, "#ffffff", width=3) + circle(45, 66, 6.5, "#ffffff", width=3)
    return svg(s, s, body)


def root_sign():
    """A square-root sign whose bar (x 48-176, centre 22 right of the picture's
    centre) is wide enough for three digits of the operand atlas."""
    w, h = 180, 90
    d = "M6,52 L16,47 L30,82 L48,8 L176,8"
    return svg(w, h, path(d, "none", OUTLINE, 12) + path(d, "none", "#ffe066", 6))


def hand():
    """A pointing hand, finger down: the hint that says 'touch here'."""
    w, h = 90, 110
    body = (
        rect(22, 4, 50, 40, 10, "#7ac0ff")
        + path("M26,42 Q20,70 34,78 L36,104 Q44,112 50,104 L50,78 Q70,80 72,62 L72,42 Z", "#ffd9b8")
        + path("M50,78 L50,60", "none", width=2.5) + path("M60,76 L60,58", "none", width=2.5)
    )
    return svg(w, h, body)


def badge(colour, icon, label):
    s = 210
    body = circle(105, 112, 92, darker(colour, 0.6)) + circle(105, 105, 92, colour, width=5)
    body += circle(105, 105, 76, "#ffffff", "none", 0, 'opacity="0.25"')
    body += f'<g transform="translate(55 38) scale(1.0)">{icon}</g>'
    body += rect(25, 150, 160, 44, 22, "#ffffff", width=4)
    body += text(105, 181, label, min(26, int(230 / max(1, len(label)))), colour, OUTLINE, 3)
    return svg(s, s, body)


def badge_icon_scales():
    return (
        path("M50,10 V88", "none", OUTLINE, 6) + path("M10,30 L90,22", "none", OUTLINE, 6)
        + path("M4,34 Q18,56 32,32 Z", "#ffe066") + path("M68,26 Q82,48 96,24 Z", "#ffe066")
        + ellipse(50, 92, 24, 6, "#ffe066")
    )


def badge_icon_memory():
    return (
        rect(6, 16, 40, 56, 8, "#ffffff") + rect(54, 16, 40, 56, 8, "#7d5bd0")
        + text(74, 58, "?", 36, "#ffe066") + circle(26, 40, 10, "#f9a8c4") + circle(22, 38, 2, OUTLINE, width=0)
        + circle(30, 38, 2, OUTLINE, width=0)
    )


def badge_icon_sums():
    return text(50, 66, "1+2", 38, "#ffffff", OUTLINE, 4)


def badge_icon_count():
    return (
        path("M10,50 L50,14 L90,50 Z", "#e0543c") + rect(18, 46, 64, 44, 4, "#e0543c")
        + rect(38, 58, 24, 32, 3, "#3a2418") + circle(45, 70, 3, "#ffe066", width=0) + circle(55, 70, 3, "#ffe066", width=0)
    )


APP_THEMES = [
    ("#ff7a3a", "car"), ("#3a8ee8", "fish"), ("#3aa673", "tree"), ("#e8404a", "heart"),
    ("#7d5bd0", "rocket"), ("#ffb03a", "sun"), ("#2bb7c4", "drop"), ("#f06aa0", "flower"),
    ("#5a6ad0", "moon"), ("#8fbf3a", "leaf"), ("#d06a3a", "ball"), ("#3a5ab8", "boat"),
    ("#c04ab0", "note"), ("#4a9a7a", "puzzle"), ("#e0a030", "crown"), ("#6a8ad8", "cloud"),
]


def _app_symbol(kind):
    w = "#ffffff"
    if kind == "car":
        return rect(20, 50, 88, 30, 10, w) + path("M36,50 L48,32 H80 L92,50", w) + circle(42, 84, 10, OUTLINE, width=0) + circle(86, 84, 10, OUTLINE, width=0)
    if kind == "fish":
        return ellipse(58, 64, 34, 22, w) + path("M90,64 L112,46 L112,82 Z", w) + circle(44, 58, 4, OUTLINE, width=0)
    if kind == "tree":
        return rect(56, 70, 16, 36, 4, "#b07a4a") + circle(64, 52, 30, w)
    if kind == "heart":
        return path("M64,104 L26,62 Q14,34 42,30 Q58,30 64,46 Q70,30 86,30 Q114,34 102,62 Z", w)
    if kind == "rocket":
        return path("M64,16 Q90,40 84,88 H44 Q38,40 64,16 Z", w) + circle(64, 54, 9, "#7ad3ff") + path("M44,88 L34,106 L54,94 M84,88 L94,106 L74,94", w)
    if kind == "sun":
        return circle(64, 64, 26, w) + "".join(
            path(f"M{64 + 34 * math.cos(a):.1f},{64 + 34 * math.sin(a):.1f} L{64 + 46 * math.cos(a):.1f},{64 + 46 * math.sin(a):.1f}", "none", w, 7)
            for a in [k * math.pi / 4 for k in range(8)])
    if kind == "drop":
        return path("M64,18 Q96,62 88,80 Q80,104 64,104 Q48,104 40,80 Q32,62 64,18 Z", w)
    if kind == "flower":
        return "".join(circle(64 + 22 * math.cos(k * 1.2566), 62 + 22 * math.sin(k * 1.2566), 16, w) for k in range(5)) + circle(64, 62, 13, "#ffe066")
    if kind == "moon":
        return path("M78,20 A44,44 0 1 0 100,88 A34,34 0 1 1 78,20 Z", w)
    if kind == "leaf":
        return path("M24,100 Q24,30 104,24 Q100,100 24,100 Z", w) + path("M30,94 L90,36", "none", OUTLINE, 3)
    if kind == "ball":
        return circle(64, 64, 40, w) + path("M24,64 H104 M64,24 V104", "none", OUTLINE, 4)
    if kind == "boat":
        return path("M20,78 H108 L92,100 H36 Z", w) + path("M64,20 V78 M64,24 L96,70 H64", w)
    if kind == "note":
        return path("M50,88 V30 L94,22 V78", "none", w, 9) + circle(42, 90, 12, w) + circle(86, 80, 12, w)
    if kind == "puzzle":
        return path("M28,40 H52 Q52,22 64,22 Q76,22 76,40 H100 V64 Q118,64 118,76 Q118,88 100,88 V104 H28 Z", w)
    if kind == "crown":
        return path("M22,92 L28,36 L50,62 L64,28 L78,62 L100,36 L106,92 Z", w)
    return circle(50, 66, 24, w) + circle(78, 58, 28, w) + ellipse(64, 78, 44, 16, w)


def app_picture(k):
    colour, kind = APP_THEMES[k]
    s = 128
    body = f'<rect width="{s}" height="{s}" fill="#fffaf0"/>' + rect(4, 4, 120, 120, 26, colour, width=4)
    body += shine(64, 26, 40, 12, 0.3) + _app_symbol(kind)
    return svg(s, s, body)


def icon():
    """The desktop icon: a sheep and a star on a round sunny tile."""
    import animals

    s = 256
    body = rect(8, 8, 240, 240, 56, "#6ec6ff", width=8) + path("M12,190 Q128,130 244,190 L244,200 Q244,244 200,244 L56,244 Q12,244 12,200 Z", "#5fbf4a", stroke="none", width=0)
    body += rect(8, 8, 240, 240, 56, "none", width=8)
    body += star(200, 60, 30, 13, "#ffe066")
    body += f'<g transform="translate(22 40) scale(1.75)">{animals.sheep(0, 9)}</g>'
    return svg(s, s, body)
