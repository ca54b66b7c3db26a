"""Speaks a tip with espeak-ng and finishes it with sox into a 16-bit WAV file."""

from pathlib import Path

import sox


def render(text, voice, workdir, out_wav):
    """Speaks ``text`` with the ``voice`` settings of art/sound/tips.py."""
    workdir = Path(workdir)
    workdir.mkdir(parents=True, exist_ok=True)
    spoken = workdir / "spoken.wav"
    sox.run(["espeak-ng", "-v", voice["voice"], "-s", str(voice["speed"]),
             "-p", str(voice["pitch"]), "-g", str(voice["gap"]), "-w", str(spoken), "--", text])
    wav16 = ["-t", "wav", "-e", "signed-integer", "-b", "16", "-c", "1", str(out_wav)]
    sox.sox([[str(spoken)]], wav16,
            ["rate", "-v", sox.RATE, *voice["effects"], "norm", voice["peak_db"],
             "pad", voice["lead_in"], voice["trail"]])
