"""Every layout file of the pack, by its path under resources/."""

import analysis
import counting
import hall
import home
import memory
import race
import report
import result
import training_select


def layouts():
    out = {}
    for screen in (home, training_select, counting, analysis, memory, race, result, report):
        out[screen.FILE] = screen.layout()
    for page, name in hall.FILES.items():
        out[name] = hall.layout(page)
    return out
