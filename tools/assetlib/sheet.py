"""Packs frames into one sprite sheet and writes its XML plist description.

Frames are placed on shelves, tallest first, without rotation, with a gap
between them so that filtering never bleeds one frame into the next.
"""

from xml.sax.saxutils import escape

from PIL import Image

GAP = 2
MAX_SIDE = 2048


def pack(frames, width=MAX_SIDE):
    """frames: list of (name, RGBA image). Returns (sheet image, {name: (x, y, w, h)})."""
    order = sorted(frames, key=lambda f: (-f[1].size[1], -f[1].size[0], f[0]))
    places = {}
    x = y = shelf = 0
    for name, image in order:
        w, h = image.size
        if x + w + GAP > width:
            x, y, shelf = 0, y + shelf + GAP, 0
        places[name] = (x, y, w, h)
        x += w + GAP
        shelf = max(shelf, h)
    height = y + shelf
    height = (height + 3) // 4 * 4
    if height > MAX_SIDE:
        raise RuntimeError(f"sprite sheet too tall: {height} > {MAX_SIDE}")
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, image in frames:
        px, py, _, _ = places[name]
        sheet.paste(image, (px, py))
    return sheet, places


def plist(places, texture_name, size):
    def key(k):
        return f"<key>{escape(k)}</key>"

    def string(s):
        return f"<string>{escape(s)}</string>"

    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>", key("frames"), "<dict>"]
    for name in sorted(places):
        x, y, w, h = places[name]
        lines += [
            key(name), "<dict>",
            key("frame"), string(f"{{{{{x},{y}}},{{{w},{h}}}}}"),
            key("offset"), string("{0,0}"),
            key("rotated"), "<false/>",
            key("sourceColorRect"), string(f"{{{{0,0}},{{{w},{h}}}}}"),
            key("sourceSize"), string(f"{{{w},{h}}}"),
            "</dict>",
        ]
    lines += [
        "</dict>", key("metadata"), "<dict>",
        key("format"), "<integer>2</integer>",
        key("size"), string(f"{{{size[0]},{size[1]}}}"),
        key("textureFileName"), string(texture_name),
        "</dict>", "</dict>", "</plist>", "",
    ]
    return "\n".join(lines)
