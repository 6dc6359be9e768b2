"""The four how-to-play pictures: look, take; select and use; enlarge and examine; combine."""
from shapes import flower
from words import say, fit

W, H = 400, 180


def screen(s, x, y, w, h):
    """A small picture of the game's screen: a wall with a cabinet."""
    s.rect(x, y, w, h, "plaster", r=6, width=2)
    s.rect(x, y + h * 0.72, w, h * 0.28, "wainscot", line=False)
    s.rect(x, y, w, h, "none", r=6, width=2)


def cabinet(s, x, y, w, h, open_=False):
    s.rect(x, y, w, h, "walnut", width=1.5)
    s.rect(x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.35, "walnut_shade" if open_ else "walnut_lit", width=1.2)
    s.rect(x + w * 0.1, y + h * 0.55, w * 0.8, h * 0.35, "walnut_lit", width=1.2)
    s.circle(x + w * 0.5, y + h * 0.72, 2, "brass", line=False)


def key(s, x, y, size=1.0):
    s.begin(transform="translate(%g,%g) scale(%g)" % (x, y, size))
    s.circle(0, 0, 8, "brass", width=1.5)
    s.circle(0, 0, 3.5, "paper", width=1)
    s.rect(7, -2.5, 22, 5, "brass", width=1.2)
    s.rect(22, 2, 4, 6, "brass", width=1)
    s.end()


def finger(s, x, y):
    """The tap: a fingertip with rings around the point it touches."""
    for r, o in ((16, 0.35), (10, 0.6)):
        s.circle(x, y, r, "none", line="red", width=2, opacity=o)
    s.path("M%g,%g l6,26 q2,10 10,10 h8 q9,0 9,-10 l-2,-14 q-1,-6 -6,-5 l-2,0 q-1,-6 -6,-5 q-2,-5 -7,-3 "
           "l-4,-16 q-2,-6 -6,-4 q-4,2 -3,7 z" % (x - 3, y + 2), "skin", width=1.5)


def pointer_arrow(s, x1, y, x2):
    s.line(x1, y, x2 - 8, y, "red", width=4)
    s.poly([(x2, y), (x2 - 12, y - 8), (x2 - 12, y + 8)], "red", line=False)


def strip(s, x, y, n, selected=None, enlarged=None):
    """The item bar with n items, one framed when selected."""
    s.rect(x, y, n * 34 + 8, 40, "panel", r=5, width=1.5)
    for i in range(n):
        cx = x + 21 + i * 34
        if i == selected:
            s.rect(cx - 15, y + 4, 30, 32, "none", line="lamp_glow", width=3, r=4)
        draw_item(s, i, cx, y + 20, 0.8)
    return [x + 21 + i * 34 for i in range(n)]


def draw_item(s, i, cx, cy, k):
    if i == 0:
        key(s, cx - 12 * k, cy, 0.6 * k)
    elif i == 1:
        s.rect(cx - 9 * k, cy - 11 * k, 18 * k, 22 * k, "film_red", width=1.2, opacity=0.85)
    else:
        s.rect(cx - 10 * k, cy - 8 * k, 20 * k, 16 * k, "oak", width=1.2)


# Two lines of a caption stand close, so that they fit under the pictures at the size one line has.
LINE_GAP = 1.05


def caption(s, x, y, words):
    """A caption under its half of the page; English that needs two lines is given them, as large as
    the Chinese line reads."""
    rows = say(words).split("\n")
    room = 2 * min(x, W - x) - 12   # centred under its half, inside the page
    size = min(fit(row, 15, room, bold=True) for row in rows)
    top = y - (len(rows) - 1) * size * LINE_GAP
    s.lines(x, top, rows, size, gap=LINE_GAP, fill="ink", weight="bold")


def page(left, right, arrow, captions):
    """A page: what the player does on the left, an arrow, what happens on the right, two captions."""
    def draw(s):
        s.rect(2, 2, W - 4, H - 4, "paper", r=10, line="brass_shade", width=2)
        left(s)
        pointer_arrow(s, *arrow)
        right(s)
        for x, words in captions:
            caption(s, x, 170, words)
    return draw


def tap_cabinet(s):
    screen(s, 10, 10, 150, 120)
    cabinet(s, 60, 40, 50, 70)
    finger(s, 85, 60)


def open_cabinet(s):
    screen(s, 232, 10, 158, 120)
    cabinet(s, 262, 20, 100, 105, open_=True)
    key(s, 296, 46, 0.9)


def select_in_strip(index):
    def draw(s):
        xs = strip(s, 14, 20, 3, selected=index)
        finger(s, xs[index], 40)
        if index == 1:
            s.text(xs[1] + 26, 28, "×2", 16, fill="red", weight="bold")
    return draw


def use_on_lock(s):
    screen(s, 200, 10, 190, 120)
    s.rect(270, 40, 50, 60, "walnut", width=1.5)
    s.circle(295, 70, 6, "iron", width=1.2)
    key(s, 262, 84, 0.8)


def enlarged_film(s):
    s.rect(200, 8, 190, 124, "paper", r=8, line="brass_shade", width=3)
    s.rect(262, 22, 66, 84, "film_red", width=2, opacity=0.85)
    flower(s, 295, 64, 26, 5, "paper", centre="ink")
    finger(s, 320, 95)


def enlarged_case_and_key(s):
    s.rect(10, 8, 180, 124, "paper", r=8, line="brass_shade", width=3)
    s.rect(60, 26, 80, 64, "oak", width=2)
    s.rect(70, 34, 60, 40, "glass", width=1.5, opacity=0.8)
    xs = strip(s, 40, 86, 3, selected=0)
    finger(s, xs[0], 100)
    s.text(200, 75, "＋", 30, fill="red", weight="bold")


def combined(s):
    s.rect(258, 8, 132, 124, "paper", r=8, line="brass_shade", width=3)
    s.rect(280, 30, 88, 70, "oak", width=2)
    s.rect(290, 38, 68, 46, "glass", width=1.5, opacity=0.8)
    key(s, 312, 62, 0.8)


PICTURES = [
    ("helpImage1.png", W, H, page(tap_cabinet, open_cabinet, (170, 70, 222), ((85, "点击：调查"), (311, "找到道具：获得")))),
    ("helpImage2.png", W, H, page(select_in_strip(0), use_on_lock, (135, 50, 190),
                                  ((70, "点一下：选中"), (295, "点击场所：使用")))),
    ("helpImage3.png", W, H, page(select_in_strip(1), enlarged_film, (135, 50, 190),
                                  ((70, "点两下：放大"), (295, "点击放大的道具：调查")))),
    ("helpImage4.png", W, H, page(enlarged_case_and_key, combined, (212, 70, 250),
                                  ((100, "放大一个，再选一个"), (324, "组合")))),
]
