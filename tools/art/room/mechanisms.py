"""The mechanisms' pictures: the counters' faces and their digits, the twelve keys, the turning dial
and the tin figure with its pieces. A counter's view draws its buttons at 0 with the same face that
its digit pictures draw at 1 and up, so a digit picture lies exactly over its button."""
from draw import W, H, c, rect, poly, line, path, circle, ellipse, label, shadow, wood, centre, inset, arc_point
from parts import FILM_COLOURS, tin_piece, tin_eye, EYE_R, butterfly_shape

# --- counter 309: three brass buttons showing dots ------------------------------------------------

PIP_SIZE = (84, 84)


def pip_button(s, box, dots):
    x, y, w, h = box
    cx, cy = centre(box)
    r = min(w, h) * 0.46
    circle(s, cx + 3, cy + 4, r, c("shadow"), stroke=None, opacity=0.25)
    circle(s, cx, cy, r, c("brass"))
    circle(s, cx - r * 0.15, cy - r * 0.15, r * 0.75, c("brass_lit"), stroke=None, opacity=0.6)
    circle(s, cx, cy, r * 0.8, "none", stroke=c("brass_shade"), width=2)
    for k in range(dots):
        px = cx + (k - (dots - 1) / 2) * r * 0.5
        circle(s, px, cy, r * 0.16, c("ink"), stroke=None)


# --- counter 328: four buttons with a picture and a numeral ---------------------------------------

BUTTON_SYMBOLS = ("butterfly", "bird", "star", "moon")
SYMBOL_SIZE = (120, 120)


def symbol(s, kind, cx, cy, size):
    if kind == "butterfly":
        butterfly_shape(s, cx, cy, size * 0.8, FILM_COLOURS["white"])
    elif kind == "bird":
        path(s, f"M{cx - size} {cy} q {size * 0.5} {-size * 0.9} {size} 0 q {size * 0.5} {-size * 0.9} {size} 0",
             stroke=c("ink"), width=max(1.5, size * 0.16))
    elif kind == "star":
        pts = [arc_point(cx, cy, size * (1.0 if i % 2 == 0 else 0.45), i * 36) for i in range(10)]
        poly(s, pts, c("gold_text"), width=1.2)
    elif kind == "moon":
        path(s, f"M{cx + size * 0.3} {cy - size * 0.9} a {size} {size} 0 1 0 0 {size * 1.8} "
             f"a {size * 0.75} {size * 0.75} 0 1 1 0 {-size * 1.8} z", fill=c("gold_text"), width=1.2)


def symbol_button(s, box, kind, digit):
    x, y, w, h = box
    shadow(s, box, 3, 4, rx=12)
    rect(s, box, c("paper"), rx=12)
    rect(s, inset(box, 5), "none", stroke=c("brass_shade"), width=2, rx=9)
    symbol(s, kind, x + w * 0.5, y + h * 0.34, min(w, h) * 0.2)
    if digit:
        label(s, x + w * 0.5, y + h * 0.88, str(digit), int(h * 0.36), c("ink"), weight="bold")


# --- counter 313: brass dials with fifteen ticks --------------------------------------------------

DIAL_SIZE = (130, 130)


def dial_face(s, box, d, ticks=True, numeral=False):
    """A dial at position d of 15: tick 0 at the top, counting clockwise."""
    cx, cy = centre(box)
    r = min(box[2], box[3]) * 0.46
    circle(s, cx + 3, cy + 4, r, c("shadow"), stroke=None, opacity=0.25)
    circle(s, cx, cy, r, c("brass"))
    circle(s, cx, cy, r * 0.82, c("paper"), width=1.2)
    if ticks:
        for k in range(15):
            a, b = arc_point(cx, cy, r * 0.8, k * 24), arc_point(cx, cy, r * (0.62 if k % 5 == 0 else 0.7), k * 24)
            line(s, *a, *b, stroke=c("ink"), width=2.4 if k % 5 == 0 else 1.2)
    tip = arc_point(cx, cy, r * 0.62, d * 24)
    line(s, cx, cy, *tip, stroke=c("red"), width=max(2, r * 0.08))
    circle(s, cx, cy, r * 0.1, c("brass_shade"), width=1)
    if numeral:
        label(s, cx, cy + r * 0.42, str(d), int(r * 0.32), c("ink"), weight="bold")


# --- counter 330: number wheels in a brass window --------------------------------------------------

WHEEL_SIZE = (84, 110)


def wheel(s, box, digit):
    x, y, w, h = box
    rect(s, box, c("iron"), rx=6)
    win = inset(box, w * 0.12, h * 0.1)
    rect(s, win, c("paper"), rx=4)
    rect(s, (win[0], win[1], win[2], win[3] * 0.18), c("paper_shade"), stroke=None)
    rect(s, (win[0], win[1] + win[3] * 0.82, win[2], win[3] * 0.18), c("paper_shade"), stroke=None)
    label(s, x + w / 2, y + h * 0.66, str(digit), int(h * 0.5), c("ink"), weight="bold")


# --- the twelve keys -------------------------------------------------------------------------------

KEY_SIZE = (44, 44)


def key_cap(s, box, pressed):
    x, y, w, h = box
    if pressed:
        rect(s, box, "#b98f3e", rx=5)
        rect(s, inset(box, 4), c("lamp_glow"), stroke=None, rx=4)
        circle(s, x + w / 2, y + h / 2, w * 0.14, c("red"), stroke=None)
    else:
        shadow(s, box, 2, 3, rx=5)
        rect(s, box, c("paper"), rx=5)
        rect(s, (x + 3, y + h * 0.7, w - 6, h * 0.22), c("paper_shade"), stroke=None, rx=3)


# --- the dial of event 307 -------------------------------------------------------------------------

KNOB_COLOURS = {56: FILM_COLOURS["red"], 57: FILM_COLOURS["blue"], 58: FILM_COLOURS["yellow"],
                59: FILM_COLOURS["green"]}
CORNERS = [(0.3, 0.9), (0.3, 0.3), (0.7, 0.9), (0.7, 0.3)]
EDGES = [(0.5, 0.9), (0.26, 0.6), (0.74, 0.6), (0.5, 0.2)]
# which control lies at each place, by the dial's angle (the controls turn with the dial)
LAYOUT = {0: (CORNERS, (56, 57, 58, 59)), 45: (EDGES, (56, 57, 58, 59)), 90: (CORNERS, (57, 59, 56, 58)),
          135: (EDGES, (57, 59, 56, 58)), 180: (CORNERS, (59, 58, 57, 56)), 225: (EDGES, (59, 58, 57, 56)),
          270: (CORNERS, (58, 56, 59, 57)), 315: (EDGES, (58, 56, 59, 57))}


def turning_dial(s, angle):
    """The dial seen close, turned `angle` degrees clockwise, its four coloured knobs with it."""
    from parts import wood_backdrop
    wood_backdrop(s, "walnut")
    dial_body(s, angle)


def dial_body(s, angle):
    """The dial and its four knobs as its close-up shows them, turned `angle` degrees."""
    cx, cy = W * 0.5, H * 0.4
    circle(s, cx + 8, cy + 10, 236, c("shadow"), stroke=None, opacity=0.3)
    circle(s, cx, cy, 236, c("brass_shade"))
    circle(s, cx, cy, 226, c("brass"))

    def face(t):
        circle(t, cx, cy, 150, c("walnut"), width=3)
        for k in range(8):
            a, b = arc_point(cx, cy, 148, k * 45), arc_point(cx, cy, 120, k * 45)
            line(t, *a, *b, stroke=c("brass_lit"), width=4)
        poly(t, [arc_point(cx, cy, 110, 0), arc_point(cx, cy, 24, 90), arc_point(cx, cy, 40, 180),
                 arc_point(cx, cy, 24, 270)], c("brass_lit"))
    s.group(f"rotate({angle} {cx} {cy})", face)
    circle(s, cx, cy, 26, c("brass"), width=2)
    places, tags = LAYOUT[angle]
    for i, ((fx, fy), tag) in enumerate(zip(places, tags)):
        px, py = fx * W, (1 - fy) * H
        if places is CORNERS:
            # a touch area belongs to its place, whichever knob the dial has turned there
            s.object(LAYOUT[0][1][i], (px - 40, py - 40, 80, 80))
        circle(s, px + 4, py + 5, 40, c("shadow"), stroke=None, opacity=0.3)
        circle(s, px, py, 40, c("brass_shade"))
        circle(s, px, py, 30, KNOB_COLOURS[tag])
        circle(s, px - 9, py - 9, 9, "#ffffff", stroke=None, opacity=0.45)


def dial_miniature(s, box):
    """The dial door as the display case shows it: its close-up's ring, face, needle and knobs, small."""
    x, y, w, h = box
    wood(s, box, "walnut")
    k = min(w / W, h / H) * 0.98
    ox, oy = x + (w - W * k) / 2, y + (h - H * k) / 2
    quiet = s.quiet
    s.quiet = 1   # the close-up's knobs are not the case's objects
    s.group(f"translate({ox:.1f} {oy:.1f}) scale({k:.4f})", lambda t: dial_body(t, 0))
    s.quiet = quiet


# --- the oil lamp ----------------------------------------------------------------------------------

def oil_lamp(s, box, lit=False):
    """A brass hurricane lamp standing at the bottom of its box: a squat font, the wick's collar, a
    round glass (centred in the box, where the films are set) under a vented cap, the wire bail over
    it all."""
    x, y, w, h = box
    cx = x + w / 2
    ellipse(s, cx + w * 0.04, y + h * 0.97, w * 0.36, h * 0.035, c("shadow"), stroke=None, opacity=0.4)
    path(s, f"M{cx - w * 0.3:.1f} {y + h * 0.95:.1f} Q{cx - w * 0.36:.1f} {y + h * 0.8:.1f} "
         f"{cx - w * 0.16:.1f} {y + h * 0.77:.1f} H{cx + w * 0.16:.1f} Q{cx + w * 0.36:.1f} {y + h * 0.8:.1f} "
         f"{cx + w * 0.3:.1f} {y + h * 0.95:.1f} Z", fill=c("brass"))          # the font
    path(s, f"M{cx - w * 0.24:.1f} {y + h * 0.86:.1f} Q{cx - w * 0.2:.1f} {y + h * 0.8:.1f} {cx - w * 0.08:.1f} "
         f"{y + h * 0.8:.1f}", stroke=c("brass_lit"), width=3, opacity=0.8)
    rect(s, (cx - w * 0.33, y + h * 0.94, w * 0.66, h * 0.05), c("brass_shade"), rx=2)
    rect(s, (cx - w * 0.12, y + h * 0.72, w * 0.24, h * 0.06), c("brass_shade"))   # the collar
    glass = (cx, y + h * 0.5, w * 0.24, h * 0.25)
    if lit:
        g = s.define("lamp_flame", '<radialGradient id="lamp_flame">'
                     f'<stop offset="0" stop-color="#fff4c8" stop-opacity="1"/>'
                     f'<stop offset="0.5" stop-color="{c("lamp_glow")}" stop-opacity="0.9"/>'
                     f'<stop offset="1" stop-color="{c("lamp_glow")}" stop-opacity="0.3"/></radialGradient>')
        ellipse(s, *glass, g, stroke=None)
    ellipse(s, *glass, c("glass"), opacity=0.35 if lit else 0.7)
    ellipse(s, *glass, "none", width=2)
    path(s, f"M{cx:.1f} {y + h * 0.72:.1f} q{-w * 0.03:.1f} {-h * 0.08:.1f} 0 {-h * 0.14:.1f} "
         f"q{w * 0.03:.1f} {h * 0.06:.1f} 0 {h * 0.14:.1f}", fill=c("lamp_glow") if lit else c("ink"), width=1)
    path(s, f"M{cx - w * 0.17:.1f} {y + h * 0.6:.1f} Q{cx - w * 0.2:.1f} {y + h * 0.45:.1f} "
         f"{cx - w * 0.1:.1f} {y + h * 0.32:.1f}", stroke=c("glass_lit"), width=3, opacity=0.9)
    rect(s, (cx - w * 0.13, y + h * 0.19, w * 0.26, h * 0.07), c("brass"), rx=2)   # the vented cap
    for k in (-1, 0, 1):
        circle(s, cx + k * w * 0.07, y + h * 0.225, max(1.0, w * 0.012), c("brass_shade"), stroke=None)
    path(s, f"M{cx - w * 0.24:.1f} {y + h * 0.72:.1f} C{cx - w * 0.34:.1f} {y + h * 0.2:.1f} "
         f"{cx - w * 0.2:.1f} {y + h * 0.04:.1f} {cx:.1f} {y + h * 0.04:.1f} C{cx + w * 0.2:.1f} {y + h * 0.04:.1f} "
         f"{cx + w * 0.34:.1f} {y + h * 0.2:.1f} {cx + w * 0.24:.1f} {y + h * 0.72:.1f}",
         stroke=c("brass_shade"), width=2.5)                                    # the bail
    circle(s, cx, y + h * 0.04, max(2.0, w * 0.03), "none", stroke=c("brass_shade"), width=2)


# --- the tin figure --------------------------------------------------------------------------------

PIECES = ("Arm", "Ear", "Eye", "Foot", "Neck")
FIGURE_BOUNDS = (300, 8, 540, 400)   # left, top, right, bottom of the figure in its close-up
PIECE_SIZE = (60, 60)
# where the game lays each piece's picture (its centre), in fractions of the window
_PIECE_AT = {"Arm": (0.43, 0.5), "Ear": (0.39, 0.88), "Eye": (0.492, 0.887), "Foot": (0.44, 0.215),
             "Neck": (0.505, 0.7)}
AXIS = 436          # the figure's middle; its own right half mirrors the pieces of its left
FEET_Y = 398        # where its boots stand on the pedestal


def piece_centre(kind):
    fx, fy = _PIECE_AT[kind]
    return fx * W, (1 - fy) * H


def _limb(s, points, width, colour):
    """A jointed tin limb: a thick line with round ends, outlined."""
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points)
    path(s, d, stroke=c("ink"), width=width + 5)
    path(s, d, stroke=colour, width=width)
    path(s, d, stroke="#c9d0d8", width=width * 0.3, opacity=0.5)


def figure(s, placed=(), pose=0.0, glow=0.0):
    """The tin figure seen close, standing in its niche; `placed` pieces are drawn, the others show
    their empty sockets; `pose` lifts its own left arm (the viewer's right) as it comes to life (0..1)."""
    steel, shade = c("steel"), c("iron_lit")
    if glow:
        g = s.define("figure_glow", '<radialGradient id="figure_glow">'
                     f'<stop offset="0" stop-color="{c("lamp_glow")}" stop-opacity="0.6"/>'
                     f'<stop offset="1" stop-color="{c("lamp_glow")}" stop-opacity="0"/></radialGradient>')
        circle(s, AXIS, 220, 240, g, stroke=None, opacity=min(1.0, glow * 1.2))
    ellipse(s, AXIS + 8, FEET_Y + 2, 120, 9, c("shadow"), stroke=None, opacity=0.35)   # its contact shadow
    ax, ay = piece_centre("Arm")
    fx, fy = piece_centre("Foot")
    ex, ey = piece_centre("Eye")
    kx, ky = piece_centre("Ear")
    mirror = lambda x: 2 * AXIS - x   # noqa: E731
    # legs from the hips to the shins; the left shin and boot are a piece, the right ones the figure's
    _limb(s, [(AXIS - 22, 296), (fx + 2, fy - 24)], 18, steel)
    _limb(s, [(AXIS + 22, 296), (mirror(fx) - 2, fy - 24)], 18, steel)
    s.group(f"translate({2 * AXIS} 0) scale(-1 1)", lambda t: tin_piece(t, "Foot", fx, fy, PIECE_SIZE[0]))
    for kx_ in (fx + 2, mirror(fx) - 2):
        circle(s, kx_, fy - 26, 9, shade, width=1.5)   # the knees
    # the body: a rounded tin drum with a brass-riveted chest plate and a wind-up dial
    rect(s, (AXIS - 50, 164, 100, 136), steel, rx=18)
    rect(s, (AXIS - 50, 164, 100, 136), "none", stroke="#c9d0d8", width=2, rx=18, opacity=0.6)
    rect(s, (AXIS - 36, 182, 72, 84), shade, rx=10, width=1.5)
    for i in range(3):
        circle(s, AXIS + 26, 196 + 26 * i, 4, c("brass"), width=1)
    circle(s, AXIS - 6, 224, 16, c("brass"), width=1.5)
    line(s, AXIS - 6, 224, AXIS - 6, 212, stroke=c("ink"), width=2)
    # the arms hang from the shoulders; the left forearm is a piece, the right arm turns with `pose`
    elbow = (ax + 3, ay - 28)
    _limb(s, [(AXIS - 44, 178), elbow], 16, steel)
    circle(s, *elbow, 9, shade, width=1.5)

    def right_arm(t):
        me = (mirror(elbow[0]), elbow[1])
        _limb(t, [(AXIS + 44, 178), me], 16, steel)
        circle(t, *me, 9, shade, width=1.5)
        t.group(f"translate({2 * AXIS} 0) scale(-1 1)", lambda u: tin_piece(u, "Arm", ax, ay, PIECE_SIZE[0]))
    s.group(f"rotate({-110 * pose:.1f} {AXIS + 44} 178)", right_arm)
    circle(s, AXIS - 44, 178, 10, shade, width=1.5)
    circle(s, AXIS + 44, 178, 10, shade, width=1.5)
    # the head: a tin box with a brass boss on its left for the wind-up key, two round eyes, a grille
    rect(s, (AXIS - 58, 10, 116, 112), steel, rx=20)
    rect(s, (AXIS - 58, 10, 116, 112), "none", stroke="#c9d0d8", width=2, rx=20, opacity=0.6)
    line(s, AXIS, 10, AXIS, -4, stroke=c("ink"), width=4)
    circle(s, AXIS, -2, 7, c("red"))
    rect(s, (kx + PIECE_SIZE[0] * 0.3 - 2, ky - 14, 26, 28), c("brass"), rx=6)
    tin_eye(s, mirror(ex), ey, PIECE_SIZE[0] * EYE_R)
    rect(s, (AXIS - 26, 86, 52, 18), c("iron"), rx=5)
    for i in range(1, 5):
        line(s, AXIS - 26 + i * 10.4, 88, AXIS - 26 + i * 10.4, 102, stroke=c("iron_lit"), width=1.5)
    for kind in PIECES:
        px, py = piece_centre(kind)
        if kind in placed:
            draw_piece(s, kind, px, py)
        else:
            tin_piece(s, kind, px, py, PIECE_SIZE[0], outline_only=True)


def draw_piece(s, kind, cx, cy):
    tin_piece(s, kind, cx, cy, PIECE_SIZE[0])


def niche(s):
    """The niche behind the dial door that the figure stands in."""
    rect(s, (0, 0, W, H), "#2a1910", stroke=None)
    rect(s, (W * 0.15, H * 0.05, W * 0.7, H * 0.95), c("walnut_shade"), stroke=None)
    poly(s, [(W * 0.15, H * 0.82), (W * 0.85, H * 0.82), (W, H), (0, H)], c("walnut"), stroke=None)
    rect(s, (W * 0.3, FEET_Y, W * 0.4, 26), c("oak_lit"))
    rect(s, (W * 0.3, FEET_Y, W * 0.4, 5), c("oak"), stroke=None)
