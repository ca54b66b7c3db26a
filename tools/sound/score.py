"""Note lists as the recipes in art/sound/ write them, turned into timed events.

A note list is a string of tokens separated by spaces. Each token is
``PITCH:LENGTH``:

- PITCH is a note name with octave (``C4``, ``F#5``, ``Bb3``), several joined
  by ``+`` for a chord (``C4+E4+G4``), two joined by ``~`` for a glide
  (``G4~D4``), ``x`` for an unpitched hit (drums) or ``r`` for a rest.
- LENGTH counts the tune's length unit (for example eighth notes); it may be a
  fraction (``3/2``).

A melody is given bar by bar so that a wrong length is caught at the bar where
it was typed, not heard as a drifting voice.
"""

from dataclasses import dataclass
from fractions import Fraction
import re

_NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
_SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_ACCIDENTAL = {"": 0, "#": 1, "b": -1}


class ScoreError(ValueError):
    """A recipe that cannot be played as written."""


def frequency(name):
    """Equal-tempered frequency in Hz of a note name, A4 = 440 Hz."""
    match = _NOTE.match(name)
    if not match:
        raise ScoreError(f"not a note name: {name!r}")
    letter, accidental, octave = match.groups()
    midi = 12 * (int(octave) + 1) + _SEMITONE[letter] + _ACCIDENTAL[accidental]
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


@dataclass(frozen=True)
class Event:
    """One note, chord, glide, hit or rest of a voice, in length units."""

    start: Fraction
    length: Fraction
    kind: str  # "rest", "hit", "chord" or "glide"
    pitches: tuple = ()  # frequencies in Hz; a glide holds (from, to)


def parse_token(token):
    """Splits one ``PITCH:LENGTH`` token into (kind, pitches, length)."""
    pitch, sep, length_text = token.partition(":")
    if not sep or not pitch or not length_text:
        raise ScoreError(f"token {token!r} is not PITCH:LENGTH")
    try:
        length = Fraction(length_text)
    except (ValueError, ZeroDivisionError):
        raise ScoreError(f"token {token!r} has a bad length") from None
    if length <= 0:
        raise ScoreError(f"token {token!r} has a length that is not positive")
    if pitch == "r":
        return "rest", (), length
    if pitch == "x":
        return "hit", (), length
    if "~" in pitch:
        ends = pitch.split("~")
        if len(ends) != 2:
            raise ScoreError(f"glide {token!r} needs exactly two notes")
        return "glide", tuple(frequency(n) for n in ends), length
    return "chord", tuple(frequency(n) for n in pitch.split("+")), length


def parse_notes(text, start=Fraction(0)):
    """Events of one note list, starting at ``start`` units."""
    events = []
    position = Fraction(start)
    for token in text.split():
        kind, pitches, length = parse_token(token)
        events.append(Event(position, length, kind, pitches))
        position += length
    return events


def parse_bars(bars, units_per_bar):
    """Events of a voice written bar by bar; every bar must be full."""
    events = []
    for number, text in enumerate(bars, start=1):
        bar_events = parse_notes(text, start=(number - 1) * units_per_bar)
        total = sum((e.length for e in bar_events), Fraction(0))
        if total != units_per_bar:
            raise ScoreError(
                f"bar {number} holds {total} units instead of {units_per_bar}: {text!r}")
        events.extend(bar_events)
    return events


def voice_events(voice, units_per_bar):
    """Events of a recipe voice, given either as ``bars`` or as one ``notes`` list."""
    if "bars" in voice:
        return parse_bars(voice["bars"], units_per_bar)
    return parse_notes(voice["notes"])


def total_length(events):
    """End of the last event, in units."""
    return max((e.start + e.length for e in events), default=Fraction(0))
