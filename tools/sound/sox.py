"""Runs sox so that the same command always writes the same bytes.

Every intermediate signal is raw 32-bit float at one rate, so nothing is
rounded or dithered until the final 16-bit file. ``-R`` seeds sox's noise and
pluck generators with a fixed value; ``-D`` turns off dither, which is random.
"""

import subprocess

RATE = 44100
_COMMON = ["sox", "-R", "-D", "-q", "-V1"]


class SoxError(RuntimeError):
    """A sox, lame or espeak-ng run that failed."""


def run(args):
    """Runs a tool and raises SoxError with its output when it fails."""
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise SoxError(f"{' '.join(map(str, args))} failed:\n{result.stdout}")
    return result.stdout


def raw(path, channels=1):
    """Sox arguments naming a raw float file of this pipeline."""
    return ["-t", "f32", "-r", str(RATE), "-c", str(channels), str(path)]


def sox(inputs, output, effects=(), combine=None):
    """One sox run: inputs (lists of arguments each), one output, an effect chain."""
    args = list(_COMMON)
    if combine:
        args.append(combine)
    for one in inputs:
        args.extend(one)
    args.extend(output)
    args.extend(str(e) for e in effects)
    run(args)


def synth(output, samples, wave, freq=None):
    """Renders one oscillator of ``samples`` samples into a raw mono file."""
    spec = [wave] if freq is None else [wave, freq]
    sox([["-n"]], raw(output), ["synth", f"{samples}s", *spec])


def silence_bytes(samples, channels=1):
    """Raw float silence: 0.0 is four zero bytes."""
    return bytes(4 * samples * channels)
