"""Score-report music "snd/bg1.mp3": a gentle, smiling waltz in F major, 16 bars
of 3/4 at 105 bpm.

The last bar holds G over C, the chord that leads home to F at the loop's start.
Lengths count eighth notes.
"""

from patterns import late_octave_double, repeat, waltz_bars

PROGRESSION = [
    "F", "Bb", "C", "C", "F", "Dm", "Gm", "F",
    "Bb", "F", "C", "F", "Bb", "F", "C", "C",
]

ROOTS = {"F": ("F2", "C3"), "Bb": ("Bb2", "F2"), "C": ("C3", "G2"), "Dm": ("D3", "A2"),
         "Gm": ("G2", "D3")}
VOICINGS = {"F": "A3+C4+F4", "Bb": "Bb3+D4+F4", "C": "Bb3+C4+E4", "Dm": "A3+D4+F4",
            "Gm": "Bb3+D4+G4"}

MELODY = [
    "C5:2 F5:2 A5:2",
    "Bb5:3 A5:1 G5:1 F5:1",
    "E5:2 G5:2 C6:2",
    "Bb5:4 r:2",
    "A5:2 C6:2 A5:2",
    "F5:3 E5:1 D5:2",
    "G5:2 Bb5:1 A5:1 G5:2",
    "F5:4 r:2",
    "D5:2 F5:2 Bb5:2",
    "A5:2 F5:2 C5:2",
    "E5:2 G5:2 Bb5:2",
    "A5:3 G5:1 F5:2",
    "D6:2 C6:1 Bb5:1 A5:2",
    "C6:2 A5:2 F5:2",
    "E5:1 F5:1 G5:2 Bb5:2",
    "G5:4 r:2",
]

BASS, CHORDS = waltz_bars(PROGRESSION, ROOTS, VOICINGS)

TUNE = {
    "bpm": 105,
    "units_per_beat": 2,
    "units_per_bar": 6,
    "loop": True,
    "voices": [
        {"instrument": "harp", "gain": 0.55, "pan": -0.1, "bars": MELODY},
        {"instrument": "bell", "gain": 0.12, "pan": 0.35,
         "bars": late_octave_double(MELODY)},
        {"instrument": "bass", "gain": 0.55, "bars": BASS},
        {"instrument": "keys", "gain": 0.16, "pan": 0.25, "bars": CHORDS},
        {"instrument": "kick", "gain": 0.25, "bars": repeat("x:6", 16)},
        {"instrument": "shaker", "gain": 0.04, "pan": 0.4,
         "bars": repeat("r:2 x:1 x:1 x:1 x:1", 16)},
    ],
    "master": ["highpass", 25, "reverb", 40, 50, 80, 70, 15, -5],
    "peak_db": -3,
}
