"""Result popup: the badge replays (4), next training (1), scores (2), score label (3)."""

from ui import BIG, background, button, document, image, label

FILE = "qorbul/xl_gameover.json"


def layout():
    badge = button("badge", (340, 290), "qorbul/xl/xl_jr/qkpt.png", tag=4,
                   children=[image("replay", (182, 182), file="pics/replay.png")])
    return document([
        background("pics/bg_result.png"),
        image("panel", (480, 270), file="pics/panel_result.png"),
        badge,
        image("score title", (620, 370), file="pics/title_score.png"),
        label("score", (620, 280), BIG, "0", tag=3),
        button("scores", (340, 110), "pics/btn_report.png", "pics/btn_report2.png", tag=2),
        button("next", (620, 110), "pics/btn_next.png", "pics/btn_next2.png", tag=1),
    ])
