"""The room's furniture and objects, each drawn once and used by the wall that shows it and by its
close-ups, so a cabinet looks the same from afar and near."""
import math
import re

from draw import (W, H, LINE, c, grain, rect, poly, line, path, circle, ellipse, label, shadow, block, wood,
                  brass, knob, lock_plate, rotated, centre, inset, arc_point, face_for, set_size, FONT_FAMILY)
from words import say, fit


# --- surfaces --------------------------------------------------------------------------------------

def wallpaper(s, box):
    """Cream plaster papered with pale stripes and a small four-petal motif in the plaster's shade."""
    rect(s, box, c("plaster"), stroke=None)
    paper = s.define("wallpaper", '<pattern id="wallpaper" width="48" height="56" patternUnits="userSpaceOnUse">'
                     f'<rect x="0" y="0" width="14" height="56" fill="{c("plaster_shade")}" opacity="0.28"/>'
                     f'<g fill="{c("plaster_shade")}" opacity="0.4" transform="translate(31 28)">'
                     '<ellipse cx="0" cy="-5" rx="2.4" ry="4.2"/><ellipse cx="0" cy="5" rx="2.4" ry="4.2"/>'
                     '<ellipse cx="-5" cy="0" rx="4.2" ry="2.4"/><ellipse cx="5" cy="0" rx="4.2" ry="2.4"/></g>'
                     '</pattern>')
    rect(s, box, paper, stroke=None)


def plaster_wall(s, top=0, bottom=H, wainscot=0.72):
    """Cream plaster over a walnut wainscot, a crown moulding at the top, the floor below."""
    wallpaper(s, (0, top, W, bottom - top))
    wy = top + (bottom - top) * wainscot
    rect(s, (0, wy, W, bottom - wy), c("wainscot"), stroke=None)
    for i in range(7):
        x = 14 + i * (W - 28) / 7
        block(s, (x, wy + 14, (W - 28) / 7 - 14, bottom - wy - 40), c("wainscot"), c("walnut_lit"),
              c("walnut_shade"), edge=3)
    grain(s, (0, wy, W, bottom - wy), opacity=0.7)
    # the chair rail and the crown moulding, each a lit top edge over a shaded lip
    rect(s, (0, wy - 6, W, 8), c("walnut_lit"))
    rect(s, (0, wy + 2, W, 3), c("walnut_shade"), stroke=None)
    rect(s, (0, top, W, 16), c("walnut"))
    rect(s, (0, top + 2, W, 3), c("walnut_lit"), stroke=None)
    rect(s, (0, top + 16, W, 5), c("walnut_shade"), stroke=None)
    rect(s, (0, top + 21, W, 3), c("shadow"), stroke=None, opacity=0.15)


def floor(s, y):
    """The floorboards, running away from the eye towards the room's vanishing point (its middle, at
    eye height), grained; the skirting along the wall."""
    rect(s, (0, y, W, H - y), c("floor"), stroke=None)
    grain(s, (0, y, W, H - y), opacity=0.8)
    vx, vy = W / 2, H / 2
    for i in range(-6, 19):
        xb = i * 64
        xt = vx + (xb - vx) * (y - vy) / (H - vy)
        line(s, xb, H, xt, y, stroke=c("floor_lit"), width=1.5, opacity=0.6)
    rect(s, (0, y - 8, W, 10), c("walnut_shade"))


def wood_backdrop(s, kind="walnut"):
    """A close-up filled by a wooden front or the inside of a piece of furniture."""
    rect(s, (0, 0, W, H), c(kind), stroke=None)
    grain(s, (0, 0, W, H))
    for i in range(14):
        y = 20 + i * 34
        path(s, f"M0 {y} C {W * 0.3} {y - 8}, {W * 0.6} {y + 10}, {W} {y - 2}",
             stroke=c(kind + "_shade"), width=1.2, opacity=0.5)


def plaster_backdrop(s):
    wallpaper(s, (0, 0, W, H))


def cavity(s, box, depth=18):
    """The dark inside of an open compartment, its walls in perspective."""
    x, y, w, h = box
    rect(s, box, c("walnut_shade"))
    poly(s, [(x, y), (x + w, y), (x + w - depth, y + depth), (x + depth, y + depth)], c("walnut"), stroke=None)
    poly(s, [(x, y), (x + depth, y + depth), (x + depth, y + h - depth), (x, y + h)], c("walnut"), stroke=None)
    rect(s, (x + depth, y + depth, w - 2 * depth, h - 2 * depth), "#2a1910", stroke=None)
    grain(s, (x + depth, y + depth, w - 2 * depth, h - 2 * depth), opacity=0.6)
    # the light from the upper left reaches into the opening: a soft lit wedge on its back and floor
    g = s.define("cavity_light", '<linearGradient id="cavity_light" x1="0" y1="0" x2="1" y2="1">'
                 f'<stop offset="0" stop-color="{c("oak_lit")}" stop-opacity="0.14"/>'
                 f'<stop offset="0.6" stop-color="{c("oak_lit")}" stop-opacity="0"/></linearGradient>')
    rect(s, (x + depth, y + depth, w - 2 * depth, h - 2 * depth), g, stroke=None)
    poly(s, [(x, y + h), (x + depth, y + h - depth), (x + w - depth, y + h - depth), (x + w, y + h)],
         c("walnut_lit"), stroke=None)
    rect(s, box, "none")


# --- furniture fronts ----------------------------------------------------------------------------

def panel(s, box, kind="walnut", knobs=(), keyhole_at=None, pull=None):
    """A framed door or drawer front with its fittings; `pull(s, cx, cy, size)` draws each knob."""
    x, y, w, h = box
    shadow(s, box)
    wood(s, box, kind)
    m = min(w, h) * 0.14
    block(s, inset(box, m), c(kind + "_shade"), c(kind), c(kind + "_lit"), edge=max(2, m * 0.4))
    grain(s, inset(box, m + max(2, m * 0.4)), opacity=0.8)
    for fx, fy in knobs:
        (pull or knob)(s, x + w * fx, y + h * fy, max(3.5, min(w, h) * 0.06))
    if keyhole_at:
        fx, fy = keyhole_at
        pw, ph = max(10, min(w, h) * 0.16), max(14, min(w, h) * 0.22)
        lock_plate(s, (x + w * fx - pw / 2, y + h * fy - ph / 2, pw, ph))


def drawer_front(s, box, kind="walnut", keyhole_colour=None, rusty=False, pull=None):
    """A drawer front; `pull(s, cx, cy, size)` draws its handle (a brass bar by default)."""
    x, y, w, h = box
    shadow(s, box)
    wood(s, box, kind)
    # a sunk moulding round the drawer's face: its upper and left lips in shade, the lower and right lit
    face = inset(box, min(w, h) * 0.12)
    block(s, face, c(kind), c(kind + "_shade"), c(kind + "_lit"), edge=max(1.5, min(w, h) * 0.04))
    grain(s, inset(face, 2))
    cx, cy = centre(box)
    hw, hh = min(w * 0.3, 140), max(5, min(h * 0.12, 16))
    if pull:
        pull(s, cx, cy, hh)
    else:
        bail_pull(s, cx, cy, hw, hh)
    if keyhole_colour or rusty:
        pw, ph = min(w, h) * 0.22, min(w, h) * 0.3
        lock_plate(s, (cx - pw / 2, y + h * 0.12, pw, ph), keyhole_colour)
        if rusty:
            for i in range(6):
                circle(s, cx - pw / 2 + (i * 37 % 10) / 10 * pw, y + h * 0.12 + (i * 53 % 10) / 10 * ph,
                       pw * 0.09, "#8a4b24", stroke=None, opacity=0.8)


def bail_pull(s, cx, cy, hw, hh):
    """A brass bail pull: two round backplates on the drawer, a bowed handle hanging between them,
    its shadow on the wood below; lit from the upper left."""
    r = max(3.0, hh * 0.55)
    x0, x1 = cx - hw / 2, cx + hw / 2
    bow = f"M{x0:.1f} {cy:.1f} C{x0:.1f} {cy + hh * 1.3:.1f} {x1:.1f} {cy + hh * 1.3:.1f} {x1:.1f} {cy:.1f}"
    s.add(f'<path d="{bow}" fill="none" stroke="{c("shadow")}" stroke-width="{hh * 0.45:.1f}" opacity="0.25" '
          f'transform="translate({hh * 0.25:.1f} {hh * 0.35:.1f})"/>')
    path(s, bow, stroke=c("line"), width=hh * 0.55)
    path(s, bow, stroke=c("brass"), width=hh * 0.35)
    for px in (x0, x1):
        circle(s, px, cy, r, c("brass"))
        circle(s, px - r * 0.3, cy - r * 0.3, r * 0.35, c("brass_lit"), stroke=None)


def open_drawer(s, box, kind="walnut"):
    """A drawer pulled out towards the viewer: its inside seen from above, its front below."""
    x, y, w, h = box
    front_h = h * 0.28
    inner = (x, y, w, h - front_h)
    shadow(s, box)
    cavity(s, inner, depth=min(w, h) * 0.08)
    wood(s, (x - 6, y + h - front_h, w + 12, front_h), kind)
    cx = x + w / 2
    rect(s, (cx - w * 0.12, y + h - front_h * 0.6, w * 0.24, front_h * 0.22), c("brass"), rx=3)
    return inset(inner, min(w, h) * 0.1)


def open_door(s, box, hinge="left", kind="walnut"):
    """A compartment whose door has swung open: the dark inside and the door edge-on at its hinge."""
    x, y, w, h = box
    shadow(s, box)
    cavity(s, box, depth=min(w, h) * 0.1)
    dw = w * 0.22
    if hinge == "left":
        poly(s, [(x, y), (x - dw, y - h * 0.06), (x - dw, y + h * 1.06), (x, y + h)], c(kind + "_lit"))
    else:
        poly(s, [(x + w, y), (x + w + dw, y - h * 0.06), (x + w + dw, y + h * 1.06), (x + w, y + h)],
             c(kind + "_lit"))
    return inset(box, min(w, h) * 0.14)


def carcass(s, box, kind="walnut", top_trim=True):
    """The body of a cabinet or chest that fronts are set in."""
    x, y, w, h = box
    shadow(s, box, 8, 8)
    wood(s, box, kind, edge=6)
    if top_trim:
        rect(s, (x - 6, y - 8, w + 12, 12), c(kind + "_lit"))
    rect(s, (x + 4, y + h - 2, w - 8, 8), c(kind + "_shade"))


# --- small objects ---------------------------------------------------------------------------------

FILM_COLOURS = {"yellow": "#e3c13b", "red": "#c8403a", "blue": "#3f67b5", "green": "#3f9a5b", "white": "#f1efe6"}


def film(s, cx, cy, size, colour, tilt=-12):
    """A coloured film slide in a card mount, a flower drawn on it."""
    def draw(t):
        box = (cx - size / 2, cy - size * 0.4, size, size * 0.8)
        shadow(t, box, 3, 3)
        rect(t, box, c("paper"), rx=3)
        win = inset(box, size * 0.12)
        rect(t, win, FILM_COLOURS[colour], opacity=0.9)
        fx, fy = centre(win)
        for k in range(5):
            px, py = arc_point(fx, fy, size * 0.13, k * 72)
            circle(t, px, py, size * 0.08, c("paper"), width=1, opacity=0.8)
        circle(t, fx, fy, size * 0.06, c("ink"), stroke=None)
    s.group(f"rotate({tilt} {cx:.1f} {cy:.1f})", draw)


# The pieces' outlines in units of the piece's size, about its centre: each fits inside ±0.5 so that
# its picture (a square of that size) holds it whole; the figure's sockets are the same outlines.
TIN_OUTLINES = {
    # the forearm from the elbow down, the mitten hand at its end
    "Arm": "M-0.1,-0.48 h0.3 l-0.04,0.76 h-0.3 z M-0.2,0.26 h0.36 q0.08,0.12 -0.02,0.22 h-0.3 q-0.1,-0.1 -0.04,-0.22 z",
    # the wind-up key, lying on its side: two wings on the left, the stem going right into the head
    "Ear": "M-0.1,-0.06 C-0.2,-0.36 -0.48,-0.34 -0.46,-0.14 C-0.45,-0.02 -0.34,0 -0.24,0 "
           "C-0.34,0 -0.45,0.02 -0.46,0.14 C-0.48,0.34 -0.2,0.36 -0.1,0.06 L0.3,0.06 L0.3,0.14 L0.42,0.14 "
           "L0.42,-0.14 L0.3,-0.14 L0.3,-0.06 z",
    "Eye": None,   # a round eye, drawn as circles
    # the shin and the boot, its toe to the left
    "Foot": "M-0.17,-0.45 h0.34 v0.46 h0.1 q0.08,0 0.08,0.1 v0.24 h-0.7 q0,-0.2 0.18,-0.22 z",
    # the neck ring between head and body, wider at the shoulders
    "Neck": "M-0.2,-0.34 h0.4 l0.06,0.68 h-0.52 z",
}
EYE_R = 0.22   # the eye's radius in units of the piece's size; the figure's other eye is the same


def _outline(kind, cx, cy, u):
    """The outline of a piece as an SVG path at (cx, cy), size u: every number scales by u, and the
    points of the absolute commands (M, L, C) move to the centre."""
    out, command, n = [], "", 0
    for tok in re.findall(r"[A-Za-z]|-?[0-9.]+", TIN_OUTLINES[kind]):
        if tok.isalpha():
            command, n = tok, 0
            out.append(tok)
            continue
        v = float(tok) * u
        if command in "MLC":
            v += cx if n % 2 == 0 else cy
        out.append(f"{v:.2f}")
        n += 1
    return " ".join(out)


def tin_piece(s, kind, cx, cy, size, outline_only=False):
    """A piece of the tin figure (arm, ear key, eye, foot, neck); as an empty socket when missing: the
    hole in the figure with a dashed line round it, which the placed piece covers exactly."""
    u = size
    if kind == "Eye":
        r = u * EYE_R
        if outline_only:
            circle(s, cx, cy, r, "#1a1410", stroke=c("paper"), width=1.2)
            s.parts[-1] = s.parts[-1].replace("/>", ' stroke-dasharray="3 3"/>')
            return
        tin_eye(s, cx, cy, r)
        return
    d = _outline(kind, cx, cy, u)
    if outline_only:
        path(s, d, fill="#1a1410", stroke=c("paper"), width=1.2, dash="4 3")
        return
    fill = c("brass") if kind == "Ear" else c("steel")
    path(s, d, fill=fill, stroke=c("ink"), width=2.6)
    # the lit edge on the upper left of each piece
    path(s, d, fill="none", stroke=c("brass_lit") if kind == "Ear" else "#c9d0d8", width=1.2, opacity=0.7)
    if kind == "Neck":
        for i in range(3):
            line(s, cx - u * 0.2, cy - u * 0.17 + i * u * 0.17, cx + u * 0.2, cy - u * 0.17 + i * u * 0.17,
                 stroke=c("iron_lit"), width=1.2)
    elif kind == "Ear":
        circle(s, cx - u * 0.34, cy - u * 0.16, u * 0.05, c("brass_shade"), stroke=None)
        circle(s, cx - u * 0.34, cy + u * 0.16, u * 0.05, c("brass_shade"), stroke=None)


def tin_eye(s, cx, cy, r):
    """One of the figure's round glass eyes in its brass rim."""
    circle(s, cx, cy, r, c("paper"), stroke=c("ink"), width=2.6)
    circle(s, cx, cy, r * 0.82, "none", stroke=c("brass"), width=r * 0.2)
    circle(s, cx + r * 0.08, cy + r * 0.08, r * 0.42, c("blue"), stroke=None)
    circle(s, cx + r * 0.08, cy + r * 0.08, r * 0.18, c("ink"), stroke=None)
    circle(s, cx - r * 0.25, cy - r * 0.25, r * 0.14, "#ffffff", stroke=None)


def jar(s, box, lid_hole=True, bottom_open=False, butterfly=0.0, candy=False, butterfly_at=None):
    """The round glass jar on its stand; `butterfly` 0..1 is how far the white butterfly has come,
    rising from the jar's floor to `butterfly_at` (its centre in the jar, by default the middle)."""
    x, y, w, h = box
    cx = x + w / 2
    body = (x + w * 0.12, y + h * 0.2, w * 0.76, h * 0.72)
    bx, by, bw, bh = body
    ellipse(s, cx + 6, by + bh + 4, bw * 0.5, bh * 0.08, c("shadow"), stroke=None, opacity=0.3)
    path(s, f"M{bx + bw * 0.18} {by} h {bw * 0.64} q {bw * 0.2} {bh * 0.08} {bw * 0.18} {bh * 0.3} "
         f"v {bh * 0.55} q 0 {bh * 0.15} {-bw * 0.18} {bh * 0.15} h {-bw * 0.64} q {-bw * 0.18} 0 "
         f"{-bw * 0.18} {-bh * 0.15} v {-bh * 0.55} q 0 {-bh * 0.22} {bw * 0.18} {-bh * 0.3} z",
         fill=_glass(s), stroke=LINE, width=2, opacity=0.7)
    # the glass's far side: the back of its mouth and its floor seen through it
    ellipse(s, cx, by + bh * 0.03, bw * 0.32, bh * 0.035, "none", stroke=c("glass_lit"), width=1.5)
    ellipse(s, cx, by + bh * 0.93, bw * 0.4, bh * 0.04, "none", stroke=LINE, width=1, opacity=0.35)
    path(s, f"M{bx + bw * 0.1} {by + bh * 0.32} v {bh * 0.48}", stroke=c("glass_lit"), width=7, opacity=0.85)
    path(s, f"M{bx + bw * 0.17} {by + bh * 0.36} v {bh * 0.16}", stroke="#ffffff", width=3, opacity=0.6)
    path(s, f"M{bx + bw * 0.9} {by + bh * 0.5} v {bh * 0.25}", stroke=c("glass_lit"), width=3, opacity=0.5)
    # the brass screw lid: its knurled side, the lit rim on top
    lid = (bx + bw * 0.12, by - bh * 0.1, bw * 0.76, bh * 0.12)
    brass(s, lid, rx=4)
    lx, ly, lw, lh = lid
    for k in range(1, 16):
        line(s, lx + lw * k / 16, ly + lh * 0.42, lx + lw * k / 16, ly + lh * 0.92, stroke=c("brass_shade"), width=1.2)
    rect(s, (lx + 3, ly + 2, lw - 6, lh * 0.3), c("brass_lit"), stroke=None, rx=3)
    if lid_hole:
        ellipse(s, cx, lid[1] + lid[3] * 0.5, bw * 0.07, lid[3] * 0.28, c("ink"), stroke=None)
    base = (bx + bw * 0.05, by + bh * 0.97, bw * 0.9, bh * 0.06)
    if bottom_open:
        poly(s, [(base[0], base[1]), (base[0] + base[2] * 0.45, base[1] + bh * 0.12),
                 (base[0] + base[2] * 0.45, base[1] + bh * 0.18), (base[0], base[1] + base[3])], c("brass_shade"))
    else:
        brass(s, base, rx=3)
        line(s, base[0] + 4, base[1] + 2.5, base[0] + base[2] - 4, base[1] + 2.5, stroke=c("brass_lit"), width=1.5)
    if candy:
        # the glass-ball sweet: held at the lid's hole, or fallen to the jar's floor
        px, py = (cx, lid[1] - bw * 0.07) if candy == "lid" else (cx + bw * 0.1, by + bh * 0.86)
        circle(s, px, py, bw * 0.06, "#e0607a")
        circle(s, px - bw * 0.02, py - bw * 0.02, bw * 0.02, "#ffffff", stroke=None, opacity=0.8)
    if butterfly > 0:
        tx, ty = butterfly_at or (cx, by + bh * 0.4)
        if butterfly >= 1:
            u = bw * 0.2
            s.object(212, (tx - u * 1.25, ty - u * 1.1, u * 2.5, u * 1.9))
        fx, fy = cx, by + bh * 0.85
        butterfly_shape(s, fx + (tx - fx) * butterfly, fy + (ty - fy) * butterfly, bw * 0.2 * (0.4 + 0.6 * butterfly),
                        colour=c("paper"), opacity=min(1.0, 0.3 + butterfly))


def _glass(s):
    """Clear glass lit from the left: paler where the light comes through, darker at the far side."""
    return s.define("jar_glass", '<linearGradient id="jar_glass" x1="0" y1="0" x2="1" y2="0">'
                    f'<stop offset="0" stop-color="{c("glass_lit")}"/><stop offset="0.45" stop-color="{c("glass")}"/>'
                    f'<stop offset="1" stop-color="#7d8a88"/></linearGradient>')


def butterfly_shape(s, cx, cy, size, colour, opacity=1.0, spots=None, faded=False):
    """A butterfly seen from above; `spots` colours beads along the edge of its right wings."""
    u = size
    for k in (-1, 1):
        path(s, f"M{cx} {cy} C {cx + k * u * 0.2} {cy - u * 1.0}, {cx + k * u * 1.25} {cy - u * 1.1}, "
             f"{cx + k * u * 1.05} {cy - u * 0.3} C {cx + k * u * 0.95} {cy - u * 0.05}, {cx + k * u * 0.4} "
             f"{cy}, {cx} {cy} z", fill=colour, stroke=LINE, width=1.5, opacity=opacity)
        path(s, f"M{cx} {cy + u * 0.05} C {cx + k * u * 0.9} {cy + u * 0.1}, {cx + k * u * 0.85} {cy + u * 0.8}, "
             f"{cx + k * u * 0.35} {cy + u * 0.75} C {cx + k * u * 0.15} {cy + u * 0.7}, {cx + k * u * 0.05} "
             f"{cy + u * 0.3}, {cx} {cy + u * 0.05} z", fill=colour, stroke=LINE, width=1.5, opacity=opacity)
        circle(s, cx + k * u * 0.62, cy - u * 0.45, u * 0.12, c("ink"), stroke=None, opacity=0.25 * opacity)
    ellipse(s, cx, cy, u * 0.07, u * 0.35, c("ink"), stroke=None, opacity=opacity)
    path(s, f"M{cx} {cy - u * 0.3} q {-u * 0.1} {-u * 0.3} {-u * 0.25} {-u * 0.35} "
         f"M{cx} {cy - u * 0.3} q {u * 0.1} {-u * 0.3} {u * 0.25} {-u * 0.35}", width=1.2, opacity=opacity)
    if spots:
        n = len(spots)
        for i, col in enumerate(spots):
            t = i / (n - 1)
            # along the outer edge of the right pair of wings, from the top down
            ang = -70 + 155 * t
            px, py = cx + u * 0.95 * math.cos(math.radians(ang)) * (1.05 if t < 0.5 else 0.8), \
                cy + u * 0.95 * math.sin(math.radians(ang)) * 0.95
            circle(s, px, py, u * 0.075, col, width=1.2)
            label(s, px + u * 0.16, py + u * 0.05, str(i + 1), max(9, u * 0.11), c("ink"))


def picture_frame(s, box, draw_inside, mat=c("paper")):
    """A gilt frame on the wall with a picture inside."""
    shadow(s, box, 4, 5)
    brass(s, box)
    inner = inset(box, min(box[2], box[3]) * 0.09)
    rect(s, inner, mat)
    draw_inside(s, inner)


def photo_children(s, box):
    """The old photograph: five children holding lanterns in the house's garden full of flowers, in
    sepia on a cream mount, and in its lower right corner, in ink, the words the story reads there."""
    x, y, w, h = box
    shadow(s, box, 4, 5)
    rect(s, box, "#ece0c2")
    m = h * 0.06
    img = (x + m, y + m, w - 2 * m, h * 0.76)
    ix, iy, iw, ih = img
    rect(s, img, "#d8c59c", width=1)
    # the house behind the garden: a gabled roof line, lit windows, the hedge before it
    poly(s, [(ix + iw * 0.04, iy + ih * 0.5), (ix + iw * 0.04, iy + ih * 0.26), (ix + iw * 0.2, iy + ih * 0.1),
             (ix + iw * 0.36, iy + ih * 0.26), (ix + iw * 0.62, iy + ih * 0.26), (ix + iw * 0.76, iy + ih * 0.12),
             (ix + iw * 0.9, iy + ih * 0.26), (ix + iw * 0.96, iy + ih * 0.26), (ix + iw * 0.96, iy + ih * 0.5)],
         "#bca57a", stroke=None)
    for i in range(7):
        rect(s, (ix + iw * (0.08 + i * 0.125), iy + ih * 0.3, iw * 0.04, ih * 0.1), "#e6d5a6", stroke=None)
    rect(s, (ix, iy + ih * 0.46, iw, ih * 0.14), "#9c8058", stroke=None)
    rect(s, (ix, iy + ih * 0.58, iw, ih * 0.42), "#b69a6a", stroke=None)
    # five children of their own heights: a scarf, a tall boy, a ponytail, a cap, a straight fringe
    for i, tall in enumerate((0.6, 0.72, 0.62, 0.52, 0.64)):
        _photo_child(s, ix + iw * (0.12 + i * 0.18), iy + ih * 0.9, ih * tall, i)
    # the flowers in front, blossoms on their stems
    for i in range(15):
        fx = ix + iw * (0.03 + i * 0.067)
        fy = iy + ih * (0.9 + 0.04 * ((i * 7) % 3 - 1))
        line(s, fx, fy, fx + iw * 0.006, iy + ih, stroke="#6e5638", width=1)
        circle(s, fx, fy, ih * 0.035, ("#8e6f49", "#a5845a", "#7a5d3c")[i % 3], stroke=None)
        circle(s, fx, fy, ih * 0.012, "#e6d5a6", stroke=None)
    rect(s, img, "none", stroke="#7a6244", width=1)
    # the words, small but legible, written at the right of the mount's lower margin
    words = say("等你们回来")
    size = fit(words, h * 0.1, w * 0.5)
    s.add(f'<text x="{x + w - m:.1f}" y="{y + h - h * 0.06:.1f}" font-family="{face_for(words, FONT_FAMILY)}" '
          f'font-size="{set_size(words, size):.1f}" font-style="italic" fill="#4a3524" text-anchor="end">{words}</text>')


def _photo_child(s, cx, base, tall, who):
    """One child of the photograph, standing, holding out a lantern on a short stick."""
    head = tall * 0.14
    top = base - tall
    hair, body = "#4f3a24", ("#6d5234", "#5a4330", "#8a6d48", "#7a5d3c", "#a08a66")[who]
    for side in (-1, 1):
        line(s, cx + side * head * 0.45, base - tall * 0.3, cx + side * head * 0.5, base, stroke=hair, width=2)
    if who == 2:   # a girl in a dress
        poly(s, [(cx - head * 0.7, top + head * 2.0), (cx + head * 0.7, top + head * 2.0),
                 (cx + head * 1.4, base - tall * 0.26), (cx - head * 1.4, base - tall * 0.26)], body, width=1)
    else:
        rect(s, (cx - head * 0.95, top + head * 2.0, head * 1.9, tall * 0.45), body, width=1)
    circle(s, cx, top + head, head, "#a08058", width=1)
    if who == 0:     # messy hair and a scarf
        path(s, f"M{cx - head * 1.05:.1f} {top + head:.1f} q {head * 0.3:.1f} {-head * 1.6:.1f} {head * 2.1:.1f} 0 "
             f"l {-head * 0.5:.1f} {-head * 0.3:.1f} l {-head * 0.5:.1f} {head * 0.3:.1f} l {-head * 0.5:.1f} "
             f"{-head * 0.3:.1f} z", hair, width=1)
        rect(s, (cx - head * 0.9, top + head * 1.9, head * 1.8, head * 0.5), "#574027", stroke=None)
    elif who == 1:   # spiky
        poly(s, [(cx - head, top + head), (cx - head * 0.7, top - head * 0.15), (cx - head * 0.2, top + head * 0.25),
                 (cx + head * 0.2, top - head * 0.3), (cx + head * 0.6, top + head * 0.2),
                 (cx + head * 1.05, top + head * 0.9)], hair, width=1)
    elif who == 2:   # a ponytail
        path(s, f"M{cx + head * 0.8:.1f} {top + head * 0.5:.1f} q {head * 1.3:.1f} {head * 0.4:.1f} "
             f"{head * 0.8:.1f} {head * 2.2:.1f}", stroke=hair, width=head * 0.55)
        path(s, f"M{cx - head:.1f} {top + head * 1.2:.1f} a {head:.1f} {head:.1f} 0 0 1 {head * 2:.1f} 0 z", hair,
             width=1)
    elif who == 3:   # a cap and round glasses
        path(s, f"M{cx - head:.1f} {top + head * 0.9:.1f} a {head:.1f} {head * 0.95:.1f} 0 0 1 {head * 2:.1f} 0 "
             f"l {head * 0.6:.1f} {head * 0.1:.1f} z", "#8a6d48", width=1)
        for side in (-1, 1):
            circle(s, cx + side * head * 0.42, top + head * 1.15, head * 0.3, "none", stroke="#3e2d1c", width=1)
    else:            # a straight fringe
        path(s, f"M{cx - head * 1.02:.1f} {top + head * 1.3:.1f} a {head:.1f} {head:.1f} 0 0 1 {head * 2.04:.1f} 0 "
             f"l 0 {-head * 0.35:.1f} l {-head * 2.04:.1f} 0 z", "#8e7c62", width=1)
    # the lantern: a stick from the hand, the lamp hanging from its end, glowing
    hx, hy = cx + head * 0.95, top + head * 3.2
    ex, ey = hx + head * 1.0, hy - head * 0.8
    line(s, cx + head * 0.8, top + head * 2.3, hx, hy, stroke=body, width=2.5)
    line(s, hx, hy, ex, ey, stroke=hair, width=1.5)
    line(s, ex, ey, ex, ey + head * 0.5, stroke=hair, width=1)
    lx, ly = ex, ey + head * 1.05
    circle(s, lx, ly, head * 1.2, "#fbefc8", stroke=None, opacity=0.5)
    rect(s, (lx - head * 0.42, ly - head * 0.55, head * 0.84, head * 1.1), "#f2dc9a", width=1, rx=head * 0.3)
