"""The ten animals of the trainings, drawn frame by frame.

Each animal is a function of the frame index i and the frame count n; frame 0
and the last frame are the rest pose (the game holds the last frame for a
while at the end of every loop), the frames between make one visible movement:
a bob, a step, a blink and an ear or tail wiggle.
"""

import math

from kit import (OUTLINE, cheek, circle, ellipse, eye, group, line, path, rect, shine, smile, svg,
                 wave)

SIZE = 120


def _blink(i, n):
    return i == n // 2


def _legs(xs, top, bottom, fill, lift=None):
    body = ""
    for k, x in enumerate(xs):
        up = lift[k] if lift else 0.0
        body += rect(x - 6, top, 12, bottom - top - up, 5, fill)
    return body


def sheep(i, n):
    b = wave(i, n) * 4
    step = [max(0, wave(i, n)) * 4, max(0, -wave(i, n)) * 4] * 2
    body = _legs([40, 52, 70, 82], 88, 116, "#3d3a45", step)
    puff = ""
    for cx, cy in [(40, 72), (54, 64), (70, 64), (84, 72), (62, 82), (46, 86), (78, 86)]:
        puff += circle(cx, cy + b, 15, "#fbfbf7")
    puff += ellipse(62, 76 + b, 34, 17, "#fbfbf7", stroke="none", width=0)
    ear = wave(i, n) * 15
    head = (
        group(ellipse(22, 50, 11, 6, "#3d3a45"), rot=-20 + ear, cx=30, cy=50)
        + group(ellipse(62, 50, 11, 6, "#3d3a45"), rot=20 - ear, cx=54, cy=50)
        + ellipse(42, 56, 17, 20, "#3d3a45")
        + circle(36, 40, 8, "#fbfbf7") + circle(46, 38, 8, "#fbfbf7")
        + eye(36, 56, 5, _blink(i, n)) + eye(49, 56, 5, _blink(i, n))
        + smile(42, 66, 5)
    )
    return body + puff + group(head, dy=b)


def rhino(i, n):
    b = wave(i, n) * 4
    step = [max(0, wave(i, n)) * 5, 0, 0, max(0, wave(i, n)) * 5]
    body = _legs([40, 54, 78, 92], 86, 116, "#8f9aa6", step)
    body += ellipse(68, 78 + b, 36, 22, "#a9b4bf")
    body += path(f"M102,{74 + b} q10,{-4 + wave(i, n) * 6} 12,6", "none")
    body += shine(66, 66 + b, 20, 6)
    head = (
        ellipse(34, 68, 24, 18, "#a9b4bf")
        + path("M14,62 L6,38 L24,56 Z", "#f2ead8")
        + path("M26,54 L24,42 L34,52 Z", "#f2ead8")
        + group(ellipse(46, 48, 5, 9, "#a9b4bf"), rot=wave(i, n) * 20, cx=46, cy=56)
        + eye(36, 62, 4.5, _blink(i, n))
        + ellipse(18, 74, 3, 2, OUTLINE, width=0)
        + cheek(28, 76)
    )
    return body + group(head, dy=b)


def orangutan(i, n):
    swing = wave(i, n) * 25
    b = abs(wave(i, n)) * -3
    arm_l = group(path("M40,66 Q20,84 22,106", "none", "#c4611f", 12) + circle(22, 106, 7, "#a5501a"),
                  rot=swing, cx=40, cy=66)
    arm_r = group(path("M80,66 Q100,84 98,106", "none", "#c4611f", 12) + circle(98, 106, 7, "#a5501a"),
                  rot=swing, cx=80, cy=66)
    body = (
        rect(46, 96, 10, 20, 5, "#a5501a") + rect(64, 96, 10, 20, 5, "#a5501a")
        + ellipse(60, 82, 24, 22, "#d8732a")
    )
    head = (
        circle(60, 46, 24, "#d8732a")
        + path("M44,28 q6,-10 8,2 q4,-10 8,0 q5,-10 8,2", "none", width=2.5)
        + ellipse(60, 52, 17, 15, "#f3c99a")
        + eye(53, 46, 4.5, _blink(i, n), look=wave(i, n)) + eye(67, 46, 4.5, _blink(i, n), look=wave(i, n))
        + ellipse(60, 56, 3, 2, OUTLINE, width=0)
        + smile(60, 60, 6)
    )
    return group(arm_l + arm_r + body + head, dy=b)


def hippo(i, n):
    b = wave(i, n) * 4
    jaw = max(0.0, wave(i, n)) * 10
    body = _legs([42, 56, 80, 94], 92, 116, "#8a6fb3")
    body += ellipse(70, 84 + b, 38, 24, "#a487cc") + shine(70, 70 + b, 22, 6)
    head = (
        group(circle(28, 40, 6, "#a487cc") + circle(52, 40, 6, "#a487cc"), rot=wave(i, n) * 8, cx=40, cy=44)
        + ellipse(40, 56, 22, 18, "#a487cc")
        + path(f"M18,74 Q40,{86 + jaw} 64,74 Z", "#c0394b")
        + rect(26, 72, 6, 6 + jaw * 0.2, 2, "#ffffff", width=1.5) + rect(48, 72, 6, 6 + jaw * 0.2, 2, "#ffffff", width=1.5)
        + ellipse(40, 70, 28, 12, "#b99ce0")
        + ellipse(32, 68, 3, 2, OUTLINE, width=0) + ellipse(48, 68, 3, 2, OUTLINE, width=0)
        + eye(32, 50, 5, _blink(i, n)) + eye(48, 50, 5, _blink(i, n))
    )
    return body + group(head, dy=b - jaw * 0.3)


def panda(i, n):
    b = wave(i, n) * 4
    tilt = wave(i, n) * 8
    body = (
        ellipse(44, 108, 11, 9, "#2a2a30") + ellipse(76, 108, 11, 9, "#2a2a30")
        + ellipse(60, 88, 26, 22, "#ffffff")
        + ellipse(36, 84, 9, 13, "#2a2a30") + ellipse(84, 84, 9, 13, "#2a2a30")
    )
    head = (
        circle(38, 26, 10, "#2a2a30") + circle(82, 26, 10, "#2a2a30")
        + ellipse(60, 48, 30, 26, "#ffffff")
        + group(ellipse(48, 48, 8, 10, "#2a2a30", stroke="none", width=0), rot=30, cx=48, cy=48)
        + group(ellipse(72, 48, 8, 10, "#2a2a30", stroke="none", width=0), rot=-30, cx=72, cy=48)
        + eye(48, 48, 4.5, _blink(i, n)) + eye(72, 48, 4.5, _blink(i, n))
        + ellipse(60, 60, 4, 3, "#2a2a30", width=0)
        + smile(60, 64, 5) + cheek(42, 62) + cheek(78, 62)
    )
    return group(body, dy=b * 0.5) + group(head, dy=b, rot=tilt, cx=60, cy=70)


def zebra(i, n):
    b = wave(i, n) * 4
    step = [max(0, wave(i, n)) * 6, max(0, -wave(i, n)) * 6, max(0, -wave(i, n)) * 6, max(0, wave(i, n)) * 6]
    body = _legs([46, 58, 80, 92], 84, 116, "#ffffff", step)
    torso = ellipse(70, 76, 30, 16, "#ffffff")
    stripes = ""
    for x in (52, 62, 72, 82, 92):
        stripes += path(f"M{x},62 q4,14 0,28", "none", "#2a2a30", 4)
    tail = group(path("M98,72 q10,6 8,20", "none", "#2a2a30", 3), rot=wave(i, n) * 25, cx=98, cy=72)
    head = (
        group(ellipse(30, 24, 5, 10, "#ffffff"), rot=-15 + wave(i, n) * 12, cx=30, cy=32)
        + ellipse(40, 30, 5, 10, "#ffffff")
        + path("M34,30 L52,66 L62,60 L46,26 Z", "#ffffff")
        + path("M38,28 q10,-6 22,28", "none", "#2a2a30", 5)
        + ellipse(32, 46, 14, 20, "#ffffff")
        + path("M22,40 h20 M20,48 h22", "none", "#2a2a30", 3)
        + ellipse(28, 62, 12, 9, "#6d6d78")
        + eye(36, 40, 4.5, _blink(i, n))
        + ellipse(23, 62, 2, 2, OUTLINE, width=0)
    )
    return group(tail + torso + stripes, dy=b) + body + group(head, dy=b)


def pig(i, n):
    b = wave(i, n) * 4
    curl = wave(i, n) * 30
    body = _legs([46, 58, 76, 88], 92, 116, "#f48fb0")
    tail = group(path("M96,78 q10,-6 6,-12 q-6,-2 -2,6", "none", "#e07799", 3), rot=curl, cx=96, cy=78)
    torso = ellipse(68, 84, 30, 20, "#f9a8c4") + shine(66, 72, 16, 5)
    head = (
        group(path("M28,30 L22,14 L40,24 Z", "#f48fb0"), rot=wave(i, n) * 10, cx=32, cy=28)
        + group(path("M56,30 L62,14 L44,24 Z", "#f48fb0"), rot=-wave(i, n) * 10, cx=52, cy=28)
        + circle(42, 50, 22, "#f9a8c4")
        + ellipse(42, 58, 11, 8, "#f48fb0")
        + ellipse(38, 58, 2.5, 3, OUTLINE, width=0) + ellipse(46, 58, 2.5, 3, OUTLINE, width=0)
        + eye(33, 44, 4.5, _blink(i, n)) + eye(51, 44, 4.5, _blink(i, n))
        + cheek(26, 56) + cheek(58, 56)
    )
    return group(tail + torso, dy=b) + body + group(head, dy=b)


def giraffe(i, n):
    sway = wave(i, n) * 6
    spot = "#c97a2b"
    body = _legs([46, 56, 78, 88], 84, 116, "#f7c948")
    torso = ellipse(68, 78, 28, 14, "#f7c948")
    spots = circle(60, 76, 5, spot, stroke="none", width=0) + circle(76, 80, 5, spot, stroke="none", width=0) + circle(84, 72, 4, spot, stroke="none", width=0)
    tail = group(line(94, 74, 104, 92, OUTLINE, 3) + circle(104, 92, 3, "#7a4a1a", width=1.5), rot=wave(i, n) * 20, cx=94, cy=74)
    neck = group(
        path("M44,74 L40,24 L54,24 L58,74 Z", "#f7c948")
        + circle(47, 58, 3.5, spot, stroke="none", width=0) + circle(50, 40, 3.5, spot, stroke="none", width=0)
        + ellipse(46, 16, 16, 11, "#f7c948")
        + ellipse(36, 20, 8, 6, "#f3d98c")
        + line(44, 6, 42, -2, OUTLINE, 3) + line(52, 6, 54, -2, OUTLINE, 3)
        + circle(42, -2, 3, "#7a4a1a", width=1.5) + circle(54, -2, 3, "#7a4a1a", width=1.5)
        + eye(48, 14, 4, _blink(i, n)),
        rot=sway, cx=50, cy=74,
    )
    return group(tail + body + torso + spots + neck, scale=0.9, cx=60, cy=116)


def lion(i, n):
    b = wave(i, n) * 4
    body = _legs([46, 58, 78, 90], 90, 116, "#e9a53c")
    tail = group(path("M96,84 q14,-2 14,-18", "none", "#c98a2a", 4) + circle(110, 64, 5, "#a8551c"), rot=wave(i, n) * 20, cx=96, cy=84)
    torso = ellipse(70, 84, 28, 18, "#f2b84b")
    mane = ""
    for k in range(12):
        a = 2 * math.pi * k / 12
        mane += circle(40 + 26 * math.cos(a), 50 + 26 * math.sin(a), 11, "#b5561d")
    head = (
        group(mane + circle(40, 50, 24, "#b5561d", stroke="none", width=0), rot=wave(i, n) * 10, cx=40, cy=50)
        + circle(24, 32, 6, "#f2b84b") + circle(56, 32, 6, "#f2b84b")
        + circle(40, 52, 20, "#f2b84b")
        + ellipse(40, 62, 9, 6, "#fbe3b0", width=2)
        + path("M36,57 h8 l-4,4 Z", OUTLINE, width=1.5)
        + eye(32, 48, 4.5, _blink(i, n)) + eye(48, 48, 4.5, _blink(i, n))
        + smile(40, 65, 4)
    )
    return group(tail + torso, dy=b) + body + group(head, dy=b)


def kangaroo(i, n):
    hop = max(0.0, wave(i, n)) * 12
    body = (
        path("M66,96 Q104,100 114,112", "none", "#a86a3a", 7)
        + ellipse(58, 110, 18, 6, "#a86a3a")
        + ellipse(60, 80, 20, 26, "#c98a52")
        + ellipse(60, 88, 12, 14, "#e8c49a")
        + path("M50,88 q10,8 20,0", "none", width=2)
        + circle(60, 84, 6, "#c98a52", width=2) + eye(58, 83, 1.8) + eye(62, 83, 1.8)
        + group(line(46, 66, 38, 78, OUTLINE, 5), rot=wave(i, n) * 15, cx=46, cy=66)
        + group(line(74, 66, 82, 78, OUTLINE, 5), rot=-wave(i, n) * 15, cx=74, cy=66)
    )
    head = (
        group(ellipse(48, 20, 6, 14, "#c98a52"), rot=-15 - wave(i, n) * 10, cx=50, cy=32)
        + group(ellipse(70, 20, 6, 14, "#c98a52"), rot=15 + wave(i, n) * 10, cx=68, cy=32)
        + ellipse(60, 42, 16, 15, "#c98a52")
        + ellipse(60, 50, 9, 7, "#e8c49a", width=2)
        + ellipse(60, 47, 3, 2, OUTLINE, width=0)
        + eye(53, 39, 4, _blink(i, n)) + eye(67, 39, 4, _blink(i, n))
    )
    return group(group(body + head, dy=-hop), scale=0.9, cx=60, cy=116)


# Kind order of the game's kind table: name, drawing, first frame, frame count.
ANIMALS = [
    ("sheep", sheep, 268, 9),
    ("xiniu", rhino, 287, 9),
    ("utan", orangutan, 306, 17),
    ("hipo", hippo, 341, 10),
    ("panda", panda, 362, 9),
    ("zebra", zebra, 381, 14),
    ("pig", pig, 410, 11),
    ("giraffe", giraffe, 433, 13),
    ("lion", lion, 460, 11),
    ("kangaroo", kangaroo, 483, 12),
]


def frames():
    """Every animal frame: (frame name, SVG document)."""
    out = []
    for _name, draw, first, count in ANIMALS:
        for i in range(count):
            body = group(draw(i, count), dy=0)
            shadow = '<ellipse cx="60" cy="116" rx="38" ry="4" fill="#000000" opacity="0.15"/>'
            out.append((f"image{first + 2 * i}.png", svg(SIZE, SIZE, shadow + body)))
    return out
