#!/usr/bin/env python3
"""The room's touch areas against its pictures: most of every touch area lies on the object that the
art says its tag stands for.

Two sources written apart: tools/art/objects.tsv, where the art scripts noted the box each tag's
object is drawn in when the pictures were last made, and the view catalogue's rows in src/room,
read here from the C++ sources. A hotspot moved in the catalogue, or an object moved in the art and
rendered, fails this until the other follows.
"""
import math
import pathlib
import re
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
OBJECTS = ROOT / "tools" / "art" / "objects.tsv"
W, H = 854, 480
MOST = 0.5        # the share of a touch area (its part on the screen) that must lie on its object

_NUM = r"(-?[0-9.]+)f?"
_ARRAY = re.compile(r"NodeRow\s+(k\w+)\s*\[\s*\]\s*=\s*\{(.*?)\n\s*\};", re.S)
_VIEW = re.compile(r'\bview\(\s*"([^"]+)"\s*,[^;]*?\b(k\w+)\s*\)')
# keeps("view", "builder", "remover", "owner"), keepsAll("view", "owner"): the view, and the owner of its
# nodes as the last text of the call
_KEEPS = re.compile(r'\bkeeps\w*\(\s*"([^"]+)"(?:\s*,\s*"[^"]*")*?\s*,\s*"([^"]+)"\s*\)')
_SPOT = re.compile(r"\b(?:spot|tintedSpot)\(\s*(\d+)\s*,\s*" + r"\s*,\s*".join([_NUM] * 4) +
                   r"(?:\s*,\s*" + _NUM + r")?")


def touch_areas():
    """View -> {tag: (width, height, x, y, degrees)} in fractions of the window, from every C++ file
    of src/room, wherever the rows live; and the views that only keep another's nodes (a turning
    dial's frames), which the art may leave out."""
    arrays, views, keeps = {}, {}, {}
    for source in sorted((ROOT / "src" / "room").rglob("*")):
        if source.suffix not in (".cpp", ".h"):
            continue
        text = source.read_text(encoding="utf-8")
        for name, body in _ARRAY.findall(text):
            arrays[name] = {int(m[0]): tuple(float(v) if v else 0.0 for v in m[1:]) for m in _SPOT.findall(body)}
        views.update(dict(_VIEW.findall(text)))
        keeps.update(dict(_KEEPS.findall(text)))
    missing = sorted(a for a in views.values() if a not in arrays)
    if missing:
        raise AssertionError(f"src/room: views name node tables that were not found: {', '.join(missing)}")
    found = {view: arrays[array] for view, array in views.items()}
    for view, owner in keeps.items():
        found[view] = found.get(owner, {})
    return {view: spots for view, spots in found.items() if spots}, set(keeps)


def objects():
    """View -> {tag: (left, top, width, height)} in design points, from the art's notes."""
    rows = {}
    for number, line in enumerate(OBJECTS.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 6:
            raise AssertionError(f"{OBJECTS.name}:{number}: expected 6 fields, found {len(fields)}")
        rows.setdefault(fields[0], {})[int(fields[1])] = tuple(float(v) for v in fields[2:])
    return rows


def share_on(area, box, steps=40):
    """The share of a touch area's on-screen part that lies in a box, by sampling a grid of points
    across the area as the game turns it (clockwise by its degrees, about its centre)."""
    w, h, x, y, degrees = area
    cx, cy = x * W, (1 - y) * H
    a = math.radians(degrees)
    bx, by, bw, bh = box
    inside = on_screen = 0
    for i in range(steps):
        for j in range(steps):
            u, v = ((i + 0.5) / steps - 0.5) * w * W, ((j + 0.5) / steps - 0.5) * h * H
            px, py = cx + u * math.cos(a) - v * math.sin(a), cy + u * math.sin(a) + v * math.cos(a)
            if not (0 <= px <= W and 0 <= py <= H):
                continue
            on_screen += 1
            inside += bx <= px <= bx + bw and by <= py <= by + bh
    return inside / on_screen if on_screen else 1.0


class TouchAreasLieOnTheirObjects(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.areas, cls.kept = touch_areas()
        cls.objects = objects()

    def test_the_sources_are_read(self):
        # spot checks against the catalogue as written: wall 1's eight touch areas, the chest's dials
        self.assertEqual(sorted(self.areas.get("bg3-1.png", {})), [24, 29, 37, 43, 49, 50, 52, 67])
        self.assertEqual(self.areas["bg3-1-1a.png"][25], (0.35, 0.2, 0.4, 0.5, -20.0))
        self.assertIn("bg3-4b.png", self.areas, "a view that keeps another's nodes has them")
        self.assertGreater(len(self.objects), 80)

    def test_every_touch_area_has_its_object(self):
        missing = [f"{view} {tag}" for view, spots in sorted(self.areas.items()) for tag in sorted(spots)
                   if view in self.objects or view not in self.kept
                   if tag not in self.objects.get(view, {})]
        self.assertEqual(missing, [], "touch areas whose object the art does not note (tools/art/objects.tsv)")

    def test_every_object_has_its_touch_area(self):
        stale = [f"{view} {tag}" for view, tags in sorted(self.objects.items()) for tag in sorted(tags)
                 if tag not in self.areas.get(view, {})]
        self.assertEqual(stale, [], "objects noted for tags that the view has no touch area for")

    def test_most_of_each_touch_area_lies_on_its_object(self):
        off = []
        for view, tags in sorted(self.objects.items()):
            for tag, box in sorted(tags.items()):
                area = self.areas.get(view, {}).get(tag)
                if area is None:
                    continue
                share = share_on(area, box)
                if share < MOST:
                    off.append(f"{view} {tag}: {share:.0%} of the touch area on its object")
        self.assertEqual(off, [], "\n".join(off))

    def test_the_measure_tells_a_moved_object(self):
        area = (0.2, 0.2, 0.5, 0.5, 0.0)   # 170.8 × 96 points about the window's centre
        self.assertAlmostEqual(share_on(area, (341.6, 192, 170.8, 96)), 1.0)
        self.assertAlmostEqual(share_on(area, (427, 0, 400, 480)), 0.5)
        self.assertEqual(share_on(area, (0, 0, 100, 100)), 0.0)
        turned = (0.2, 0.2, 0.5, 0.5, 90.0)   # turned, it stands 96 wide and 170.8 tall
        self.assertAlmostEqual(share_on(turned, (379, 154.6, 96, 170.8)), 1.0)


if __name__ == "__main__":
    unittest.main()
