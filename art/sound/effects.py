"""Short effects, written like tiny tunes: mono, not looped, a tail for the reverb.

Lengths count sixteenth notes (units_per_beat 4). The two wrong-answer sounds hold
their level longer than the chimes, so their peak is set lower: a child should
hear them as no louder than the chimes.
"""

_ROOM = ["highpass", 40, "reverb", 20, 50, 40, 100, 0, -8]


def _effect(bpm, voices, tail=0.35, peak_db=-2, master=_ROOM):
    return {"bpm": bpm, "units_per_beat": 4, "channels": 1, "loop": False, "voices": voices,
            "master": master, "tail": tail, "peak_db": peak_db}


EFFECTS = {
    # Start: a quick rising arpeggio over a soft swell, landing on a bright chord.
    "go": _effect(120, [
        {"instrument": "bell", "gain": 0.5, "notes": "C6:1 E6:1 G6:1 C7:5"},
        {"instrument": "harp", "gain": 0.6, "notes": "C5:1 E5:1 G5:1 C5+E5+G5+C6:5"},
        {"instrument": "swoosh", "gain": 0.15, "notes": "x:3 r:5"},
    ], tail=0.4),
    # Right answer: two bell notes up to a ringing major third.
    "right": _effect(150, [
        {"instrument": "bell", "gain": 0.6, "notes": "G5:1 C6:1 E6+C7:6"},
        {"instrument": "harp", "gain": 0.4, "notes": "G5:1 C6:1 C6+E6:6"},
    ], tail=0.3),
    # Wrong answer: a soft, low "uh-oh" falling a third; round and quiet, never harsh.
    "error": _effect(120, [
        {"instrument": "hum", "gain": 0.7, "notes": "A3:2 r:1 F3:4"},
    ], tail=0.2, peak_db=-7),
    # Right answer in the race: a short bright "bling".
    "race_right": _effect(150, [
        {"instrument": "chip", "gain": 0.6, "notes": "B5:1 E6:4"},
        {"instrument": "bell", "gain": 0.3, "notes": "r:1 E7:4"},
    ], tail=0.25),
    # Wrong answer in the race: a soft "boop" that slides down.
    "race_wrong": _effect(150, [
        {"instrument": "boop", "gain": 0.7, "notes": "E4:2 r:1 C4~A3:4"},
    ], tail=0.2, peak_db=-8),
    # Result popup: a little fanfare in C major.
    "win": _effect(132, [
        {"instrument": "horn", "gain": 0.45, "notes": "C5:1 E5:1 G5:1 C6:3 G5:1 C6:9"},
        {"instrument": "harp", "gain": 0.35, "notes": "C4+E4:3 r:3 G4:1 C5+E5+G5:9"},
        {"instrument": "bell", "gain": 0.25, "notes": "r:7 C6+E6+G6:9"},
        {"instrument": "bass", "gain": 0.45, "notes": "C3:6 G2:1 C3:9"},
        {"instrument": "kick", "gain": 0.3, "notes": "x:6 x:1 x:9"},
    ], tail=0.6),
}
