"""The furniture fronts of the room, each drawn in the coordinates of its own close-up (the object
filling the view, its parts under the close-up's hotspots). A wall draws the same front shrunk into
the wall's hotspot, so the piece looks alike from afar and near."""
import math

from draw import (W, H, LINE as LINE_COLOUR, c, block, grain, rect, poly, line, path, circle, ellipse, label, shadow,
                  wood, brass, keyhole, centre, inset, frac)
from parts import (wallpaper, panel, drawer_front, FILM_COLOURS, photo_children, butterfly_shape, picture_frame, jar)
import catalogue
import locks

_TAGS = {}
for _nodes in catalogue.load().values():
    for _n in _nodes:
        _TAGS.setdefault(_n.tag, _n)


def spot(tag):
    """The box of a node by its tag (a tag is one node wherever it appears)."""
    n = _TAGS[tag]
    if n.is_spot:
        return frac(n.x, n.y, n.w, n.h)
    return frac(n.x, n.y, 0, 0)


def rotation(tag):
    return _TAGS[tag].rotation


def inner(box, fx=0.06, fy=0.06):
    return inset(box, box[2] * fx, box[3] * fy)


_miniature = [False]   # true while a wall draws a front shrunk into its hotspot


def _carcass_view(s, kind="walnut"):
    """A piece of furniture seen close: its front fills the view between a cornice and a plinth,
    the plaster wall above and the floor below (a wall shows its own wall and floor instead)."""
    if not _miniature[0]:
        wallpaper(s, (0, 0, W, H - 22))   # the wall behind, seen above and beside the piece
        rect(s, (0, H - 22, W, 22), c("floor"), stroke=None)
    wood_backdrop_box(s, (10, 30, W - 20, H - 52) if not _miniature[0] else (0, 0, W, H), kind)
    # the cornice and the plinth, then the two stiles: the left one turned to the light, the right
    # one away from it
    wood(s, (0, 24, W, 16), kind, edge=3)
    rect(s, (0, 38, W, 4), c(kind + "_shade"), stroke=None)
    block(s, (6, H - 36, W - 12, 16), c(kind + "_shade"), c(kind), c("line"), edge=2)
    for x in (10, W - 30):
        lit = x < W / 2
        block(s, (x, 40, 20, H - 76), c(kind + "_lit") if lit else c(kind + "_shade"),
              c(kind + "_lit") if lit else c(kind), c(kind) if lit else c("line"), edge=3)
        grain(s, (x + 3, 43, 14, H - 82), opacity=0.6)


def wood_backdrop_box(s, box, kind):
    x, y, w, h = box
    rect(s, box, c(kind), stroke=None)
    grain(s, box)
    for i in range(int(h // 34)):
        yy = y + 14 + i * 34
        path(s, f"M{x} {yy} C {x + w * 0.3} {yy - 8}, {x + w * 0.6} {yy + 10}, {x + w} {yy - 2}",
             stroke=c(kind + "_shade"), width=1.2, opacity=0.5)


def upright_bounds(tag):
    """The upright box that a turned touch area reaches over."""
    x, y, w, h = spot(tag)
    a = math.radians(rotation(tag))
    bw, bh = abs(w * math.cos(a)) + abs(h * math.sin(a)), abs(w * math.sin(a)) + abs(h * math.cos(a))
    return (x + w / 2 - bw / 2, y + h / 2 - bh / 2, bw, bh)


def lock_front_box(tag):
    """Where the door with a lock that the scissors open is drawn: upright over its (turned) touch
    area, cut clear of the drawers and doors beside it so no two fronts overlap."""
    return locks.clear_of(inner(upright_bounds(tag), 0.06, 0.12),
                          [inner(spot(t), 0.05, 0.05) for t in locks.siblings(tag)], gap=10)


def locked_door(s, tag):
    locks.locked_door(s, s.object(tag, lock_front_box(tag)), tag)


def plain_drawer(s, tag, keyhole_colour=None):
    drawer_front(s, s.object(tag, inner(spot(tag), 0.05, 0.12)), keyhole_colour=keyhole_colour,
                 pull=locks.pull_for(tag))


def plain_door(s, tag, knob_side=0.85):
    panel(s, s.object(tag, inner(spot(tag), 0.05, 0.05)), knobs=[(knob_side, 0.5)], pull=locks.pull_for(tag))


def flower_row(s, box, colours=("yellow", "red", "blue", "green", "white")):
    """Five painted flowers in a row, in the colours of the films."""
    x, y, w, h = box
    for i, col in enumerate(colours):
        fx = x + w * (0.1 + 0.2 * i)
        fy = y + h * 0.5
        r = min(w * 0.07, h * 0.3)
        for k in range(5):
            a = math.radians(k * 72)
            circle(s, fx + r * 0.9 * math.sin(a), fy - r * 0.9 * math.cos(a), r * 0.6, FILM_COLOURS[col], width=1)
        circle(s, fx, fy, r * 0.4, c("brass"), width=1)
        line(s, fx, fy + r * 1.2, fx, fy + r * 2.4, stroke=c("green_cloth"), width=2)


# Each front: (draw function in view coordinates, the close-up's hotspots it is built around)

def front_1_1a(s):
    _carcass_view(s)
    locked_door(s, 25)
    plain_drawer(s, 27)


def front_1_2a(s):
    _carcass_view(s)
    line(s, 18, H * 0.5, W - 18, H * 0.5, stroke=c("walnut_shade"), width=8)
    locked_door(s, 30)
    plain_door(s, 31)


def front_1_3a(s):
    _carcass_view(s, "oak")
    locked_door(s, 38)
    plain_drawer(s, 41)


def front_1_4a(s):
    _carcass_view(s, "oak")
    locked_door(s, 44)
    plain_door(s, 47)


def front_1_5a(s):
    _carcass_view(s)
    drawer_front(s, s.object(175, inner(spot(175), 0.0, 0.0)), rusty=True)


def front_1_6a(s):
    _carcass_view(s)
    drawer_front(s, s.object(51, inner(spot(51), 0.0, 0.0)), keyhole_colour=c("iron"))


def display_case(s, dial_open=False, recess_filled=False):
    """Wall 1's glass-fronted case of four compartments: two butterfly paintings, the square recess and
    the dial."""
    _carcass_view(s)
    from mechanisms import dial_miniature
    for tag in (53, 54, 55, 66):
        box = s.object(tag, inner(spot(tag), 0.02, 0.02))
        rect(s, box, c("walnut_shade"))
    picture_frame(s, inner(spot(53), 0.14, 0.1), lambda t, b: butterfly_shape(
        t, *centre(b), min(b[2], b[3]) * 0.38, "#d8c9a8"))
    picture_frame(s, inner(spot(66), 0.14, 0.1), lambda t, b: butterfly_shape(
        t, *centre(b), min(b[2], b[3]) * 0.38, "#d8c9a8", spots=DIAL_SPOTS))
    recess = inner(spot(54), 0.2, 0.18)
    rect(s, recess, "#1e120b")
    rect(s, inset(recess, 6), "none", stroke=c("walnut_lit"), width=2)
    if recess_filled:
        specimen_box(s, inset(recess, 4), butterfly=True)
    dial_box = inner(spot(55), 0.12, 0.1)
    if dial_open:
        rect(s, dial_box, "#2a1910")
    else:
        dial_miniature(s, dial_box)
    # the case's glass front: two faint streaks of the lamp's light across it
    for x0, wdt in ((W * 0.22, 60), (W * 0.3, 22)):
        s.add(f'<polygon points="{x0:.0f},40 {x0 + wdt:.0f},40 {x0 + wdt + 180:.0f},{H - 40:.0f} {x0 + 180:.0f},{H - 40:.0f}" '
              f'fill="#ffffff" opacity="0.07"/>')


DIAL_SPOTS = [FILM_COLOURS[k] for k in ("blue", "yellow", "red", "blue", "green", "green", "yellow")]


def specimen_box(s, box, butterfly=False, pinned=False):
    """The wooden case with a glass lid (item3_6a), with the butterfly pinned in it once done."""
    wood(s, box, "oak")
    glass = inset(box, min(box[2], box[3]) * 0.12)
    rect(s, glass, "#2f2620")
    if butterfly:
        butterfly_shape(s, *centre(glass), min(glass[2], glass[3]) * 0.36, c("paper"))
    rect(s, glass, c("glass"), opacity=0.35)
    line(s, glass[0] + 6, glass[1] + glass[3] - 6, glass[0] + glass[2] * 0.4, glass[1] + 6,
         stroke=c("glass_lit"), width=3, opacity=0.7)


def front_1_7a(s):
    display_case(s)


def front_jar_stand(s, **jar_args):
    """Wall 1's jar on its little stand."""
    _carcass_view(s, "oak")
    box = spot(180)
    x, y, w, h = box
    # the stand: a lit top with a rounded front edge, its shaded face below
    rect(s, (x - 20, y + h * 0.92, w + 40, 12), c("oak_lit"), rx=4)
    rect(s, (x - 14, y + h * 0.92 + 12, w + 28, 14), c("oak_shade"))
    line(s, x - 16, y + h * 0.92 + 3, x + w + 16, y + h * 0.92 + 3, stroke="#ffffff", width=1.5, opacity=0.3)
    jar(s, s.object(180, inset(box, 10)), **jar_args)


def front_3_1a(s):
    _carcass_view(s)
    locked_door(s, 69)
    plain_drawer(s, 72)


def desk_carving(s, box):
    """The desk top's carving: three rings over the three buttons, holding none, one and two dots."""
    x, y, w, h = box
    rect(s, box, c("walnut_lit"))
    for i, dots in enumerate((0, 1, 2)):
        cx = x + w * (0.25 + 0.25 * i)
        cy = y + h * 0.5
        r = h * 0.34
        circle(s, cx, cy, r, "none", stroke=c("walnut_shade"), width=3)
        for k in range(dots):
            circle(s, cx + (k - (dots - 1) / 2) * r * 0.7, cy, r * 0.2, c("walnut_shade"), stroke=None)
    for i in range(2):
        path(s, f"M{x + w * (0.375 + 0.25 * i) - 8} {y + h * 0.5} q 8 -10 16 0 q -8 10 -16 0",
             stroke=c("walnut_shade"), width=2)


def front_3_2a(s):
    _carcass_view(s)
    desk_carving(s, (60, 22, W - 170, 70))
    locked_door(s, 76)
    plain_door(s, 83)
    side = s.object(85, inner(spot(85), 0.05, 0.02))
    panel(s, side, knobs=[(0.5, 0.85)], pull=locks.pull_for(85))
    for i in range(3):
        circle(s, side[0] + side[2] / 2, side[1] + side[3] * (0.3 + 0.13 * i), side[2] * 0.12, c("walnut_shade"),
               width=1)


def front_3_3a(s):
    _carcass_view(s, "oak")
    locked_door(s, 88)
    plain_drawer(s, 91)


def front_3_4a(s):
    _carcass_view(s)
    line(s, 18, H * 0.5, W - 18, H * 0.5, stroke=c("walnut_shade"), width=8)
    locked_door(s, 94)
    plain_door(s, 97)


def front_3_5a(s):
    _carcass_view(s)
    drawer_front(s, s.object(100, inner(spot(100), 0.0, 0.0)), keyhole_colour=c("ink"))


def small_door_and_buttons(s, open_with=None):
    """Wall 3's little door in the wall panel, its four buttons beside it."""
    from parts import open_door
    _carcass_view(s, "oak")
    door = s.object(182, inner(spot(182), 0.02, 0.02))
    if open_with is None:
        panel(s, door, knobs=[(0.2, 0.5)])
    else:
        # behind the little door the recess, and the shelf below it that its things lie on
        inside = open_door(s, frac(0.45, 0.31, 0.25, 0.34), hinge="left")
        sx, sy, sw, sh = spot(171)
        shelf = s.object(171, (sx, sy + sh * 0.2, sw, sh * 0.7))
        shadow(s, shelf, 4, 6)
        wood(s, shelf, "oak", edge=5)
        rect(s, (sx, shelf[1], sw, 6), c("oak_lit"), stroke=None)
        open_with(s, inside)
    pad = s.object(102, inner(spot(102), 0.08, 0.08))
    brass(s, pad, rx=6)
    from mechanisms import BUTTON_SYMBOLS, symbol
    px, py, pw, ph = pad
    for k in range(4):
        cx = px + pw * (0.3 + 0.4 * (k % 2))
        cy = py + ph * (0.3 + 0.4 * (k // 2))
        circle(s, cx, cy, min(pw, ph) * 0.17, c("paper"), width=1)
        symbol(s, BUTTON_SYMBOLS[k], cx, cy, min(pw, ph) * 0.12)


def front_3_6a(s):
    small_door_and_buttons(s)


def music_cabinet(s, red_film=True, lid_open=False):
    """Wall 3's tall music cabinet, in mahogany: a slit with a film in it and the lid over its keys."""
    _carcass_view(s, "mahogany")
    slit = spot(196)
    x, y, w, h = slit
    s.object(196, (x + w * 0.02, y - 6, w * 0.6, h + 12))
    # the slit and its film keep to the left of the slit's area, clear of the keys' cover
    rect(s, (x + w * 0.12, y - 6, w * 0.36, h + 12), "#140b06")
    if red_film:
        rect(s, (x + w * 0.02, y + h * 0.05, w * 0.6, h * 0.7), FILM_COLOURS["red"])
        rect(s, (x + w * 0.02, y + h * 0.05, w * 0.6, h * 0.7), "none", stroke=c("paper"), width=3)
    lid = spot(108)
    lx, ly, lw, lh = lid
    keys = (x + w * 0.68 + 6, H * 0.36, W * 0.22, H * 0.46)
    rect(s, keys, c("walnut_shade"))
    if not lid_open:
        # the cover over the keys runs right to its handle: the brass bar marked with a note, the one
        # thing that opens it (the touch area is the bar's)
        cover = (keys[0] - 6, keys[1] - 6, lx + lw * 0.4 - keys[0] + 6, keys[3] + 12)
        shadow(s, cover, 4, 5)
        wood(s, cover, "walnut")
        rect(s, inset(cover, 14), "none", stroke=c("walnut_shade"), width=2)
    bar = s.object(108, (lx + lw * 0.22, ly, lw * 0.56, lh))
    shadow(s, bar, 4, 5, rx=6)
    brass(s, bar, rx=6)
    if not lid_open:
        bx, by = centre(bar)
        circle(s, bx, by, lw * 0.42, c("brass_shade"))
        circle(s, bx, by, lw * 0.34, c("walnut_shade"), width=1.2)
        label(s, bx, by + lw * 0.18, "♪", int(lw * 0.5), c("brass_lit"))


def front_3_7a(s):
    music_cabinet(s)


def front_3_8a(s):
    _carcass_view(s, "mahogany")
    plain_drawer(s, 122)
    box = s.object(123, inner(spot(123), 0.08, 0.12))
    shelf = (60, box[1] + box[3], W - 120, 16)
    rect(s, shelf, c("oak_lit"))
    wood(s, box, "walnut")
    rect(s, (box[0], box[1], box[2], box[3] * 0.25), c("walnut_lit"))
    butterfly_shape(s, box[0] + box[2] / 2, box[1] + box[3] * 0.62, box[3] * 0.18, c("brass"))


def front_4_1a(s):
    _carcass_view(s)
    locked_door(s, 125)
    plain_drawer(s, 128)


def front_4_2a(s):
    _carcass_view(s, "oak")
    locked_door(s, 131)
    plain_door(s, 134)


def front_4_3a(s):
    _carcass_view(s)
    locked_door(s, 137)
    plain_drawer(s, 140)


def front_4_4a(s):
    _carcass_view(s, "oak")
    flower_row(s, (80, 40, W - 160, 90))
    label(s, W / 2, 150, "· · · · · · · ·", 18, c("oak_shade"))
    locked_door(s, 143)
    plain_door(s, 146)


def chest(s, box_on_floor=True, open_with=None):
    """Wall 4's iron-bound chest with its big lock and the four dials beside it."""
    from mechanisms import dial_face
    from parts import plaster_wall, floor
    # the chest stands on the floor against the wainscot; the fallen box lies beside it
    if _miniature[0]:
        wood_backdrop_box(s, (0, 0, W, H), "oak")
    else:
        plaster_wall(s, 0, H * 0.62, wainscot=0.45)
        floor(s, H * 0.62)
    chest_box = (W * 0.2, H * 0.32, W * 0.6, H * 0.5)
    cx0, cy0, cw, ch = chest_box
    from props import contact_shadow
    contact_shadow(s, cx0, cx0 + cw, cy0 + ch + 4)
    for fx in (0.08, 0.92):                                   # its iron handles at the ends
        path(s, f"M{cx0 + cw * fx - 18:.1f} {cy0 + ch * 0.5:.1f} q18 26 36 0", stroke=c("iron"), width=5)
    if open_with is None:
        wood(s, chest_box, "walnut", edge=8)
        # the lid: a rounded top over a lip, banded in iron with the body
        path(s, f"M{cx0 - 6:.1f} {cy0 + ch * 0.3:.1f} V{cy0 + ch * 0.08:.1f} Q{cx0 + cw / 2:.1f} {cy0 - ch * 0.16:.1f} "
             f"{cx0 + cw + 6:.1f} {cy0 + ch * 0.08:.1f} V{cy0 + ch * 0.3:.1f} Z", fill=c("walnut_lit"))
        grain(s, (cx0, cy0, cw, ch * 0.28))
        rect(s, (cx0 - 8, cy0 + ch * 0.28, cw + 16, 8), c("walnut_shade"))
        for fx in (0.12, 0.88):
            rect(s, (cx0 + cw * fx - 8, cy0 - ch * 0.08, 16, ch * 1.08), c("iron"))
            for k in range(4):
                circle(s, cx0 + cw * fx, cy0 + ch * (0.05 + 0.3 * k), 3, c("steel"), width=0.8)
        for corner_x in (cx0, cx0 + cw - 26):
            rect(s, (corner_x, cy0 + ch - 26, 26, 26), c("iron"))
        padlock(s, s.object(181, spot(181)))
    else:
        from parts import cavity
        cavity(s, s.object(170, chest_box), depth=30)
        wood(s, (chest_box[0], chest_box[1] - H * 0.22, chest_box[2], H * 0.2), "walnut", edge=6)
        open_with(s, chest_box)
    pad = s.object(149, inner(spot(149), 0.03, 0.05))
    # the dials' plate: iron in a brass rim, riveted to the chest, lit along its top
    shadow(s, pad, 3, 4, rx=6)
    rect(s, pad, c("brass"), rx=6)
    rect(s, inset(pad, 4), c("iron"), rx=4)
    line(s, pad[0] + 6, pad[1] + 6, pad[0] + pad[2] - 6, pad[1] + 6, stroke=c("steel"), width=1.5, opacity=0.7)
    for px in (pad[0] + 8, pad[0] + pad[2] - 8):
        for py in (pad[1] + 8, pad[1] + pad[3] - 8):
            circle(s, px, py, 2, c("brass_shade"), width=0.6)
    for k in range(4):
        dx = pad[2] / 4
        dial_face(s, (pad[0] + dx * k + 2, pad[1] + pad[3] * 0.2, dx - 4, pad[3] * 0.6), 0, ticks=False)
    if box_on_floor:
        wooden_box(s, s.object(207, inner(spot(207), 0.05, 0.1)))


def padlock(s, box):
    """The big padlock hanging on the chest's hasp: a steel shackle through an iron staple, a brass
    body rounded below, lit from the upper left, its keyhole in a small escutcheon."""
    x, y, w, h = box
    cx = x + w / 2
    rect(s, (cx - w * 0.1, y + h * 0.02, w * 0.2, h * 0.16), c("iron"), rx=3)          # the hasp's staple
    shackle = f"M{cx - w * 0.28} {y + h * 0.5} v {-h * 0.18} a {w * 0.28} {w * 0.28} 0 0 1 {w * 0.56} 0 v {h * 0.18}"
    path(s, shackle, stroke=c("line"), width=12)
    path(s, shackle, stroke=c("steel"), width=8)
    path(s, f"M{cx - w * 0.3} {y + h * 0.4} v {-h * 0.08} a {w * 0.3} {w * 0.3} 0 0 1 {w * 0.2} {-w * 0.26}",
         stroke="#ffffff", width=2, opacity=0.35)
    bx, by, bw, bh = x + w * 0.12, y + h * 0.45, w * 0.76, h * 0.5
    body = f"M{bx} {by + 8} q0 -8 8 -8 h{bw - 16} q8 0 8 8 v{bh * 0.55} q0 {bh * 0.45} {-bw / 2} {bh * 0.45} " \
           f"q{-bw / 2} 0 {-bw / 2} {-bh * 0.45} z"
    path(s, body, fill=c("brass"))
    path(s, f"M{bx + 6} {by + 10} h{bw - 12}", stroke=c("brass_lit"), width=4)
    path(s, f"M{bx + bw - 6} {by + 12} v{bh * 0.5}", stroke=c("brass_shade"), width=4)
    ellipse(s, cx, by + bh * 0.48, bw * 0.16, bh * 0.26, c("brass_shade"), width=1)
    keyhole(s, cx, by + bh * 0.48, bh * 0.36)
    for px in (bx + 10, bx + bw - 10):
        circle(s, px, by + 12, 2.5, c("brass_shade"), width=0.6)


def wooden_box(s, box):
    """The small box that falls from the cabinet (item3_17)."""
    x, y, w, h = box
    wood(s, box, "oak", edge=4)
    rect(s, (x, y, w, h * 0.3), c("oak_lit"))
    rect(s, (x + w * 0.45, y + h * 0.25, w * 0.1, h * 0.2), c("brass"))


def front_4_5a(s):
    chest(s)


def front_4_6a(s):
    _carcass_view(s)
    hatch = s.object(155, inner(spot(155), 0.0, 0.0))
    brass(s, hatch, rx=6)
    for i in range(5):
        rect(s, (hatch[0] + 10, hatch[1] + 12 + i * (hatch[3] - 24) / 5, hatch[2] - 20, 6), c("brass_shade"))


SPECIMENS = ("#b89a6a", "#9fae8a", "#c9a27c", "#a79bb0", "#c6b98a", "#b0877a")   # faded wing colours


def glazed(s, box):
    """A glass door over a shelf: a faint tint, two streaks of the lamp's reflection running across it
    (kept inside the pane), and the door's walnut frame round it."""
    x, y, w, h = box
    rect(s, box, c("glass"), stroke=None, opacity=0.14)
    clip = s.define("pane", f'<clipPath id="pane"><rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" '
                    f'height="{h:.1f}"/></clipPath>')
    s.add(f'<g clip-path="{clip}">')
    for k, (at, wide) in enumerate(((0.18, 0.07), (0.3, 0.025), (0.7, 0.05))):
        left = x + w * at
        poly(s, [(left, y + h), (left + w * wide, y + h), (left + w * wide + h * 0.5, y), (left + h * 0.5, y)],
             "#ffffff", stroke=None, opacity=0.12 if k != 1 else 0.08)
    s.add("</g>")
    rect(s, (x - 6, y - 6, w + 12, h + 12), "none", stroke=c("walnut_shade"), width=8)
    rect(s, (x - 10, y - 10, w + 20, h + 20), "none", stroke=LINE_COLOUR, width=1.5)
    rect(s, box, "none", stroke=c("walnut_lit"), width=1.5)


def high_cabinet(s, frames=True, lever=None, lamp=False, photo=False, slot_empty=False, notes=0):
    """The high wall cabinet reached from walls 2 and 4: specimen frames behind glass, the lever slot
    on the left; `lever` is the lever's angle (None when its part is missing)."""
    _carcass_view(s)
    shelf = s.object((172, 185), spot(172))
    x, y, w, h = shelf
    if photo:
        rect(s, inner(shelf, 0.02, 0.02), c("walnut_shade"))
        photo_children(s, inner(shelf, 0.12, 0.15))
    if frames:
        for i in range(3):
            for j in range(2):
                fb = (x + w * (0.06 + 0.31 * i), y + h * (0.08 + 0.46 * j), w * 0.27, h * 0.38)
                brass(s, fb)
                rect(s, inset(fb, 6), c("paper"))
                # a moth of the collection pinned in each frame, faded, its label below
                moth = SPECIMENS[(i + 3 * j) % len(SPECIMENS)]
                butterfly_shape(s, fb[0] + fb[2] / 2, fb[1] + fb[3] * 0.42, min(fb[2], fb[3]) * 0.26, moth)
                rect(s, (fb[0] + fb[2] * 0.3, fb[1] + fb[3] * 0.76, fb[2] * 0.4, fb[3] * 0.08), c("paper_shade"),
                     stroke=None)
    glazed(s, shelf)
    slot = spot(173)
    sx, sy, sw, sh = slot
    # the slot and the lever working in it: tag 157 while its part is missing, 173 once it is fitted
    s.object((157, 173), (sx + sw * 0.3, sy, sw * 0.7, sh))
    # the slot keeps to the right of its area: the lamp, once found, stands on a bracket to its left
    rect(s, (sx + sw * 0.6, sy + sh * 0.08, sw * 0.26, sh * 0.84), "#140b06")
    rect(s, (sx + sw * 0.6, sy + sh * 0.08, sw * 0.26, sh * 0.84), "none", stroke=c("walnut_lit"), width=1.5)
    if lever is not None:
        px, py = sx + sw * 0.73, sy + sh * 0.5
        a = math.radians(lever)
        ex, ey = px + sh * 0.36 * math.sin(a), py - sh * 0.36 * math.cos(a)
        line(s, px, py, ex, ey, stroke=c("iron"), width=12)
        circle(s, ex, ey, 14, c("red"))
        circle(s, px, py, 10, c("brass"))
    if lamp:
        from mechanisms import oil_lamp
        lx, ly, lw, lh = spot(206)
        bracket = (lx - 4, ly + lh - 2, lw * 0.78, 10)
        wood(s, bracket, "oak", edge=3)
        path(s, f"M{bracket[0] + 8:.1f} {ly + lh + 8:.1f} l 0 26 l 26 -26 z", fill=c("oak_shade"))
        oil_lamp(s, s.object(206, (lx - 4, ly, lw * 0.78, lh)))
    for i in range(notes):
        label(s, W * (0.45 + 0.12 * i), H * (0.5 - 0.08 * (i % 2)), "♪", 44, c("brass_lit"))


def front_4_7a(s):
    high_cabinet(s)


FRONTS = {
    "bg3-1-1a.png": front_1_1a, "bg3-1-2a.png": front_1_2a, "bg3-1-3a.png": front_1_3a,
    "bg3-1-4a.png": front_1_4a, "bg3-1-5a.png": front_1_5a, "bg3-1-6a.png": front_1_6a,
    "bg3-1-7a.png": front_1_7a, "bg3-1-8a.png": front_jar_stand,
    "bg3-3-1a.png": front_3_1a, "bg3-3-2a.png": front_3_2a, "bg3-3-3a.png": front_3_3a,
    "bg3-3-4a.png": front_3_4a, "bg3-3-5a.png": front_3_5a, "bg3-3-6a.png": front_3_6a,
    "bg3-3-7a.png": front_3_7a, "bg3-3-8a.png": front_3_8a,
    "bg3-4-1a.png": front_4_1a, "bg3-4-2a.png": front_4_2a, "bg3-4-3a.png": front_4_3a,
    "bg3-4-4a.png": front_4_4a, "bg3-4-5a.png": front_4_5a, "bg3-4-6a.png": front_4_6a,
    "bg3-4-7a.png": front_4_7a,
}


def shrunk(s, box, front):
    """Draws a close-up's front shrunk into a box of a wall."""
    x, y, w, h = box
    _miniature[0] = True
    s.quiet += 1
    try:
        s.group(f"translate({x:.1f} {y:.1f}) scale({w / W:.4f} {h / H:.4f})", front)
    finally:
        _miniature[0] = False
        s.quiet -= 1
