"""Small helpers for writing the pack's SVG pictures by hand in Python.

Every picture of the pack is an SVG document built from these pieces, so the
look stays consistent: soft rounded shapes, one warm outline colour, bright
fills and a light top highlight.
"""

import math

OUTLINE = "#4a3426"
FONT = "DejaVu Sans"


def svg(width, height, body, defs=""):
    """A complete SVG document of width x height pixels."""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">'
        f"<defs>{defs}</defs>{body}</svg>"
    )


def style(fill, stroke=OUTLINE, width=3.0, extra=""):
    return (
        f'fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
        f'stroke-linejoin="round" stroke-linecap="round" {extra}'
    )


def circle(cx, cy, r, fill, stroke=OUTLINE, width=3.0, extra=""):
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" {style(fill, stroke, width, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, width=3.0, extra=""):
    return (
        f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" '
        f"{style(fill, stroke, width, extra)}/>"
    )


def rect(x, y, w, h, r, fill, stroke=OUTLINE, width=3.0, extra=""):
    return (
        f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{r:.2f}" '
        f"{style(fill, stroke, width, extra)}/>"
    )


def path(d, fill, stroke=OUTLINE, width=3.0, extra=""):
    return f'<path d="{d}" {style(fill, stroke, width, extra)}/>'


def line(x1, y1, x2, y2, stroke=OUTLINE, width=3.0):
    return (
        f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" stroke="{stroke}" '
        f'stroke-width="{width}" stroke-linecap="round"/>'
    )


def group(body, dx=0.0, dy=0.0, rot=0.0, cx=0.0, cy=0.0, scale=1.0, extra=""):
    """Translate, then rotate by rot degrees about (cx, cy) in the group's space."""
    parts = []
    if dx or dy:
        parts.append(f"translate({dx:.2f} {dy:.2f})")
    if rot:
        parts.append(f"rotate({rot:.2f} {cx:.2f} {cy:.2f})")
    if scale != 1.0:
        parts.append(f"translate({cx:.2f} {cy:.2f}) scale({scale:.3f}) translate({-cx:.2f} {-cy:.2f})")
    transform = f' transform="{" ".join(parts)}"' if parts else ""
    return f"<g{transform} {extra}>{body}</g>"


def text(x, y, s, size, fill="#ffffff", stroke=OUTLINE, width=None, anchor="middle", weight="bold"):
    """Outlined text; the outline is painted under the fill so letters stay fat."""
    if width is None:
        width = max(2.0, size / 9.0)
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (
        f'<text x="{x:.2f}" y="{y:.2f}" font-family="{FONT}" font-size="{size}" '
        f'font-weight="{weight}" text-anchor="{anchor}" fill="{fill}" stroke="{stroke}" '
        f'stroke-width="{width:.2f}" stroke-linejoin="round" paint-order="stroke">{s}</text>'
    )


def linear(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        f"</linearGradient>"
    )


def radial(gid, inner, outer):
    return (
        f'<radialGradient id="{gid}" cx="0.5" cy="0.4" r="0.6">'
        f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/>'
        f"</radialGradient>"
    )


def shine(cx, cy, rx, ry, opacity=0.45):
    """The soft white highlight that makes a shape look round."""
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" fill="#ffffff" opacity="{opacity}"/>'


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    coords = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        coords.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(coords)


def star(cx, cy, outer, inner, fill, stroke=OUTLINE, width=3.0):
    return f'<polygon points="{star_points(cx, cy, outer, inner)}" {style(fill, stroke, width)}/>'


def darker(hex_colour, factor=0.8):
    """The same colour, darker: pressed buttons use it."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i : i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * factor), int(g * factor), int(b * factor))


def eye(cx, cy, r, closed=False, look=0.0):
    """A friendly eye: white, pupil, sparkle; a curved line when closed."""
    if closed:
        return path(f"M{cx - r:.2f},{cy:.2f} Q{cx:.2f},{cy + r * 0.9:.2f} {cx + r:.2f},{cy:.2f}", "none", width=2.5)
    return (
        circle(cx, cy, r, "#ffffff", width=2.0)
        + circle(cx + look * r * 0.35, cy + r * 0.1, r * 0.62, "#2b1d14", stroke="none", width=0)
        + circle(cx + look * r * 0.35 + r * 0.2, cy - r * 0.2, r * 0.2, "#ffffff", stroke="none", width=0)
    )


def cheek(cx, cy, r=5.0):
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{r:.2f}" ry="{r * 0.65:.2f}" fill="#ff7a8a" opacity="0.55"/>'


def smile(cx, cy, w, open_mouth=False):
    if open_mouth:
        return path(
            f"M{cx - w:.2f},{cy:.2f} Q{cx:.2f},{cy + w * 1.4:.2f} {cx + w:.2f},{cy:.2f} Z", "#c0394b", width=2.5
        )
    return path(f"M{cx - w:.2f},{cy:.2f} Q{cx:.2f},{cy + w * 0.9:.2f} {cx + w:.2f},{cy:.2f}", "none", width=2.5)


def wave(i, n):
    """A loop phase for frame i of n that starts and ends at rest (0)."""
    if n <= 1:
        return 0.0
    return math.sin(2.0 * math.pi * i / (n - 1))
