"""The four walls of the study, the opening's waking frames and the opening that forms in wall 4.

Every piece of furniture on a wall is its close-up's front shrunk into the wall's hotspot for it.
"""
from draw import W, H, c, rect, poly, line, path, circle, ellipse, shadow, wood, light, inset
from parts import plaster_wall, floor, carcass, picture_frame
from fronts import FRONTS, shrunk, spot, high_cabinet
from locks import clear_of
import props

FLOOR_Y = H * 0.93


def room_base(s):
    plaster_wall(s, 0, FLOOR_Y, wainscot=0.78)
    floor(s, FLOOR_Y)


def unit(s, tag, view, pad=0.0):
    box = spot(tag)
    x, y, w, h = box
    shadow(s, box, 6, 7)
    shrunk(s, s.object(tag, inset(box, w * pad, h * pad)), FRONTS[view])


# The room's fixed buttons over a wall, in design points from the top left (the game sets them at
# fixed places of the window): the sub menu's, the item menu's, the two arrows, the item in hand.
BUTTONS = [(745, 296, 90, 90), (655, 373, 90, 90), (30, 200, 60, 80), (773, 200, 60, 80), (716, 4, 88, 88)]


def clear_of_buttons(box):
    """The part of a box, within the window, that no fixed button covers: a unit's front is drawn
    there, so that nothing worth looking at lies under a button."""
    x, y, w, h = box
    x0, y0, x1, y1 = max(0, x), max(0, y), min(W, x + w), min(H, y + h)
    return clear_of((x0, y0, x1 - x0, y1 - y0), BUTTONS, gap=6)


def cabinet_tower(s, tags_views, kind="walnut", top="cornice", base="bun", on_top=None):
    """A tall cabinet made of stacked units, one per hotspot, in one carcass with its own crown and
    feet; each unit's front keeps clear of the fixed buttons, the carcass showing where a button lies
    over it. `on_top(s, x0, x1, y)` stands things on it."""
    boxes = [spot(t) for t, _ in tags_views]
    x0 = min(b[0] for b in boxes) - 8
    y0 = min(b[1] for b in boxes) - 10
    x1 = max(b[0] + b[2] for b in boxes) + 8
    y1 = max(b[1] + b[3] for b in boxes) + 6
    props.feet(s, (x0, y0, x1 - x0, y1 - y0), kind, base, FLOOR_Y)
    carcass(s, (x0, y0, x1 - x0, y1 - y0), kind)
    props.crown(s, (x0, y0 - 8, x1 - x0, y1 - y0), kind, top)
    if on_top:
        on_top(s, x0, x1, y0 - 8 - (16 if top == "cornice" else 0))
    for tag, view in tags_views:
        s.object(tag, spot(tag))
        front = clear_of_buttons(spot(tag))
        if front != spot(tag):
            wood(s, spot(tag), kind)   # the unit's plain side, where its front is not
        shrunk(s, front, FRONTS[view])


def window(s, box):
    """A tall sash window at dusk between green drapes, its sill below: seen plainly as a window, so
    that nobody takes it for a cupboard that will not open."""
    x, y, w, h = box
    sky = s.define("dusk_sky", '<linearGradient id="dusk_sky" x1="0" y1="0" x2="0" y2="1">'
                   f'<stop offset="0" stop-color="{c("dusk_top")}"/><stop offset="0.6" stop-color="{c("dusk_mid")}"/>'
                   f'<stop offset="1" stop-color="{c("dusk_low")}"/></linearGradient>')
    wood(s, (x - 8, y - 8, w + 16, h + 16), "walnut", edge=5)
    rect(s, (x, y, w, h), sky)
    # far trees and the garden wall against the sky
    path(s, f"M{x} {y + h * 0.78} q{w * 0.15} {-h * 0.12} {w * 0.3} {-h * 0.04} q{w * 0.2} {-h * 0.14} {w * 0.4} "
         f"{-h * 0.02} q{w * 0.15} {-h * 0.06} {w * 0.3} {h * 0.03} V{y + h} H{x} Z", fill=c("leaf_shade"), stroke=None)
    circle(s, x + w * 0.7, y + h * 0.3, w * 0.07, c("dusk_low"), stroke=None, opacity=0.9)
    for k in (1, 2):
        line(s, x + w * k / 3, y, x + w * k / 3, y + h, stroke=c("walnut"), width=5)
    for k in (1, 2, 3):
        line(s, x, y + h * k / 4, x + w, y + h * k / 4, stroke=c("walnut"), width=8 if k == 2 else 4)
    line(s, x + 6, y + h * 0.05, x + w * 0.28, y + h * 0.22, stroke="#ffffff", width=3, opacity=0.25)
    rect(s, (x, y, w, h), "none", width=2)
    wood(s, (x - 16, y + h + 6, w + 32, 12), "oak", edge=3)            # the sill
    for side in (-1, 1):                                               # the drapes, tied back
        sx = x - 18 if side < 0 else x + w + 18
        d = (f"M{sx} {y - 16} q{-side * 4} {h * 0.5} {side * 30} {h * 0.62} q{-side * 22} {h * 0.2} "
             f"{-side * 12} {h * 0.44} h{-side * 26} V{y - 16} z")
        path(s, d, fill=c("green_cloth"))
        path(s, f"M{sx - side * 14} {y - 10} q{-side * 2} {h * 0.5} {side * 36} {h * 0.62}", stroke=c("green_cloth_lit"),
             width=2, opacity=0.8)
        circle(s, sx + side * 22, y + h * 0.62, 5, c("brass"), width=1)
    rect(s, (x - 46, y - 22, w + 92, 10), c("brass_shade"), rx=5)      # the curtain rod


def sconce(s, x, y):
    """A brass wall lamp, lit: a back plate on the wall, a curved arm, a tulip glass shade with the
    flame's glow in it, and its light on the plaster."""
    g = s.define("sconce", '<radialGradient id="sconce"><stop offset="0" stop-color="#ffd98a" stop-opacity="0.55"/>'
                 '<stop offset="1" stop-color="#ffd98a" stop-opacity="0"/></radialGradient>')
    s.add(f'<circle cx="{x}" cy="{y}" r="80" fill="{g}"/>')
    ellipse(s, x, y + 34, 7, 13, c("brass_shade"))                                 # the back plate
    path(s, f"M{x} {y + 28} q-12 -10 0 -22", stroke=c("brass"), width=4)           # the arm
    path(s, f"M{x - 14} {y - 18} q0 20 14 22 q14 -2 14 -22 q-6 6 -14 2 q-8 4 -14 -2 z", fill=c("lamp_glow"))
    path(s, f"M{x - 6} {y - 14} q0 12 6 16", stroke="#ffffff", width=2, opacity=0.6)
    ellipse(s, x, y + 5, 7, 3, c("brass"))                                          # the shade's collar


def plant(s, x, y):
    """A potted palm standing on the floor: arching fronds of leaflets over a glazed pot."""
    ellipse(s, x + 6, y + 1, 30, 5, c("shadow"), stroke=None, opacity=0.35)
    for k in range(-3, 4):
        ex, ey = x + k * 24, y - 96 + abs(k) * 16
        path(s, f"M{x} {y - 40} Q{x + k * 8} {y - 130} {ex} {ey}", stroke=c("leaf_shade"), width=2.5)
        for i in range(1, 6):
            t = i / 6
            px = (1 - t) ** 2 * x + 2 * (1 - t) * t * (x + k * 10) + t * t * ex
            py = (1 - t) ** 2 * (y - 40) + 2 * (1 - t) * t * (y - 130) + t * t * ey
            for side in (-1, 1):
                path(s, f"M{px:.1f} {py:.1f} q{side * 6} 4 {side * 4 + k * 3} {14 - i}", stroke=c("green_cloth_lit"),
                     width=3)
    poly(s, [(x - 24, y - 44), (x + 24, y - 44), (x + 18, y), (x - 18, y)], c("red"))
    poly(s, [(x - 26, y - 48), (x + 26, y - 48), (x + 25, y - 40), (x - 25, y - 40)], c("ribbon_red"))
    line(s, x - 16, y - 36, x - 12, y - 6, stroke="#ffffff", width=2, opacity=0.35)


def wall1(s):
    room_base(s)
    sconce(s, 150, 60)
    cabinet_tower(s, [(24, "bg3-1-1a.png"), (29, "bg3-1-2a.png"), (49, "bg3-1-5a.png")], top="pediment",
                  base="bracket")
    cabinet_tower(s, [(37, "bg3-1-3a.png"), (43, "bg3-1-4a.png"), (50, "bg3-1-6a.png")], "oak",
                  on_top=lambda t, x0, x1, y: props.clock(t, x0 + 56, y))
    unit(s, 52, "bg3-1-7a.png")
    unit(s, 67, "bg3-1-8a.png")
    light(s)


def wall2(s, wake=False):
    room_base(s)
    rug(s)
    window(s, (70, 70, 170, 240))
    glow = s.define("window_glow", '<radialGradient id="window_glow">'
                    f'<stop offset="0" stop-color="{c("dusk_low")}" stop-opacity="0.35"/>'
                    f'<stop offset="1" stop-color="{c("dusk_low")}" stop-opacity="0"/></radialGradient>')
    ellipse(s, 190, FLOOR_Y + 18, 170, 22, glow, stroke=None)   # the last of the daylight on the floor
    # the one thing here to look into is the box up by the ceiling: two lamps light it from either
    # side, and the wall below it is left bare, with nothing on it that looks as if it opens
    sconce(s, 404, 66)
    sconce(s, 622, 66)
    plant(s, 806, 462)
    # a reading chair and a low table
    chair(s, (620, 280, 150, 182))
    ellipse(s, 410, FLOOR_Y + 16, 115, 7, c("shadow"), stroke=None, opacity=0.3)
    side_table(s, 360, 300, 500, 460)
    # on the low table, a pile of old books and a cup: things to see, nothing to open
    for i, (bw, col) in enumerate(((90, "#6e3a30"), (80, "#3f4a5e"), (96, "#3e5446"))):
        rect(s, (318 + i * 3, 348 - i * 12, bw, 12), col, rx=2)
    ellipse(s, 462, 356, 14, 4, c("paper_shade"))
    path(s, "M450 356 v-14 h24 v14 z", fill=c("paper"))
    path(s, "M474 346 q8 0 6 6 q-2 4 -6 3", stroke=c("ink"), width=1.5)
    box = spot(158)
    shrunk(s, s.object(158, inset(box, -20, 6)), lambda t: high_cabinet(t))
    light(s)


def landscape(s, b):
    """An oil painting of the house in its garden at dusk: the sky going from violet to amber, the
    white house with one lit window among dark trees, a path through the flowers to its door."""
    x, y, w, h = b
    sky = s.define("painted_dusk", '<linearGradient id="painted_dusk" x1="0" y1="0" x2="0" y2="1">'
                   f'<stop offset="0" stop-color="{c("dusk_top")}"/><stop offset="0.55" stop-color="{c("dusk_mid")}"/>'
                   f'<stop offset="1" stop-color="{c("dusk_low")}"/></linearGradient>')
    rect(s, b, sky, stroke=None)
    circle(s, x + w * 0.78, y + h * 0.2, w * 0.07, "#f6dfb8", stroke=None, opacity=0.9)
    hill = y + h * 0.6
    path(s, f"M{x} {hill} Q{x + w * 0.3} {hill - h * 0.08} {x + w * 0.6} {hill - h * 0.02} T{x + w} {hill - h * 0.05} "
         f"V{y + h} H{x} Z", "#3e5446", stroke=None)
    # the house: a tower with a pointed roof on the left, the long roof, the lit window
    hx, hw, hb = x + w * 0.3, w * 0.44, hill + h * 0.02
    rect(s, (hx, hb - h * 0.16, hw, h * 0.16), "#e8dcc4", stroke=None)
    poly(s, [(hx - w * 0.03, hb - h * 0.16), (hx + hw / 2, hb - h * 0.26), (hx + hw + w * 0.03, hb - h * 0.16)],
         "#5b3a29", stroke=None)
    rect(s, (hx - w * 0.02, hb - h * 0.26, w * 0.1, h * 0.26), "#ddd0b2", stroke=None)
    poly(s, [(hx - w * 0.04, hb - h * 0.26), (hx + w * 0.03, hb - h * 0.38), (hx + w * 0.1, hb - h * 0.26)],
         "#5b3a29", stroke=None)
    for i in range(3):
        rect(s, (hx + hw * (0.3 + i * 0.22), hb - h * 0.12, w * 0.04, h * 0.05),
             c("lamp_glow") if i == 2 else "#8fa3b8", stroke=None)
    # the trees either side, dark against the sky
    for tx, r in ((x + w * 0.12, w * 0.14), (x + w * 0.9, w * 0.12)):
        rect(s, (tx - w * 0.015, hill - h * 0.02, w * 0.03, h * 0.08), "#3e2619", stroke=None)
        circle(s, tx, hill - h * 0.1, r, "#2f4a3a", stroke=None)
        circle(s, tx - r * 0.4, hill - h * 0.16, r * 0.7, "#35573a", stroke=None)
    # the path to the door and the flowers either side of it, dabbed
    poly(s, [(hx + hw * 0.46, hb), (hx + hw * 0.54, hb), (x + w * 0.62, y + h), (x + w * 0.42, y + h)], "#c9a27c",
         stroke=None, opacity=0.8)
    for i in range(16):
        fx = x + w * (0.04 + (i * 0.37) % 0.92)
        fy = hill + h * (0.1 + (i * 0.23) % 0.28)
        # soft pinks and creams only: the flowers' colours in this room are a clue elsewhere
        circle(s, fx, fy, w * 0.022, ("#f0c8c0", "#f4ecd8", "#e0a9a0")[i % 3], stroke=None, opacity=0.85)
    # the varnish: a sheen across the top left
    rect(s, b, "#ffffff", stroke=None, opacity=0.06)


def chair(s, box):
    """A wing armchair in green cloth: a buttoned back between two wings, rolled arms, a cushion, short
    turned walnut legs; lit from the upper left."""
    x, y, w, h = box
    ellipse(s, x + w / 2 + 10, y + h + 2, w * 0.62, 9, c("shadow"), stroke=None, opacity=0.35)   # on the floor
    cloth, lit, shade = c("green_cloth"), c("green_cloth_lit"), "#24463a"
    # the back, arched at the top, and its wings
    path(s, f"M{x + 18} {y + h * 0.62} V{y + 26} Q{x + w / 2} {y - 14} {x + w - 18} {y + 26} V{y + h * 0.62} Z", cloth)
    for bx in (x + w * 0.35, x + w * 0.5, x + w * 0.65):
        for by in (y + h * 0.16, y + h * 0.34):
            circle(s, bx, by, 2.2, shade, stroke=None)
            line(s, bx, by, bx - 6, by + 8, stroke=shade, width=1, opacity=0.6)
    path(s, f"M{x + 8} {y + h * 0.6} V{y + 40} Q{x + 10} {y + 20} {x + 26} {y + 18} V{y + h * 0.5} Z", lit)
    path(s, f"M{x + w - 8} {y + h * 0.6} V{y + 40} Q{x + w - 10} {y + 20} {x + w - 26} {y + 18} V{y + h * 0.5} Z",
         shade)
    # the seat's cushion and the front rail under it
    rect(s, (x + 20, y + h * 0.5, w - 40, h * 0.14), lit, rx=8)
    rect(s, (x + 6, y + h * 0.62, w - 12, h * 0.12), cloth, rx=4)
    line(s, x + 12, y + h * 0.735, x + w - 12, y + h * 0.735, stroke=c("brass"), width=1.5, opacity=0.7)
    # the rolled arms
    for ax, colour in ((x, lit), (x + w - 30, shade)):
        rect(s, (ax, y + h * 0.44, 30, h * 0.3), colour, rx=10)
        ellipse(s, ax + 15, y + h * 0.46, 15, 8, colour)
    # the legs, turned, a little splayed
    for lx, lean in ((x + 14, -3), (x + w - 26, 3)):
        path(s, f"M{lx} {y + h * 0.74} h12 l{lean} {h * 0.26 - 4} h-6 z", c("walnut"))
        ellipse(s, lx + 6 + lean, y + h - 3, 4, 2.5, c("brass"))


def side_table(s, top, left, right, floor_y):
    """A small walnut side table: a moulded top on a plain apron, four turned legs (no drawer)."""
    rect(s, (left, top, right - left, 12), c("oak_lit"))
    rect(s, (left + 2, top + 10, right - left - 4, 6), c("oak_shade"), stroke=None)
    # the apron, shallow and shaped along its lower edge, so that nothing reads as a drawer
    mid = (left + right) / 2
    path(s, f"M{left + 12} {top + 16} H{right - 12} V{top + 30} Q{mid + 40} {top + 22} {mid} {top + 28} "
         f"Q{mid - 40} {top + 22} {left + 12} {top + 30} Z", c("oak"))
    for lx in (left + 14, right - 28):
        path(s, f"M{lx} {top + 26} h14 l-2 18 q4 6 0 12 l-2 {floor_y - top - 60} h-6 l-2 {-(floor_y - top - 60)} "
             f"q-4 -6 0 -12 z", c("oak_shade"))


def rug(s):
    poly(s, [(200, 452), (660, 452), (700, 478), (160, 478)], c("rug"))
    path(s, "M214 456 H646 L676 474 H184 Z", stroke=c("rug_trim"), width=2)


def wall3(s):
    room_base(s)
    sconce(s, 690, 40)
    cabinet_tower(s, [(68, "bg3-3-1a.png"), (74, "bg3-3-2a.png"), (99, "bg3-3-5a.png")], top="arch", base="bracket",
                  on_top=lambda t, x0, x1, y: props.books(t, x0 + 150, y))
    cabinet_tower(s, [(87, "bg3-3-3a.png"), (93, "bg3-3-4a.png"), (101, "bg3-3-6a.png")], "oak", top="gallery",
                  on_top=lambda t, x0, x1, y: props.globe(t, x0 + 70, y))
    cabinet_tower(s, [(107, "bg3-3-7a.png"), (121, "bg3-3-8a.png")], "mahogany", base="bracket")
    light(s)


def wall4(s, opened=0.0):
    """Wall 4; `opened` 0..1 is how far the panel right of the cabinets has slid away."""
    room_base(s)
    if opened:
        doorway(s, (650, 60, 170, FLOOR_Y - 60), opened)
    cabinet_tower(s, [(124, "bg3-4-1a.png"), (130, "bg3-4-2a.png"), (148, "bg3-4-5a.png")], top="arch",
                  on_top=lambda t, x0, x1, y: props.vase(t, x0 + 28, y))
    cabinet_tower(s, [(136, "bg3-4-3a.png"), (142, "bg3-4-4a.png"), (154, "bg3-4-6a.png")], "oak", base="none",
                  on_top=lambda t, x0, x1, y: (props.candlestick(t, x1 - 40, y), props.candlestick(t, x1 - 70, y)))
    plinth(s, [spot(t) for t in (136, 142, 154)], hole=opened > 0)
    sconce(s, 110, 90)
    plant(s, 120, 446)
    if not opened:
        picture_frame(s, (646, 110, 110, 140), lambda t, b: landscape(t, b))
    box = spot(156)
    shrunk(s, s.object(156, inset(box, 2, 4)), lambda t: high_cabinet(t))
    light(s)


def plinth(s, boxes, hole=False):
    """The plinth the right-hand cabinet stands on; once the panel beside it has slid away, the small
    hole in it shows, as its close-up (bg3-5d) does."""
    x0 = min(b[0] for b in boxes) - 8
    x1 = max(b[0] + b[2] for b in boxes) + 8
    top = max(b[1] + b[3] for b in boxes) + 4
    box = (x0 - 4, top, x1 - x0 + 8, H - top + 2)
    wood(s, box, "oak", edge=3)
    rect(s, (box[0], box[1], box[2], 4), c("oak_lit"), stroke=None)
    if hole:
        circle(s, x0 + (x1 - x0) / 2, box[1] + box[3] * 0.45, 6, "#0b0705", width=1.5)


def doorway(s, box, opened):
    """The passage behind wall 4's sliding panel, its door at the back."""
    x, y, w, h = box
    rect(s, box, "#1b120c")
    door = (x + w * 0.18, y + h * 0.08, w * 0.64, h * 0.92)
    wood(s, door, "walnut")
    circle(s, door[0] + door[2] * 0.8, door[1] + door[3] * 0.55, 6, c("brass"))
    slid = w * opened
    rect(s, (x + slid, y, w - slid, h), c("plaster"), stroke=c("plaster_shade"))


# --- the waking frames of the opening --------------------------------------------------------------

def wake_dark(s):
    rect(s, (0, 0, W, H), "#0d0b0a", stroke=None)
    ellipse(s, W / 2, H / 2, W * 0.5, H * 0.04, c("lamp_glow"), stroke=None, opacity=0.18)


def wake_blur(s):
    s.define("blur", '<filter id="blur"><feGaussianBlur stdDeviation="9"/></filter>')
    s.add('<g filter="url(#blur)" opacity="0.75">')
    wall2(s)
    s.add("</g>")
    rect(s, (0, 0, W, H * 0.22), "#0d0b0a", stroke=None, opacity=0.85)
    rect(s, (0, H * 0.78, W, H * 0.22), "#0d0b0a", stroke=None, opacity=0.85)


def wake_clear(s):
    wall2(s)
    rect(s, (0, 0, W, H), c("night"), stroke=None, opacity=0.25)
