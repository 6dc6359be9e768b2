"""The twelve locks that the scissors open, each its own: a material (brass, iron, enamel, carved
wood) and a shape of escutcheon, so that a player knows from a close-up which cabinet it is. The
drawers and doors beside a lock carry handles of the same material."""
import math

from functools import partial

from draw import c, rect, line, path, circle, ellipse, keyhole, centre
from parts import panel

# the locked door's tag -> (material, shape of its escutcheon)
LOOKS = {
    25: ("brass", "round"), 30: ("iron", "shield"), 38: ("enamel", "heart"), 44: ("carved", "octagon"),
    69: ("iron", "round"), 76: ("enamel", "shield"), 88: ("carved", "heart"), 94: ("brass", "octagon"),
    125: ("enamel", "round"), 131: ("carved", "shield"), 137: ("brass", "heart"), 143: ("iron", "octagon"),
}
# the material of the cabinet each lock is set in, by the tags of the drawers and doors beside it
HANDLES = {27: 25, 31: 30, 41: 38, 47: 44, 72: 69, 83: 76, 85: 76, 91: 88, 97: 94, 128: 125, 134: 131,
           140: 137, 146: 143}

# face, rim, lit: the escutcheon's colours by material
COLOURS = {
    "brass": ("brass", "brass_shade", "brass_lit"),
    "iron": ("iron", "#25272b", "iron_lit"),
    "enamel": ("blue", "brass", "glass_lit"),
    "carved": ("oak", "walnut_shade", "oak_lit"),
}


def _colour(name):
    return name if name.startswith("#") else c(name)


def shape_path(shape, cx, cy, w, h):
    """The outline of an escutcheon of this shape filling w × h about its centre."""
    x0, y0, x1, y1 = cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2
    if shape == "round":
        r = min(w, h) / 2
        return f"M{cx - r:.1f} {cy:.1f} a{r:.1f} {r:.1f} 0 1 0 {2 * r:.1f} 0 a{r:.1f} {r:.1f} 0 1 0 {-2 * r:.1f} 0 z"
    if shape == "shield":
        return (f"M{x0:.1f} {y0:.1f} H{x1:.1f} V{cy + h * 0.08:.1f} Q{x1:.1f} {cy + h * 0.36:.1f} {cx:.1f} {y1:.1f} "
                f"Q{x0:.1f} {cy + h * 0.36:.1f} {x0:.1f} {cy + h * 0.08:.1f} Z")
    if shape == "heart":
        return (f"M{cx:.1f} {y1:.1f} C{cx - w * 0.7:.1f} {cy + h * 0.05:.1f} {cx - w * 0.55:.1f} {y0 - h * 0.1:.1f} "
                f"{cx:.1f} {cy - h * 0.22:.1f} C{cx + w * 0.55:.1f} {y0 - h * 0.1:.1f} {cx + w * 0.7:.1f} "
                f"{cy + h * 0.05:.1f} {cx:.1f} {y1:.1f} Z")
    if shape == "octagon":
        k = 0.29
        pts = [(x0 + w * k, y0), (x1 - w * k, y0), (x1, y0 + h * k), (x1, y1 - h * k), (x1 - w * k, y1),
               (x0 + w * k, y1), (x0, y1 - h * k), (x0, y0 + h * k)]
        return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    raise ValueError(f"unknown escutcheon shape {shape!r}")


def escutcheon(s, cx, cy, w, h, tag):
    """The lock's plate with its keyhole, in the lock's own material and shape, lit from the upper left."""
    material, shape = LOOKS[tag]
    face, rim, lit = (_colour(n) for n in COLOURS[material])
    u = min(w, h)
    path(s, shape_path(shape, cx + u * 0.05, cy + u * 0.07, w, h), fill=c("shadow"), stroke=None, opacity=0.3)
    path(s, shape_path(shape, cx, cy, w, h), fill=rim)
    path(s, shape_path(shape, cx, cy, w * 0.86, h * 0.86), fill=face, stroke=None)
    path(s, shape_path(shape, cx - u * 0.02, cy - u * 0.02, w * 0.8, h * 0.8), fill="none", stroke=lit, width=max(1, u * 0.03),
         opacity=0.7)
    hole_size = u * 0.42
    if material == "brass":
        path(s, shape_path(shape, cx, cy, w * 0.62, h * 0.62), fill="none", stroke=rim, width=max(0.8, u * 0.015))
    elif material == "iron":
        for k in range(6):
            px, py = cx + w * 0.36 * math.cos(k * math.pi / 3 + 0.5), cy + h * 0.34 * math.sin(k * math.pi / 3 + 0.5)
            circle(s, px, py, u * 0.045, c("steel"), width=max(0.6, u * 0.01))
    elif material == "enamel":
        for k in range(6):
            a = k * math.pi / 3
            ellipse(s, cx + u * 0.2 * math.cos(a), cy - u * 0.04 + u * 0.2 * math.sin(a), u * 0.08, u * 0.08,
                    c("film_white"), stroke=None, opacity=0.9)
        circle(s, cx, cy, u * 0.17, c("brass"), width=max(0.6, u * 0.01))
        hole_size = u * 0.3
    elif material == "carved":
        for k in range(8):
            a = k * math.pi / 4
            px, py = cx + u * 0.3 * math.cos(a), cy + u * 0.3 * math.sin(a)
            s.group(f"rotate({math.degrees(a):.0f} {px:.1f} {py:.1f})", lambda t, px=px, py=py: ellipse(
                t, px, py, u * 0.08, u * 0.04, c("oak_shade"), stroke=c("walnut_shade"), width=max(0.5, u * 0.01)))
        circle(s, cx, cy, u * 0.2, c("iron"), width=max(0.6, u * 0.01))
        hole_size = u * 0.32
    keyhole(s, cx, cy, hole_size, "#0d0806")


def handle(s, cx, cy, size, tag):
    """A drawer's or a door's handle in the material of the lock beside it (a brass bar, an iron ring
    pull, an enamel knob, a carved wooden grip); `tag` is the drawer's or door's."""
    material = LOOKS[HANDLES[tag]][0] if tag in HANDLES else "brass"
    r = size
    if material == "brass":
        rect(s, (cx - r * 2.2 + r * 0.2, cy - r * 0.35 + r * 0.3, r * 4.4, r * 0.7), c("shadow"), stroke=None, rx=r * 0.35,
             opacity=0.3)
        rect(s, (cx - r * 2.2, cy - r * 0.35, r * 4.4, r * 0.7), c("brass"), rx=r * 0.35)
        line(s, cx - r * 1.8, cy - r * 0.12, cx + r * 1.6, cy - r * 0.12, stroke=c("brass_lit"), width=max(0.8, r * 0.15))
    elif material == "iron":
        circle(s, cx, cy - r * 0.6, r * 0.45, c("iron"))
        circle(s, cx + r * 0.12, cy + r * 0.45, r * 1.0, "none", stroke=c("shadow"), width=r * 0.3, opacity=0.3)
        circle(s, cx, cy + r * 0.35, r * 1.0, "none", stroke=c("iron"), width=r * 0.32)
        circle(s, cx, cy + r * 0.35, r * 1.0, "none", stroke=c("iron_lit"), width=r * 0.1)
    elif material == "enamel":
        circle(s, cx + r * 0.2, cy + r * 0.25, r, c("shadow"), stroke=None, opacity=0.3)
        circle(s, cx, cy, r, c("film_white"))
        circle(s, cx, cy, r * 0.6, "none", stroke=c("blue"), width=max(0.8, r * 0.2))
        circle(s, cx - r * 0.35, cy - r * 0.35, r * 0.2, "#ffffff", stroke=None)
    else:
        rect(s, (cx - r * 1.8, cy - r * 0.55, r * 3.6, r * 1.1), c("walnut_shade"), rx=r * 0.5)
        rect(s, (cx - r * 1.6, cy - r * 0.05, r * 3.2, r * 0.45), c("walnut_lit"), stroke=None, rx=r * 0.2, opacity=0.6)


def clear_of(box, others, gap=8):
    """The part of a box that keeps clear of other boxes, cut on whichever side leaves the most, so
    that two fronts never overlap in one plane."""
    for other in others:
        box = _clear_of_one(box, other, gap)
    return box


def _clear_of_one(box, other, gap):
    x, y, w, h = box
    ox, oy, ow, oh = other
    if ox >= x + w or ox + ow <= x or oy >= y + h or oy + oh <= y:
        return box
    cuts = [(x, y, ox - gap - x, h), (ox + ow + gap, y, x + w - ox - ow - gap, h),
            (x, y, w, oy - gap - y), (x, oy + oh + gap, w, y + h - oy - oh - gap)]
    return max((b for b in cuts if b[2] > 0 and b[3] > 0), key=lambda b: b[2] * b[3])


def siblings(tag):
    """The drawers and doors beside a lock, by their tags."""
    return [t for t, lock in HANDLES.items() if lock == tag]


def pull_for(tag):
    """The handle drawing for a drawer or door, for drawer_front's and panel's `pull`."""
    return partial(_pull, tag)


def _pull(tag, s, cx, cy, size):
    handle(s, cx, cy, size, tag)


def corners(s, box, tag):
    """The door's corner fittings in its lock's material: brass caps, iron brackets, a painted gold
    line, carved scrolls."""
    material = LOOKS[tag][0]
    x, y, w, h = box
    k = min(w, h) * 0.22
    for cx, cy, sx, sy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
        if material == "brass":
            path(s, f"M{cx:.1f} {cy:.1f} h{sx * k:.1f} q{-sx * k * 0.2:.1f} {sy * k * 0.6:.1f} {-sx * k:.1f} {sy * k:.1f} z",
                 fill=c("brass"), width=1)
        elif material == "iron":
            path(s, f"M{cx:.1f} {cy:.1f} h{sx * k * 1.2:.1f} v{sy * k * 0.25:.1f} h{-sx * k * 0.95:.1f} "
                 f"v{sy * k * 0.95:.1f} h{-sx * k * 0.25:.1f} z", fill=c("iron"), width=1)
            circle(s, cx + sx * k * 0.13, cy + sy * k * 0.13, max(0.8, k * 0.07), c("steel"), stroke=None)
        elif material == "carved":
            path(s, f"M{cx + sx * k * 0.2:.1f} {cy + sy * k * 1.0:.1f} q0 {-sy * k * 0.8:.1f} {sx * k * 0.8:.1f} "
                 f"{-sy * k * 0.8:.1f} q{-sx * k * 0.5:.1f} {sy * k * 0.3:.1f} {-sx * k * 0.3:.1f} {sy * k * 0.5:.1f}",
                 stroke=c("oak_lit"), width=max(1.0, k * 0.12))
    if material == "enamel":
        m = min(w, h) * 0.08
        rect(s, (x + m, y + m, w - 2 * m, h - 2 * m), "none", stroke=c("gold_text"), width=max(1.0, m * 0.25), rx=m)


def locked_door(s, box, tag, kind="walnut"):
    """The small locked door, its escutcheon in the middle."""
    panel(s, box, kind)
    corners(s, box, tag)
    cx, cy = centre(box)
    u = min(box[2], box[3])
    escutcheon(s, cx, cy, u * 0.62, u * 0.78, tag)


def big_lock(s, box, tag, tried=False):
    """A locked door seen close: the wooden door with its lock large in its middle; tried, the lock
    shakes (red marks at its sides)."""
    panel(s, box)
    corners(s, box, tag)
    cx, cy = centre(box)
    u = min(box[2], box[3])
    pw, ph = u * 0.5, u * 0.62
    escutcheon(s, cx, cy, pw, ph, tag)
    if tried:
        for k in (-1, 1):
            for i in range(3):
                r = pw * (0.75 + i * 0.16)
                path(s, f"M{cx + k * r:.1f} {cy - ph * 0.25:.1f} q {k * 8} {ph * 0.25:.1f} 0 {ph * 0.5:.1f}",
                     stroke=c("red"), width=2.5)
