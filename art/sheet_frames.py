"""The frames of the shared sprite sheet besides the animals: the five things
of different weight, the eyes peeking out of the barn and the happy figure of
the score report."""

import math

import animals
from kit import (OUTLINE, cheek, circle, ellipse, eye, group, path, rect, shine, smile, star, svg,
                 wave)

SIZE = animals.SIZE


def feather():
    body = group(
        path("M60,10 Q96,40 70,100 Q56,108 48,100 Q30,50 60,10 Z", "#8fd0ff")
        + path("M58,106 Q60,60 60,14", "none", OUTLINE, 3)
        + path("M60,40 L76,32 M60,56 L80,50 M60,72 L78,68 M60,44 L44,38 M60,62 L42,58", "none", "#5aa8e0", 2.5),
        rot=25, cx=60, cy=60)
    return body


def apple():
    return (
        path("M60,36 Q20,20 20,64 Q22,110 60,104 Q98,110 100,64 Q100,20 60,36 Z", "#e8404a")
        + path("M60,36 Q58,22 64,12", "none", "#7a4a1a", 5)
        + path("M64,22 Q80,8 90,20 Q76,30 64,22 Z", "#5fbf4a", width=2.5)
        + shine(42, 52, 8, 14, 0.5)
    )


def book():
    return (
        path("M18,40 L60,30 L102,40 L102,102 L60,92 L18,102 Z", "#3a8ee8")
        + path("M24,44 L60,36 L96,44 L96,94 L60,86 L24,94 Z", "#fffaf0", width=2.5)
        + path("M60,36 V86", "none", OUTLINE, 3)
        + path("M32,54 L52,50 M32,64 L52,60 M68,50 L88,54 M68,60 L88,64", "none", "#9aa8c0", 2.5)
    )


def brick():
    return (
        path("M14,56 L40,40 L106,40 L80,56 Z", "#e2795a")
        + path("M80,56 L106,40 L106,86 L80,102 Z", "#a8482e")
        + rect(14, 56, 66, 46, 4, "#cc5a3a")
        + path("M14,78 H80 M36,56 V78 M58,78 V102", "none", "#f6c3a8", 3)
    )


def anvil():
    return (
        path("M10,40 H104 Q104,58 86,60 L78,60 Q70,74 84,86 L90,102 H30 L36,86 Q50,74 42,60 L34,60 Q14,58 10,40 Z",
             "#5b6470")
        + rect(10, 34, 94, 10, 4, "#7c8794", width=2.5)
        + shine(56, 40, 30, 3, 0.4)
        + path("M30,102 H90", "none", OUTLINE, 4)
    )


# Lightest to heaviest, as kinds 10 to 14 (frames 508 to 516).
THINGS = [(508, feather), (510, apple), (512, book), (514, brick), (516, anvil)]


def barn_eye_frame(i, n=9):
    """Two glowing eyes in the dark door: they look left, right and blink."""
    w, h = 64, 30
    look = wave(i, n)
    closed = i in (n // 2, n // 2 + 1)
    body = ""
    for cx in (18, 46):
        if closed:
            body += path(f"M{cx - 10},15 Q{cx},21 {cx + 10},15", "none", "#ffe066", 3)
        else:
            body += ellipse(cx, 15, 11, 12, "#fff6b0", "#ffb020", 2)
            body += circle(cx + look * 4, 16, 5.5, "#2b1d14", "none", 0)
            body += circle(cx + look * 4 + 2, 13, 1.8, "#ffffff", "none", 0)
    return svg(w, h, body)


def happy_frame(i, n=15):
    """A cheering star friend: it jumps and waves, then rests."""
    w, h = 170, 190
    jump = math.sin(math.pi * i / (n - 1)) * 26
    wave_arm = wave(i, n) * 30
    body = ellipse(85, 182, 40, 6, "#000000", "none", 0, 'opacity="0.15"')
    figure = (
        group(path("M40,96 Q22,80 16,62", "none", "#ffb020", 12) + circle(16, 60, 8, "#ffd84a"),
              rot=-wave_arm, cx=40, cy=96)
        + group(path("M130,96 Q148,80 154,62", "none", "#ffb020", 12) + circle(154, 60, 8, "#ffd84a"),
                rot=wave_arm, cx=130, cy=96)
        + rect(58, 140, 18, 30, 8, "#ffb020") + rect(94, 140, 18, 30, 8, "#ffb020")
        + f'<polygon points="{_star(85, 100, 62, 32)}" fill="#ffd84a" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
        + shine(72, 78, 14, 8)
        + eye(73, 96, 7, closed=(i == n - 1)) + eye(97, 96, 7, closed=(i == n - 1))
        + smile(85, 112, 10, open_mouth=True) + cheek(62, 112, 6) + cheek(108, 112, 6)
    )
    body += group(figure, dy=-jump + 8)
    return svg(w, h, body)


def _star(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + k * 36)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def frames():
    """(frame name, SVG) for every frame of the sheet that is not an animal."""
    out = []
    for number, draw in THINGS:
        out.append((f"image{number}.png", svg(SIZE, SIZE, '<ellipse cx="60" cy="112" rx="36" ry="4" fill="#000000" opacity="0.15"/>' + draw())))
    for k in range(9):
        out.append((f"image{172 + 2 * k}.png", barn_eye_frame(k)))
    for k in range(1, 16):
        out.append((f"ttlhappy{k:02d}.png", happy_frame(k - 1)))
    return out
