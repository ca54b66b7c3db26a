"""Measures a finished sound file the way a listener would check it: length,
peak and loudness, read back through sox's own decoder."""

from dataclasses import dataclass
import re

import sox

# Below this RMS a file is as good as silent; at this peak it is clipping.
SILENT_RMS = 0.005
CLIPPING_PEAK = 0.99


@dataclass(frozen=True)
class Measure:
    seconds: float
    peak: float
    rms: float

    def problem(self):
        """Why the file is unusable, or None."""
        if self.peak >= CLIPPING_PEAK:
            return f"clips (peak {self.peak:.3f})"
        if self.rms < SILENT_RMS:
            return f"is silent (RMS {self.rms:.4f})"
        return None


def _field(report, name):
    match = re.search(rf"^{re.escape(name)}:\s+(-?[0-9.]+)", report, re.MULTILINE)
    if not match:
        raise sox.SoxError(f"sox stat printed no {name!r}:\n{report}")
    return float(match.group(1))


def measure(path):
    """Length in seconds, peak (0-1) and RMS of a sound file."""
    report = sox.run(["sox", "-D", str(path), "-n", "stat"])
    peak = max(_field(report, "Maximum amplitude"), -_field(report, "Minimum amplitude"))
    return Measure(_field(report, "Length (seconds)"), peak, _field(report, "RMS     amplitude"))
