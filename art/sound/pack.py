"""Every sound file of the pack: where it goes under resources/ and what makes it.

kind "music" and "effect" name a recipe (music/NAME.py, or an entry of
effects.py); kind "tip" names an entry of tips.py. Bit rates keep the music
clear and the whole sound set small.
"""

# The sounds share the pack's 15 MiB with the pictures; keep them to a third.
MAX_TOTAL_KIB = 5 * 1024

SOUNDS = [
    # path under resources/, kind, recipe, kbit/s
    ("snd/bg.mp3", "music", "menu", 128),
    ("snd/bg1.mp3", "music", "report", 128),
    ("snd/bggame.mp3", "music", "training", 128),
    ("snd/tip/0.mp3", "tip", 0, 64),
    ("snd/tip/1.mp3", "tip", 1, 64),
    ("snd/tip/2.mp3", "tip", 2, 64),
    ("snd/tip/3.mp3", "tip", 3, 64),
    ("snd/go.mp3", "effect", "go", 96),
    ("snd/right.mp3", "effect", "right", 96),
    ("snd/error.mp3", "effect", "error", 96),
    ("raw/sound 3.mp3", "effect", "race_right", 96),
    ("raw/sound 4.mp3", "effect", "race_wrong", 96),
    ("raw/win.mp3", "effect", "win", 96),
]
