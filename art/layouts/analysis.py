"""Analysis: balance scales; the player picks the heaviest thing."""

from ui import background, document, feedback_mark, image, placeholder, score_and_time, start_button, widget

FILE = "qorbul/xl_fx.json"

# The beam picture is 330 x 40 with its pivot at the centre; the plates are
# at x 40 (side 0, left) and x 290 (side 1, right), 18 above the bottom. The
# sides are children of the beam, so a rotation of -15 degrees (anticlockwise)
# lowers side 0 and +15 lowers side 1.
PLATES = ((40, 22), (290, 22))
ITEM_SCALE = 0.75


def scale(s, x, visible):
    sides = [placeholder(f"side {k}", PLATES[k], tag=130 + 2 * s + k, scale=ITEM_SCALE) for k in range(2)]
    beam = image("beam", (165, 212), file="pics/scale_beam.png", tag=110 + s, children=sides)
    stand = image("stand", (165, 115), file="pics/scale_stand.png")
    return widget(f"scale {s}", (x, 290), size=(330, 260), tag=100 + s, children=[stand, beam], visible=visible)


def choice_card(c, x, first_frame):
    pic = image(f"choice {c}", (75, 75), frame=f"image{first_frame}.png", tag=34 + c, scale=0.8)
    return image(f"card {c}", (x, 85), file="pics/card.png", children=[pic])


def layout():
    return document(
        [background("pics/bg_meadow.png"),
         scale(0, 480, True),
         scale(1, 255, False),
         scale(2, 705, False),
         choice_card(0, 330, 268),
         choice_card(1, 480, 362),
         choice_card(2, 630, 460),
         image("hand", (500, 210), file="pics/hand.png", tag=38)]
        + score_and_time("60")
        + [feedback_mark(182), start_button()],
    )
