"""Arithmetic race: a sum on the board, three answers to pick from."""

from ui import (DARK, ANSWER, background, button, document, feedback_mark, image, label, score_and_time,
                start_button)

FILE = "qorbul/xl_fire.json"


def root_over(label_x):
    # The root picture's bar is centred 22 right of the picture's centre and
    # lies 37 above it; the operand's glyphs are 60 high around y 262.
    return (label_x - 22, 259)


def answer(k, tag, x, text):
    number = label("number", (95, 54), ANSWER, text, tag=tag + 1)
    return button(f"answer {k}", (x, 100), "pics/ans_btn.png", "pics/ans_btn2.png", tag=tag, children=[number])


def layout():
    return document(
        [background("pics/bg_space.png"),
         image("rocket", (530, 405), file="pics/rocket.png", tag=752),
         image("board", (480, 265), file="pics/board.png"),
         label("first operand", (280, 262), DARK, "4", tag=760),
         image("first root", root_over(280), file="pics/root.png", tag=761, visible=False),
         image("operator", (400, 265), file="pics/f1.png", tag=759),
         label("second operand", (555, 262), DARK, "5", tag=762),
         image("second root", root_over(555), file="pics/root.png", tag=763, visible=False),
         image("equals", (670, 265), file="pics/equals.png"),
         image("question", (750, 265), file="pics/qmark.png"),
         answer(0, 753, 250, "9"),
         answer(1, 755, 480, "8"),
         answer(2, 757, 710, "10"),
         image("countdown", (480, 300), file="pics/d3.png", tag=551, visible=False)]
        + score_and_time("60")
        # The next task is on the board at once after an answer, so the mark
        # flashes over the question mark, not over the task.
        + [feedback_mark(1082, (760, 265), scale=0.65), start_button((480, 265))],
        note="Number atlases hold '-./0123456789' from '-', so -1 shows at the end of time.",
    )
