"""Every picture of the room, by file name: the views, the event frames and the mechanisms' pictures.

A view's states share one drawing function and differ only in its arguments (open or shut, item there
or taken), so siblings differ only in what changed.
"""
import random
from functools import partial

from draw import (W, H, Svg, c, rect, poly, line, path, circle, ellipse, label, shadow, wood, brass, light, inset,
                  centre, rotated)
from parts import (wood_backdrop, plaster_backdrop, cavity, panel, drawer_front, open_drawer, open_door,
                   film, tin_piece, butterfly_shape, picture_frame)
from fronts import (FRONTS, spot, rotation, inner, lock_front_box, display_case, specimen_box, music_cabinet, chest, high_cabinet,
                    small_door_and_buttons, front_jar_stand, DIAL_SPOTS, desk_carving)
import walls
import locks
from words import say, fit
import mechanisms as m

VIEWS = {}      # file name -> (width, height, draw function)


def view(name, draw, lit=True):
    def full(s):
        draw(s)
        if lit:
            light(s, 0.16)
    VIEWS[name] = (W, H, full)


def picture(name, size, draw):
    VIEWS[name] = (size[0], size[1], draw)


# --- walls, opening --------------------------------------------------------------------------------

VIEWS["bg3-1.png"] = (W, H, walls.wall1)
VIEWS["bg3-2.png"] = (W, H, walls.wall2)
VIEWS["bg3-3.png"] = (W, H, walls.wall3)
VIEWS["bg3-4a.png"] = (W, H, walls.wall4)
VIEWS["bg3-4b.png"] = (W, H, partial(walls.wall4, opened=1.0))
VIEWS["bg3-6a.png"] = (W, H, walls.wake_dark)
VIEWS["bg3-6b.png"] = (W, H, walls.wake_blur)
VIEWS["bg3-6c.png"] = (W, H, walls.wake_clear)

for name, front in FRONTS.items():
    view(name, front)


# --- the twelve locks: the lock seen close, tried, and opened ----------------------------------------

OAK_CARCASSES = ("bg3-1-3a", "bg3-1-4a", "bg3-3-3a", "bg3-4-2a", "bg3-4-4a")


def lock_door_box(tag, parent_tag):
    """The locked door seen close: the parent view's door, enlarged to fill the view with its shape
    kept, centred on the lock view's hotspot."""
    _, _, pw, ph = lock_front_box(parent_tag)
    ratio = pw / ph
    w = min(W * 0.8, H * 0.8 * ratio)
    h = w / ratio
    cx, cy = centre(spot(tag))
    return (cx - w / 2, cy - h / 2, w, h)


def lock_view(tag, parent_tag, tried, kind, s):
    """The locked door seen close in its cabinet's wood, its lock under the lock view's hotspot."""
    wood_backdrop(s, kind)
    locks.big_lock(s, s.object(tag, lock_door_box(tag, parent_tag)), parent_tag, tried=tried)


def opened_view(tag, parent_tag, contents, kind, s):
    wood_backdrop(s, kind)
    inside = open_door(s, lock_door_box(tag, parent_tag))
    if contents:
        contents(s, inside)


def neck_inside(s, box):
    cx, cy = centre(spot(205))
    tin_piece(s, "Neck", cx, cy, 130)
    s.object(205, (cx - 39, cy - 44, 78, 88))


def green_film_inside(s, box):
    size = film_size(spot(198))
    film(s, *centre(spot(198)), size, "green", tilt=0)
    s.object(198, film_box(spot(198), size))


LOCKS = [  # parent, its locked door's tag, the lock view's tag, what the opened compartment holds, the
    # picture of it taken
    ("bg3-1-1a", 25, 26, None, None), ("bg3-1-2a", 30, 34, neck_inside, "bg3-1-2a-1d"),
    ("bg3-1-3a", 38, 39, None, None), ("bg3-1-4a", 44, 45, None, None), ("bg3-3-1a", 69, 70, None, None),
    ("bg3-3-2a", 76, 80, green_film_inside, "bg3-3-2a-1d"), ("bg3-3-3a", 88, 89, None, None),
    ("bg3-3-4a", 94, 95, None, None), ("bg3-4-1a", 125, 126, None, None), ("bg3-4-2a", 131, 132, None, None),
    ("bg3-4-3a", 137, 138, None, None), ("bg3-4-4a", 143, 144, None, None),
]
for parent, door_tag, tag, contents, taken in LOCKS:
    kind = "oak" if parent in OAK_CARCASSES else "walnut"
    view(f"{parent}-1a.png", partial(lock_view, tag, door_tag, False, kind))
    view(f"{parent}-1b.png", partial(lock_view, tag, door_tag, True, kind))
    view(f"{parent}-1c.png", partial(opened_view, tag, door_tag, contents, kind))
    if taken:
        view(f"{taken}.png", partial(opened_view, tag, door_tag, None, kind))


# --- drawers that a tap pulls open ---------------------------------------------------------------

DRAWER_BOX = (W * 0.14, H * 0.12, W * 0.72, H * 0.76)


def film_size(area):
    """The size of a film that fills most of its touch area."""
    return min(area[2], area[3] / 0.8) * 0.92


def film_box(area, size):
    """The box a film of this size drawn at the area's centre fills (its mount, upright)."""
    cx, cy = centre(area)
    return (cx - size / 2, cy - size * 0.4, size, size * 0.8)


def shut_drawer(kind, s):
    wood_backdrop(s, kind)
    drawer_front(s, s.object((28, 42, 73, 92, 129, 141), DRAWER_BOX))


def pulled_drawer(contents, kind, s):
    wood_backdrop(s, kind)
    inside = open_drawer(s, DRAWER_BOX)
    if contents:
        contents(s, inside)


def yellow_film(s, box):
    film(s, *centre(spot(195)), 100, "yellow")
    s.object(195, film_box(spot(195), 100))


def glass_case(s, box):
    specimen_box(s, s.object(200, inner(spot(200), 0.05, 0.1)))


OPENERS = [  # the shut drawer, what it holds, the picture of it taken
    ("bg3-1-1a-2", yellow_film, "bg3-1-1a-2c"), ("bg3-1-3a-2", None, None), ("bg3-3-1a-2", None, None),
    ("bg3-3-3a-2", None, None), ("bg3-4-1a-2", None, None), ("bg3-4-3a-2", glass_case, "bg3-4-3a-2c"),
]
for stem, contents, taken in OPENERS:
    kind = "oak" if stem[:-2] in OAK_CARCASSES else "walnut"
    view(f"{stem}a.png", partial(shut_drawer, kind))
    view(f"{stem}b.png", partial(pulled_drawer, contents, kind))
    if taken:
        view(f"{taken}.png", partial(pulled_drawer, None, kind))


# --- lower cupboards with a tall door at one side --------------------------------------------------

CUPBOARD = (40, 40, W - 80, H - 80)


def cupboard(tag, inside=None, drawer_tag=None, s=None):
    """A lower cupboard seen close: shut, its tall door at one side; or opened on its whole inside."""
    wood_backdrop(s, "walnut")
    rect(s, (18, 14, W - 36, H - 28), "none", stroke=c("walnut_shade"), width=6)
    box = inner(spot(tag), 0.06, 0.04)
    hinge = "right" if box[0] > W / 2 else "left"
    if inside is not None:
        inside(s, open_door(s, CUPBOARD, hinge=hinge))
        return
    rest = (40, 40, box[0] - 60, H - 80) if hinge == "right" else (box[0] + box[2] + 20, 40,
                                                                     W - box[0] - box[2] - 60, H - 80)
    rect(s, rest, c("walnut_shade"))
    rect(s, inset(rest, 12), "none", stroke=c("walnut_lit"), width=2)
    if drawer_tag:
        drawer_front(s, s.object(drawer_tag, inner(spot(drawer_tag), 0.05, 0.1)))
    panel(s, s.object(tag, box), knobs=[(0.12 if hinge == "right" else 0.88, 0.5)])


def shelf_books(s, box):
    x, y, w, h = box
    rect(s, (x, y + h * 0.55, w, 10), c("walnut_lit"))
    for i in range(7):
        bh = h * (0.3 + 0.04 * (i % 3))
        rect(s, (x + 20 + i * 34, y + h * 0.55 - bh, 30, bh), ("#6b2430", "#2f4f8a", "#2f5a45", "#5b3a29")[i % 4])


def empty_shelf(s, box):
    x, y, w, h = box
    rect(s, (x, y + h * 0.55, w, 8), c("walnut_lit"))


def code_sheet(s, box):
    """Music paper in the lower drawer: the keys' 3 × 4 grid with the order of five of them."""
    x, y, w, h = box
    sheet = (x + w * 0.3, y + h * 0.04, w * 0.4, h * 0.9)
    shadow(s, sheet, 3, 3)
    rect(s, sheet, c("paper"))
    sx, sy, sw, sh = sheet
    for i in range(5):
        line(s, sx + 6, sy + 10 + i * 6, sx + sw - 6, sy + 10 + i * 6, stroke=c("ink"), width=0.8, opacity=0.6)
    gx, gy, cw, ch = sx + sw * 0.18, sy + sh * 0.3, sw * 0.21, sh * 0.16
    order = {2: 1, 7: 2, 9: 3, 8: 4, 3: 5}
    for k in range(1, 13):
        col, row = (k - 1) // 4, (k - 1) % 4
        cb = (gx + col * cw, gy + row * ch, cw * 0.9, ch * 0.86)
        rect(s, cb, "none", stroke=c("ink"), width=1.2, rx=2)
        if k in order:
            label(s, cb[0] + cb[2] / 2, cb[1] + cb[3] * 0.8, str(order[k]), int(ch * 0.8), c("red"), weight="bold")


def picture_book(s, box):
    b = s.object(214, inner(spot(214), 0.05, 0.2))
    shadow(s, b, 3, 3)
    rect(s, b, "#c9574a", rx=4)
    rect(s, inset(b, 6), "none", stroke=c("paper"), width=2, rx=3)
    butterfly_shape(s, *centre(b), b[2] * 0.22, c("paper"))


def round_shutter(state, s, box):
    """The small round hole in the cupboard's back wall: none yet, open onto the far wall's red
    number, open onto darkness, or shut off."""
    cx, cy = centre(spot(193))
    if state != "none":
        # the hole sits in a brass slide that runs along the back wall in its rails
        slide = s.object((193, 191), inner(spot(193), 0.04, 0.12))
        shadow(s, slide, 4, 5, rx=10)
        brass(s, slide, rx=10)
        for yy in (slide[1] - 6, slide[1] + slide[3]):
            rect(s, (slide[0] - 10, yy, slide[2] + 20, 6), c("iron"))
    if state == "none":
        circle(s, cx, cy, 34, "none", stroke=c("walnut"), width=1.5)
        return
    circle(s, cx, cy, 44, c("brass"))
    if state == "open":
        circle(s, cx, cy, 34, "#efe3c6")
        label(s, cx, cy + 10, "017", 28, c("red"), weight="bold")
    elif state == "open_dark":
        circle(s, cx, cy, 34, "#0b0705")
    else:
        circle(s, cx, cy, 34, c("iron"))
        for i in range(3):
            line(s, cx - 26, cy - 14 + i * 14, cx + 26, cy - 14 + i * 14, stroke=c("iron_lit"), width=2)


def book_cupboard(book, shutter, s, box):
    if book:
        picture_book(s, box)
    round_shutter(shutter, s, box)


SIDE_DOORS = [  # the cupboard view, its tall door's tag, a drawer beside it, the insides by file name
    ("bg3-1-2a-2a", 32, 33, {"bg3-1-2a-2a-1a": shelf_books}),
    ("bg3-1-4a-2a", 48, None, {"bg3-1-4a-2a-1a": empty_shelf}),
    ("bg3-3-2a-2a", 84, None, {"bg3-3-2a-2a-1a": shelf_books}),
    ("bg3-3-4a-2a", 98, None, {"bg3-3-4a-2a-1a": code_sheet}),
    ("bg3-4-2a-2a", 135, None, {"bg3-4-2a-2a-1a": partial(book_cupboard, True, "shut"),
                                "bg3-4-2a-2a-1b": partial(book_cupboard, False, "shut"),
                                "bg3-4-2a-2a-1c": partial(book_cupboard, False, "open_dark")}),
    ("bg3-4-4a-2a", 147, None, {"bg3-4-4a-2a-1a": partial(round_shutter, "none"),
                                "bg3-4-4a-2a-1b": partial(round_shutter, "open"),
                                "bg3-4-4a-2a-1c": partial(round_shutter, "shut")}),
]
for stem, tag, drawer_tag, insides in SIDE_DOORS:
    view(f"{stem}.png", partial(cupboard, tag, None, drawer_tag))
    for name, inside in insides.items():
        view(f"{name}.png", partial(cupboard, tag, inside, drawer_tag))


def dusty_drawer(s):
    wood_backdrop(s, "oak")
    inside = open_drawer(s, s.object(174, (W * 0.04, H * 0.2, W * 0.92, H * 0.66)))
    dust = random.Random(308)   # the same dust on every run
    for _ in range(60):
        circle(s, inside[0] + dust.random() * inside[2], inside[1] + dust.random() * inside[3], 1 + dust.random() * 3,
               c("plaster_shade"), stroke=None, opacity=0.5)


view("bg3-1-2a-2a-2a.png", dusty_drawer)


# --- wall 1 -------------------------------------------------------------------------------------------

def rusted_drawer(s):
    VIEWS["bg3-1-5a.png"][2](s)


def foot_drawer(state, s):
    """The drawer with the black keyhole: locked, the key turned in it, or pulled open."""
    wood_backdrop(s, "walnut")
    box = s.object((51, 211), inner(spot(51), 0.0, 0.0))
    if state == "open":
        open_drawer(s, (box[0], box[1] - 120, box[2], box[3] + 120))
        return
    drawer_front(s, box, keyhole_colour=c("iron"))
    if state == "unlocked":
        cx, cy = centre(box)
        rect(s, (cx - 6, box[1] + 10, 12, 30), c("ink"))
        circle(s, cx, box[1] + 8, 12, c("ink"))


view("bg3-1-6b.png", partial(foot_drawer, "unlocked"))
view("bg3-1-6c.png", partial(foot_drawer, "open"))
VIEWS["bg3-1-6a.png"] = (W, H, lambda s: (foot_drawer("locked", s), light(s, 0.16)))
view("bg3-1-7b.png", partial(display_case, recess_filled=True))


def painting(spots, s):
    """A compartment of the display case holding a faded butterfly picture."""
    wood_backdrop(s, "walnut")
    box = s.object((177, 178), inner(spot(177), 0.0, 0.0))
    picture_frame(s, box, lambda t, b: butterfly_shape(t, *centre(b), min(b[2], b[3]) * 0.36, "#d8c9a8",
                                                       spots=spots))


view("bg3-1-7a-1a.png", partial(painting, None))
view("bg3-1-7a-4a.png", partial(painting, DIAL_SPOTS))


def recess(s):
    wood_backdrop(s, "walnut")
    box = s.object(179, inner(spot(179), 0.05, 0.05))
    rect(s, box, "#1e120b")
    rect(s, inset(box, 14), "none", stroke=c("walnut_lit"), width=3)
    rect(s, inset(box, 30), "#140b06", stroke=None)


view("bg3-1-7a-2a.png", recess)
for angle in (0, 45, 90, 135, 180, 225, 270, 315):
    view("bg3-1-7a-3a.png" if angle == 0 else f"bg3-1-7a-3a{angle}.png", lambda s, a=angle: m.turning_dial(s, a))


def plaque(s):
    """The brass plaque on the niche's wall beside the figure's head, its words engraved."""
    x, y, w, h = spot(184)
    box = s.object(184, (x + w * 0.38, y + h * 0.1, w * 0.62, h * 0.8))
    brass(s, box, rx=4)
    words = say("献给五个孩子")
    if words == "献给五个孩子":
        label(s, box[0] + box[2] / 2, box[1] + box[3] * 0.64, words, int(fit(words, box[2] / 6.6, box[2] * 0.9)),
              c("ink"))
        return
    # English is longer: the words go on two engraved lines, as large as the plate allows
    half = words.split()
    rows = [" ".join(half[:len(half) // 2 + 1]), " ".join(half[len(half) // 2 + 1:])]
    size = min(fit(r, box[3] * 0.36, box[2] * 0.88) for r in rows)
    for i, row in enumerate(rows):
        label(s, box[0] + box[2] / 2, box[1] + box[3] * (0.45 + 0.38 * i), row, round(size, 1), c("ink"))


def open_niche(with_film, s):
    """Behind the dial door: the figure on its pedestal, the plaque, the blue film on the floor."""
    m.niche(s)
    fig = s.object(60, spot(60))
    fx, fy = centre(fig)
    rect(s, (fx - 70, fig[1] + fig[3] - 4, 140, H * 0.82 - fig[1] - fig[3] + 4), c("oak"))   # its pedestal
    # the same figure as its own close-up shows, shrunk to stand in its hotspot
    x0, y0, x1, y1 = m.FIGURE_BOUNDS
    k = min(fig[2] / (x1 - x0), fig[3] / (y1 - y0))
    s.group(f"translate({fx - k * (x0 + x1) / 2:.1f} {fy - k * (y0 + y1) / 2:.1f}) scale({k:.4f})",
            lambda t: m.figure(t))
    plaque(s)
    if with_film:
        film(s, *centre(spot(197)), 80, "blue", tilt=8)
        s.object(197, film_box(spot(197), 80))


view("bg3-1-7a-3b.png", partial(open_niche, True))
view("bg3-1-7a-3c.png", partial(open_niche, False))


def figure_view(s, placed, pose=0.0, glow=0.0, candy=False, film_corner=False):
    m.niche(s)
    x0, y0, x1, y1 = m.FIGURE_BOUNDS
    s.object(183, (x0, y0, x1 - x0, y1 - y0))
    m.figure(s, placed=placed, pose=pose, glow=glow)
    if candy:
        # the sweet the figure has given, in a little brass dish at its feet that fills its touch area
        b = spot(209)
        dish = s.object(209, inner(b, 0.06, 0.2))
        ellipse(s, *centre(dish), dish[2] / 2, dish[3] / 2, c("brass"))
        ellipse(s, centre(dish)[0], centre(dish)[1] - dish[3] * 0.1, dish[2] * 0.4, dish[3] * 0.3, c("brass_lit"),
                stroke=None)
        circle(s, *centre(b), 18, "#e0607a")
        circle(s, centre(b)[0] - 5, centre(b)[1] - 6, 5, "#ffffff", stroke=None, opacity=0.8)
    if film_corner:
        film(s, W * 0.9, H * 0.93, 90, "blue", tilt=20)


ALL = m.PIECES
view("bg3-1-7a-3b-1a.png", lambda s: figure_view(s, (), film_corner=True))
view("bg3-1-7a-3b-1aoff.png", lambda s: figure_view(s, ()))
for i, suffix in enumerate("bcdefgh"):
    view(f"bg3-1-7a-3b-1{suffix}.png", lambda s, i=i: figure_view(s, ALL, pose=i / 6, glow=0.3 + 0.1 * i))
view("bg3-1-7a-3b-1i.png", lambda s: figure_view(s, ALL, candy=True))
view("bg3-1-7a-3b-1j.png", lambda s: figure_view(s, ALL))
for kind in m.PIECES:
    picture(f"bg3-1-7a-3b-1a{kind}.png", m.PIECE_SIZE,
            lambda s, k=kind: tin_piece(s, k, m.PIECE_SIZE[0] / 2, m.PIECE_SIZE[1] / 2, m.PIECE_SIZE[0]))


def jar_view(s, key_on_floor=False, **jar_args):
    if jar_args.get("butterfly"):
        jar_args["butterfly_at"] = centre(spot(212))
    front_jar_stand(s, **jar_args)
    if key_on_floor:
        b = spot(210)
        s.object(210, (centre(b)[0] - 50, centre(b)[1] - 30, 90, 56))
        cx, cy = centre(b)
        circle(s, cx - 18, cy, 14, "none", stroke=c("ink"), width=6)
        rect(s, (cx - 6, cy - 4, 40, 8), c("ink"))
        rect(s, (cx + 24, cy, 6, 12), c("ink"))
        # its faded ribbon
        path(s, f"M{cx - 30} {cy - 8} q -14 -6 -20 6 q 10 4 20 -6 q -4 16 -14 22", stroke=c("green_cloth_lit"),
             width=4)


view("bg3-1-8b.png", partial(jar_view, candy="lid"))
view("bg3-1-8c.png", partial(jar_view, candy="floor"))
view("bg3-1-8d.png", partial(jar_view, bottom_open=True))
view("bg3-1-8e.png", partial(jar_view, bottom_open=True, key_on_floor=True))
view("bg3-1-8f.png", partial(jar_view, bottom_open=True))
for i in (1, 2, 3):
    view(f"bg3-1-8g{i}.png", partial(jar_view, butterfly=i / 4))
view("bg3-1-8h.png", partial(jar_view, butterfly=1.0))


# --- wall 3 -------------------------------------------------------------------------------------------

def desk_side(state, s):
    """The desk's side compartment: the three-button panel, opened on the part, emptied."""
    wood_backdrop(s, "walnut")
    desk_carving(s, (60, 22, W - 170, 70))
    box = (W * 0.3, H * 0.18, W * 0.55, H * 0.6)
    if state == "shut":
        panel(s, box)
        pad = s.object(86, inner(spot(86), 0.0, 0.0))
        brass(s, pad, rx=6)
        for i in range(3):
            circle(s, pad[0] + pad[2] * (0.22 + 0.28 * i), pad[1] + pad[3] / 2, pad[2] * 0.1, c("brass_lit"), width=1)
        return
    inside = open_door(s, box)
    if state == "part":
        lever_part(s, inset(inside, inside[2] * 0.3, inside[3] * 0.2))


def lever_part(s, box):
    """The missing lever of the high cabinet (item3_13)."""
    x, y, w, h = box
    line(s, x + w * 0.5, y + h * 0.95, x + w * 0.5, y + h * 0.2, stroke=c("iron"), width=12)
    circle(s, x + w * 0.5, y + h * 0.15, 16, c("red"))
    circle(s, x + w * 0.5, y + h * 0.95, 12, c("brass"))


view("bg3-3-2a-3a.png", partial(desk_side, "shut"))
view("bg3-3-2a-3b.png", partial(desk_side, "part"))
view("bg3-3-2a-3c.png", partial(desk_side, "empty"))


def pip_panel(s):
    wood_backdrop(s, "walnut")
    desk_carving(s, (W * 0.22, 30, W * 0.56, 80))
    plate = (W * 0.24, H * 0.42, W * 0.52, H * 0.4)
    brass(s, plate, rx=10)
    for node in (77, 78, 79):
        x, y = centre(spot(node))
        m.pip_button(s, (x - m.PIP_SIZE[0] / 2, y - m.PIP_SIZE[1] / 2, *m.PIP_SIZE), 0)


view("bg3-3-2a-3a-1a.png", pip_panel)


def desk_drawer(state, s):
    wood_backdrop(s, "walnut")
    box = s.object(204, inner(spot(100), -0.2, -0.3))
    if state == "open":
        inside = open_drawer(s, inner(spot(168), -0.1, -0.3))
        s.object(168, inside)
        return
    drawer_front(s, box, keyhole_colour=c("ink"))
    if state == "unlocked":
        cx, cy = centre(box)
        rect(s, (cx - 30, cy - 4, 60, 8), c("brass_shade"))


view("bg3-3-5b.png", partial(desk_drawer, "unlocked"))
view("bg3-3-5c.png", partial(desk_drawer, "open"))


def white_film(s, box):
    size = film_size(spot(199))
    film(s, *centre(spot(199)), size, "white", tilt=0)
    s.object(199, film_box(spot(199), size))


def card(s, box):
    b = s.object(213, inner(spot(213), 0.04, 0.08))
    shadow(s, b, 3, 3)
    rect(s, b, c("paper"))
    for i in range(3):
        line(s, b[0] + 8, b[1] + 10 + i * 8, b[0] + b[2] - 8, b[1] + 10 + i * 8, stroke=c("ink"), width=1.2)


view("bg3-3-6b.png", partial(small_door_and_buttons, open_with=white_film))
view("bg3-3-6c.png", partial(small_door_and_buttons, open_with=lambda s, b: None))
view("bg3-3-6d.png", partial(small_door_and_buttons, open_with=card))


def button_board(s):
    wood_backdrop(s, "oak")
    board = (W * 0.26, H * 0.06, W * 0.48, H * 0.88)
    brass(s, board, rx=12)
    for k, node in enumerate((103, 104, 105, 106)):
        x, y = centre(spot(node))
        m.symbol_button(s, (x - m.SYMBOL_SIZE[0] / 2, y - m.SYMBOL_SIZE[1] / 2, *m.SYMBOL_SIZE),
                        m.BUTTON_SYMBOLS[k], 0)


view("bg3-3-6a-1a.png", button_board)
view("bg3-3-7b.png", partial(music_cabinet, red_film=False))


KEY_TAGS = list(range(109, 121))


def keyboard(s, drawer=None):
    music_cabinet(s, red_film=False, lid_open=True)
    for tag in KEY_TAGS:
        x, y = centre(spot(tag))
        m.key_cap(s, (x - m.KEY_SIZE[0] / 2, y - m.KEY_SIZE[1] / 2, *m.KEY_SIZE), False)
    if drawer is not None:
        box = inner(spot(203), -0.3, -0.2)
        inside = open_drawer(s, box)
        s.object((203, 169), box)
        if drawer:
            tin_piece(s, "Eye", inside[0] + inside[2] * 0.3, inside[1] + inside[3] * 0.5, 44)
            line(s, inside[0] + inside[2] * 0.55, inside[1] + inside[3] * 0.8, inside[0] + inside[2] * 0.9,
                 inside[1] + inside[3] * 0.2, stroke=c("steel"), width=3)


view("bg3-3-7c.png", keyboard)
view("bg3-3-7d.png", partial(keyboard, drawer=True))
view("bg3-3-7e.png", partial(keyboard, drawer=False))


def tray(with_key, s):
    wood_backdrop(s, "mahogany")
    inside = open_drawer(s, (W * 0.12, H * 0.1, W * 0.76, H * 0.8))
    if with_key:
        # the brass key, lying along its touch area: its bow on the left, its bit on the right
        b = spot(201)
        x, y, w, h = b
        cx, cy = centre(b)
        s.object(201, (x + w * 0.05, y + h * 0.15, w * 0.9, h * 0.7))
        r = h * 0.3
        shadow(s, (x + w * 0.05, cy - r, w * 0.9, 2 * r), 4, 5, rx=r)
        circle(s, x + w * 0.05 + r, cy, r, "none", stroke=c("brass"), width=r * 0.5)
        circle(s, x + w * 0.05 + r, cy, r * 1.25, "none", stroke=c("ink"), width=1.2)
        rect(s, (x + w * 0.05 + 2 * r, cy - h * 0.07, w * 0.9 - 2 * r, h * 0.14), c("brass"))
        rect(s, (x + w * 0.72, cy + h * 0.07, w * 0.06, h * 0.28), c("brass"))
        rect(s, (x + w * 0.84, cy + h * 0.07, w * 0.07, h * 0.34), c("brass"))


view("bg3-3-8a-1a.png", partial(tray, True))
view("bg3-3-8a-1b.png", partial(tray, False))


def open_box(state, s):
    """The wooden box on wall 3's shelf opened: the tin hand in it, the butterfly on its board."""
    wood_backdrop(s, "mahogany")
    body = s.object(202, inner(spot(202), 0.0, 0.05))
    cavity(s, body, depth=30)
    board = s.object(176, spot(176))

    def lid(t):
        wood(t, board, "walnut")
        butterfly_shape(t, *centre(board), board[3] * 0.3, c("brass"))
    rotated(s, board, rotation(176), lid)
    if state == "hand":
        tin_piece(s, "Arm", *centre(body), 150)
    if state == "taken":
        for i in range(4):
            label(s, body[0] + body[2] * (0.3 + 0.15 * i), body[1] + body[3] * (0.5 - 0.1 * (i % 2)), "✦", 22,
                  c("lamp_glow"))


view("bg3-3-8a-2a.png", partial(open_box, "hand"))
view("bg3-3-8a-2b.png", partial(open_box, "taken"))
view("bg3-3-8a-2c.png", partial(open_box, "empty"))


# --- wall 4 ----------------------------------------------------------------------------------------

view("bg3-4-5b.png", partial(chest, box_on_floor=False))


def scissors(s, box):
    """The scissors lying in the emptied chest along their touch area: the red rings on the left, the
    closed blades pointing right."""
    x, y, w, h = s.object(208, inner(spot(208), 0.05, 0.12))
    cy = y + h / 2
    r = h * 0.22
    shadow(s, (x, y, w, h), 4, 5, rx=r)
    poly(s, [(x + w * 0.32, cy - h * 0.1), (x + w, cy - h * 0.02), (x + w * 0.98, cy + h * 0.04),
             (x + w * 0.32, cy + h * 0.12)], c("steel"))
    line(s, x + w * 0.36, cy, x + w * 0.96, cy, stroke=c("glass_lit"), width=1.5)
    for k in (-1, 1):
        path(s, f"M{x + 2 * r:.1f} {cy + k * r:.1f} L{x + w * 0.34:.1f} {cy + k * h * 0.06:.1f}", stroke=c("red"),
             width=r * 0.5)
        circle(s, x + r * 1.2, cy + k * r * 1.1, r, "none", stroke=c("red"), width=r * 0.45)
    circle(s, x + w * 0.34, cy + h * 0.01, r * 0.28, c("brass"), width=1)


view("bg3-4-5d.png", partial(chest, box_on_floor=False, open_with=scissors))
view("bg3-4-5e.png", partial(chest, box_on_floor=False, open_with=lambda s, b: None))


def dial_row(s):
    wood_backdrop(s, "walnut")
    plate = (W * 0.1, H * 0.3, W * 0.8, H * 0.6)
    rect(s, plate, c("iron"), rx=10)
    for node in (150, 151, 152, 153):
        x, y = centre(spot(node))
        m.dial_face(s, (x - m.DIAL_SIZE[0] / 2, y - m.DIAL_SIZE[1] / 2, *m.DIAL_SIZE), 0)


view("bg3-4-5a-1a.png", dial_row)


def dark_hatch(s):
    wood_backdrop(s, "walnut")
    hole = s.object(189, inner(spot(189), 0.0, 0.0))
    cavity(s, hole, depth=24)
    rect(s, inset(hole, 30), "#050302", stroke=None)


view("bg3-4-6b.png", dark_hatch)

# the high cabinet: its part missing, fitted, the lever pulled while the frames slide away, the
# photograph and lamp found, the lever rising with the music and the shutter lever worked
view("bg3-4-7b.png", partial(high_cabinet, lever=0))
for i, suffix in enumerate("cdef"):
    view(f"bg3-4-7{suffix}.png", partial(high_cabinet, lever=35 * (i + 1), frames=i < 2, photo=i >= 2))
view("bg3-4-7g.png", partial(high_cabinet, lever=150, frames=False, photo=True, lamp=True))
view("bg3-4-7h.png", partial(high_cabinet, lever=150, frames=False, photo=True))
for i in (1, 2, 3):
    view(f"bg3-4-7h{i}.png", partial(high_cabinet, lever=150 - 50 * i, frames=False, photo=True, notes=i))
view("bg3-4-7i.png", partial(high_cabinet, lever=0, frames=False, photo=True))
for i, suffix in enumerate("jklm"):
    view(f"bg3-4-7{suffix}.png", partial(high_cabinet, lever=30 * (i + 1), frames=False, photo=True))
view("bg3-4-7n.png", partial(high_cabinet, lever=150, frames=False, photo=True))


# --- behind wall 4 ---------------------------------------------------------------------------------

def opening(progress, s):
    """Wall 4's right-hand cabinets seen close, the panel beside them sliding away from the door."""
    from fronts import shrunk
    walls.room_base(s)
    door_box = s.object(159, inner(spot(159), 0.05, 0.02))
    rect(s, door_box, "#1b120c")
    x, y, w, h = door_box
    wood(s, inset(door_box, w * 0.12, h * 0.04), "walnut")
    circle(s, x + w * 0.25, y + h * 0.5, 8, c("brass"))
    if progress < 1:
        slid = w * progress
        rect(s, (x + slid, y - 4, w - slid + 20, h + 8), c("plaster"), stroke=c("plaster_shade"))
    col = (W * 0.31, 8, W * 0.46, H - 24)
    wood(s, col, "oak", edge=8)
    for tag, name in ((165, "bg3-4-3a.png"), (166, "bg3-4-4a.png"), (167, "bg3-4-6a.png")):
        shrunk(s, s.object(tag, inner(spot(tag), 0.04, 0.06)), FRONTS[name])
    hole = s.object(164, spot(164))
    # the plinth the cabinet stands on (wall 4 shows it too), the small hole in it
    wood(s, inner(hole, 0.0, 0.2), "oak", edge=4)
    circle(s, *centre(hole), 12, "#0b0705", width=2)


for i, suffix in enumerate("abc"):
    view(f"bg3-5{suffix}.png", partial(opening, i / 3))
view("bg3-5d.png", partial(opening, 1.0))


def stairs(s, box):
    """Through the open door: a narrow staircase going down into the house, seen from its top in
    one-point perspective (the eye at the doorway's middle), a half-open door at its foot with warm
    light coming through, the only light on the way down."""
    x, y, w, h = box
    # the eye stands high over the stairs, so that they go down through the upper half of the doorway,
    # above the story's text box; the doorway is two units wide at depth one
    cx, hy, f = x + w / 2, y + h * 0.14, w / 2
    eye, ceil = (y + h * 0.985 - hy) / f, (hy - y) / f  # the landing at the doorway's foot, the lintel
    n, rise, run, land = 9, 0.18, 0.32, 1.1           # the steps, from the landing's edge at depth 1.1
    foot, end = land + n * run, land + n * run + 0.8  # the foot of the stairs, the wall with the door
    low = -eye - n * rise

    def at(px, py, z):
        return cx + f * px / z, hy - f * py / z

    def roof(z):
        """The ceiling's height: flat over the landing, going down with the stairs, flat at their foot."""
        return ceil - max(0.0, min(z, foot) - land) * rise / run

    clip = s.define("stairwell", f'<clipPath id="stairwell"><rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" '
                    f'height="{h:.1f}"/></clipPath>')
    s.add(f'<g clip-path="{clip}">')
    rect(s, box, "#24170f", stroke=None)               # the ceiling, unlit
    light_ = s.define("door_light", '<radialGradient id="door_light" cx="0.5" cy="0.66" r="0.42">'
                      f'<stop offset="0" stop-color="{c("lamp_glow")}" stop-opacity="0.4"/>'
                      f'<stop offset="1" stop-color="{c("lamp_glow")}" stop-opacity="0"/></radialGradient>')
    # the side walls: down from the ceiling to the stair's stringer, the right one lit from the left
    for side, colour in ((-1, c("walnut_shade")), (1, c("walnut"))):
        zs = (1.0, land, foot, end)
        top = [at(side, roof(z), z) for z in zs]
        under = [at(side, -eye, 1.0), at(side, -eye, land), at(side, low, foot), at(side, low, end)]
        poly(s, top + under[::-1], colour, stroke=None)
        # the stringer board along the steps, and the panelling's rail above it
        line(s, *at(side, -eye + 0.12, land), *at(side, low + 0.12, foot), stroke=c("walnut_lit"), width=3)
        line(s, *at(side, -eye + 0.9, land), *at(side, low + 0.9, foot), stroke=c("walnut_shade"), width=2)
    # the wall at the foot, the door in it standing half open on a lit room
    ex0, ey0 = at(-1, roof(end), end)
    ex1, ey1 = at(1, low, end)
    rect(s, (ex0, ey0, ex1 - ex0, ey1 - ey0), c("walnut_shade"), width=1.5)
    dx0, dy0 = at(-0.42, low + 2.0, end)
    dx1, dy1 = at(0.42, low, end)
    rect(s, (dx0, dy0, dx1 - dx0, dy1 - dy0), c("lamp_glow"), width=1.5)
    # beyond it, the corner of a gilt frame on a papered wall: the other room
    rect(s, (dx0 + (dx1 - dx0) * 0.45, dy0 + (dy1 - dy0) * 0.2, (dx1 - dx0) * 0.55, (dy1 - dy0) * 0.3),
         c("brass"), width=1)
    leaf = [(dx0, dy0), (dx0 + (dx1 - dx0) * 0.42, dy0 + (dy1 - dy0) * 0.06),
            (dx0 + (dx1 - dx0) * 0.42, dy1 - (dy1 - dy0) * 0.04), (dx0, dy1)]
    poly(s, leaf, c("walnut"), width=1.5)
    circle(s, dx0 + (dx1 - dx0) * 0.36, dy0 + (dy1 - dy0) * 0.55, 1.8, c("brass"), stroke=None)
    # the floor at the foot, lit through the door
    poly(s, [at(-1, low, foot), at(1, low, foot), at(1, low, end), at(-1, low, end)], c("floor_lit"), width=1)
    poly(s, [at(-0.42, low, end), at(0.42, low, end), at(0.7, low, foot), at(-0.7, low, foot)], c("lamp_glow"),
         stroke=None, opacity=0.35)
    # the treads, the farthest first: each seen from above between its own edge and the one before it
    for k in range(n, 0, -1):
        z0, z1, yy = land + (k - 1) * run, land + k * run, -eye - k * rise
        poly(s, [at(-1, yy, z0), at(1, yy, z0), at(1, yy, z1), at(-1, yy, z1)], c("oak"), width=1)
        poly(s, [at(-0.55, yy, z0), at(0.55, yy, z0), at(0.55, yy, z1), at(-0.55, yy, z1)], c("rug"), stroke=None)
        lit = k / n                                           # the light from below grows on the way down
        poly(s, [at(-1, yy, z0), at(1, yy, z0), at(1, yy, z1), at(-1, yy, z1)], c("lamp_glow"), stroke=None,
             opacity=round(0.3 * lit, 2))
        line(s, *at(-1, yy, z1), *at(1, yy, z1), stroke=c("oak_lit"), width=max(1.0, 3.5 / z1))   # its nosing
    # the landing at the top of the stairs, under the doorway
    poly(s, [at(-1, -eye, 0.5), at(1, -eye, 0.5), at(1, -eye, land), at(-1, -eye, land)], c("floor"), width=1)
    for i in range(1, 5):
        line(s, *at(-1 + i * 0.4, -eye, 0.5), *at(-1 + i * 0.4, -eye, land), stroke=c("floor_lit"), width=1)
    line(s, *at(-1, -eye, land), *at(1, -eye, land), stroke=c("oak_lit"), width=3)
    # the handrail on the right wall, going down with the steps, a lamp's glow at the foot
    line(s, *at(0.94, -eye + 0.95, land), *at(0.94, low + 0.95, foot), stroke=c("walnut_lit"), width=5)
    line(s, *at(0.94, -eye + 0.95, land), *at(0.94, low + 0.95, foot), stroke=c("oak_lit"), width=1.5)
    rect(s, box, light_, stroke=None)
    s.add("</g>")
    rect(s, box, "none", width=3)


def way_door(state, s):
    """The door behind wall 4: shut with its number lock, unlocking, opening onto the stairs."""
    plaster_backdrop(s)
    frame = s.object((186, 215), inner(spot(186), -0.1, 0.0))
    fx, fy, fw, fh = frame
    shadow(s, (fx - 16, fy - 16, fw + 32, fh + 16), 6, 6)
    wood(s, (fx - 16, fy - 16, fw + 32, fh + 16), "walnut", edge=6)   # the door's moulded casing
    rect(s, frame, "#140b06")
    x, y, w, h = frame
    if state >= 2:
        stairs(s, frame)
    open_w = w * (1 - 0.3 * state) if state < 3 else w * 0.12
    door = (x, y, open_w, h)
    wood(s, door, "walnut")
    door_panels(s, door)
    if state < 3:
        lock = s.object(160, spot(160))
        number_lock(s, lock)
        # the knob on its round brass rose, a keyhole below it
        kx, ky = door[0] + open_w * 0.84, y + h * 0.55
        circle(s, kx, ky, 17, c("brass_shade"))
        circle(s, kx, ky, 13, c("brass"))
        circle(s, kx - 4, ky - 4, 5, c("brass_lit"), stroke=None)
        rect(s, (kx - 6, ky + 20, 12, 20), c("brass"), rx=5)
        circle(s, kx, ky + 27, 2.6, c("ink"), stroke=None)
        rect(s, (kx - 1.2, ky + 27, 2.4, 8), c("ink"), stroke=None)


def door_panels(s, door):
    """Four raised panels in the door's stiles and rails, two above the lock rail and two below it,
    each a sunk border round a lit bevel; they narrow with the door as it swings."""
    x, y, w, h = door
    if w < 60:
        return
    sx, gap = w * 0.13, w * 0.1
    pw = (w - 2 * sx - gap) / 2
    for i in range(2):
        px = x + sx + i * (pw + gap)
        for py, ph in ((y + h * 0.06, h * 0.33), (y + h * 0.66, h * 0.28)):
            rect(s, (px, py, pw, ph), c("walnut_shade"), width=1.5)
            rect(s, (px + 5, py + 5, pw - 10, ph - 10), c("walnut"), width=1)
            line(s, px + 5, py + 5, px + pw - 5, py + 5, stroke=c("walnut_lit"), width=2)
            line(s, px + 5, py + 5, px + 5, py + ph - 5, stroke=c("walnut_lit"), width=2)


def number_lock(s, lock):
    """The door's number lock: an iron case with a brass rim, three wheels behind glass windows."""
    x, y, w, h = lock
    shadow(s, lock, 3, 4, rx=8)
    rect(s, lock, c("brass"), rx=8)
    rect(s, inset(lock, 4), c("iron"), rx=6)
    cw = (w - 20) / 3
    for k in range(3):
        win = (x + 10 + k * cw, y + 9, cw - 5, h - 18)
        rect(s, win, "#1a1512", rx=2)
        rect(s, inset(win, 2), c("paper"), stroke=None)
        rect(s, (win[0] + 2, win[1] + 2, win[2] - 4, win[3] * 0.22), c("paper_shade"), stroke=None)
        rect(s, (win[0] + 2, win[1] + win[3] * 0.78, win[2] - 4, win[3] * 0.22 - 2), c("paper_shade"), stroke=None)
        line(s, win[0] + 3, win[1] + 3, win[0] + win[2] * 0.5, win[1] + 3, stroke="#ffffff", width=1.5, opacity=0.6)
    for px in (x + 6, x + w - 6):
        circle(s, px, y + h / 2, 2.2, c("brass_shade"), width=0.8)


view("bg3-5-1a.png", partial(way_door, 0))
view("bg3-5-1b.png", partial(way_door, 1))
view("bg3-5-1c.png", partial(way_door, 2))
view("bg3-5-1d.png", partial(way_door, 3))


def wheels(s):
    plaster_backdrop(s)
    plate = (W * 0.28, H * 0.22, W * 0.56, H * 0.46)
    rect(s, plate, c("iron"), rx=12)
    for node in (161, 162, 163):
        x, y = centre(spot(node))
        m.wheel(s, (x - m.WHEEL_SIZE[0] / 2, y - m.WHEEL_SIZE[1] / 2, *m.WHEEL_SIZE), 0)
    b = s.object(187, spot(187))
    brass(s, inner(b, 0.1, 0.1), rx=4)
    label(s, *centre(b), "?", 20, c("ink"))


view("bg3-5-1a-1a.png", wheels)


def peephole(clear, s):
    wood_backdrop(s, "walnut")
    hole = inner(spot(192), 0.3, 0.25)
    cx, cy = centre(hole)
    # the peephole's lens in a wide brass plate that fills the door seen close
    plate = s.object((192, 190), inner(spot(192), 0.04, 0.06))
    shadow(s, plate, 6, 8, rx=40)
    brass(s, plate, rx=40)
    rect(s, inset(plate, 16), "none", stroke=c("brass_shade"), width=3, rx=30)
    circle(s, cx, cy, 120, c("walnut_shade"))
    if clear:
        circle(s, cx, cy, 100, "#efe3c6")
        label(s, cx, cy + 30, "017", 90, c("red"), weight="bold")
    else:
        circle(s, cx, cy, 100, c("iron"))
        for i in range(5):
            line(s, cx - 80, cy - 60 + i * 30, cx + 80, cy - 60 + i * 30, stroke=c("iron_lit"), width=3)


view("bg3-5-2a.png", partial(peephole, True))
view("bg3-5-2b.png", partial(peephole, False))


# --- the counters' digits and the keys ------------------------------------------------------------

for k in (1, 2, 3):
    for d in (1, 2, 3):
        picture(f"riddle2button{k}count{d}.png", m.PIP_SIZE,
                lambda s, d=d: m.pip_button(s, (0, 0, *m.PIP_SIZE), d))
for k in (1, 2, 3, 4):
    for d in range(1, 10):
        picture(f"riddle5button{k}count{d}.png", m.SYMBOL_SIZE,
                lambda s, k=k, d=d: m.symbol_button(s, (0, 0, *m.SYMBOL_SIZE), m.BUTTON_SYMBOLS[k - 1], d))
    for d in range(1, 15):
        picture(f"riddle3button{k}count{d}.png", m.DIAL_SIZE,
                lambda s, d=d: m.dial_face(s, (0, 0, *m.DIAL_SIZE), d, numeral=True))
for k in (1, 2, 3):
    for d in range(1, 10):
        picture(f"riddle6button{k}count{d}.png", m.WHEEL_SIZE, lambda s, d=d: m.wheel(s, (0, 0, *m.WHEEL_SIZE), d))
for r in (1, 2, 3):
    for b in (1, 2, 3, 4):
        picture(f"riddle1row{r}button{b}.png", m.KEY_SIZE, lambda s: m.key_cap(s, (0, 0, *m.KEY_SIZE), True))


def render(name):
    """The SVG of a picture, and the boxes its objects are drawn in by their tags."""
    width, height, draw = VIEWS[name]
    s = Svg(width, height)
    draw(s)
    return s.text(), s.objects
