"""Every picture file of the pack: its path under resources/ and its SVG.

The packer picks the encoding from the name: ".png" is written as it is,
".qerva" as a scrambled PNG and ".qvjpg" as a scrambled JPEG.
"""

import buttons as b
import scenery as s
import symbols as y

# Colours of the four trainings, used by their buttons, badges and bars.
ANALYSIS, MEMORY, SUMS, COUNTING = "#3aa673", "#7d5bd0", "#3a8ee8", "#ff7a3a"


def _pair(files, stem, make):
    files[f"{stem}.png"] = make(False)
    files[f"{stem}2.png"] = make(True)


def _comm(files):
    files["comm/musicOn.qerva"] = b.round_button(110, "#3aa673", b.icon_note())
    files["comm/musicOff.qerva"] = b.round_button(110, "#9aa0a8", b.icon_note(crossed=True))
    files["comm/exit.qerva"] = b.round_button(150, "#e8404a", b.icon_door())
    files["comm/exit2.qerva"] = b.round_button(150, "#e8404a", b.icon_door(), pressed=True)
    files["comm/menu_down1.qerva"] = b.round_button(100, "#ffb03a", b.icon_home())
    files["comm/menu_down2.qerva"] = b.round_button(100, "#ffb03a", b.icon_home(), pressed=True)


def _hall(files):
    files["gmore/dt/bg.qvjpg"] = s.hall_board()
    files["gmore/dt/button1_1.qerva"] = b.pill_button(190, 64, "#9aa0a8", "Games")
    files["gmore/dt/button1_2.qerva"] = b.pill_button(190, 64, "#ff7a3a", "Games")
    files["gmore/dt/button2_1.qerva"] = b.pill_button(190, 64, "#9aa0a8", "Apps")
    files["gmore/dt/button2_2.qerva"] = b.pill_button(190, 64, "#3a8ee8", "Apps")
    files["gmore/dt/button3.qerva"] = b.round_button(84, "#e8404a", b.icon_close())
    for k in range(8):
        files[f"gmore/dt/x{k + 1}.qvjpg"] = y.app_picture(k)
        files[f"gmore/dt/p{k + 1}.qvjpg"] = y.app_picture(8 + k)
    files["gmore/dt/more.qerva"] = b.round_button(120, "#ff7a3a", b.icon_controller())
    files["gmore/dt/more_velk.qerva"] = b.round_button(120, "#7d5bd0", b.icon_controller())
    files["gmore/dt/button5.qerva"] = b.round_button(120, "#3a8ee8", b.icon_controller())
    # The privacy button sits with its centre on the screen's right edge, so
    # its icon and word are in the left half.
    files["gmore/pr1.png"] = b.edge_button(240, 56, "#5a6ad0", "Privacy", b.icon_shield())
    files["gmore/agent0.png"] = b.pill_button(110, 52, "#3aa0a0", "Terms", font=18)
    files["gmore/agent1.png"] = b.pill_button(110, 52, "#c04ab0", "Terms", font=18)
    files["gmore/dim.png"] = s.dim()


def _results(files):
    files["qorbul/xl/xl_jr/qkfx.png"] = y.badge(ANALYSIS, y.badge_icon_scales(), "Weigh")
    files["qorbul/xl/xl_jr/qkjy.png"] = y.badge(MEMORY, y.badge_icon_memory(), "Remember")
    files["qorbul/xl/xl_jr/qkss.png"] = y.badge(SUMS, y.badge_icon_sums(), "Sums")
    files["qorbul/xl/xl_jr/qkpt.png"] = y.badge(COUNTING, y.badge_icon_count(), "Count")


def _pics(files):
    p = "pics/"
    files[p + "right.png"] = y.tick()
    files[p + "error.png"] = y.cross()
    files[p + "xx.png"] = y.spot()
    for k in range(4):
        files[f"{p}d{k}.png"] = y.countdown(k)
    for k in range(1, 5):
        files[f"{p}f{k}.png"] = y.operator(k)
    files[p + "root.png"] = y.root_sign()
    files[p + "equals.png"] = s.equals()
    files[p + "hand.png"] = y.hand()
    files[p + "bg_home.png"] = s.home_background()
    files[p + "bg_select.png"] = s.select_background()
    files[p + "bg_farm.png"] = s.farm_background()
    files[p + "bg_meadow.png"] = s.meadow_background()
    files[p + "bg_zoo.png"] = s.zoo_background()
    files[p + "bg_space.png"] = s.space_background()
    files[p + "bg_result.png"] = s.result_background()
    files[p + "bg_report.png"] = s.report_background()
    files[p + "title_home.png"] = s.title("tindrovel", 600, 130, "#ff7a3a")
    files[p + "title_select.png"] = s.title("Pick a game!", 520, 90, "#3a8ee8")
    files[p + "title_report.png"] = s.title("My scores", 440, 84, "#7d5bd0")
    files[p + "title_total.png"] = s.title("Total", 200, 60, "#ff7a3a")
    files[p + "title_score.png"] = s.title("Score", 220, 70, "#ff7a3a")
    files[p + "qmark.png"] = s.title("?", 70, 100, "#ffe066")
    files[p + "home_left.png"] = _friends([("sheep", 0), ("pig", 6), ("panda", 4)])
    files[p + "home_right.png"] = _friends([("lion", 8), ("giraffe", 7), ("hipo", 3)])
    _pair(files, p + "btn_play", lambda pr: b.pill_button(300, 110, "#3aa673", "Play", font=46, icon_svg=b.icon_play(), pressed=pr))
    _pair(files, p + "btn_score", lambda pr: b.pill_button(300, 96, "#7d5bd0", "Scores", font=38, icon_svg=b.icon_bars(), pressed=pr))
    _pair(files, p + "btn_start", lambda pr: b.pill_button(280, 110, "#ff7a3a", "Start", font=48, icon_svg=b.icon_play(), pressed=pr))
    _pair(files, p + "btn_next", lambda pr: b.pill_button(250, 90, "#3aa673", "Next", font=36, icon_svg=b.icon_play(), pressed=pr))
    _pair(files, p + "btn_report", lambda pr: b.pill_button(250, 90, "#7d5bd0", "Scores", font=34, icon_svg=b.icon_bars(), pressed=pr))
    select = [
        ("lvl_fx", ANALYSIS, y.badge_icon_scales(), "Weigh"),
        ("lvl_jy", MEMORY, y.badge_icon_memory(), "Remember"),
        ("lvl_ss", SUMS, y.badge_icon_sums(), "Sums"),
        ("lvl_pt", COUNTING, y.badge_icon_count(), "Count"),
        ("lvl_fx2", "#e0a030", _heavy_icon(), "Heavy?"),
    ]
    for stem, colour, icon, label in select:
        _pair(files, p + stem, lambda pr, c=colour, i=icon, l=label: _select_card(c, i, l, pr))
    for k in range(10):
        _pair(files, f"{p}numbtn_{k}", lambda pr, k=k: b.round_button(84, _digit_colour(k), _digit_icon(k), pressed=pr))
    _pair(files, p + "ans_btn", lambda pr: b.pill_button(190, 100, "#ffb03a", "", pressed=pr))
    files[p + "panel_score.png"] = b.panel(190, 64, "#ff7a3a", b.icon_star())
    files[p + "panel_time.png"] = b.panel(190, 64, "#3a8ee8", b.icon_clock())
    files[p + "barn.png"] = s.barn()
    files[p + "cart.png"] = s.cart("#3a8ee8")
    files[p + "cart2.png"] = s.cart("#3aa673")
    files[p + "sun.png"] = s.sun()
    files[p + "scale_stand.png"] = s.scale_stand()
    files[p + "scale_beam.png"] = s.scale_beam()
    files[p + "card.png"] = s.card()
    files[p + "cage.png"] = s.cage()
    files[p + "cage_cover.png"] = s.cage_cover()
    files[p + "rocket.png"] = s.rocket()
    files[p + "board.png"] = s.board()
    files[p + "panel_result.png"] = s.result_panel()
    files[p + "replay.png"] = b.round_button(72, "#ffb03a", b.icon_replay())
    for k, colour in enumerate([ANALYSIS, MEMORY, SUMS, COUNTING]):
        files[f"{p}bar_{k}.png"] = s.report_bar(colour)
    files[p + "marker.png"] = s.report_marker()
    files[p + "report_board.png"] = s.report_board()
    files[p + "num_score.png"] = y.atlas(28, 40, "#ffffff", "#4a3426")
    files[p + "num_big.png"] = y.atlas(56, 80, "#ffe066", "#4a3426", 8)
    files[p + "num_dark.png"] = y.atlas(44, 60, "#ffffff", "#2e5a3a", 7)
    files[p + "num_answer.png"] = y.atlas(34, 48, "#ffffff", "#a05a10", 6)
    files[p + "num_small.png"] = y.atlas(22, 30, "#4a3426", "#ffffff", 4)


def _select_card(colour, icon, label, pressed):
    import kit

    w, h = 170, 210
    fill = kit.darker(colour, 0.82) if pressed else colour
    dy = 6 if pressed else 0
    body = "" if pressed else kit.rect(6, 12, 158, 192, 28, kit.darker(colour, 0.6))
    face = kit.rect(6, 6, 158, 192, 28, fill, width=4) + kit.shine(85, 30, 60, 14, 0.3)
    face += kit.circle(85, 90, 56, "#ffffff", "none", 0, 'opacity="0.3"')
    face += f'<g transform="translate(35 40)">{icon}</g>'
    face += kit.text(85, 176, label, min(26, int(190 / max(1, len(label)))))
    body += kit.group(face, dy=dy)
    return kit.svg(w, h, body)


def _friends(members):
    """A little crowd of animals for the home menu (a file: the sprite sheet
    is not loaded yet when the home menu is first built)."""
    import animals
    import kit

    body = ""
    for k, (_name, kind) in enumerate(members):
        _n, draw, _first, count = animals.ANIMALS[kind]
        body += f'<g transform="translate({k * 80} {10 if k % 2 else 30})">{draw(0, count)}</g>'
    return kit.svg(80 * len(members) + 40, 150, body)


def _heavy_icon():
    """Feather against anvil: the second door into the weighing training."""
    import sheet_frames

    return (f'<g transform="translate(-6 6) scale(0.55)">{sheet_frames.feather()}</g>'
            f'<g transform="translate(36 24) scale(0.62)">{sheet_frames.anvil()}</g>')


def _digit_colour(k):
    return ["#e8404a", "#ff7a3a", "#ffb03a", "#8fbf3a", "#3aa673", "#2bb7c4", "#3a8ee8", "#5a6ad0",
            "#7d5bd0", "#c04ab0"][k]


def _digit_icon(k):
    import kit

    return kit.text(50, 82, str(k), 92, "#ffffff", kit.OUTLINE, 7)


def files():
    out = {}
    _comm(out)
    _hall(out)
    _results(out)
    _pics(out)
    return out


def icon_svg():
    return y.icon()
