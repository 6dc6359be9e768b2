"""Parts drawn once and used by several pictures: panels, buttons, arrows, butterflies, flowers, marks."""
import math

from words import fit


def bevel_panel(s, x, y, w, h, face="walnut", lit="walnut_lit", shade="walnut_shade", r=8, inner=None, border=10):
    """A wooden panel lit from the upper left: a lit rim on top and left, a shaded rim below and right."""
    s.rect(x + 3, y + 4, w, h, "shadow", r=r, line=False, opacity=0.25)
    s.rect(x, y, w, h, shade, r=r)
    s.rect(x + 1, y + 1, w - border * 0.6, h - border * 0.6, lit, r=r, line=False)
    s.rect(x + border * 0.4, y + border * 0.4, w - border * 0.8, h - border * 0.8, face, r=max(r - 2, 0), line=False)
    if inner:
        s.rect(x + border, y + border, w - 2 * border, h - 2 * border, inner, r=max(r - 4, 0))


def brass_corners(s, x, y, w, h, size=14):
    """Brass fittings on the four corners of a frame."""
    for cx, cy, sx, sy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
        s.path("M%g,%g h%g q%g,%g %g,%g v%g z" % (cx, cy, sx * size, -sx * size * 0.1, sy * size * 0.5,
                                                   -sx * size, sy * size, -sy * size * 0.0), "brass")
        s.circle(cx + sx * size * 0.35, cy + sy * size * 0.35, size * 0.13, "brass_lit", width=1)


def plate_button(s, w, h, label, size=None, face="walnut", text="gold_text", left=0):
    """A button: a wooden plate with a brass rim and a label in the house font, the words made small
    enough to fit; the plate fills the picture from `left` to its right edge."""
    s.begin(transform="translate(%g,0)" % left)
    w -= left
    s.rect(2, 3, w - 3, h - 4, "shadow", r=h * 0.3, line=False, opacity=0.3)
    s.rect(1, 1, w - 4, h - 5, "brass_shade", r=h * 0.3)
    s.rect(3, 3, w - 8, h - 9, s.linear([(0, "brass_lit", 1), (1, "brass", 1)]), r=h * 0.26, line=False)
    s.rect(6, 6, w - 14, h - 15, s.linear([(0, face + "_lit", 1), (1, face, 1)]), r=h * 0.2, width=1.2)
    if label:  # without one, the caller sets its own words and marks on the plate
        fs = fit(label, size or h * 0.42, w - 26, bold=True)
        s.text(w / 2 - 1.5, h / 2 + fs * 0.36 - 1.5, label, fs, fill=text, weight="bold")
    s.end()


def round_button(s, d, draw_icon):
    """A round brass button of diameter d with an icon drawn by draw_icon(s, cx, cy, r)."""
    r = d / 2 - 4
    s.circle(d / 2 + 2, d / 2 + 3, r, "shadow", line=False, opacity=0.3)
    s.circle(d / 2, d / 2, r, "brass_shade")
    s.circle(d / 2 - 1, d / 2 - 1, r - 3, s.radial([(0, "brass_lit", 1), (1, "brass", 1)], cx=0.35, cy=0.3, r=0.8),
             line=False)
    s.circle(d / 2, d / 2, r * 0.78, s.linear([(0, "walnut_lit", 1), (1, "walnut_shade", 1)]), width=1.2)
    draw_icon(s, d / 2, d / 2, r * 0.78)


def arrow_shape(s, w, h, direction):
    """A brass arrow pointing left, right or down, filling w x h with a margin."""
    m = 5
    if direction == "down":
        pts = [(m, m + h * 0.1), (w / 2, h - m), (w - m, m + h * 0.1), (w / 2, h * 0.42)]
    else:
        pts = [(w - m - w * 0.1, m), (m, h / 2), (w - m - w * 0.1, h - m), (w * 0.58, h / 2)]
        if direction == "right":
            pts = [(w - x, y) for x, y in pts]
    s.poly([(x + 2, y + 3) for x, y in pts], "shadow", line=False, opacity=0.3)
    s.poly(pts, s.linear([(0, "brass_lit", 1), (0.6, "brass", 1), (1, "brass_shade", 1)], x2=1, y2=1), width=2.5)


def butterfly(s, cx, cy, size, wing="paper", edge="line", angle=0, open_=1.0, body="ink", width=1.5):
    """A butterfly seen from above: four wings around a slim body; open_ narrows the wings (0..1)."""
    s.begin(transform="translate(%g,%g) rotate(%g) scale(%g,1)" % (cx, cy, angle, max(open_, 0.15)))
    u = size / 2
    for sx in (-1, 1):
        s.path("M0,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g 0,%g z" % (
            -u * 0.1, sx * u * 0.5, -u * 1.2, sx * u * 1.25, -u * 1.0, sx * u * 1.0, -u * 0.2,
            sx * u * 0.8, u * 0.1, sx * u * 0.3, u * 0.05, u * 0.05), wing, line=edge, width=width)
        s.path("M0,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g 0,%g z" % (
            u * 0.05, sx * u * 0.7, u * 0.05, sx * u * 0.85, u * 0.55, sx * u * 0.45, u * 0.75,
            sx * u * 0.25, u * 0.85, sx * u * 0.05, u * 0.5, u * 0.35), wing, line=edge, width=width)
        s.circle(sx * u * 0.62, -u * 0.55, u * 0.12, edge, line=False, opacity=0.5)
    s.ellipse(0, 0, u * 0.07, u * 0.45, body, line=False)
    s.path("M0,%g q%g,%g %g,%g M0,%g q%g,%g %g,%g" % (-u * 0.4, -u * 0.1, -u * 0.3, -u * 0.3, -u * 0.45,
                                                      -u * 0.4, u * 0.1, -u * 0.3, u * 0.3, -u * 0.45),
           "none", line=body, width=width * 0.8)
    s.end()


def flower(s, cx, cy, r, petals=5, colour="film_red", centre="brass_lit", line="line", width=1.5):
    """A flower seen from the front: petals around a round centre."""
    for i in range(petals):
        a = 2 * math.pi * i / petals - math.pi / 2
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        s.ellipse(px, py, r * 0.45, r * 0.26, colour, line=line, width=width,
                  transform="rotate(%g %g %g)" % (math.degrees(a), px, py))
    s.circle(cx, cy, r * 0.28, centre, line=line, width=width)


def mark(s, cx, cy, r, kind, fill="ink", line=False, width=1.5):
    """One of the four marks of the dial's controls: circle, triangle, square, star."""
    if kind == "circle":
        s.circle(cx, cy, r * 0.8, fill, line=line, width=width)
    elif kind == "triangle":
        s.poly([(cx, cy - r), (cx + r * 0.92, cy + r * 0.68), (cx - r * 0.92, cy + r * 0.68)], fill, line=line,
               width=width)
    elif kind == "square":
        s.rect(cx - r * 0.72, cy - r * 0.72, r * 1.44, r * 1.44, fill, line=line, width=width)
    elif kind == "star":
        pts = []
        for i in range(10):
            a = math.pi * i / 5 - math.pi / 2
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        s.poly(pts, fill, line=line, width=width)
    else:
        raise ValueError("unknown mark %r" % kind)


def leaf(s, x, y, length, angle, fill="leaf", width=1.5):
    s.begin(transform="translate(%g,%g) rotate(%g)" % (x, y, angle))
    s.path("M0,0 Q%g,%g %g,0 Q%g,%g 0,0 z" % (length * 0.5, -length * 0.35, length, length * 0.5, length * 0.35),
           fill, width=width)
    s.line(0, 0, length * 0.85, 0, "leaf_shade", width=1)
    s.end()

