"""MP3 encoding with lame, the same bytes on every run.

Lame writes no ID3 tag unless asked and its info frame holds no date; the info
frame's encoder delay and padding let a gapless decoder (mpg123, which SDL2_mixer
uses) loop the music without a gap. Replay-gain analysis is switched off
because it only adds numbers to that frame.
"""

import sox


def mp3(in_wav, out_mp3, kbps, stereo):
    """Encodes a 16-bit WAV file at a constant bit rate."""
    sox.run(["lame", "--quiet", "--noreplaygain", "--cbr", "-b", str(kbps), "-q", "2",
             "-m", "j" if stereo else "m", str(in_wav), str(out_mp3)])
