"""More-games hall, one layout per page: background 10 with tabs 11, 12,
close 13 and the slot buttons 21-30, all direct children of the background."""

from ui import button, document, image

FILES = {0: "gmore/dt1.json", 1: "gmore/dt2.json"}
PICTURES = {
    0: ["x1", "x2", "x3", "x4", "x5", "x6", "x1", "x1", "x7", "x8"],
    1: ["p1", "p2", "p3", "p4", "p5", "p6", "x1", "x1", "p7", "p8"],
}


def layout(page):
    first_tab = "gmore/dt/button1_2.qerva" if page == 0 else "gmore/dt/button1_1.qerva"
    second_tab = "gmore/dt/button2_1.qerva" if page == 0 else "gmore/dt/button2_2.qerva"
    children = [
        button("games tab", (310, 452), first_tab, tag=11),
        button("apps tab", (510, 452), second_tab, tag=12),
        button("close", (780, 462), "gmore/dt/button3.qerva", tag=13),
    ]
    for j, name in enumerate(PICTURES[page]):
        x = 110 + 150 * (j % 5)
        y = 310 if j < 5 else 140
        children.append(button(f"slot {j}", (x, y), f"gmore/dt/{name}.qvjpg", tag=21 + j))
    board = image("board", (480, 270), file="gmore/dt/bg.qvjpg", tag=10, children=children)
    # The root takes touches so nothing under the hall reacts while it is open;
    # the dim veil is wider than the design screen for wide displays.
    veil = image("veil", (480, 270), file="gmore/dim.png", size=(1600, 540))
    return document([veil, board], touchable=True)
