"""Every item of the catalogue at 200 x 200 design points: the strip (0.4), in hand (0.35), enlarged (1.2).

An item and its successors share one drawing (the lamp unlit, with films, lit; the wooden box closed and
open; the specimen case empty, with the butterfly, pinned), so a change shows only what changed.
"""
import math

import clues
from room_parts import embed, fronts, mechanisms, room_parts
from shapes import butterfly, flower
from words import say, fit, font, LATIN_FONT

S = 200


def ground(s, cx=100, cy=178, rx=70):
    s.shadow(cx, cy, rx, 9)


# --- keys and tools ----------------------------------------------------------------------------------
def key(s, metal="brass", lit="brass_lit", shade="brass_shade", ribbon=None):
    ground(s, 104, 150, 74)
    s.begin(transform="rotate(-30 100 100)")
    s.circle(52, 100, 28, metal, width=2.5)
    s.circle(52, 100, 12, "none", width=2.5)
    s.circle(46, 92, 6, lit, line=False, opacity=0.8)
    s.rect(78, 93, 92, 14, metal, width=2.5)
    s.rect(80, 95, 86, 4, lit, line=False)
    s.rect(140, 106, 10, 20, metal, width=2)
    s.rect(156, 106, 10, 14, metal, width=2)
    s.line(78, 107, 170, 107, shade, width=2)
    s.end()
    if ribbon:
        # a faded ribbon tied through the ring: two loops, two tails, a character sewn on one tail
        s.ellipse(40, 134, 16, 9, ribbon, width=2, transform="rotate(-35 40 134)")
        s.ellipse(66, 140, 16, 9, ribbon, width=2, transform="rotate(30 66 140)")
        ribbon_tail(s, (50, 139), (20, 193), 25, ribbon, say("绿"))
        s.path("M56,138 l22,40 l-10,-2 l-4,9 l-14,-45 z", ribbon, width=2)
        s.circle(53, 137, 6, ribbon, width=2)


def ribbon_tail(s, top, end, wide, colour, word):
    """A ribbon's tail from the knot to a notched end, with a word stitched along it, faded but legible:
    the boy's name, which the story reads on it."""
    (x0, y0), (x1, y1) = top, end
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length   # along the tail
    nx, ny = -uy * wide / 2, ux * wide / 2            # half its width across
    notch = (x1 - ux * wide * 0.45, y1 - uy * wide * 0.45)
    s.poly([(x0 + nx * 0.7, y0 + ny * 0.7), (x1 + nx, y1 + ny), notch, (x1 - nx, y1 - ny),
            (x0 - nx * 0.7, y0 - ny * 0.7)], colour, width=2)
    # English reads upward along the tail; a Chinese character stands down it, as in vertical writing
    cx, cy = x0 + (x1 - x0) * 0.52, y0 + (y1 - y0) * 0.52
    angle = math.degrees(math.atan2(y0 - y1, x0 - x1))
    if font(word, None) != LATIN_FONT:
        angle += 90
    size = fit(word, wide * 0.64, length * 0.64)
    s.text(cx, cy + size * 0.3, word, size, fill="paper", opacity=0.85, transform=f"rotate({angle:.1f} {cx:.1f} {cy:.1f})")


def brass_key(s):
    key(s)


def black_key(s):
    key(s, "iron", "iron_lit", "black", ribbon="leaf_lit")


def scissors(s):
    ground(s, 100, 170, 60)
    for side in (-1, 1):
        s.begin(transform="rotate(%g 100 110)" % (side * 14))
        s.path("M96,110 L100,18 L106,110 z", "steel", width=2)
        s.circle(100, 140, 20, "none", line="red", width=9)
        s.circle(100, 140, 20, "none", width=2)
        s.end()
    s.circle(100, 110, 5, "brass", width=1.5)


def needle(s):
    ground(s, 100, 150, 70)
    s.begin(transform="rotate(-35 100 100)")
    s.rect(20, 97, 150, 6, "steel", width=1.5)
    s.rect(170, 96, 6, 8, "steel", width=1.5)   # the flat end
    s.circle(22, 100, 8, "brass", width=1.5)
    s.end()
    butterfly(s, 84, 104, 14, "ink", edge="ink", angle=-35, width=0.5)


def padlock(s):
    ground(s, 100, 176, 60)
    s.path("M62,96 V66 a38,38 0 0 1 76,0 V96", "none", line="steel", width=14)
    s.path("M62,96 V66 a38,38 0 0 1 76,0 V96", "none", width=2)
    s.rect(46, 92, 108, 80, "brass", r=12, width=2.5)
    s.rect(52, 98, 50, 20, "brass_lit", r=6, line=False)
    s.circle(100, 124, 9, "ink", line=False)
    s.rect(96, 128, 8, 22, "ink", line=False)


def candy(s):
    ground(s, 100, 164, 50)
    s.circle(100, 108, 52, s.radial([(0, "glass_lit", 1), (0.6, "#e0607a", 0.95), (1, "red", 1)], cx=0.35, cy=0.3),
             width=2.5)
    s.path("M76,78 q20,-18 46,-6", "none", line="white", width=6, opacity=0.7)


def harmonica(s):
    ground(s, 100, 150, 82)
    s.rect(20, 80, 160, 56, "steel", r=8, width=2.5)
    s.rect(24, 84, 152, 12, "glass_lit", r=5, line=False, opacity=0.7)
    s.rect(26, 104, 148, 20, "walnut", width=2)
    for i in range(10):
        s.rect(31 + i * 14.4, 108, 8, 12, "ink", line=False)


# --- the tin figure's pieces: the shapes of the sockets on the figure, drawn by the room ----------------
# Where the light from the upper left catches each tin piece: a thin bright line on its lit edge.
TIN_GLINTS = {"Arm": (85, 30, 85, 118), "Foot": (78, 44, 78, 112), "Neck": (66, 60, 130, 60)}


def tin_piece(kind):
    def draw(s):
        ground(s, 100, 176, 56)
        if kind == "Ear":
            s.rect(95, 82, 10, 74, "brass", r=3, width=2)   # the key's stem, along the socket's line
        embed(s, lambda t: room_parts.tin_piece(t, kind, 100, 96, 150))
        if kind in TIN_GLINTS:
            s.line(*TIN_GLINTS[kind], "white", width=4, opacity=0.45)
    return draw


# --- boxes -------------------------------------------------------------------------------------------
def specimen_case(s, inside=None):
    """The wooden case with the glass lid, as the room's drawer holds it; inside "butterfly" or "pinned"."""
    ground(s, 100, 166, 86)
    box = (16, 44, 168, 120)
    embed(s, lambda t: fronts.specimen_box(t, box, butterfly=inside is not None))
    if inside == "pinned":
        s.line(100, 84, 100, 118, "steel", width=3)
        s.circle(100, 84, 4, "brass", width=1.2)


def wooden_box(s, open_=False, key_inside=True):
    """The box that falls from the cabinet, as the room draws it; open, it shows the wind-up key."""
    ground(s, 100, 170, 80)
    embed(s, lambda t: fronts.wooden_box(t, (28, 84, 144, 80)))
    if open_:
        s.poly([(28, 84), (44, 34), (188, 34), (172, 84)], "oak_lit", width=2.5)
        s.rect(36, 86, 128, 18, "oak_shade", width=1.5)
        if key_inside:
            embed(s, lambda t: room_parts.tin_piece(t, "Ear", 100, 92, 60))


def hard_card(s):
    clues.card(s, 20, 40, 160, 120)
    s.rect(20, 40, 160, 120, "oak_lit", r=4, width=2.5, opacity=0.6)
    butterfly(s, 100, 100, 56, "paper", edge="walnut_shade", width=1.5)


def small_box(s, state="chipped"):
    """The small box: "chipped" (a corner missing), "whole" (the corner put back) or "open"."""
    ground(s, 100, 168, 76)
    if state == "chipped":
        s.poly([(34, 70), (166, 70), (166, 128), (132, 162), (34, 162)], "walnut", width=2.5)
        s.line(132, 162, 166, 128, "walnut_shade", width=5)
    else:
        s.rect(34, 70, 132, 92, "walnut", r=6, width=2.5)
    s.rect(40, 64, 120, 12, "walnut_lit", width=2)
    for n, (home, moved, kind) in clues.PIECES.items():
        cx, cy = 34 + home[0] / 480 * 132, 70 + (home[1] - 26) / 420 * 92
        s.rect(cx - 7, cy - 7, 14, 14, "oak", r=2, width=1)
    if state == "whole":
        s.poly([(134, 160), (164, 160), (164, 130)], "oak", width=1.5)
    elif state == "open":
        s.poly([(34, 70), (48, 20), (180, 20), (166, 70)], "walnut_lit", width=2.5)
        s.begin(transform="translate(42,40) scale(0.58)")
        harmonica(s)
        s.end()


# --- the lamp ------------------------------------------------------------------------------------------
# The room's oil lamp, seen close. Its round glass holds four films: front left yellow, front right red,
# back left green, back right blue; the item menu lays the coloured film pictures over these places.
LAMP_BOX = (10, 77, 190, 127)   # the glass's centre falls at (105, 140.5)
FILM_PLACES = ((85.75, 138, "film_green"), (124.9, 138, "film_blue"), (85.75, 144, "film_yellow"),
               (124.9, 144, "film_red"))


def lamp(s, films=(), lit=False):
    if lit:
        s.circle(105, 140, 96, s.radial([(0, "lamp_glow", 0.9), (1, "lamp_glow", 0)]), line=False)
    embed(s, lambda t: mechanisms.oil_lamp(t, LAMP_BOX, lit=lit))
    for fx, fy, colour in FILM_PLACES:
        if colour in films:
            s.rect(fx - 18, fy - 18, 36, 36, colour, width=1.5, opacity=0.8)


def lamp_film(colour):
    """One film set into the lamp, laid over the enlarged lamp (44 x 44 design points)."""
    def draw(s):
        s.rect(2, 2, 40, 40, colour, width=2, opacity=0.8)
        s.rect(5, 5, 12, 12, "white", line=False, opacity=0.3)
        flower(s, 22, 22, 10, 5, "paper", centre="paper", line="ink", width=0.8)
    return draw


def lamp_page_item(step, colour):
    """The small picture of a lamp page, for the catalogue rows that name one."""
    page = clues.lamp_page(step, colour)

    def draw(s):
        s.begin(transform="translate(10,10) scale(%g)" % (180 / 480))
        page(s)
        s.end()
    return draw


# --- paper --------------------------------------------------------------------------------------------
def book_closed(s):
    """The picture book as it lies in the cupboard: a red cover with a paper butterfly."""
    ground(s, 100, 172, 76)
    s.rect(32, 28, 136, 146, "#c9574a", r=6, width=2.5)
    s.rect(40, 36, 120, 130, "none", line="paper", width=2, r=4)
    s.rect(60, 48, 80, 26, "paper", r=3, width=1.5)
    s.text(100, 67, say("绘本"), fit(say("绘本"), 17, 74), fill="ink")
    embed(s, lambda t: room_parts.butterfly_shape(t, 100, 120, 30, "#f4ecd8"))


def book_open(s):
    s.begin(transform="translate(4,40) scale(%g)" % (192 / 480))
    clues.open_book(s, 0, 0, 480, 300)
    s.end()


def butterfly_item(s):
    ground(s, 100, 168, 50)
    butterfly(s, 100, 96, 150, "film_white", angle=-10)
    s.ellipse(100, 110, 10, 30, "plaster_shade", width=1.5, transform="rotate(-10 100 96)")


def blank(s):
    pass


PICTURES = [
    ("item2_1.png", S, S, blank),
    ("item3_1.png", S, S, clues.film_item("yellow")),
    ("item3_1b.png", S, S, clues.film_item("yellow", veiled=True)),
    ("item3_2.png", S, S, clues.film_item("red")),
    ("item3_2b.png", S, S, clues.film_item("red", veiled=True)),
    ("item3_3.png", S, S, clues.film_item("blue")),
    ("item3_3b.png", S, S, clues.film_item("blue", veiled=True)),
    ("item3_4.png", S, S, clues.film_item("green")),
    ("item3_4b.png", S, S, clues.film_item("green", veiled=True)),
    ("item3_5.png", S, S, clues.film_item("white")),
    ("item3_6a.png", S, S, lambda s: specimen_case(s)),
    ("item3_6b.png", S, S, lambda s: specimen_case(s, "butterfly")),
    ("item3_6c.png", S, S, lambda s: specimen_case(s, "pinned")),
    ("item3_7.png", S, S, brass_key),
    ("item3_8.png", S, S, tin_piece("Arm")),
    ("item3_9.png", S, S, tin_piece("Eye")),
    ("item3_10.png", S, S, tin_piece("Foot")),
    ("item3_11.png", S, S, tin_piece("Neck")),
    ("item3_12.png", S, S, tin_piece("Ear")),
    ("item3_13.png", S, S, padlock),
    ("item3_15.png", S, S, needle),
    ("item3_16a.png", S, S, lambda s: lamp(s)),
    ("item3_16a_1.png", S, S, lambda s: lamp(s, ("film_yellow", "film_red"))),
    ("item3_16a_2.png", S, S, lambda s: lamp(s, ("film_yellow", "film_red", "film_green", "film_blue"), lit=True)),
    ("item3_16aBlue.png", 44, 44, lamp_film("film_blue")),
    ("item3_16aGreen.png", 44, 44, lamp_film("film_green")),
    ("item3_16aRed.png", 44, 44, lamp_film("film_red")),
    ("item3_16aYellow.png", 44, 44, lamp_film("film_yellow")),
    ("item3_16b.png", S, S, lamp_page_item(1, "yellow")),
    ("item3_16d.png", S, S, lamp_page_item(2, "red")),
    ("item3_16f.png", S, S, lamp_page_item(3, "blue")),
    ("item3_16h.png", S, S, lamp_page_item(4, "green")),
    ("item3_17.png", S, S, lambda s: wooden_box(s)),
    ("item3_17b.png", S, S, lambda s: wooden_box(s, open_=True)),
    ("item3_17c.png", S, S, hard_card),
    ("item3_18.png", S, S, scissors),
    ("item3_19.png", S, S, candy),
    ("item3_20.png", S, S, black_key),
    ("item3_21a.png", S, S, lambda s: small_box(s, "chipped")),
    ("item3_21b.png", S, S, lambda s: small_box(s, "whole")),
    ("item3_21c.png", S, S, lambda s: small_box(s, "open")),
    ("item3_22.png", S, S, harmonica),
    ("item3_23.png", S, S, butterfly_item),
    ("item3_25a.png", S, S, book_closed),
    ("item3_25b.png", S, S, book_open),
]
