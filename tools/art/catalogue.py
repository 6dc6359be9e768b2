"""The room's view catalogue as the game has it, read from its C++ tables.

The art scripts place objects under the hotspots and the contact sheets outline them, so both read
the rows straight from src/room/view_catalogue_*.cpp instead of keeping a copy that could drift.
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = sorted((ROOT / "src" / "room").glob("view_catalogue_*.cpp"))

_ARRAY = re.compile(r"constexpr NodeRow (k\w+)\[\] = \{(.*?)\n\};", re.S)
_VIEW = re.compile(r'view\("([^"]+)",\s*(?:"[^"]*",\s*"[^"]*",\s*)?(k\w+)\)')
_NUM = r"(-?[0-9.]+)f?"
_SPOT = re.compile(r"spot\((\d+),\s*" + r",\s*".join([_NUM] * 4) + r"(?:,\s*" + _NUM + r")?\)")
_TINTED = re.compile(r"tintedSpot\((\d+),\s*" + r",\s*".join([_NUM] * 4) + r",\s*Tint::(\w+)\)")
_PICTURE = re.compile(r'(?:hiddenPicture|picture|piece)\((\d+),\s*"([^"]+)",\s*' + _NUM + r",\s*" + _NUM)


class Node:
    """One node of a view: a hotspot (w, h > 0) or a picture, in fractions of the window."""

    def __init__(self, tag, x, y, w=0.0, h=0.0, rotation=0.0, tint=None, picture=None):
        self.tag, self.x, self.y, self.w, self.h = tag, x, y, w, h
        self.rotation, self.tint, self.picture = rotation, tint, picture

    @property
    def is_spot(self):
        return self.picture is None


def _rows(body):
    nodes = []
    for line in body.splitlines():
        line = line.strip()
        m = _TINTED.search(line)
        if m:
            t, w, h, x, y, tint = m.groups()
            nodes.append(Node(int(t), float(x), float(y), float(w), float(h), 0.0, tint.lower()))
            continue
        m = _PICTURE.search(line)
        if m:
            t, pic, x, y = m.groups()
            nodes.append(Node(int(t), float(x), float(y), picture=pic))
            continue
        m = _SPOT.search(line)
        if m:
            t, w, h, x, y, rot = m.groups()
            nodes.append(Node(int(t), float(x), float(y), float(w), float(h), float(rot or 0)))
    return nodes


def load():
    """Background file name -> list of nodes in builder order, for every view that has nodes."""
    views = {}
    for source in SOURCES:
        text = source.read_text(encoding="utf-8")
        arrays = {name: _rows(body) for name, body in _ARRAY.findall(text)}
        for background, array in _VIEW.findall(text):
            if array not in arrays:
                raise ValueError(f"{source.name}: view {background} names unknown table {array}")
            views[background] = arrays[array]
    if "bg3-4a.png" in views:
        views.setdefault("bg3-4b.png", views["bg3-4a.png"])
    return views


if __name__ == "__main__":
    for name, nodes in sorted(load().items()):
        print(name, " ".join(str(n.tag) for n in nodes))
