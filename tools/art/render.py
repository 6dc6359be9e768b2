#!/usr/bin/env python3
"""Makes every picture the game loads from its sources: `tools/art/render.py [--part room|ui] [NAME...]`.

Each part's script (tools/art/<part>/make.py OUTDIR [NAME...]) writes one SVG per picture; the SVGs
are rendered by rsvg-convert (Debian's librsvg2-bin) at twice their design size, reduced to 256
colours by pngquant, into assets/pictures/, where the game finds them (it draws them at their design
size).
"""
import argparse
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "tools" / "art"
PARTS = ("room", "ui")
OUT = ROOT / "assets" / "pictures"
SCALE = 2
JOBS = min(8, os.cpu_count() or 1)


def make_sources(part, names, svg_dir):
    script = ART / part / "make.py"
    if not script.exists():
        return []
    out = svg_dir / part
    subprocess.run([sys.executable, str(script), str(out), *names], check=True)
    if not names:
        return sorted(out.glob("*.svg"))
    return [p for p in (out / (n[:-4] + ".svg") for n in names) if p.exists()]


def render(svg):
    png = OUT / (svg.stem + ".png")
    tmp = png.with_name(f"{png.stem}.{os.getpid()}.tmp.png")
    result = subprocess.run(["rsvg-convert", "--zoom", str(SCALE), "--format", "png", "--output", str(tmp), str(svg)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        tmp.unlink(missing_ok=True)
        return f"{svg}: {result.stderr.strip() or 'rsvg-convert failed'}"
    # 256 colours without dithering: flat shapes keep their look at a third of the bytes
    small = tmp.with_name(tmp.name.replace(".tmp.png", ".small.png"))
    result = subprocess.run(["pngquant", "256", "--nofs", "--speed", "3", "--strip", "--force", "--output", str(small),
                             str(tmp)], capture_output=True, text=True)
    tmp.unlink(missing_ok=True)
    if result.returncode != 0:
        small.unlink(missing_ok=True)
        return f"{svg}: pngquant: {result.stderr.strip() or 'failed'}"
    small.replace(png)  # the game and the tests never see a half-written picture
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--part", choices=PARTS, action="append", help="only this part's pictures")
    parser.add_argument("names", nargs="*", help="only these pictures (file names as the game asks for them)")
    args = parser.parse_args()
    for tool, package in (("rsvg-convert", "librsvg2-bin"), ("pngquant", "pngquant")):
        if not shutil.which(tool):
            print(f"render.py: {tool} is missing (tools/setup.sh installs {package})", file=sys.stderr)
            return 1
    start = time.monotonic()
    OUT.mkdir(parents=True, exist_ok=True)
    # the SVGs live in a folder of this run's own, so that two runs at once do not meet
    with tempfile.TemporaryDirectory(prefix="escape1-art-") as svg_dir:
        sources = []
        for part in args.part or PARTS:
            sources += make_sources(part, args.names, pathlib.Path(svg_dir))
        with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
            errors = [e for e in pool.map(render, sources) if e]
    for e in errors:
        print(e, file=sys.stderr)
    took = time.monotonic() - start
    print(f"render.py: {len(sources) - len(errors)} pictures in {took:.1f} s into {OUT.relative_to(ROOT)}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
