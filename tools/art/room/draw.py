"""SVG primitives in the house style: flat shapes with a lit face, a shade face and a dark outline.

Coordinates are design points with the origin at the top left (SVG's); `frac` turns the game's
fractions (origin bottom left, x/y the centre) into a box.
"""
import math
import random
import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from style import DESIGN_W, DESIGN_H, LINE_WIDTH, SHADOW_OPACITY, FONT_FAMILY, c  # noqa: E402
from words import font as face_for, set_size  # noqa: E402

W, H = DESIGN_W, DESIGN_H
LINE = c("line")


def frac(x, y, w, h):
    """The box (left, top, width, height) in points of a node at (x, y) sized w × h in fractions."""
    return ((x - w / 2) * W, (1 - y - h / 2) * H, w * W, h * H)


def node_box(node):
    return frac(node.x, node.y, node.w, node.h)


def centre(box):
    x, y, w, h = box
    return x + w / 2, y + h / 2


def inset(box, dx, dy=None):
    dy = dx if dy is None else dy
    x, y, w, h = box
    return (x + dx, y + dy, w - 2 * dx, h - 2 * dy)


class Svg:
    """A picture being drawn: a list of SVG elements and the gradients they share."""

    def __init__(self, width=W, height=H):
        self.width, self.height = width, height
        self.defs = {}
        self.parts = []
        self.objects = {}     # tag -> the box (left, top, width, height) its object is drawn in
        self.quiet = 0        # above 0 while a front is drawn shrunk: its tags are its close-up's

    def add(self, text):
        self.parts.append(text)
        return self

    def define(self, key, text):
        self.defs.setdefault(key, text)
        return f"url(#{key})"

    def object(self, tags, box):
        """Notes that the object one or more tags stand for is drawn in this box (design points of the
        view); tools/art/objects.tsv keeps the notes of the tags the view has touch areas for, and a
        test holds the touch areas against them. Returns the box."""
        if not self.quiet:
            for tag in (tags if isinstance(tags, (tuple, list)) else (tags,)):
                self.objects[tag] = tuple(round(v, 1) for v in box)
        return box

    def group(self, transform, draw):
        """Draws `draw(self)` inside a transformed group."""
        self.add(f'<g transform="{transform}">')
        draw(self)
        self.add("</g>")

    def text(self):
        defs = "".join(self.defs.values())
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}"><defs>{defs}</defs>{"".join(self.parts)}</svg>\n')


def _stroke(stroke, width):
    if stroke is None:
        return ""
    return f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"'


def rect(s, box, fill, stroke=LINE, width=LINE_WIDTH, rx=0, opacity=1.0):
    x, y, w, h = box
    op = f' opacity="{opacity}"' if opacity != 1.0 else ""
    s.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}"'
          f'{_stroke(stroke, width)}{op}/>')


def poly(s, points, fill, stroke=LINE, width=LINE_WIDTH, opacity=1.0):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    op = f' opacity="{opacity}"' if opacity != 1.0 else ""
    s.add(f'<polygon points="{pts}" fill="{fill}"{_stroke(stroke, width)}{op}/>')


def line(s, x1, y1, x2, y2, stroke=LINE, width=LINE_WIDTH, opacity=1.0, dash=None):
    op = f' opacity="{opacity}"' if opacity != 1.0 else ""
    da = f' stroke-dasharray="{dash}"' if dash else ""
    s.add(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{stroke}" '
          f'stroke-width="{width}" stroke-linecap="round"{op}{da}/>')


def path(s, d, fill="none", stroke=LINE, width=LINE_WIDTH, opacity=1.0, dash=None):
    op = f' opacity="{opacity}"' if opacity != 1.0 else ""
    da = f' stroke-dasharray="{dash}"' if dash else ""
    s.add(f'<path d="{d}" fill="{fill}"{_stroke(stroke, width)}{op}{da}/>')


def circle(s, cx, cy, r, fill, stroke=LINE, width=LINE_WIDTH, opacity=1.0):
    op = f' opacity="{opacity}"' if opacity != 1.0 else ""
    s.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{_stroke(stroke, width)}{op}/>')


def ellipse(s, cx, cy, rx, ry, fill, stroke=LINE, width=LINE_WIDTH, opacity=1.0):
    op = f' opacity="{opacity}"' if opacity != 1.0 else ""
    s.add(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"'
          f'{_stroke(stroke, width)}{op}/>')


def label(s, x, y, text, size, fill, anchor="middle", weight="normal"):
    """Text in the project's font (never hand-drawn letters)."""
    s.add(f'<text x="{x:.1f}" y="{y:.1f}" font-family="{face_for(text, FONT_FAMILY)}" font-size="{set_size(text, size)}" '
          f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}">{text}</text>')


def shadow(s, box, dx=5, dy=6, rx=0):
    x, y, w, h = box
    rect(s, (x + dx, y + dy, w, h), c("shadow"), stroke=None, rx=rx, opacity=SHADOW_OPACITY)


def block(s, box, face, lit, shade, rx=0, edge=None):
    """A solid front lit from the upper left: face, a lit band on top and left, a shade band on the
    bottom and right, then the outline."""
    x, y, w, h = box
    e = edge if edge is not None else max(2.0, min(w, h) * 0.06)
    if rx:
        # rounded: the light as a lit rim inside the outline, the shade as a band along the bottom
        rect(s, box, shade, rx=rx, stroke=None)
        rect(s, (x, y, w - e * 0.6, h - e * 0.8), lit, rx=rx, stroke=None)
        rect(s, (x + e * 0.6, y + e * 0.6, w - e * 1.2, h - e * 1.4), face, rx=max(1, rx - e * 0.5), stroke=None)
        rect(s, box, "none", rx=rx)
        return
    rect(s, box, face, stroke=None, rx=rx)
    poly(s, [(x, y), (x + w, y), (x + w - e, y + e), (x + e, y + e), (x + e, y + h - e), (x, y + h)],
         lit, stroke=None)
    poly(s, [(x + w, y), (x + w, y + h), (x, y + h), (x + e, y + h - e), (x + w - e, y + h - e),
             (x + w - e, y + e)], shade, stroke=None)
    rect(s, box, "none", rx=rx)


def wood(s, box, kind="walnut", rx=0, edge=None):
    block(s, box, c(kind), c(kind + "_lit"), c(kind + "_shade"), rx=rx, edge=edge)
    grain(s, inset(box, 1), rx=rx)


# The wood's grain, drawn: long wavering streaks, darker and lighter, and now and then a knot with
# the grain bending round it. Lines rather than noise, so the pictures stay small; the same box
# always gets the same grain.
GRAIN_SPACING = 11.0


def grain(s, box, rx=0, opacity=1.0):
    """The grain laid over a wooden face, running along it."""
    x, y, w, h = box
    if w < 6 or h < 6:
        return
    rnd = random.Random(f"{x:.0f},{y:.0f},{w:.0f},{h:.0f}")
    horizontal = w >= h * 0.5
    length, across = (w, h) if horizontal else (h, w)
    spacing = max(2.5, min(GRAIN_SPACING, across / 5))
    clip = f"grain{len(s.defs)}"
    s.define(clip, f'<clipPath id="{clip}"><rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}"/>'
                   '</clipPath>')
    out = []
    knot = (rnd.uniform(0.2, 0.8) * length, rnd.uniform(0.2, 0.8) * across) if length * across > 40000 else None
    k = spacing * rnd.uniform(0.2, 1.0)
    while k < across:
        amp, phase = spacing * rnd.uniform(0.2, 0.9), rnd.uniform(0, 6.3)
        pts = []
        for i in range(9):
            u = length * i / 8
            v = k + amp * math.sin(phase + i * 0.9)
            if knot:
                du, dv = u - knot[0], v - knot[1]
                d2 = du * du + dv * dv
                v += dv * 900 / (d2 + 300)   # the grain swells round the knot
            pts.append((x + u, y + v) if horizontal else (x + v, y + u))
        d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}" + "".join(
            f" Q{pts[i][0]:.1f} {pts[i][1]:.1f} {(pts[i][0] + pts[i + 1][0]) / 2:.1f} {(pts[i][1] + pts[i + 1][1]) / 2:.1f}"
            for i in range(1, 8)) + f" L{pts[8][0]:.1f} {pts[8][1]:.1f}"
        dark = rnd.random() < 0.8
        colour = "#1e120b" if dark else "#e8c49a"
        out.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{rnd.uniform(0.6, 1.8) * min(1, spacing / 5):.2f}" '
                   f'opacity="{opacity * rnd.uniform(0.06, 0.16):.2f}"/>')
        k += spacing * rnd.uniform(0.6, 1.4)
    if knot:
        kx, ky = (x + knot[0], y + knot[1]) if horizontal else (x + knot[1], y + knot[0])
        for r, o in ((6, 0.22),):
            out.append(f'<ellipse cx="{kx:.1f}" cy="{ky:.1f}" rx="{r * (2.2 if horizontal else 1):.1f}" '
                       f'ry="{r * (1 if horizontal else 2.2):.1f}" fill="none" stroke="#1e120b" stroke-width="1.2" '
                       f'opacity="{o * opacity:.2f}"/>')
    s.add(f'<g clip-path="url(#{clip})">' + "".join(out) + "</g>")


def brass(s, box, rx=0):
    block(s, box, c("brass"), c("brass_lit"), c("brass_shade"), rx=rx)


def knob(s, cx, cy, r):
    circle(s, cx + r * 0.25, cy + r * 0.3, r, c("shadow"), stroke=None, opacity=SHADOW_OPACITY)
    circle(s, cx, cy, r, c("brass"))
    circle(s, cx - r * 0.3, cy - r * 0.3, r * 0.4, c("brass_lit"), stroke=None)


def keyhole(s, cx, cy, size, colour=None):
    col = colour or c("ink")
    circle(s, cx, cy - size * 0.25, size * 0.28, col, stroke=None)
    poly(s, [(cx - size * 0.14, cy - size * 0.2), (cx + size * 0.14, cy - size * 0.2),
             (cx + size * 0.22, cy + size * 0.45), (cx - size * 0.22, cy + size * 0.45)], col, stroke=None)


def lock_plate(s, box, keyhole_colour=None):
    """A brass escutcheon with its keyhole, fitted to the box."""
    x, y, w, h = box
    cx, cy = centre(box)
    rect(s, box, c("brass"), rx=min(w, h) * 0.25)
    rect(s, inset(box, min(w, h) * 0.12), c("brass_lit"), stroke=None, rx=min(w, h) * 0.18, opacity=0.5)
    keyhole(s, cx, cy, min(w, h) * 0.6, keyhole_colour)
    for px in (x + w * 0.15, x + w * 0.85):
        for py in (y + h * 0.18, y + h * 0.82):
            circle(s, px, py, min(w, h) * 0.05, c("brass_shade"), width=0.8)


def rotated(s, box, degrees, draw):
    """Draws `draw(s)` turned clockwise about the box's centre, as the game turns its hotspot."""
    if not degrees:
        draw(s)
        return
    cx, cy = centre(box)
    s.group(f"rotate({degrees} {cx:.1f} {cy:.1f})", draw)


def light(s, strength=0.22):
    """The warm lamp light falling from the upper left over the whole picture, and a dusk vignette."""
    g = s.define("lamp", '<radialGradient id="lamp" cx="0.12" cy="0.05" r="1.1">'
                 f'<stop offset="0" stop-color="{c("lamp_glow")}" stop-opacity="0.55"/>'
                 f'<stop offset="0.55" stop-color="{c("lamp_glow")}" stop-opacity="0.08"/>'
                 f'<stop offset="1" stop-color="{c("night")}" stop-opacity="0.45"/></radialGradient>')
    s.add(f'<rect x="0" y="0" width="{s.width}" height="{s.height}" fill="{g}" opacity="{strength * 3:.2f}"/>')


def arc_point(cx, cy, r, degrees):
    """A point on a circle, 0° at the top, turning clockwise."""
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)
