"""Home menu: play (249) and scores (250)."""

from ui import background, button, document, image

FILE = "qorbul/xl_sy.json"


def layout():
    return document([
        background("pics/bg_home.png"),
        image("title", (480, 430), file="pics/title_home.png"),
        image("friends left", (185, 135), file="pics/home_left.png"),
        image("friends right", (765, 135), file="pics/home_right.png"),
        button("play", (480, 290), "pics/btn_play.png", "pics/btn_play2.png", tag=249),
        button("scores", (480, 170), "pics/btn_score.png", "pics/btn_score2.png", tag=250),
    ])
