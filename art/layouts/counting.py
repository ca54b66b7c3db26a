"""Counting: two carts drive past the barn; the player counts what went in."""

from ui import (background, button, document, feedback_mark, image, placeholder, score_and_time,
                start_button)

FILE = "qorbul/xl_ss.json"

BARN = (480, 370)
# Cart pictures are 270 x 190; the bed is 80 above the cart's bottom. A cart is
# drawn at CART_SCALE so that it is at most 200 units wide: the game parks it
# at x = -100 and sends it off to the visible width + 100, which must hide it.
SLOT_X = (75, 135, 195)
SLOT_Y = 84
SLOT_SCALE = 0.6
CART_SCALE = 0.74


def cart(tag, y, picture, z):
    slots = [placeholder(f"slot {k}", (SLOT_X[k], SLOT_Y), tag=510 + 10 * (tag - 500) + k, scale=SLOT_SCALE) for k in range(3)]
    return image(f"cart {tag - 500}", (480, y), file=picture, tag=tag, children=slots, z=z,
                 scale=CART_SCALE)


def layout():
    # The barn picture is 300 x 260; its open door is the dark area x 100-200,
    # y 4-120 in the barn's own space, where the eyes peek out.
    eyes = [
        placeholder("eye 0", (124, 104), tag=158, scale=0.7),
        placeholder("eye 1", (176, 96), tag=159, scale=0.7),
        placeholder("eye 2", (150, 76), tag=160, scale=0.7),
    ]
    answers = [
        button(f"answer {k}", (84 + 88 * k, 60), f"pics/numbtn_{k}.png", f"pics/numbtn_{k}2.png", tag=170 + k,
               visible=False)
        for k in range(10)
    ]
    return document(
        [background("pics/bg_farm.png"),
         image("sun", (150, 400), file="pics/sun.png", tag=157),
         image("barn", BARN, file="pics/barn.png", tag=180, children=eyes),
         # The back lane is drawn first so the front cart passes in front of it.
         cart(501, 235, "pics/cart2.png", 1),
         cart(500, 145, "pics/cart.png", 2)]
        + answers
        + [image("hand", (876, 150), file="pics/hand.png", tag=181, visible=False)]
        + score_and_time("120")
        + [feedback_mark(182), start_button()],
        note="Cages 500/501 hold slots 510-512/520-522; eyes 158-160 are in the barn (180).",
    )
