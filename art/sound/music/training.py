"""Training music "snd/bggame.mp3": a busy, running tune in G major, 16 bars at 126 bpm.

It sits under the questions, so the lead stays soft and the beat steady. The
last bar walks down to D, which leads back into the first bar's G. Lengths
count eighth notes.
"""

from patterns import bass_bars, late_octave_double, offbeat_bars, repeat

PROGRESSION = [
    "G", "C", "D", "G", "G", "C", "D", "G",
    "Em", "C", "G", "D", "Em", "C", "D", "D",
]

ROOTS = {"G": ("G2", "D3"), "C": ("C3", "G2"), "D": ("D3", "A2"), "Em": ("E2", "B2")}
VOICINGS = {"G": "B3+D4+G4", "C": "C4+E4+G4", "D": "A3+D4+F#4", "Em": "B3+E4+G4"}

MELODY = [
    "G4:1 B4:1 D5:1 B4:1 G5:2 D5:2",
    "E5:1 D5:1 C5:1 E5:1 G5:2 E5:2",
    "F#5:1 E5:1 D5:1 C5:1 B4:1 A4:1 F#4:2",
    "G4:2 B4:2 G4:2 r:2",
    "B4:1 B4:1 D5:2 B4:1 B4:1 D5:2",
    "C5:1 C5:1 E5:2 C5:1 C5:1 E5:2",
    "D5:2 F#5:2 A5:2 F#5:2",
    "G5:4 r:2 D5:2",
    "E5:2 G5:2 B5:2 G5:2",
    "A5:1 G5:1 E5:2 C5:2 E5:2",
    "D5:2 B4:2 G4:2 B4:2",
    "A4:1 B4:1 C5:1 D5:1 E5:1 F#5:1 A5:2",
    "G5:2 E5:2 B4:2 E5:2",
    "C5:2 E5:2 G5:2 E5:2",
    "F#5:2 A5:2 D5:2 F#5:2",
    "A5:2 F#5:1 E5:1 D5:2 r:2",
]

TUNE = {
    "bpm": 126,
    "units_per_beat": 2,
    "units_per_bar": 8,
    "loop": True,
    "voices": [
        {"instrument": "harp", "gain": 0.45, "pan": -0.15, "bars": MELODY},
        {"instrument": "bell", "gain": 0.1, "pan": 0.35,
         "bars": late_octave_double(MELODY)},
        {"instrument": "bass", "gain": 0.5, "bars": bass_bars(PROGRESSION, ROOTS)},
        {"instrument": "keys", "gain": 0.15, "pan": 0.25,
         "bars": offbeat_bars(PROGRESSION, VOICINGS)},
        {"instrument": "kick", "gain": 0.38, "bars": repeat("x:3 x:1 x:4", 16)},
        {"instrument": "tick", "gain": 0.08, "pan": -0.3, "bars": repeat("r:2 x:2 r:2 x:2", 16)},
        {"instrument": "shaker", "gain": 0.06, "pan": 0.4,
         "bars": repeat("x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1", 16)},
    ],
    "master": ["highpass", 25, "reverb", 25, 50, 60, 60, 10, -7],
    "peak_db": -3,
}
