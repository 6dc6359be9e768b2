"""A small SVG writer in the house style: every shape gets the palette colour, the outline and the light.

Coordinates are design points with the origin at the top left (SVG's), y growing downwards. A picture
is written at its design size; tools/art/render.py renders it at style.SCALE times that.
"""
import os
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import style  # noqa: E402
from words import font as face_for, set_size  # noqa: E402
from style import c  # noqa: E402,F401


def _attrs(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        parts.append("%s=%s" % (key.rstrip("_").replace("_", "-"), quoteattr(str(value))))
    return " ".join(parts)


def _fill(name):
    """A palette name, a url(#...) paint, "none", or a literal colour."""
    if name is None or name == "none" or name.startswith("url(") or name.startswith("#"):
        return name or "none"
    return c(name)


class Svg:
    """One picture: a list of SVG elements and the gradients they use."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs = []
        self.body = []
        self._ids = 0

    # --- paints -----------------------------------------------------------------------------------
    def new_id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient (stops: (offset, palette name, opacity)); returns its url paint."""
        gid = self.new_id("lg")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, _fill(n), a) for o, n, a in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, st))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.new_id("rg")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, _fill(n), a) for o, n, a in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, st))
        return "url(#%s)" % gid

    # --- shapes -----------------------------------------------------------------------------------
    def add(self, tag, fill="none", line=True, width=None, **attrs):
        attrs["fill"] = _fill(fill)
        if line:
            attrs.setdefault("stroke", c("line") if line is True else _fill(line))
            attrs.setdefault("stroke_width", width if width is not None else style.LINE_WIDTH)
            attrs.setdefault("stroke_linejoin", "round")
            attrs.setdefault("stroke_linecap", "round")
        self.body.append("<%s %s/>" % (tag, _attrs(attrs)))

    def rect(self, x, y, w, h, fill, r=0, **kw):
        self.add("rect", fill, x=x, y=y, width_=w, height=h, rx=r or None, **kw)

    def circle(self, cx, cy, r, fill, **kw):
        self.add("circle", fill, cx=cx, cy=cy, r=r, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        self.add("ellipse", fill, cx=cx, cy=cy, rx=rx, ry=ry, **kw)

    def path(self, d, fill, **kw):
        self.add("path", fill, d=d, **kw)

    def poly(self, points, fill, **kw):
        self.add("polygon", fill, points=" ".join("%g,%g" % p for p in points), **kw)

    def line(self, x1, y1, x2, y2, colour="line", width=None, **kw):
        self.add("line", "none", line=colour, width=width, x1=x1, y1=y1, x2=x2, y2=y2, **kw)

    def shadow(self, cx, cy, rx, ry):
        """The cast shadow under an object, offset to the lower right (light from the upper left)."""
        self.ellipse(cx + rx * 0.08, cy, rx, ry, "shadow", line=False, opacity=style.SHADOW_OPACITY)

    def text(self, x, y, words, size, fill="ink", anchor="middle", weight="normal", outline=None, **kw):
        """Text set in the house font; outline draws a halo behind it for legibility on pictures."""
        base = dict(x=x, y=y, font_family=face_for(words, style.FONT_FAMILY), font_size=set_size(words, size),
                    text_anchor=anchor, font_weight=weight, **kw)
        if outline:
            halo = dict(base, fill=_fill(outline), stroke=_fill(outline), stroke_width=size * 0.16,
                        stroke_linejoin="round")
            self.body.append("<text %s>%s</text>" % (_attrs(halo), escape(words)))
        self.body.append("<text %s>%s</text>" % (_attrs(dict(base, fill=_fill(fill))), escape(words)))

    def lines(self, x, y, rows, size, gap=1.45, **kw):
        """Several text lines, the first baseline at y."""
        for i, row in enumerate(rows):
            self.text(x, y + i * size * gap, row, size, **kw)

    # --- groups -----------------------------------------------------------------------------------
    def begin(self, transform=None, opacity=None, filter_=None, clip=None):
        self.body.append("<g %s>" % _attrs({"transform": transform, "opacity": opacity, "filter": filter_,
                                            "clip-path": clip}))

    def end(self):
        self.body.append("</g>")

    def clip_rect(self, x, y, w, h, r=0):
        cid = self.new_id("cp")
        self.defs.append('<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
                         % (cid, x, y, w, h, r))
        return "url(#%s)" % cid

    def clip_path(self, d):
        cid = self.new_id("cp")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    def raw(self, markup):
        self.body.append(markup)

    def to_string(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                '<defs>%s</defs>%s</svg>\n' % (self.width, self.height, self.width, self.height,
                                               "".join(self.defs), "".join(self.body)))
