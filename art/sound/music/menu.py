"""Menu music "snd/bg.mp3": a bright, bouncy tune in C major, 16 bars at 108 bpm.

The last bar rests on G so that the loop leans back into its first bar.
Lengths count eighth notes.
"""

from patterns import bass_bars, late_octave_double, offbeat_bars, repeat

PROGRESSION = [
    "C", "G", "Am", "F", "C", "G", "F G", "C",
    "F", "C", "G", "Am", "F", "C", "Dm G", "G",
]

ROOTS = {"C": ("C3", "G2"), "G": ("G2", "D3"), "Am": ("A2", "E3"), "F": ("F2", "C3"),
         "Dm": ("D3", "A2")}
VOICINGS = {"C": "C4+E4+G4", "G": "B3+D4+G4", "Am": "A3+C4+E4", "F": "A3+C4+F4",
            "Dm": "A3+D4+F4"}

MELODY = [
    "E5:2 G5:2 E5:1 D5:1 C5:2",
    "D5:2 B4:2 D5:2 G5:2",
    "C5:2 E5:2 A5:3 G5:1",
    "F5:2 E5:1 D5:1 C5:4",
    "E5:2 G5:2 C6:2 G5:2",
    "B5:1 A5:1 G5:2 D5:4",
    "C5:2 A4:2 B4:2 D5:2",
    "C5:6 r:2",
    "A5:2 A5:1 G5:1 F5:2 A5:2",
    "G5:2 E5:2 C5:4",
    "D5:1 E5:1 F5:2 D5:2 B4:2",
    "C5:2 E5:2 A5:4",
    "A5:1 G5:1 F5:2 E5:2 F5:2",
    "G5:2 E5:1 D5:1 C5:2 E5:2",
    "D5:2 F5:2 B4:2 D5:2",
    "G5:4 r:4",
]

TUNE = {
    "bpm": 108,
    "units_per_beat": 2,
    "units_per_bar": 8,
    "loop": True,
    "voices": [
        {"instrument": "harp", "gain": 0.55, "pan": -0.15, "bars": MELODY},
        # The bell doubles the tune an octave up in the second half only.
        {"instrument": "bell", "gain": 0.12, "pan": 0.35,
         "bars": late_octave_double(MELODY)},
        {"instrument": "bass", "gain": 0.5, "bars": bass_bars(PROGRESSION, ROOTS)},
        {"instrument": "keys", "gain": 0.16, "pan": 0.25,
         "bars": offbeat_bars(PROGRESSION, VOICINGS)},
        {"instrument": "kick", "gain": 0.35, "bars": repeat("x:4 x:4", 16)},
        {"instrument": "tick", "gain": 0.08, "pan": -0.3, "bars": repeat("r:2 x:2 r:2 x:2", 16)},
        {"instrument": "shaker", "gain": 0.05, "pan": 0.4,
         "bars": repeat("x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1", 16)},
    ],
    "master": ["highpass", 25, "reverb", 30, 50, 70, 60, 12, -6],
    "peak_db": -3,
}
