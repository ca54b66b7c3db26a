"""Memory: animals in cages, one cage is covered, the player picks its animal."""

from ui import background, document, feedback_mark, image, placeholder, score_and_time, start_button

FILE = "qorbul/xl_jy.json"

FRAMES = (268, 362, 410, 460, 483)


def cage(i):
    # Child 0 is the cover, child 1 the placeholder of the animal: the game
    # finds them by position, so their order matters.
    cover = image("cover", (85, 95), file="pics/cage_cover.png", visible=False)
    spot = placeholder("animal", (85, 30), scale=1.0)
    return image(f"cage {i}", (150 + 220 * i, 330), file="pics/cage.png", tag=100 + i, children=[cover, spot])


def choice(j):
    # Child 0 is the picture: its bounding box is what the player touches.
    pic = image("picture", (75, 75), frame=f"image{FRAMES[j]}.png", scale=0.8)
    return image(f"choice {j}", (160 + 160 * j, 95), file="pics/card.png", tag=110 + j, children=[pic])


def layout():
    return document(
        [background("pics/bg_zoo.png")]
        + [cage(i) for i in range(4)]
        + [choice(j) for j in range(5)]
        + [image("hand", (160, 200), file="pics/hand.png", tag=63, visible=False)]
        + score_and_time("60")
        + [feedback_mark(98), start_button()],
    )
