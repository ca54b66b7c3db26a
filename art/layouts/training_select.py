"""Training select: one card per training; tags 0-3 are the training numbers,
tag 4 opens the weighing training again."""

from ui import background, button, document, image

FILE = "qorbul/xl_lvl.json"

CARDS = [
    (0, "weigh", "pics/lvl_fx"),
    (1, "remember", "pics/lvl_jy"),
    (2, "sums", "pics/lvl_ss"),
    (3, "count", "pics/lvl_pt"),
    (4, "heavy", "pics/lvl_fx2"),
]


def layout():
    children = [background("pics/bg_select.png"), image("title", (480, 450), file="pics/title_select.png")]
    for k, (tag, name, stem) in enumerate(CARDS):
        children.append(button(name, (112 + 184 * k, 250), stem + ".png", stem + "2.png", tag=tag))
    return document(children)
