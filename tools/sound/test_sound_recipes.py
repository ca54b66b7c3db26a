"""Tests of the note-list reader, the accompaniment helpers and the renderer.

    /usr/bin/python3 -m unittest discover -s tools/sound -p 'test_*.py'

The renderer cases need sox and are skipped without it.
"""

from fractions import Fraction
import importlib.util
from pathlib import Path
import shutil
import struct
import sys
import tempfile
import unittest

HERE = Path(__file__).resolve().parent
ART = HERE.parent.parent / "art" / "sound"
sys.path[:0] = [str(HERE), str(ART)]

import inspect_sound  # noqa: E402
import patterns  # noqa: E402
import render  # noqa: E402
import score  # noqa: E402
import sox  # noqa: E402
from instruments import INSTRUMENTS  # noqa: E402


def _load(path):
    spec = importlib.util.spec_from_file_location(path.stem, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class NoteNamesTest(unittest.TestCase):
    def test_note_names_map_to_equal_tempered_frequencies(self):
        cases = [("A4", 440.0), ("A3", 220.0), ("C4", 261.6256), ("F#5", 739.9888),
                 ("Bb3", 233.0819), ("C-1", 8.1758)]
        for name, hz in cases:
            with self.subTest(name=name):
                self.assertAlmostEqual(score.frequency(name), hz, places=3)

    def test_malformed_note_names_are_refused(self):
        for name in ["H4", "C", "c4", "C##4", "4C", ""]:
            with self.subTest(name=name), self.assertRaises(score.ScoreError):
                score.frequency(name)


class NoteListTest(unittest.TestCase):
    def test_tokens_become_rests_hits_chords_and_glides(self):
        cases = [
            ("r:2", "rest", 0, Fraction(2)),
            ("x:1", "hit", 0, Fraction(1)),
            ("C4+E4+G4:3/2", "chord", 3, Fraction(3, 2)),
            ("G4~D4:4", "glide", 2, Fraction(4)),
            ("A4:1", "chord", 1, Fraction(1)),
        ]
        for token, kind, pitch_count, length in cases:
            with self.subTest(token=token):
                got_kind, pitches, got_length = score.parse_token(token)
                self.assertEqual((got_kind, len(pitches), got_length), (kind, pitch_count, length))

    def test_bad_tokens_are_refused(self):
        for token in ["C4", "C4:", ":2", "C4:0", "C4:-1", "C4:1/0", "C4:two", "C4~D4~E4:1"]:
            with self.subTest(token=token), self.assertRaises(score.ScoreError):
                score.parse_token(token)

    def test_events_follow_each_other_without_gaps(self):
        events = score.parse_notes("C4:2 r:1 E4:3/2", start=Fraction(8))
        self.assertEqual([e.start for e in events], [8, 10, 11])
        self.assertEqual(score.total_length(events), Fraction(25, 2))

    def test_a_bar_that_is_too_short_or_too_long_names_its_number(self):
        for bar in ["C4:2 D4:2 E4:2", "C4:4 D4:4 E4:1"]:
            with self.subTest(bar=bar):
                with self.assertRaisesRegex(score.ScoreError, "bar 2"):
                    score.parse_bars(["C4:8", bar], units_per_bar=8)


class PatternsTest(unittest.TestCase):
    def test_bass_follows_a_chord_change_in_the_middle_of_a_bar(self):
        roots = {"F": ("F2", "C3"), "G": ("G2", "D3")}
        self.assertEqual(patterns.bass_bars(["F", "F G"], roots),
                         ["F2:2 C3:2 F2:2 C3:2", "F2:2 C3:2 G2:2 D3:2"])

    def test_offbeat_chords_fall_on_beats_two_and_four(self):
        self.assertEqual(patterns.offbeat_bars(["C"], {"C": "C4+E4"}),
                         ["r:2 C4+E4:2 r:2 C4+E4:2"])

    def test_transposing_moves_every_note_and_keeps_rests(self):
        self.assertEqual(patterns.transpose_octaves(["C5:1 F#4+Bb4:2 r:1"], 1),
                         ["C6:1 F#5+Bb5:2 r:1"])

    def test_rest_bars_last_as_long_as_the_bars_they_replace(self):
        self.assertEqual(patterns.rest_bars(["C5:3/2 D5:1/2 E5:6", "r:6"]), ["r:8", "r:6"])

    def test_late_octave_double_rests_through_the_first_half_then_plays_an_octave_up(self):
        self.assertEqual(patterns.late_octave_double(["C5:4", "D5:2 E5:2", "F4:4", "G4+B4:4"]),
                         ["r:4", "r:4", "F5:4", "G5+B5:4"])


class RecipesTest(unittest.TestCase):
    def test_every_tune_has_full_bars_and_voices_of_one_length(self):
        for path in sorted((ART / "music").glob("*.py")):
            tune = _load(path).TUNE
            with self.subTest(tune=path.stem):
                lengths = {score.total_length(score.voice_events(v, tune["units_per_bar"]))
                           for v in tune["voices"]}
                self.assertEqual(len(lengths), 1)
                seconds = lengths.pop() * 60 / (tune["bpm"] * tune["units_per_beat"])
                self.assertTrue(20 <= seconds <= 40, f"{seconds} s")

    def test_every_voice_names_a_known_instrument(self):
        recipes = [_load(p).TUNE for p in (ART / "music").glob("*.py")]
        recipes += list(_load(ART / "effects.py").EFFECTS.values())
        for recipe in recipes:
            for voice in recipe["voices"]:
                self.assertIn(voice["instrument"], INSTRUMENTS)

    def test_the_pack_names_every_recipe_it_uses(self):
        pack = _load(ART / "pack.py").SOUNDS
        effects = _load(ART / "effects.py").EFFECTS
        tips = _load(ART / "tips.py").TIPS
        for path, kind, recipe, _ in pack:
            with self.subTest(path=path):
                if kind == "music":
                    self.assertTrue((ART / "music" / f"{recipe}.py").exists())
                elif kind == "effect":
                    self.assertIn(recipe, effects)
                else:
                    self.assertIn(recipe, tips)


class MeasureTest(unittest.TestCase):
    def test_clipping_and_silent_files_are_reported_and_normal_ones_pass(self):
        cases = [(0.67, 0.15, None), (0.99, 0.2, "clips"), (1.0, 0.3, "clips"),
                 (0.3, 0.004, "silent"), (0.0, 0.0, "silent")]
        for peak, rms, problem in cases:
            with self.subTest(peak=peak, rms=rms):
                found = inspect_sound.Measure(1.0, peak, rms).problem()
                if problem is None:
                    self.assertIsNone(found)
                else:
                    self.assertIn(problem, found)


def _read_wav_samples(path):
    """16-bit samples of a canonical WAV file as sox writes it."""
    data = Path(path).read_bytes()
    at = data.index(b"data") + 8
    count = (len(data) - at) // 2
    return struct.unpack(f"<{count}h", data[at:at + 2 * count])


@unittest.skipIf(shutil.which("sox") is None, "sox is not installed")
class RenderTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)

    def _render(self, recipe):
        out = Path(self.work.name) / "out.wav"
        seconds = render.render(recipe, INSTRUMENTS, self.work.name, out)
        return seconds, _read_wav_samples(out)

    def test_a_loop_lasts_exactly_its_bars_and_joins_without_a_jump(self):
        loop = {"bpm": 105, "units_per_beat": 2, "units_per_bar": 8, "loop": True,
                "voices": [{"instrument": "harp", "bars": ["C5:2 E5:2 G5:4"] * 2},
                           {"instrument": "bass", "bars": ["C3:4 G2:4"] * 2}],
                "master": ["reverb", 30]}
        seconds, samples = self._render(loop)
        frames = 2 * 8 * sox.RATE * 60 // (105 * 2)
        self.assertEqual(len(samples), 2 * frames)
        self.assertAlmostEqual(seconds, frames / sox.RATE)
        self.assertLess(abs(samples[0] - samples[-2]), 2000)

    def test_a_loop_that_is_not_a_whole_number_of_samples_is_refused(self):
        loop = {"bpm": 120, "units_per_beat": 4, "loop": True,
                "voices": [{"instrument": "harp", "notes": "C5:1"}]}
        with self.assertRaisesRegex(score.ScoreError, "whole number of samples"):
            self._render(loop)

    def test_an_effect_is_mono_ends_in_silence_and_is_never_clipped(self):
        effect = {"bpm": 150, "units_per_beat": 4, "channels": 1, "loop": False, "tail": 0.2,
                  "voices": [{"instrument": "bell", "notes": "G5:1 C6:3"}], "peak_db": -2}
        seconds, samples = self._render(effect)
        self.assertEqual(len(samples), round(seconds * sox.RATE))
        self.assertEqual(samples[-1], 0)
        self.assertLess(max(abs(s) for s in samples), 32767)
        self.assertGreater(max(abs(s) for s in samples), 20000)

    def test_chords_glides_and_drum_hits_all_sound(self):
        cases = [("bell", "C5+E5+G5:4"), ("boop", "E4~A3:4"), ("kick", "x:4"), ("shaker", "x:4")]
        for instrument, notes in cases:
            with self.subTest(instrument=instrument, notes=notes):
                effect = {"bpm": 150, "units_per_beat": 4, "channels": 1, "tail": 0.1,
                          "voices": [{"instrument": instrument, "notes": notes}]}
                _, samples = self._render(effect)
                self.assertGreater(max(abs(s) for s in samples), 20000)

    def test_a_drum_hit_on_a_pitched_instrument_is_refused(self):
        effect = {"bpm": 150, "units_per_beat": 4, "channels": 1,
                  "voices": [{"instrument": "harp", "notes": "x:1"}]}
        with self.assertRaisesRegex(score.ScoreError, "needs a note"):
            self._render(effect)

    def test_an_unknown_instrument_is_named_in_the_error(self):
        effect = {"bpm": 150, "units_per_beat": 4, "channels": 1,
                  "voices": [{"instrument": "tuba", "notes": "C4:1"}]}
        with self.assertRaisesRegex(score.ScoreError, "tuba"):
            self._render(effect)


if __name__ == "__main__":
    unittest.main()
