#!/usr/bin/env python3
"""Makes the game's desktop icon from the house style's own shapes: the white butterfly before a
panelled wall with no door, at dusk. Writes packaging/icons/: the SVG, and PNGs rendered by
rsvg-convert (Debian's librsvg2-bin) at the hicolor sizes.

usage: tools/make_icons.py
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools" / "art" / "ui"))
from shapes import butterfly  # noqa: E402
from svg import Svg  # noqa: E402

APP_ID = "org.escape1.escape1"
SIZES = (48, 64, 128, 256, 512)
OUT = ROOT / "packaging" / "icons"


def icon():
    s = Svg(128, 128)
    s.begin(clip=s.clip_rect(4, 4, 120, 120, r=22))
    s.rect(4, 4, 120, 120, s.linear([(0, "dusk_top", 1), (0.6, "dusk_mid", 1), (1, "dusk_low", 1)]), line=False)
    # The wall: a panel with a moulding and no door in it.
    s.rect(22, 30, 84, 98, "walnut", line="line", width=2.5)
    s.rect(30, 38, 68, 90, "walnut_lit", line="walnut_shade", width=2)
    s.rect(38, 46, 52, 36, "oak_shade", line="walnut_shade", width=1.5)
    s.rect(38, 90, 52, 38, "oak_shade", line="walnut_shade", width=1.5)
    s.circle(64, 68, 9, "lamp_glow", line=False, opacity=0.35)
    butterfly(s, 64, 66, 58, "film_white", angle=-14, width=2.5)
    s.end()
    s.rect(4, 4, 120, 120, "none", r=22, line="line", width=3)
    return s.to_string()


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    svg = OUT / (APP_ID + ".svg")
    svg.write_text(icon())
    for size in SIZES:
        png = OUT / ("%d.png" % size)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png), str(svg)], check=True)
    print("wrote", svg.relative_to(ROOT), "and", len(SIZES), "PNGs")


if __name__ == "__main__":
    main()
