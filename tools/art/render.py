#!/usr/bin/env python3
"""Makes every picture the game loads from its sources: `tools/art/render.py [--part room|ui] [NAME...]`.

Each part's script (tools/art/<part>/make.py OUTDIR [NAME...]) writes one SVG per picture; the SVGs
are rendered by rsvg-convert (Debian's librsvg2-bin) at twice their design size, reduced to 256
colours by pngquant and packed again, losslessly, by zopflipng (Debian's zopfli; skipped when it is
not installed), into assets/pictures/, where the game finds them (it draws them at their design
size).

Every picture is drawn in each language of tools/art/words.py; a picture whose English drawing
differs from its Chinese one carries words: its English form goes to assets/pictures/en/ under the
same name, and tools/art/pictures_with_words.txt lists it.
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
OUT_EN = OUT / "en"
WITH_WORDS = ART / "pictures_with_words.txt"
OBJECTS = ART / "objects.tsv"
OBJECTS_HEAD = ("# Where the room's pictures draw the object each tag stands for: view, tag, and the box (left, top,\n"
                "# width, height in design points, from the top left). Written by tools/art/render.py.\n")
SCALE = 2
# the system's fonts, with the Latin face's lining figures
RENDER_ENV = dict(os.environ, FONTCONFIG_FILE=str(ART / "fonts.conf"))
JOBS = min(6, os.cpu_count() or 1)  # the machine is shared: six at most


def make_sources(part, names, svg_dir, lang="zh"):
    script = ART / part / "make.py"
    if not script.exists():
        return []
    out = svg_dir / lang / part
    env = dict(os.environ, ESCAPE1_ART_LANG=lang)
    subprocess.run([sys.executable, str(script), str(out), *names], check=True, env=env)
    if not names:
        return sorted(out.glob("*.svg"))
    return [p for p in (out / (n[:-4] + ".svg") for n in names) if p.exists()]


ZOPFLIPNG = shutil.which("zopflipng")


def render(svg, out=OUT):
    png = out / (svg.stem + ".png")
    tmp = png.with_name(f"{png.stem}.{os.getpid()}.tmp.png")
    result = subprocess.run(["rsvg-convert", "--zoom", str(SCALE), "--format", "png", "--output", str(tmp), str(svg)],
                            capture_output=True, text=True, env=RENDER_ENV)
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
    problem = recompress(small)
    if problem:
        small.unlink(missing_ok=True)
        return f"{svg}: {problem}"
    small.replace(png)  # the game and the tests never see a half-written picture
    return None


def recompress(png):
    """Packs `png` again, losslessly (the same pixels in fewer bytes: the first frame's logo is
    downloaded before anything shows), with zopflipng when it is installed; why it failed, or None."""
    if not ZOPFLIPNG:
        return None
    packed = png.with_name(png.name.replace(".png", ".packed.png"))
    result = subprocess.run([ZOPFLIPNG, "-y", str(png), str(packed)], capture_output=True, text=True)
    if result.returncode != 0:
        packed.unlink(missing_ok=True)
        return f"zopflipng: {result.stderr.strip() or 'failed'}"
    packed.replace(png)
    return None


def with_words(chinese, english):
    """The English sources that differ from their Chinese ones: the pictures that carry words."""
    zh = {p.name: p.read_bytes() for p in chinese}
    return [p for p in english if zh.get(p.name) != p.read_bytes()]


def keep_word_list(sources, english, whole):
    """Updates the list of pictures with words for the pictures made now, and drops the English form
    of a picture that no longer carries words."""
    made = {p.stem + ".png" for p in sources}
    worded = {p.stem + ".png" for p in english}
    listed = set() if whole or not WITH_WORDS.exists() else set(WITH_WORDS.read_text(encoding="utf-8").split())
    listed = (listed - made) | worded
    for name in made - worded:
        (OUT_EN / name).unlink(missing_ok=True)
    WITH_WORDS.write_text("".join(n + "\n" for n in sorted(listed)), encoding="utf-8")


def keep_objects(sources, made_objects):
    """Replaces the rows of tools/art/objects.tsv for the views made now."""
    if not made_objects.exists():
        return
    made = {p.stem + ".png" for p in sources}
    old = OBJECTS.read_text(encoding="utf-8").splitlines(keepends=True) if OBJECTS.exists() else []
    rows = [r for r in old if not r.startswith("#") and r.split("\t")[0] not in made]
    rows += made_objects.read_text(encoding="utf-8").splitlines(keepends=True)
    rows.sort(key=lambda r: (r.split("\t")[0], int(r.split("\t")[1])))
    OBJECTS.write_text(OBJECTS_HEAD + "".join(rows), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--part", choices=PARTS, action="append", help="only this part's pictures")
    parser.add_argument("names", nargs="*", help="only these pictures (file names as the game asks for them)")
    args = parser.parse_args()
    for tool, package in (("rsvg-convert", "librsvg2-bin"), ("pngquant", "pngquant")):
        if not shutil.which(tool):
            print(f"render.py: {tool} is missing (tools/setup.sh installs {package})", file=sys.stderr)
            return 1
    if not ZOPFLIPNG:
        print("render.py: zopflipng is missing (Debian's zopfli): the pictures are left as pngquant packs them",
              file=sys.stderr)
    start = time.monotonic()
    OUT.mkdir(parents=True, exist_ok=True)
    # the SVGs live in a folder of this run's own, so that two runs at once do not meet
    with tempfile.TemporaryDirectory(prefix="escape1-art-") as svg_dir:
        sources, english = [], []
        for part in args.part or PARTS:
            chinese = make_sources(part, args.names, pathlib.Path(svg_dir))
            sources += chinese
            english += with_words(chinese, make_sources(part, args.names, pathlib.Path(svg_dir), "en"))
        unknown = sorted(set(args.names) - {p.stem + ".png" for p in sources})
        if unknown:
            print(f"render.py: no part draws {', '.join(unknown)}", file=sys.stderr)
            return 1
        OUT_EN.mkdir(parents=True, exist_ok=True)
        with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
            errors = [e for e in pool.map(render, sources) if e]
            errors += [e for e in pool.map(lambda svg: render(svg, OUT_EN), english) if e]
        keep_word_list(sources, english, whole=not args.names and not args.part)
        keep_objects(sources, pathlib.Path(svg_dir) / "zh" / "room" / "objects.tsv")
    for e in errors:
        print(e, file=sys.stderr)
    took = time.monotonic() - start
    print(f"render.py: {len(sources) - len(errors)} pictures in {took:.1f} s into {OUT.relative_to(ROOT)}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
