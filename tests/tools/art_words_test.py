#!/usr/bin/env python3
"""The words the pictures carry, as a player reads them.

Figures: the Latin face's figures are lining ones, each standing on the baseline and reaching the
capitals' height, as the "1" of the title's "Chapter 1" must. The words are drawn by the art's own text
(tools/art/ui/svg.py, the English face it chooses) and rendered as tools/art/render.py renders every
picture; the figures are measured against an "H" of the same line, so the test knows no size of the
face. Old-style figures (the face's default) fail it: their 1, 2 and 0 stand at the small letters'
height, and 3, 4, 5, 7 and 9 hang below the baseline.

Captions: each caption of the how-to-play pages reads in English as large as in Chinese (the art sets
its Latin words larger by its Latin scale to read alike), on one line or two, and stays on the page
below the pictures.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parents[2]
os.environ["ESCAPE1_ART_LANG"] = "en"  # read by tools/art/words.py as it is imported
sys.path.insert(0, str(ROOT / "tools" / "art"))
sys.path.insert(0, str(ROOT / "tools" / "art" / "ui"))
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import png_probe  # noqa: E402
import help_pages  # noqa: E402
import render  # noqa: E402
import svg  # noqa: E402
import words  # noqa: E402

SIZE = 60
TOLERANCE = 0.15  # of the capital's height: the face's lining 3, 5, 7 and 9 dip a little below the line and its 4
                  # rises above the capitals, where old-style figures are off by a quarter to a third


def alpha_rows(png):
    """Width and rows of alpha values of the RGBA PNG that rsvg-convert writes."""
    width, _, channels, rows = png_probe.read_png(png)
    if channels != 4:
        raise AssertionError(f"{png}: expected RGBA, found {channels} channels")
    return width, [row[3::4] for row in rows]


def glyph_boxes(rows, width):
    """(top, bottom) of each run of inked columns, left to right."""
    inked = [[y for y, row in enumerate(rows) if row[x] > 128] for x in range(width)]
    boxes, current = [], None
    for column in inked + [[]]:
        if column:
            current = (min(column), max(column)) if current is None else \
                (min(current[0], min(column)), max(current[1], max(column)))
        elif current is not None:
            boxes.append(current)
            current = None
    return boxes


@unittest.skipUnless(shutil.which("rsvg-convert"), "rsvg-convert is missing (tools/setup.sh installs librsvg2-bin)")
class ArtFigures(unittest.TestCase):
    def test_the_latin_faces_figures_stand_as_tall_as_its_capitals(self):
        line = "H " + " ".join("0123456789")
        self.assertEqual(words.font(line, None), words.LATIN_FONT, "the line is not set in the Latin face")
        picture = svg.Svg(40 + len(line) * SIZE, SIZE * 2)
        picture.text(20, SIZE * 1.4, line, SIZE, anchor="start")
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder) / "figures.svg"
            source.write_text(picture.to_string(), encoding="utf-8")
            png = pathlib.Path(folder) / "figures.png"
            subprocess.run(["rsvg-convert", "--format", "png", "--output", str(png), str(source)], check=True,
                           env=render.RENDER_ENV)
            width, rows = alpha_rows(png)
        boxes = glyph_boxes(rows, width)
        self.assertEqual(len(boxes), 11, f"expected an H and ten figures, found {len(boxes)} glyphs: {boxes}")
        (cap_top, baseline), figures = boxes[0], boxes[1:]
        slack = (baseline - cap_top) * TOLERANCE
        for figure, (top, bottom) in zip("0123456789", figures):
            with self.subTest(figure=figure):
                self.assertLessEqual(abs(top - cap_top), slack, f"{figure}'s top {top}, the capital's {cap_top}")
                self.assertLessEqual(abs(bottom - baseline), slack, f"{figure}'s foot {bottom}, the baseline {baseline}")


SVG = "{http://www.w3.org/2000/svg}"


def drawn(draw, width, height, language):
    """The SVG elements of a picture drawn in `language`."""
    words.LANG = language
    try:
        picture = svg.Svg(width, height)
        draw(picture)
    finally:
        words.LANG = "en"
    return ElementTree.fromstring(picture.to_string())


def captions(root):
    """(x, [(baseline, size) of its lines]) of each caption: the texts low on the page, by their x."""
    found = {}
    for text in root.iter(SVG + "text"):
        y = float(text.get("y"))
        if y > help_pages.H * 0.75:
            found.setdefault(float(text.get("x")), []).append((y, float(text.get("font-size"))))
    return sorted(found.items())


def pictures_bottom(root):
    """The lowest edge of the page's boxes, the page's own ground left out."""
    return sorted(float(r.get("y")) + float(r.get("height")) for r in root.iter(SVG + "rect"))[-2]


class HelpCaptions(unittest.TestCase):
    def test_each_caption_reads_as_large_in_english_as_in_chinese_and_stays_on_the_page(self):
        self.assertEqual(len(help_pages.PICTURES), 4)
        for name, width, height, draw in help_pages.PICTURES:
            zh, en = captions(drawn(draw, width, height, "zh")), captions(drawn(draw, width, height, "en"))
            self.assertEqual(len(zh), 2, f"{name}: two captions")
            self.assertEqual([x for x, _ in zh], [x for x, _ in en], name)
            floor = pictures_bottom(drawn(draw, width, height, "en"))
            for (x, zh_lines), (_, en_lines) in zip(zh, en):
                with self.subTest(picture=name, caption=x):
                    zh_size = zh_lines[0][1]
                    for _, size in en_lines:
                        self.assertGreaterEqual(size, zh_size * words.LATIN_SCALE - 0.01,
                                                f"set at {size}, the Chinese at {zh_size}")
                    (first_baseline, first_size), (last_baseline, last_size) = en_lines[0], en_lines[-1]
                    # capitals reach about 0.65 of the size above their line, descenders 0.25 below
                    self.assertGreater(first_baseline - 0.65 * first_size, floor, "runs into the pictures")
                    self.assertLess(last_baseline + 0.25 * last_size, height - 2, "runs off the page")


if __name__ == "__main__":
    unittest.main()
