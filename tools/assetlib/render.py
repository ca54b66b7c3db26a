"""SVG to picture bytes, byte for byte the same on every run.

rsvg-convert draws the SVG; Pillow writes the result again so that the file
carries no time stamp or other chunk that would change between runs.
"""

import io
import subprocess

from PIL import Image


def svg_to_image(svg_text, width=None, height=None):
    cmd = ["rsvg-convert", "--format=png"]
    if width:
        cmd += ["--width", str(width)]
    if height:
        cmd += ["--height", str(height)]
    result = subprocess.run(cmd, input=svg_text.encode("utf-8"), capture_output=True, check=False)
    if result.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + result.stderr.decode("utf-8", "replace"))
    image = Image.open(io.BytesIO(result.stdout))
    image.load()
    return image.convert("RGBA")


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def jpeg_bytes(image, quality=90):
    # JPEG has no transparency: lay the picture on white first.
    flat = Image.new("RGB", image.size, (255, 255, 255))
    flat.paste(image, mask=image.getchannel("A"))
    out = io.BytesIO()
    flat.save(out, format="JPEG", quality=quality, optimize=True)
    return out.getvalue()
