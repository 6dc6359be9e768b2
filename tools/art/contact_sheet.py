#!/usr/bin/env python3
"""Draws every room view with its hotspots outlined into contact sheets, for review:
`tools/art/contact_sheet.py [OUTDIR]` (default build/art/contact).

Each tile is a view's picture from assets/pictures at half its design size; its hotspots are drawn
as the game turns them (red), with the upright box the game tests touches against (dashed) and the
tag; picture nodes (counters, keys, pieces) are laid over it at their places (blue outline); the box
that the art notes for each tag's object (tools/art/objects.tsv) is outlined in green.
"""
import base64
import math
import pathlib
import subprocess
import sys

import catalogue

ROOT = pathlib.Path(__file__).resolve().parents[2]
PICTURES = ROOT / "assets" / "pictures"
W, H = 854, 480
TILE_W, TILE_H, LABEL_H = 427, 240, 22
COLUMNS, ROWS = 3, 4
TINTS = {"red": "#ff3030", "blue": "#3070ff", "yellow": "#ffd000"}


def data_uri(path):
    return "data:image/png;base64," + base64.b64encode(path.read_bytes()).decode("ascii")


def png_size(path):
    head = path.read_bytes()[16:24]
    return int.from_bytes(head[:4], "big") / 2, int.from_bytes(head[4:], "big") / 2


def hotspot(node, sx, sy):
    cx, cy = node.x * W * sx, (1 - node.y) * H * sy
    w, h = node.w * W * sx, node.h * H * sy
    colour = TINTS.get(node.tint, "#ff3030")
    a = math.radians(node.rotation)
    bw, bh = abs(w * math.cos(a)) + abs(h * math.sin(a)), abs(w * math.sin(a)) + abs(h * math.cos(a))
    return (f'<rect x="{cx - w / 2:.1f}" y="{cy - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{colour}" '
            f'fill-opacity="0.12" stroke="{colour}" stroke-width="2" transform="rotate({node.rotation} {cx:.1f} {cy:.1f})"/>'
            f'<rect x="{cx - bw / 2:.1f}" y="{cy - bh / 2:.1f}" width="{bw:.1f}" height="{bh:.1f}" fill="none" '
            f'stroke="{colour}" stroke-width="1" stroke-dasharray="4 3"/>'
            f'<text x="{cx:.1f}" y="{cy + 4:.1f}" font-size="12" font-family="sans-serif" fill="#ffffff" '
            f'stroke="#000000" stroke-width="2.5" paint-order="stroke" text-anchor="middle">{node.tag}</text>')


def picture_node(node, sx, sy):
    path = PICTURES / node.picture
    cx, cy = node.x * W * sx, (1 - node.y) * H * sy
    if not path.exists():
        return (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="6" fill="#ff00ff"/>')
    pw, ph = png_size(path)
    pw, ph = pw * sx, ph * sy
    return (f'<image x="{cx - pw / 2:.1f}" y="{cy - ph / 2:.1f}" width="{pw:.1f}" height="{ph:.1f}" '
            f'href="{data_uri(path)}" opacity="0.85"/>'
            f'<rect x="{cx - pw / 2:.1f}" y="{cy - ph / 2:.1f}" width="{pw:.1f}" height="{ph:.1f}" fill="none" '
            f'stroke="#3070ff" stroke-width="1.5"/>')


def object_boxes():
    """View -> [(tag, box)] from the art's notes of where each tag's object is drawn."""
    boxes = {}
    source = ROOT / "tools" / "art" / "objects.tsv"
    if source.exists():
        for line in source.read_text(encoding="utf-8").splitlines():
            if line and not line.startswith("#"):
                view, tag, *box = line.split("\t")
                boxes.setdefault(view, []).append((int(tag), tuple(float(v) for v in box)))
    return boxes


OBJECTS = object_boxes()


def object_box(box, sx, sy):
    x, y, w, h = box
    return (f'<rect x="{x * sx:.1f}" y="{y * sy:.1f}" width="{w * sx:.1f}" height="{h * sy:.1f}" fill="none" '
            f'stroke="#30d050" stroke-width="1.5" stroke-dasharray="2 2"/>')


def tile(name, nodes, x, y):
    sx, sy = TILE_W / W, TILE_H / H
    path = PICTURES / name
    clip = f"clip{abs(hash(name))}"
    parts = [f'<g transform="translate({x} {y})"><clipPath id="{clip}"><rect width="{TILE_W}" height="{TILE_H}"/>'
             f'</clipPath><g clip-path="url(#{clip})">']
    if path.exists():
        parts.append(f'<image x="0" y="0" width="{TILE_W}" height="{TILE_H}" href="{data_uri(path)}"/>')
    else:
        parts.append(f'<rect width="{TILE_W}" height="{TILE_H}" fill="#ff00ff"/>')
    for _, box in OBJECTS.get(name, []):
        parts.append(object_box(box, sx, sy))
    for node in nodes:
        parts.append(hotspot(node, sx, sy) if node.is_spot else picture_node(node, sx, sy))
    parts.append('</g>')
    parts.append(f'<rect y="{TILE_H}" width="{TILE_W}" height="{LABEL_H}" fill="#222222"/>'
                 f'<text x="6" y="{TILE_H + 16}" font-size="14" font-family="sans-serif" fill="#ffffff">'
                 f'{name}{"" if path.exists() else "  (missing)"}</text></g>')
    return "".join(parts)


def room_views():
    views = catalogue.load()
    names = set(views) | {p.name for p in PICTURES.glob("bg3-*.png")}
    names = {n for n in names if png_size_ok(n)}
    return [(n, views.get(n, [])) for n in sorted(names)]


def png_size_ok(name):
    path = PICTURES / name
    return not path.exists() or png_size(path) == (W, H)


def main(argv):
    out = pathlib.Path(argv[1]) if len(argv) > 1 else ROOT / "build" / "art" / "contact"
    out.mkdir(parents=True, exist_ok=True)
    views = room_views()
    per_sheet = COLUMNS * ROWS
    sheets = 0
    for start in range(0, len(views), per_sheet):
        chunk = views[start:start + per_sheet]
        width, height = COLUMNS * (TILE_W + 8), ROWS * (TILE_H + LABEL_H + 8)
        tiles = [tile(name, nodes, (i % COLUMNS) * (TILE_W + 8), (i // COLUMNS) * (TILE_H + LABEL_H + 8))
                 for i, (name, nodes) in enumerate(chunk)]
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
               f'<rect width="{width}" height="{height}" fill="#444444"/>{"".join(tiles)}</svg>')
        sheets += 1
        svg_path = out / f"room-{sheets:02d}.svg"
        svg_path.write_text(svg, encoding="utf-8")
        subprocess.run(["rsvg-convert", "--output", str(svg_path.with_suffix(".png")), str(svg_path)], check=True)
        svg_path.unlink()
    missing = [n for n, _ in views if not (PICTURES / n).exists()]
    print(f"contact_sheet.py: {len(views)} views on {sheets} sheets in {out}"
          + (f"; missing: {' '.join(missing)}" if missing else ""))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
