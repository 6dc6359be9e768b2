"""The four walls of the study, the opening's waking frames and the opening that forms in wall 4.

Every piece of furniture on a wall is its close-up's front shrunk into the wall's hotspot for it.
"""
from draw import W, H, c, rect, poly, path, circle, ellipse, shadow, wood, light, inset
from parts import plaster_wall, floor, carcass, picture_frame
from fronts import FRONTS, shrunk, spot, high_cabinet

FLOOR_Y = H * 0.93


def room_base(s):
    plaster_wall(s, 0, FLOOR_Y, wainscot=0.78)
    floor(s, FLOOR_Y)


def unit(s, tag, view, pad=0.0):
    box = spot(tag)
    x, y, w, h = box
    shadow(s, box, 6, 7)
    shrunk(s, s.object(tag, inset(box, w * pad, h * pad)), FRONTS[view])


def cabinet_tower(s, tags_views, kind="walnut"):
    """A tall cabinet made of stacked units, one per hotspot, in one carcass."""
    boxes = [spot(t) for t, _ in tags_views]
    x0 = min(b[0] for b in boxes) - 8
    y0 = min(b[1] for b in boxes) - 10
    x1 = max(b[0] + b[2] for b in boxes) + 8
    y1 = max(b[1] + b[3] for b in boxes) + 6
    carcass(s, (x0, y0, x1 - x0, y1 - y0), kind)
    for tag, view in tags_views:
        shrunk(s, s.object(tag, spot(tag)), FRONTS[view])


def window(s, box):
    """A tall window with its shutters closed, dusk light at the slats."""
    x, y, w, h = box
    shadow(s, box)
    wood(s, box, "walnut", edge=6)
    for k in range(2):
        sb = (x + 10 + k * (w - 20) / 2, y + 10, (w - 20) / 2 - 4, h - 20)
        rect(s, sb, c("walnut_lit"))
        for i in range(int(sb[3] // 14)):
            rect(s, (sb[0] + 4, sb[1] + 6 + i * 14, sb[2] - 8, 6), c("walnut_shade"), stroke=None)
            rect(s, (sb[0] + 4, sb[1] + 12 + i * 14, sb[2] - 8, 2), c("lamp_glow"), stroke=None, opacity=0.5)


def sconce(s, x, y):
    """A brass wall lamp, lit, with its glow on the plaster."""
    g = s.define("sconce", '<radialGradient id="sconce"><stop offset="0" stop-color="#ffd98a" stop-opacity="0.55"/>'
                 '<stop offset="1" stop-color="#ffd98a" stop-opacity="0"/></radialGradient>')
    s.add(f'<circle cx="{x}" cy="{y}" r="70" fill="{g}"/>')
    rect(s, (x - 5, y + 6, 10, 26), c("brass"))
    path(s, f"M{x - 16} {y + 8} h 32 l -6 -22 h -20 z", fill=c("lamp_glow"))
    rect(s, (x - 12, y + 30, 24, 6), c("brass_shade"))


def plant(s, x, y):
    """A potted palm standing on the floor."""
    for k in range(-3, 4):
        path(s, f"M{x} {y - 40} q {k * 14} -40 {k * 26} -30", stroke=c("green_cloth"), width=7)
        path(s, f"M{x} {y - 40} q {k * 14} -40 {k * 26} -30", stroke=c("green_cloth_lit"), width=2)
    poly(s, [(x - 24, y - 44), (x + 24, y - 44), (x + 18, y), (x - 18, y)], c("red"))


def wall1(s):
    room_base(s)
    sconce(s, 150, 60)
    cabinet_tower(s, [(24, "bg3-1-1a.png"), (29, "bg3-1-2a.png"), (49, "bg3-1-5a.png")])
    cabinet_tower(s, [(37, "bg3-1-3a.png"), (43, "bg3-1-4a.png"), (50, "bg3-1-6a.png")], "oak")
    unit(s, 52, "bg3-1-7a.png")
    unit(s, 67, "bg3-1-8a.png")
    light(s)


def wall2(s, wake=False):
    room_base(s)
    window(s, (60, 70, 190, 270))
    # the dusk through the shutters' slats falls across the wainscot to the floor
    poly(s, [(70, 340), (250, 340), (420, FLOOR_Y + 30), (150, FLOOR_Y + 30)], c("lamp_glow"), stroke=None, opacity=0.12)
    sconce(s, 365, 70)
    plant(s, 800, 446)
    picture_frame(s, (300, 150, 130, 100), lambda t, b: landscape(t, b))
    # a reading chair and a low table
    chair(s, (620, 250, 150, 180))
    rect(s, (300, 360, 200, 20), c("oak_lit"))
    rect(s, (315, 380, 14, 66), c("oak_shade"))
    rect(s, (471, 380, 14, 66), c("oak_shade"))
    rug(s)
    box = spot(158)
    shrunk(s, s.object(158, inset(box, -20, 6)), lambda t: high_cabinet(t))
    light(s)


def landscape(s, b):
    x, y, w, h = b
    rect(s, b, "#a8b9a0")
    poly(s, [(x, y + h), (x + w * 0.4, y + h * 0.45), (x + w * 0.7, y + h * 0.7), (x + w, y + h * 0.5),
             (x + w, y + h)], "#6d7f5a", width=1)
    circle(s, x + w * 0.78, y + h * 0.25, h * 0.1, c("lamp_glow"), width=1)


def chair(s, box):
    x, y, w, h = box
    shadow(s, box, 8, 8)
    rect(s, (x + 10, y, w - 20, h * 0.55), c("green_cloth"), rx=18)
    rect(s, (x, y + h * 0.45, w, h * 0.25), c("green_cloth_lit"), rx=12)
    rect(s, (x + 8, y + h * 0.7, 14, h * 0.3), c("walnut"))
    rect(s, (x + w - 22, y + h * 0.7, 14, h * 0.3), c("walnut"))


def rug(s):
    poly(s, [(200, 452), (660, 452), (700, 478), (160, 478)], c("rug"))
    path(s, "M214 456 H646 L676 474 H184 Z", stroke=c("rug_trim"), width=2)


def wall3(s):
    room_base(s)
    sconce(s, 690, 40)
    cabinet_tower(s, [(68, "bg3-3-1a.png"), (74, "bg3-3-2a.png"), (99, "bg3-3-5a.png")])
    cabinet_tower(s, [(87, "bg3-3-3a.png"), (93, "bg3-3-4a.png"), (101, "bg3-3-6a.png")], "oak")
    cabinet_tower(s, [(107, "bg3-3-7a.png"), (121, "bg3-3-8a.png")])
    light(s)


def wall4(s, opened=0.0):
    """Wall 4; `opened` 0..1 is how far the panel right of the cabinets has slid away."""
    room_base(s)
    if opened:
        doorway(s, (650, 60, 170, FLOOR_Y - 60), opened)
    cabinet_tower(s, [(124, "bg3-4-1a.png"), (130, "bg3-4-2a.png"), (148, "bg3-4-5a.png")])
    cabinet_tower(s, [(136, "bg3-4-3a.png"), (142, "bg3-4-4a.png"), (154, "bg3-4-6a.png")], "oak")
    sconce(s, 110, 90)
    plant(s, 120, 446)
    if not opened:
        picture_frame(s, (690, 130, 110, 140), lambda t, b: landscape(t, b))
    box = spot(156)
    shrunk(s, s.object(156, inset(box, 2, 4)), lambda t: high_cabinet(t))
    light(s)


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
