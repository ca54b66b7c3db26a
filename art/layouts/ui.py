"""Builders for layout documents (see docs/layout-format.md).

Positions are design units with the origin at the bottom left of the parent's
content box, y upwards; a widget's anchor defaults to its centre.
"""

# Number atlases: every one holds the glyphs "-./0123456789", first "-".
SCORE = {"file": "pics/num_score.png", "glyph": [28, 40], "first": "-"}
BIG = {"file": "pics/num_big.png", "glyph": [56, 80], "first": "-"}
DARK = {"file": "pics/num_dark.png", "glyph": [44, 60], "first": "-"}
ANSWER = {"file": "pics/num_answer.png", "glyph": [34, 48], "first": "-"}
SMALL = {"file": "pics/num_small.png", "glyph": [22, 30], "first": "-"}


def _common(node, name, pos, tag, scale, rotation, visible, z, anchor, size, children, touchable=None):
    node["name"] = name
    if tag is not None:
        node["tag"] = tag
    node["position"] = [pos[0], pos[1]]
    if anchor is not None:
        node["anchor"] = list(anchor)
    if size is not None:
        node["size"] = list(size)
    if scale != 1:
        node["scale"] = scale
    if rotation:
        node["rotation"] = rotation
    if not visible:
        node["visible"] = False
    if z:
        node["z"] = z
    if touchable is not None:
        node["touchable"] = touchable
    if children:
        node["children"] = list(children)
    return node


def widget(name, pos, size=(0, 0), tag=None, children=(), scale=1, rotation=0, visible=True, z=0,
           anchor=None, touchable=None):
    return _common({"type": "Widget"}, name, pos, tag, scale, rotation, visible, z, anchor, size, children,
                   touchable)


def placeholder(name, pos, tag=None, scale=1):
    """A hidden marker that only lends its position, scale and parent."""
    return widget(name, pos, tag=tag, scale=scale, visible=False)


def image(name, pos, file=None, frame=None, tag=None, children=(), scale=1, rotation=0, visible=True, z=0,
          anchor=None, size=None):
    picture = {"file": file} if file else {"frame": frame}
    node = {"type": "ImageView", "picture": picture}
    return _common(node, name, pos, tag, scale, rotation, visible, z, anchor, size, children)


def button(name, pos, normal, pressed=None, tag=None, children=(), scale=1, visible=True, z=0):
    node = {"type": "Button", "normal": {"file": normal}}
    if pressed:
        node["pressed"] = {"file": pressed}
    return _common(node, name, pos, tag, scale, 0, visible, z, None, None, children)


def label(name, pos, atlas, text, tag=None, scale=1, visible=True, z=0):
    node = {"type": "AtlasLabel", "atlas": dict(atlas), "text": text}
    return _common(node, name, pos, tag, scale, 0, visible, z, None, None, ())


def document(children, touchable=None, note=""):
    root = widget("root", (0, 0), size=(960, 540), anchor=(0, 0), children=children, touchable=touchable)
    doc = {"format": "tindrovel-layout", "version": 1}
    if note:
        doc["note"] = note
    doc["root"] = root
    return doc


def background(file):
    return image("background", (480, 270), file=file)


def score_and_time(time_text):
    """The score (tag 9) and time (tag 7) labels, each in a panel of its own
    so that the screen can raise the panel above everything else."""
    return [
        image("score panel", (330, 494), file="pics/panel_score.png",
              children=[label("score", (116, 32), SCORE, "0", tag=9)]),
        image("time panel", (630, 494), file="pics/panel_time.png",
              children=[label("time", (116, 32), SCORE, time_text, tag=7)]),
    ]


def start_button(pos=(480, 270)):
    return button("start", pos, "pics/btn_start.png", "pics/btn_start2.png", tag=1111)


def feedback_mark(tag, pos=(480, 300), scale=1):
    return image("feedback mark", pos, file="pics/right.png", tag=tag, visible=False, scale=scale)
