"""The room's set dressing: what gives each cabinet its own silhouette (a crown on top, feet
below) and the things standing on them, to look at and not to open. Nothing here has a touch area."""
import math

from draw import c, rect, poly, line, path, circle, ellipse, wood, brass, arc_point


def contact_shadow(s, x0, x1, y):
    """The soft dark where a piece of furniture meets the floor."""
    g = s.define("contact", '<radialGradient id="contact">'
                 f'<stop offset="0" stop-color="{c("shadow")}" stop-opacity="0.55"/>'
                 f'<stop offset="1" stop-color="{c("shadow")}" stop-opacity="0"/></radialGradient>')
    ellipse(s, (x0 + x1) / 2 + 8, y, (x1 - x0) * 0.62, 12, g, stroke=None)


def crown(s, box, kind, style):
    """The top of a cabinet: a broken pediment, an arch, a cornice with dentils, or a brass gallery."""
    x, y, w, h = box
    cx = x + w / 2
    if style == "pediment":
        poly(s, [(x - 4, y), (cx - w * 0.12, y - 34), (cx - w * 0.12, y - 22), (x + 18, y)], c(kind + "_lit"))
        poly(s, [(x + w + 4, y), (cx + w * 0.12, y - 34), (cx + w * 0.12, y - 22), (x + w - 18, y)], c(kind))
        circle(s, cx, y - 20, 9, c("brass"))
        rect(s, (cx - 3, y - 14, 6, 14), c("brass_shade"))
    elif style == "arch":
        path(s, f"M{x - 2} {y} Q{cx} {y - 46} {x + w + 2} {y} Z", fill=c(kind + "_lit"))
        path(s, f"M{x + 18} {y} Q{cx} {y - 30} {x + w - 18} {y}", stroke=c(kind + "_shade"), width=3)
        circle(s, cx, y - 14, 6, c("brass"))
    elif style == "cornice":
        wood(s, (x - 8, y - 16, w + 16, 10), kind, edge=3)
        for i in range(int((w + 8) // 14)):
            rect(s, (x - 2 + i * 14, y - 6, 7, 6), c(kind + "_shade"), stroke=None)
    elif style == "gallery":
        rect(s, (x - 2, y - 4, w + 4, 4), c("brass_shade"), stroke=None)
        line(s, x, y - 22, x + w, y - 22, stroke=c("brass"), width=3)
        for i in range(int(w // 18) + 1):
            line(s, x + i * w / int(w // 18), y - 22, x + i * w / int(w // 18), y - 3, stroke=c("brass"), width=2)
            circle(s, x + i * w / int(w // 18), y - 24, 3, c("brass_lit"), width=1)


def feet(s, box, kind, style, floor_y):
    """What a cabinet stands on: bracket feet, round bun feet, or a plinth; and its contact shadow."""
    x, y, w, h = box
    bottom = y + h
    contact_shadow(s, x, x + w, max(bottom, floor_y) + 6)
    if style == "bracket":
        for fx, side in ((x + 4, 1), (x + w - 4, -1)):
            path(s, f"M{fx} {bottom} h{side * 30} q{-side * 14} 4 {-side * 18} 16 h{-side * 12} z",
                 fill=c(kind + "_shade"))
    elif style == "bun":
        for fx in (x + 22, x + w - 22):
            ellipse(s, fx, bottom + 7, 14, 9, c(kind + "_shade"))
            ellipse(s, fx - 4, bottom + 4, 5, 3, c(kind + "_lit"), stroke=None, opacity=0.7)


def clock(s, cx, base):
    """A small bracket clock standing on a cabinet, its hands at ten to five."""
    wood(s, (cx - 22, base - 56, 44, 56), "walnut", rx=6)
    path(s, f"M{cx - 22} {base - 50} Q{cx} {base - 76} {cx + 22} {base - 50} Z", fill=c("walnut_lit"))
    circle(s, cx, base - 32, 15, c("paper"))
    circle(s, cx, base - 32, 15, "none", stroke=c("brass"), width=3)
    for k in range(12):
        a, b = arc_point(cx, base - 32, 12, k * 30), arc_point(cx, base - 32, 10, k * 30)
        line(s, *a, *b, stroke=c("ink"), width=1)
    line(s, cx, base - 32, *arc_point(cx, base - 32, 7, 145), stroke=c("ink"), width=2)
    line(s, cx, base - 32, *arc_point(cx, base - 32, 11, 300), stroke=c("ink"), width=1.4)
    rect(s, (cx - 26, base - 4, 52, 6), c("brass_shade"))


def globe(s, cx, base):
    """A terrestrial globe on a brass stand."""
    path(s, f"M{cx - 16} {base} h32 l-8 -10 h-16 z", fill=c("walnut"))
    line(s, cx, base - 10, cx, base - 18, stroke=c("brass"), width=3)
    circle(s, cx, base - 44, 26, "#6f98a8")
    path(s, f"M{cx - 14} {base - 62} q10 6 6 16 q-8 6 -2 16 q-10 -2 -14 -14 z M{cx + 6} {base - 36} q12 -4 14 6 "
         f"q-6 10 -14 6 z", fill=c("leaf_lit"), width=1)
    path(s, f"M{cx - 30} {base - 44} a30 30 0 0 0 60 0", stroke=c("brass"), width=3)
    ellipse(s, cx - 9, base - 54, 6, 4, "#ffffff", stroke=None, opacity=0.35)


def vase(s, cx, base, flowers=("film_red", "film_white", "film_yellow")):
    """A blue-and-white vase with a few flowers."""
    for i, col in enumerate(flowers):
        tx, ty = cx - 16 + i * 16, base - 78 - (i % 2) * 10
        line(s, cx, base - 40, tx, ty, stroke=c("leaf"), width=2)
        for k in range(5):
            px, py = arc_point(tx, ty, 5, k * 72)
            circle(s, px, py, 4, c(col), width=0.8)
        circle(s, tx, ty, 2.5, c("brass_lit"), stroke=None)
    path(s, f"M{cx - 8} {base - 46} q-16 10 -14 26 q2 18 22 20 q20 -2 22 -20 q2 -16 -14 -26 z", fill=c("paper"))
    path(s, f"M{cx - 12} {base - 26} q12 -8 24 0 M{cx - 10} {base - 14} q10 6 20 0", stroke=c("blue"), width=2)
    ellipse(s, cx, base - 46, 9, 3, c("blue"), width=1)


def candlestick(s, cx, base):
    """A brass candlestick with an unlit candle."""
    ellipse(s, cx, base - 3, 12, 4, c("brass"))
    path(s, f"M{cx - 4} {base - 4} l2 -26 h4 l2 26 z", fill=c("brass"))
    ellipse(s, cx, base - 30, 8, 3, c("brass_lit"))
    rect(s, (cx - 4, base - 58, 8, 28), c("paper"))
    line(s, cx, base - 58, cx, base - 63, stroke=c("ink"), width=1.5)


def books(s, x, base, colours=("red", "blue", "green_cloth", "walnut", "red")):
    """A row of books standing on a cabinet, one leaning."""
    for i, col in enumerate(colours):
        h = 34 + (i * 7) % 12
        rect(s, (x + i * 11, base - h, 10, h), c(col), width=1.2)
        line(s, x + i * 11 + 2, base - h + 6, x + i * 11 + 8, base - h + 6, stroke=c("gold_text"), width=1)
    s.group(f"rotate(18 {x + 58} {base})", lambda t: rect(t, (x + 56, base - 36, 10, 36), c("blue"), width=1.2))
