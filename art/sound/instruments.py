"""The instruments of the tindrovel music and effects, as sox oscillator layers.

Each instrument is a list of layers (sox synth wave, frequency, gain) mixed into
one note, an envelope and optional sox effects:

- frequency is a multiple of the note's pitch, or a fixed sox frequency text
  for drums ("110:45" sweeps from 110 Hz down to 45 Hz), or None for noise;
- attack is the fade-in in seconds; shape is the sox fade shape of the decay
  ("l" fast and percussive, "p" holds then falls, "h" smooth); release is the
  part of the note over which it fades out (1.0: the whole note decays);
- length, when given, caps how long the note sounds (the rest of its slot is
  silent), so that a drum hit does not depend on how far away the next one is.

Every note ends at silence inside its own slot: the voices can be laid end to
end with no click between notes and none at the loop seam.
"""

INSTRUMENTS = {
    # Lead: a plucked string for the attack, a sine underneath for a round body.
    "harp": {
        "layers": [("pluck", 1.0, 0.55), ("sine", 1.0, 0.45), ("sine", 2.0, 0.08)],
        "attack": 0.004,
        "shape": "p",
        "release": 1.0,
        "effects": ["lowpass", 6000],
    },
    # Glockenspiel-like bell for sparkles and chimes: inharmonic partials that
    # die away fast.
    "bell": {
        "layers": [("sine", 1.0, 0.7), ("sine", 2.76, 0.18), ("sine", 5.4, 0.07)],
        "attack": 0.002,
        "shape": "l",
        "release": 1.0,
        "length": 1.2,
    },
    # Warm, soft bass: triangle and sine an octave apart, no buzz.
    "bass": {
        "layers": [("triangle", 1.0, 0.6), ("sine", 1.0, 0.5), ("sine", 2.0, 0.1)],
        "attack": 0.008,
        "shape": "p",
        "release": 0.9,
        "effects": ["lowpass", 1200],
    },
    # Off-beat chord stabs: soft triangle organ that decays quickly.
    "keys": {
        "layers": [("triangle", 1.0, 0.7), ("sine", 2.0, 0.15)],
        "attack": 0.006,
        "shape": "h",
        "release": 1.0,
        "length": 0.3,
        "effects": ["lowpass", 3500],
    },
    # Soft kick: a short sine that falls in pitch.
    "kick": {
        "layers": [("sine", "120:45", 1.0)],
        "attack": 0.002,
        "shape": "l",
        "release": 1.0,
        "length": 0.22,
    },
    # Shaker: a breath of high noise.
    "shaker": {
        "layers": [("whitenoise", None, 1.0)],
        "attack": 0.004,
        "shape": "l",
        "release": 1.0,
        "length": 0.07,
        "effects": ["highpass", 6000, "lowpass", 12000],
    },
    # Wood block tick on the back beats.
    "tick": {
        "layers": [("sine", "1250", 0.8), ("triangle", "2500", 0.2)],
        "attack": 0.001,
        "shape": "l",
        "release": 1.0,
        "length": 0.06,
    },
    # Fanfare horn: a filtered sawtooth with a square for body.
    "horn": {
        "layers": [("sawtooth", 1.0, 0.5), ("square", 1.0, 0.15), ("sine", 1.0, 0.5)],
        "attack": 0.015,
        "shape": "p",
        "release": 0.8,
        "effects": ["lowpass", 2600],
    },
    # The gentle "try again" sound: a low, rounded square, filtered dark.
    "hum": {
        "layers": [("square", 1.0, 0.35), ("triangle", 1.0, 0.6), ("sine", 0.5, 0.3)],
        "attack": 0.01,
        "shape": "h",
        "release": 0.7,
        "effects": ["lowpass", 700],
    },
    # Soft wooden "boop" for a wrong answer in the race: a sine with a little
    # triangle, rounded at both ends.
    "boop": {
        "layers": [("sine", 1.0, 0.8), ("triangle", 1.0, 0.3)],
        "attack": 0.01,
        "shape": "h",
        "release": 0.6,
        "effects": ["lowpass", 1500],
    },
    # Bright two-tone "bling" for a right answer in the race.
    "chip": {
        "layers": [("square", 1.0, 0.2), ("sine", 1.0, 0.6), ("sine", 2.0, 0.2)],
        "attack": 0.002,
        "shape": "l",
        "release": 1.0,
        "effects": ["lowpass", 5000],
    },
    # A quick upward sweep under the start sound.
    "swoosh": {
        "layers": [("pinknoise", None, 1.0)],
        "attack": 0.15,
        "shape": "h",
        "release": 0.5,
        "effects": ["bandpass", 2500, "1.5q"],
    },
}
