"""Small helpers that turn a chord progression into accompaniment note lists.

A progression is one entry per bar: a chord name, or two names separated by a
space when the chord changes in the middle of the bar.
"""

from fractions import Fraction
import re

_OCTAVE = re.compile(r"([A-G][#b]?)(-?\d)")


def chords_of(bar):
    """The one or two chord names of a progression entry."""
    return bar.split()


def bass_bars(progression, roots, units_per_beat=2, beats_per_bar=4):
    """Root and fifth on alternate beats, following the chords."""
    bars = []
    for bar in progression:
        names = chords_of(bar)
        beats_each = beats_per_bar // len(names)
        tokens = []
        for name in names:
            root, fifth = roots[name]
            for beat in range(beats_each):
                tokens.append(f"{root if beat % 2 == 0 else fifth}:{units_per_beat}")
        bars.append(" ".join(tokens))
    return bars


def offbeat_bars(progression, voicings, units_per_beat=2, beats_per_bar=4):
    """A chord on every second beat (the "pah" of oom-pah)."""
    bars = []
    for bar in progression:
        names = chords_of(bar)
        beats_each = beats_per_bar // len(names)
        tokens = []
        for name in names:
            for beat in range(beats_each):
                pitch = voicings[name] if beat % 2 == 1 else "r"
                tokens.append(f"{pitch}:{units_per_beat}")
        bars.append(" ".join(tokens))
    return bars


def waltz_bars(progression, roots, voicings, units_per_beat=2):
    """Bass on beat one and the chord on beats two and three, one chord a bar."""
    bass, chords = [], []
    for name in progression:
        root, _ = roots[name]
        bass.append(f"{root}:{units_per_beat} r:{2 * units_per_beat}")
        chords.append(f"r:{units_per_beat} {voicings[name]}:{units_per_beat} "
                      f"{voicings[name]}:{units_per_beat}")
    return bass, chords


def repeat(bar, count):
    """The same bar ``count`` times."""
    return [bar] * count


def transpose_octaves(bars, octaves):
    """The bars with every note moved by whole octaves."""
    def shift(match):
        return f"{match.group(1)}{int(match.group(2)) + octaves}"
    return [_OCTAVE.sub(shift, bar) for bar in bars]


def rest_bars(bars):
    """Bars of rests as long as the given bars (to silence a voice for a while)."""
    rests = []
    for bar in bars:
        total = Fraction(0)
        for token in bar.split():
            total += Fraction(token.partition(":")[2])
        rests.append(f"r:{total}")
    return rests


def late_octave_double(melody):
    """The melody silent in its first half, then an octave up: a voice that
    joins the tune only when it comes round the second time."""
    half = len(melody) // 2
    return rest_bars(melody[:half]) + transpose_octaves(melody[half:], 1)
