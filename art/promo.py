"""The sample promotion list of the local promotion server (tools/promo_server):
sixteen apps that do not exist, with icons of their own look (a striped tile
with a ribbon), so that a hall filled from the server is told apart at once
from the built-in pictures."""

import json

from kit import OUTLINE, linear, rect, shine, star, svg, text
from symbols import APP_THEMES, _app_symbol

# Slots 6 and 7 take no part in the hall; the list names every other slot of
# both pages (posid 0-9 on the first page, 20-29 on the second).
SLOTS = [0, 1, 2, 3, 4, 5, 8, 9]
NAMES = [
    "hayride", "pondpals", "acornhunt", "starhops", "gardenbeat", "moonmilk", "kitetails", "snailrace",
    "cloudcount", "pebblepath", "owlletters", "mudpuddle", "berrybasket", "windmillwords", "foxtrail", "sleepyhollow",
]


def icon(k):
    colour, kind = APP_THEMES[(k * 5 + 3) % len(APP_THEMES)]
    s = 128
    defs = linear(f"g{k}", "#ffffff", colour)
    defs += f'<clipPath id="c{k}"><rect x="4" y="4" width="120" height="120" rx="22"/></clipPath>'
    stripes = "".join(
        f'<path d="M{x},0 L{x + 10},0 L{x - 118},128 L{x - 128},128 Z" fill="#ffffff" opacity="0.16"/>'
        for x in range(0, 256, 22))
    body = rect(4, 4, 120, 120, 22, f"url(#g{k})", width=4) + f'<g clip-path="url(#c{k})">{stripes}</g>'
    body += shine(64, 22, 42, 10, 0.35) + _app_symbol(kind)
    body += star(104, 24, 18, 8, "#ffe066")
    body += rect(8, 100, 112, 22, 8, "#e8404a", width=3) + text(64, 117, "NEW", 18, "#ffffff", OUTLINE, 3)
    return svg(s, s, body, defs)


def pictures():
    return {f"promo/icons/{name}.png": icon(k) for k, name in enumerate(NAMES)}


def list_document():
    """The list as the server sends it; "{server}" stands for its address."""
    records = []
    for k, name in enumerate(NAMES):
        page, slot = divmod(k, len(SLOTS))
        records.append({
            "packagename": f"com.plendorix.sample.{name}",
            "iconurl": "{server}/icons/" + name + ".png",
            "posid": page * 20 + SLOTS[slot],
        })
    return (json.dumps(records, indent=1) + "\n").encode("utf-8")
