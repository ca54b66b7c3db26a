"""The scrambling of ".qerva" and ".qvjpg" files.

Each stored byte is (plain byte + K) mod 256. K has one definition,
config/scramble_offset, which CMake reads as well, so the game and the pack
cannot disagree.
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRAMBLED_SUFFIXES = (".qerva", ".qvjpg")


def offset():
    with open(os.path.join(ROOT, "config", "scramble_offset"), encoding="ascii") as f:
        value = int(f.read().strip())
    if not 0 <= value <= 255:
        raise ValueError(f"config/scramble_offset must be 0-255, not {value}")
    return value


def scramble(data, k):
    table = bytes((i + k) % 256 for i in range(256))
    return bytes(data).translate(table)


def unscramble(data, k):
    table = bytes((i - k) % 256 for i in range(256))
    return bytes(data).translate(table)


def is_scrambled_name(name):
    return name.endswith(SCRAMBLED_SUFFIXES)
