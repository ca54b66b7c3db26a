"""Score report: one bar per training, the total and the happy figure."""

from ui import BIG, SMALL, background, document, image, label, placeholder, widget

FILE = "qorbul/xl_cz.json"

BADGES = ("qkfx", "qkjy", "qkss", "qkpt")
BAR_HEIGHT = 60  # unstretched; the screen stretches the bar by 1.0 to 4.5


def row(i, x):
    # bar -> marker -> number, each the tag-0 child of the one before. The bar
    # grows upwards from its bottom; the marker sits 20 below the bar's top.
    number = label("score", (48, 25), SMALL, "10", tag=0)
    marker = image("marker", (35, BAR_HEIGHT - 20), file="pics/marker.png", tag=0, children=[number])
    bar = image("bar", (60, 40), file=f"pics/bar_{i}.png", tag=0, anchor=(0.5, 0), children=[marker])
    badge = image("badge", (60, 0), file=f"qorbul/xl/xl_jr/{BADGES[i]}.png", scale=0.36)
    return widget(f"row {i}", (x, 110), size=(120, 40), tag=216 + i, children=[bar, badge])


def layout():
    return document(
        [background("pics/bg_report.png"),
         image("board", (400, 250), file="pics/report_board.png"),
         image("title", (480, 492), file="pics/title_report.png")]
        + [row(i, 175 + 150 * i) for i in range(4)]
        + [image("total title", (840, 400), file="pics/title_total.png"),
           label("total", (840, 330), BIG, "40", tag=215),
           placeholder("figure", (840, 150), tag=211, scale=0.9)],
    )
