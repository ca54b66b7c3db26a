"""Buttons, icons on buttons and text panels, each in a normal and a pressed look.

A pressed button is the same picture a little darker and shifted down by its
shadow's depth, so it looks pushed in.
"""

from kit import (OUTLINE, circle, darker, group, linear, path, rect, shine, star, svg, text)

DEPTH = 5


def round_button(size, colour, icon_svg, pressed=False):
    """A round button; icon_svg is drawn in a 100 x 100 box at the centre."""
    r = size / 2 - DEPTH - 3
    cx = size / 2
    fill = darker(colour, 0.82) if pressed else colour
    dy = DEPTH if pressed else 0
    body = ""
    if not pressed:
        body += circle(cx, cx + DEPTH, r, darker(colour, 0.6))
    inner_scale = (r * 1.24) / 100.0
    face = (
        circle(cx, cx, r, fill)
        + shine(cx, cx - r * 0.5, r * 0.6, r * 0.28, 0.35)
        + f'<g transform="translate({cx - r * 0.62:.2f} {cx - r * 0.62:.2f}) scale({inner_scale:.4f})">{icon_svg}</g>'
    )
    body += group(face, dy=dy)
    return svg(size, size, body)


def pill_button(w, h, colour, label, pressed=False, font=None, icon_svg=None):
    """A rounded rectangle button with a text label (and an optional icon left of it)."""
    fill = darker(colour, 0.82) if pressed else colour
    dy = DEPTH if pressed else 0
    body = ""
    if not pressed:
        body += rect(3, 3 + DEPTH, w - 6, h - 6 - DEPTH, (h - DEPTH) / 2.4, darker(colour, 0.6))
    size = font or int((h - DEPTH) * 0.45)
    tx = w / 2
    face = rect(3, 3, w - 6, h - 6 - DEPTH, (h - DEPTH) / 2.4, fill) + shine(w / 2, h * 0.25, w * 0.38, h * 0.1, 0.35)
    if icon_svg is not None:
        box = h - DEPTH - 20
        face += f'<g transform="translate(16 10) scale({box / 100.0:.4f})">{icon_svg}</g>'
        tx = (16 + box + w) / 2
    face += text(tx, (h - DEPTH) / 2 + size * 0.36, label, size)
    body += group(face, dy=dy)
    return svg(w, h, body)


def edge_button(w, h, colour, label, icon_svg):
    """A pill meant to sit with its centre on the screen's right edge: icon
    and word fit in the left half, the only part on screen."""
    body = rect(3, 3 + DEPTH, w - 6, h - 6 - DEPTH, (h - DEPTH) / 2.4, darker(colour, 0.6))
    body += rect(3, 3, w - 6, h - 6 - DEPTH, (h - DEPTH) / 2.4, colour) + shine(w / 4, h * 0.22, w * 0.2, h * 0.08, 0.35)
    box = h - DEPTH - 16
    body += f'<g transform="translate(12 8) scale({box / 100.0:.4f})">{icon_svg}</g>'
    body += text(12 + box + 4, (h - DEPTH) / 2 + 6, label, 16, anchor="start")
    return svg(w, h, body)


# Icons, each drawn in a 100 x 100 box, white with the outline colour.

def icon_note(crossed=False):
    body = (
        path("M38,74 L38,22 L78,14 L78,64", "none", "#ffffff", 9)
        + circle(30, 76, 11, "#ffffff", width=3) + circle(70, 66, 11, "#ffffff", width=3)
    )
    if crossed:
        body += path("M14,14 L86,86", "none", "#e8404a", 11) + path("M14,14 L86,86", "none", OUTLINE, 3)
    return body


def icon_door():
    return (
        rect(24, 14, 46, 74, 6, "#ffffff")
        + rect(32, 22, 30, 58, 4, "#f4d07a", width=2.5)
        + circle(54, 52, 3.5, OUTLINE, width=0)
        + path("M72,50 L94,50 M84,40 L94,50 L84,60", "none", "#ffffff", 7)
    )


def icon_home():
    return (
        path("M14,50 L50,16 L86,50", "none", "#ffffff", 10)
        + rect(26, 46, 48, 40, 5, "#ffffff")
        + rect(42, 60, 16, 26, 3, "#f08a3a", width=2.5)
    )


def icon_back():
    return path("M60,18 L28,50 L60,82 M30,50 L84,50", "none", "#ffffff", 13) + path(
        "M60,18 L28,50 L60,82 M30,50 L84,50", "none", OUTLINE, 3)


def icon_replay():
    """A round arrow: play the same training again."""
    arc = "M78,36 A32,32 0 1 0 82,62"
    head = "M66,30 L84,30 L84,12"
    return (path(arc, "none", OUTLINE, 16) + path(head, "none", OUTLINE, 16)
            + path(arc, "none", "#ffffff", 9) + path(head, "none", "#ffffff", 9))


def icon_play():
    return path("M34,18 L84,50 L34,82 Z", "#ffffff", width=4)


def icon_bars():
    return (
        rect(14, 50, 18, 36, 4, "#ffffff") + rect(41, 28, 18, 58, 4, "#ffe066")
        + rect(68, 40, 18, 46, 4, "#ffffff")
    )


def icon_star():
    return star(50, 52, 40, 18, "#ffe066")


def icon_clock():
    return circle(50, 50, 36, "#ffffff") + path("M50,26 L50,50 L66,60", "none", OUTLINE, 5)


def icon_close():
    return path("M26,26 L74,74 M74,26 L26,74", "none", "#ffffff", 13) + path(
        "M26,26 L74,74 M74,26 L26,74", "none", OUTLINE, 3)


def icon_shield():
    return path("M50,10 L84,22 Q84,66 50,90 Q16,66 16,22 Z", "#ffffff", width=4) + path(
        "M34,50 L46,62 L68,38", "none", "#3aa05a", 8)


def icon_paper():
    return (
        rect(22, 10, 56, 80, 6, "#ffffff")
        + path("M32,30 H68 M32,46 H68 M32,62 H58", "none", "#7a8ca8", 5)
    )


def icon_controller():
    return (
        rect(10, 30, 80, 44, 22, "#ffffff")
        + path("M28,44 V60 M20,52 H36", "none", OUTLINE, 6)
        + circle(66, 46, 5, "#e8404a", width=2) + circle(76, 58, 5, "#3a8ee8", width=2)
    )


def panel(w, h, colour, icon_svg=None):
    """A rounded panel behind a number label, with an icon at its left end."""
    body = rect(3, 3, w - 6, h - 6, (h - 6) / 2, colour) + rect(10, 9, w - 20, h * 0.28, h * 0.14, "#ffffff",
                                                              stroke="none", width=0, extra='opacity="0.25"')
    if icon_svg is not None:
        body += circle(h / 2, h / 2, h / 2 - 3, darker(colour, 0.8))
        s = (h - 14) / 100.0
        body += f'<g transform="translate(7 7) scale({s:.4f})">{icon_svg}</g>'
    return svg(w, h, body, linear("p", colour, darker(colour)))
