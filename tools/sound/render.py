"""Renders a tune recipe (music loop or short effect) into a 16-bit WAV file.

Each distinct note is synthesised once by sox (its oscillator layers mixed, an
envelope that reaches silence at the end of its slot), the notes of a voice are
laid end to end, the voices are panned and mixed by sox, and the master chain
(reverb, EQ) runs over the mix.

A loop is rendered three times in a row through the master chain and the
middle copy is kept: its start already holds the reverb tail of its own end, so
the file repeats without a seam.
"""

from fractions import Fraction
import math
from pathlib import Path

import score
import sox

_NOISES = {"whitenoise", "pinknoise", "brownnoise", "tpdfnoise"}


class _NoteRenderer:
    """Synthesises notes of the given instruments, each distinct one only once."""

    def __init__(self, instruments, workdir):
        self._instruments = instruments
        self._workdir = Path(workdir)
        self._cache = {}

    def render(self, instrument_name, event, samples):
        """Raw float bytes of one event lasting exactly ``samples`` samples."""
        if event.kind == "rest" or samples == 0:
            return sox.silence_bytes(samples)
        key = (instrument_name, event.kind, event.pitches, samples)
        if key not in self._cache:
            self._cache[key] = self._synthesise(instrument_name, event, samples)
        return self._cache[key]

    def _synthesise(self, instrument_name, event, samples):
        if instrument_name not in self._instruments:
            raise score.ScoreError(f"no instrument called {instrument_name!r}")
        spec = self._instruments[instrument_name]
        sounding = samples
        if "length" in spec:
            sounding = min(samples, max(1, round(spec["length"] * sox.RATE)))
        stem = self._workdir / f"note{len(self._cache)}"
        inputs = []
        # A glide is one sweeping voice; a chord is one voice per pitch.
        pitches = event.pitches if event.kind == "chord" else (None,)
        for p, pitch in enumerate(pitches):
            for l, (wave, ratio, gain) in enumerate(spec["layers"]):
                layer = stem.with_name(f"{stem.name}_{p}_{l}.f32")
                sox.synth(layer, sounding, wave, _layer_frequency(wave, ratio, pitch, event))
                inputs.append(["-v", f"{gain / len(pitches):.6f}", *sox.raw(layer)])
        attack = min(sounding - 1, round(spec.get("attack", 0.005) * sox.RATE))
        release = max(1, min(sounding - attack, round(spec.get("release", 1.0) * sounding)))
        effects = [*spec.get("effects", []),
                   "fade", spec.get("shape", "h"), f"{attack}s", f"{sounding}s", f"{release}s"]
        note = stem.with_suffix(".f32")
        sox.sox(inputs, sox.raw(note), effects, combine="-m" if len(inputs) > 1 else None)
        data = note.read_bytes()
        if len(data) != 4 * sounding:
            raise sox.SoxError(f"{note} holds {len(data) // 4} samples, expected {sounding}")
        return data + sox.silence_bytes(samples - sounding)


def _layer_frequency(wave, ratio, pitch, event):
    """Sox frequency argument of one layer: noise has none, a fixed text is kept."""
    if wave in _NOISES:
        return None
    if isinstance(ratio, str):
        return ratio
    if event.kind == "glide":
        start, end = event.pitches
        return f"{start * ratio:.3f}:{end * ratio:.3f}"
    if pitch is None:
        raise score.ScoreError(f"a pitched layer ({wave}) needs a note, not a hit")
    return f"{pitch * ratio:.3f}"


def _boundaries(events, samples_per_unit):
    """Sample positions of event edges, rounded once so that voices never drift."""
    for event in events:
        start = round(event.start * samples_per_unit)
        end = round((event.start + event.length) * samples_per_unit)
        yield event, start, end


def _pan_gains(pan):
    """Constant-power left and right gains for pan in [-1, 1]."""
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def render(recipe, instruments, workdir, out_wav):
    """Renders ``recipe`` into ``out_wav`` and returns its length in seconds."""
    workdir = Path(workdir)
    workdir.mkdir(parents=True, exist_ok=True)
    samples_per_unit = Fraction(sox.RATE * 60, recipe["bpm"] * recipe["units_per_beat"])
    units_per_bar = recipe.get("units_per_bar", 0)
    channels = recipe.get("channels", 2)
    notes = _NoteRenderer(instruments, workdir)

    voices = [(v, score.voice_events(v, units_per_bar)) for v in recipe["voices"]]
    lengths = {score.total_length(events) for _, events in voices}
    if recipe.get("loop") and len(lengths) != 1:
        raise score.ScoreError(f"voices of a loop differ in length: {sorted(lengths)}")
    total_units = max(lengths)
    total_exact = total_units * samples_per_unit
    if recipe.get("loop") and total_exact.denominator != 1:
        raise score.ScoreError("a loop must last a whole number of samples; change bpm or length")
    total = round(total_exact)

    mix_inputs = []
    for index, (voice, events) in enumerate(voices):
        track = bytearray()
        for event, start, end in _boundaries(events, samples_per_unit):
            track += notes.render(voice["instrument"], event, end - start)
        track += sox.silence_bytes(total - len(track) // 4)
        mono = workdir / f"voice{index}.f32"
        mono.write_bytes(track)
        gain = voice.get("gain", 1.0)
        if channels == 1:
            mix_inputs.append(["-v", f"{gain:.6f}", *sox.raw(mono)])
            continue
        left, right = _pan_gains(voice.get("pan", 0.0))
        stereo = workdir / f"voice{index}s.f32"
        sox.sox([sox.raw(mono)], sox.raw(stereo, 2),
                ["remix", f"1v{left * gain:.6f}", f"1v{right * gain:.6f}"])
        mix_inputs.append(sox.raw(stereo, 2))

    mix = workdir / "mix.f32"
    if len(mix_inputs) == 1:
        sox.sox(mix_inputs, sox.raw(mix, channels))
    else:
        # -v of 1 on every input: sox would otherwise divide each by the count.
        inputs = [one if one[0] == "-v" else ["-v", "1", *one] for one in mix_inputs]
        sox.sox(inputs, sox.raw(mix, channels), combine="-m")

    master = workdir / "master.f32"
    chain = list(recipe.get("master", []))
    if recipe.get("loop"):
        copies = [sox.raw(mix, channels)] * 3
        sox.sox(copies, sox.raw(master, channels), [*chain, "trim", f"{total}s", f"{total}s"])
        seconds = total / sox.RATE
    else:
        tail = round(recipe.get("tail", 0.3) * sox.RATE)
        fade = min(total + tail, round(0.05 * sox.RATE))
        sox.sox([sox.raw(mix, channels)], sox.raw(master, channels),
                ["pad", "0", f"{tail}s", *chain, "fade", "t", "0", f"{total + tail}s", f"{fade}s"])
        seconds = (total + tail) / sox.RATE

    sox.sox([sox.raw(master, channels)],
            ["-t", "wav", "-e", "signed-integer", "-b", "16", str(out_wav)],
            ["norm", recipe.get("peak_db", -3)])
    return seconds
