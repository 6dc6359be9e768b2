"""The pictures that hold clues, each drawn once and used at every size it is shown (tools/art/CLUES.md).

- the picture book's counting page: exactly 2 butterflies, 1 bird, 3 stars and 1 moon, the pictures
  of the four buttons beside the little door (2, 1, 3, 1);
- the card's back: the chest's four dials, left to right, at 12, 14, 14 and 13;
- the lamp's four pages: the small box's lid with the one piece to move at each step (1, 3, 2, 1 back).
The films show a flower each and no number.
"""
from room_parts import embed, mechanisms, room_parts
from shapes import butterfly, flower, leaf, mark
from words import say, fit

COUNTER_328 = {"butterfly": 2, "bird": 1, "star": 3, "moon": 1}
COUNTER_313 = (12, 14, 14, 13)
# The box puzzle: (piece, moved out) at each step.
BOX_STEPS = ((1, True), (3, True), (2, True), (1, False))

FILM_COLOURS = {"yellow": "film_yellow", "red": "film_red", "blue": "film_blue", "green": "film_green",
                "white": "film_white"}


# --- the films -----------------------------------------------------------------------------------
def film_item(colour, veiled=False):
    """A film as the room shows it (a card mount, the coloured glass, a flower), seen close."""
    def draw(s):
        embed(s, lambda t: room_parts.film(t, 100, 100, 184, colour, tilt=0))
        if veiled:
            s.rect(8, 26, 184, 147, "film_white", r=3, line=False, opacity=0.5)
    return draw


def film_large(colour):
    """The film seen through the white film, large in the middle of the screen: a flower, clear."""
    def draw(s):
        embed(s, lambda t: room_parts.film(t, 240, 240, 440, colour, tilt=0))
        s.rect(72, 125, 336, 230, "film_white", line=False, opacity=0.2)
    return draw


# --- the picture book ------------------------------------------------------------------------------
def book_left(s, x, y, w, h):
    """The story's page: a garden path and a little house, words only; none of the counted pictures."""
    s.text(x + w / 2, y + h * 0.12, say("晚上的花园"), fit(say("晚上的花园"), h * 0.07, w * 0.9, bold=True), fill="ink", weight="bold")
    rows = [say(r) for r in ("太阳下山了，", "花园里静悄悄的。", "谁会来花园玩呢？")]
    s.lines(x + w / 2, y + h * 0.24, rows, min(fit(r, h * 0.055, w * 0.9) for r in rows), fill="ink")
    s.rect(x + w * 0.3, y + h * 0.58, w * 0.4, h * 0.26, "plaster")
    s.poly([(x + w * 0.26, y + h * 0.58), (x + w * 0.5, y + h * 0.46), (x + w * 0.74, y + h * 0.58)], "red")
    s.rect(x + w * 0.45, y + h * 0.7, w * 0.1, h * 0.14, "walnut")
    for i in range(4):
        flower(s, x + w * (0.12 + 0.25 * i), y + h * 0.9, h * 0.04, 5, ("film_yellow", "film_red")[i % 2])


def book_right(s, x, y, w, h):
    """The counting page: an evening garden with the four pictures of the little door's buttons."""
    s.rect(x + w * 0.04, y + h * 0.04, w * 0.92, h * 0.78, s.linear([(0, "dusk_top", 1), (1, "dusk_mid", 1)]),
           r=4, width=1.5)
    s.path("M%g,%g Q%g,%g %g,%g L%g,%g L%g,%g z" % (x + w * 0.04, y + h * 0.62, x + w * 0.5, y + h * 0.5,
                                                     x + w * 0.96, y + h * 0.64, x + w * 0.96, y + h * 0.82,
                                                     x + w * 0.04, y + h * 0.82), "grass", width=1.5)
    for i in range(5):
        fx = x + w * (0.14 + 0.18 * i)
        leaf(s, fx, y + h * 0.78, h * 0.06, -120, "leaf", width=1)
        flower(s, fx, y + h * 0.72, h * 0.035, 5, ("film_yellow", "film_red", "film_white")[i % 3], width=1)
    places = {"moon": [(0.8, 0.14)], "star": [(0.18, 0.12), (0.42, 0.2), (0.62, 0.1)], "bird": [(0.3, 0.36)],
              "butterfly": [(0.56, 0.5), (0.78, 0.44)]}
    for kind, spots in places.items():
        assert len(spots) == COUNTER_328[kind], kind
        size = h * (0.05 if kind != "butterfly" else 0.075)
        for fx, fy in spots:
            embed(s, lambda t, fx=fx, fy=fy, kind=kind, size=size:
                  mechanisms.symbol(t, kind, x + w * fx, y + h * fy, size))
    s.text(x + w / 2, y + h * 0.93, say("数一数"), h * 0.075, fill="ink", weight="bold")


def open_book(s, x, y, w, h):
    s.rect(x + 6, y + 8, w, h, "shadow", r=8, line=False, opacity=0.3)
    s.rect(x, y, w, h, "#c9574a", r=8)
    s.rect(x + w * 0.02, y + h * 0.03, w * 0.47, h * 0.94, "paper", r=4)
    s.rect(x + w * 0.51, y + h * 0.03, w * 0.47, h * 0.94, "paper", r=4)
    s.line(x + w * 0.5, y + h * 0.03, x + w * 0.5, y + h * 0.97, "paper_shade", width=3)
    book_left(s, x + w * 0.02, y + h * 0.03, w * 0.47, h * 0.94)
    book_right(s, x + w * 0.51, y + h * 0.03, w * 0.47, h * 0.94)


# --- the card ------------------------------------------------------------------------------------------
def card(s, x, y, w, h):
    s.rect(x + 4, y + 5, w, h, "shadow", r=4, line=False, opacity=0.25)
    s.rect(x, y, w, h, "paper", r=4)
    s.rect(x + w * 0.04, y + h * 0.05, w * 0.92, h * 0.9, "none", line="paper_shade", width=1.5, r=3)


def card_front(s):
    card(s, 12, 40, 176, 120)
    rows = [say(r) for r in ("挂着大锁的箱子，", "四个转盘的答案", "在背面。")]
    s.lines(100, 82, rows, min(fit(r, 15, 156) for r in rows), fill="ink")


def card_back(s):
    """The chest's four dials, left to right, with their pointers where the lock opens."""
    card(s, 8, 40, 184, 120)
    for i, d in enumerate(COUNTER_313):
        box = (14 + 44 * i, 62, 40, 40)
        embed(s, lambda t, box=box, d=d: mechanisms.dial_face(t, box, d, ticks=True, numeral=False))
        s.text(box[0] + 20, 128, str(d), 18, fill="ink", weight="bold")
    s.line(24, 142, 176, 142, "paper_shade", width=1)


# --- the small box and its pieces ------------------------------------------------------------------
# Each piece: home and moved centre in the box picture (480 x 480, y down), its mark.
PIECES = {
    1: ((334, 115), (377, 111), "flower"),
    2: ((325, 226), (331, 259), "leaf"),
    3: ((182, 178), (176, 144), "butterfly"),
    4: ((167, 288), (120, 293), "moon"),
    5: ((419, 216), (427, 254), "drop"),
    6: ((82, 186), (77, 154), "star"),
}
PIECE = 78  # side of a piece's square in the box picture


def piece_mark(s, cx, cy, r, kind, fill="walnut_shade"):
    if kind == "flower":
        flower(s, cx, cy, r, 5, fill, centre="oak_lit", line=False)
    elif kind == "leaf":
        leaf(s, cx - r * 0.8, cy + r * 0.5, r * 1.6, -35, fill, width=0)
    elif kind == "butterfly":
        butterfly(s, cx, cy, r * 1.6, fill, edge=fill, width=0.5)
    elif kind == "moon":
        s.path("M%g,%g a%g,%g 0 1 0 %g,%g a%g,%g 0 1 1 %g,%g z" % (cx + r * 0.3, cy - r * 0.8, r * 0.85, r * 0.85,
                                                                  0, r * 1.6, r * 0.65, r * 0.65, 0, -r * 1.6),
               fill, line=False)
    elif kind == "drop":
        s.path("M%g,%g q%g,%g 0,%g q%g,%g 0,%g z" % (cx, cy - r, r * 1.3, r * 1.1, r * 1.8, -r * 1.3, -r * 0.7,
                                                    -r * 1.8), fill, line=False)
    else:
        mark(s, cx, cy, r, "star", fill=fill)


def piece_block(s, cx, cy, size, kind):
    """One sliding piece: a square oak block with its carved mark."""
    h = size / 2
    s.rect(cx - h + 3, cy - h + 4, size, size, "shadow", r=6, line=False, opacity=0.3)
    s.rect(cx - h, cy - h, size, size, "oak_shade", r=6)
    s.rect(cx - h + 2, cy - h + 2, size - 7, size - 7, "oak_lit", r=5, line=False)
    s.rect(cx - h + 5, cy - h + 5, size - 10, size - 10, "oak", r=4, line=False)
    piece_mark(s, cx, cy, size * 0.26, kind)


def box_lid(s, pieces=False, scale=1.0):
    """The small box from above: a walnut lid with a groove for each piece's two places."""
    s.begin(transform="scale(%g)" % scale)
    s.rect(26, 36, 436, 420, "shadow", r=18, line=False, opacity=0.3)
    s.rect(18, 26, 436, 420, "walnut_shade", r=18)
    s.rect(20, 28, 426, 410, "walnut_lit", r=16, line=False)
    s.rect(30, 38, 412, 396, "walnut", r=12, line=False)
    butterfly(s, 240, 372, 90, "walnut_lit", edge="walnut_shade", width=1.5)
    for n, (home, moved, kind) in PIECES.items():
        x0, x1 = sorted((home[0], moved[0]))
        y0, y1 = sorted((home[1], moved[1]))
        s.rect(x0 - PIECE / 2 - 4, y0 - PIECE / 2 - 4, x1 - x0 + PIECE + 8, y1 - y0 + PIECE + 8, "walnut_shade", r=8)
        if pieces:
            piece_block(s, home[0], home[1], PIECE, kind)
    s.end()


def piece_picture(n):
    return lambda s: piece_block(s, 55, 55, PIECE, PIECES[n][2])


def arrow_between(s, start, goal, fill):
    """A bold arrow from a piece's old place to its new one, drawn beside the piece."""
    dx, dy = goal[0] - start[0], goal[1] - start[1]
    length = max((dx * dx + dy * dy) ** 0.5, 1)
    ux, uy = dx / length, dy / length
    # beside the piece, on the side away from the box's middle
    side = 1 if (start[0] - 240) * uy - (start[1] - 240) * ux >= 0 else -1
    ox, oy = -uy * side * (PIECE * 0.5 + 24), ux * side * (PIECE * 0.5 + 24)
    x0, y0 = start[0] + ox - ux * 24, start[1] + oy - uy * 24
    x1, y1 = goal[0] + ox + ux * 24, goal[1] + oy + uy * 24
    s.path("M%g,%g L%g,%g L%g,%g L%g,%g z" % (x0, y0, x1 - ux * 28, y1 - uy * 28, x1 - ux * 28 - uy * 22,
                                              y1 - uy * 28 + ux * 22, x1, y1), "none")
    s.line(x0, y0, x1 - ux * 24, y1 - uy * 24, fill, width=12)
    s.poly([(x1, y1), (x1 - ux * 32 - uy * 20, y1 - uy * 32 + ux * 20),
            (x1 - ux * 32 + uy * 20, y1 - uy * 32 - ux * 20)], fill, width=2.5)


def groove(s, home, moved, fill, opacity):
    x0, x1 = sorted((home[0], moved[0]))
    y0, y1 = sorted((home[1], moved[1]))
    s.rect(x0 - PIECE / 2 - 4, y0 - PIECE / 2 - 4, x1 - x0 + PIECE + 8, y1 - y0 + PIECE + 8, fill, r=8,
           line=False, opacity=opacity)


def shadow_block(s, at, kind, light):
    """A piece as the lamp throws it on the wall: a dark block, its mark cut out in the light."""
    s.rect(at[0] - PIECE / 2, at[1] - PIECE / 2, PIECE, PIECE, "ink", r=6, line=False, opacity=0.9)
    piece_mark(s, at[0], at[1], PIECE * 0.26, kind, fill=light)


def moved_before(step):
    """The pieces standing moved when a page's step begins (the earlier pages' moves done)."""
    moved = set()
    for piece, out in BOX_STEPS[:step - 1]:
        (moved.add if out else moved.discard)(piece)
    return moved


def lamp_page(step, colour):
    """A page of the lit lamp: the small box's shadow on the wall as the earlier pages left it, the one
    piece to move now drawn at its new place, its old place dashed, an arrow between; flowers below
    count the pages."""
    piece, out = BOX_STEPS[step - 1]
    light = FILM_COLOURS[colour]

    def draw(s):
        s.rect(0, 0, 480, 480, "night")
        s.circle(240, 240, 232, s.radial([(0, light, 1), (0.75, light, 0.85), (1, light, 0.0)]), line=False)
        s.begin(transform="translate(72,60) scale(0.7)")
        s.rect(18, 26, 436, 420, "ink", r=18, line=False, opacity=0.82)
        for n, (home, moved, kind) in PIECES.items():
            groove(s, home, moved, light, 0.45)
        for n, (home, moved, kind) in PIECES.items():
            if n != piece:
                shadow_block(s, moved if n in moved_before(step) else home, kind, light)
        home, moved, kind = PIECES[piece]
        start, goal = (home, moved) if out else (moved, home)
        s.rect(start[0] - PIECE / 2, start[1] - PIECE / 2, PIECE, PIECE, "none", line=light, width=4, r=6,
               stroke_dasharray="10 7")
        s.rect(goal[0] - PIECE / 2 - 6, goal[1] - PIECE / 2 - 6, PIECE + 12, PIECE + 12, "none", line=light,
               width=5, r=9)
        shadow_block(s, goal, kind, light)
        arrow_between(s, start, goal, light)
        s.end()
        for k in range(4):
            flower(s, 180 + 40 * k, 424, 13, 5, light if k < step else "night", centre="ink", line="ink",
                   width=1.5)
    return draw


# --- the files ---------------------------------------------------------------------------------------
PICTURES = [
    ("item3_25bl.png", 480, 480, lambda s: open_book(s, 10, 60, 460, 360)),
    ("item3_1bl.png", 480, 480, film_large("yellow")),
    ("item3_2bl.png", 480, 480, film_large("red")),
    ("item3_3bl.png", 480, 480, film_large("blue")),
    ("item3_4bl.png", 480, 480, film_large("green")),
    ("item3_16bl.png", 480, 480, lamp_page(1, "yellow")),
    ("item3_16dl.png", 480, 480, lamp_page(2, "red")),
    ("item3_16fl.png", 480, 480, lamp_page(3, "blue")),
    ("item3_16hl.png", 480, 480, lamp_page(4, "green")),
    ("item3_21bl.png", 480, 480, lambda s: box_lid(s)),
    ("item3_21blPiece1.png", 110, 110, piece_picture(1)),
    ("item3_21blPiece2.png", 110, 110, piece_picture(2)),
    ("item3_21blPiece3.png", 110, 110, piece_picture(3)),
    ("item3_21blPiece4.png", 110, 110, piece_picture(4)),
    ("item3_21blPiece5.png", 110, 110, piece_picture(5)),
    ("item3_21blPiece6.png", 110, 110, piece_picture(6)),
    ("item3_24.png", 200, 200, card_front),
    ("item3_24b.png", 200, 200, card_back),
]
