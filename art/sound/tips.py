"""Spoken tips "snd/tip/N.mp3", one per training number.

Most trainings loop their tip as background music until the start button is
pressed, so each tip ends in a pause before it repeats.
"""

TIPS = {
    0: "Look at the scales. Find the heaviest thing, and tap it!",
    1: "Remember the animal in each cage. Then tap the animal that is hiding under the cover!",
    2: "Work out the sum, and tap the right answer. Quick as you can!",
    3: "Watch the animals go into the barn. Count them, then tap how many went in!",
}

VOICE = {
    "voice": "en-us+f3",  # a friendly female voice
    "speed": 135,  # words per minute; espeak-ng's default is 175
    "pitch": 58,  # 0-99, a little above the middle
    "gap": 3,  # extra pause between words, in 10 ms steps
    # Warm it up: drop rumble, lift presence a little, a touch of room.
    "effects": ["highpass", 90, "equalizer", 2800, "1q", 2, "lowpass", 9000,
                "reverb", 12, 50, 30, 100, 0, -10],
    "peak_db": -2,
    "lead_in": 0.25,  # seconds of silence before the voice
    "trail": 2.0,  # seconds of silence before a looped tip repeats
}
