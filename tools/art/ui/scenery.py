"""The house on the hill, its garden and its rooms, drawn once for the title and the story scenes."""
import random

from shapes import butterfly, flower, leaf

W, H = 854, 480


def sky(s, top, low, mid=None):
    stops = [(0, top, 1), (1, low, 1)] if mid is None else [(0, top, 1), (0.55, mid, 1), (1, low, 1)]
    s.rect(0, 0, W, H, s.linear(stops), line=False)


def hill(s, fill="leaf_shade", y=330):
    s.path("M0,%g C200,%g 520,%g %g,%g L%g,%g L0,%g z" % (y, y - 40, y - 60, W, y - 10, W, H, H), fill, line=False)


def house(s, x, y, scale=1.0, lit=(), night=False):
    """The western-style house: two storeys, a central gable, a tower on the left, tall windows.
    Light comes from the upper left, so right-hand faces and the right slopes of the roofs are shaded;
    `lit` names the windows that glow from inside ("tower", "upper right", ...)."""
    s.begin(transform="translate(%g,%g) scale(%g)" % (x, y, scale))
    wall, wall_shade = ("plaster_shade", "stone") if night else ("plaster", "plaster_shade")
    roof, roof_shade = ("walnut_shade", "walnut_shade") if night else ("walnut", "walnut_shade")

    def window(name, wx, wy, w, h, r=3):
        glow = name in lit
        if glow:
            s.circle(wx + w / 2, wy + h / 2, h * 0.9, s.radial([(0, "lamp_glow", 0.6), (1, "lamp_glow", 0)]),
                     line=False)
        s.rect(wx, wy, w, h, "lamp_glow" if glow else ("night" if night else "glass"), r=r)
        s.line(wx + w / 2, wy, wx + w / 2, wy + h, "line", width=1)
    # tower
    s.rect(-150, -150, 80, 250, wall)
    s.rect(-92, -150, 22, 250, wall_shade, line=False)
    s.poly([(-160, -150), (-110, -230), (-60, -150)], roof)
    s.poly([(-110, -230), (-60, -150), (-110, -150)], roof_shade, line=False)
    window("tower", -128, -120, 36, 50, r=16)
    window("tower low", -128, -40, 36, 50, r=16)
    # main body
    s.rect(-70, -90, 300, 190, wall)
    s.rect(200, -90, 30, 190, wall_shade, line=False)
    s.rect(-70, -90, 300, 12, wall_shade, line=False, opacity=0.8)
    s.poly([(-85, -90), (80, -170), (245, -90)], roof)
    s.poly([(80, -170), (245, -90), (80, -90)], roof_shade, line=False)
    s.poly([(-85, -90), (80, -170), (245, -90)], "none")
    s.rect(40, -190, 22, 50, "stone")
    for i, wx in enumerate((-45, 5, 125, 175)):
        for j, wy in enumerate((-60, 15)):
            window(("upper " if j == 0 else "lower ") + ("left" if i < 2 else "right") + str(i % 2), wx, wy, 30, 48)
    # porch and door
    s.poly([(55, -5), (80, -30), (105, -5)], roof)
    s.rect(62, -5, 36, 105, "walnut_shade")
    s.circle(90, 50, 2.5, "brass")
    s.rect(-80, 98, 320, 10, "stone")
    s.end()


def iron_gate(s, x, y, w, h, open_=False):
    """The rusty iron gate of the garden, two leaves between stone posts."""
    s.rect(x - 26, y - 20, 26, h + 20, "stone")
    s.rect(x + w, y - 20, 26, h + 20, "stone")
    leaves = [(x, w / 2)] if not open_ else [(x - w * 0.05, w * 0.2)]
    leaves += [(x + w / 2, w / 2)] if not open_ else [(x + w * 0.85, w * 0.2)]
    for lx, lw in leaves:
        s.rect(lx, y, lw, h, "none", line="iron", width=4)
        n = max(int(lw // 16), 2)
        for i in range(1, n):
            bx = lx + lw * i / n
            s.line(bx, y, bx, y + h, "iron", width=3)
            s.circle(bx, y - 6, 4, "iron", line=False)
        s.line(lx, y + h * 0.35, lx + lw, y + h * 0.35, "iron", width=3)


def flower_bed(s, y0, y1, colours, count=90, seed=7, size=(7, 13)):
    """A bed of garden flowers; the random seed keeps the picture the same at every render."""
    rnd = random.Random(seed)
    for _ in range(count):
        x = rnd.uniform(-10, W + 10)
        y = rnd.uniform(y0, y1)
        k = (y - y0) / max(y1 - y0, 1)
        leaf(s, x, y + 8, 14 + 10 * k, rnd.uniform(-160, -20), "leaf", width=1)
        flower(s, x, y, size[0] + (size[1] - size[0]) * k, rnd.choice((5, 6)), rnd.choice(colours), width=1)


def trees(s, xs, y, fill="leaf_shade"):
    for x in xs:
        s.rect(x - 5, y - 10, 10, 50, "walnut_shade")
        s.circle(x, y - 40, 38, fill)
        s.circle(x - 22, y - 18, 26, fill)
        s.circle(x + 24, y - 20, 28, fill)


def dusk_garden(s, with_gate=True):
    """The house seen from the garden gate at dusk (the prologue's first picture; the title's)."""
    sky(s, "dusk_top", "dusk_low", "dusk_mid")
    s.circle(700, 110, 34, "lamp_glow", line=False, opacity=0.7)
    hill(s, "leaf_shade", 300)
    trees(s, (60, 150, 760), 300)
    house(s, 420, 215, 0.9, lit=("tower", "upper right1"))
    s.rect(0, 0, W, 320, "dusk_mid", line=False, opacity=0.12)
    s.rect(0, 320, W, 160, "grass", line=False)
    s.poly([(482, 318), (502, 318), (560, 480), (400, 480)], "stone_shade", line=False, opacity=0.7)
    s.rect(0, 320, W, 160, s.linear([(0, "night", 0.0), (1, "night", 0.45)]), line=False)
    flower_bed(s, 330, 470, ("film_yellow", "film_red", "film_blue", "film_white"))
    if with_gate:
        iron_gate(s, 250, 250, 330, 140)


def dawn_garden(s, gate_open=False, butterfly_at_window=False):
    """The same garden in the morning light, after the night in the room; the gate stands open once the
    friends have come through it, and the white butterfly passes behind an upstairs window at the end."""
    sky(s, "dawn_top", "dawn_low")
    hill(s, "leaf", 300)
    trees(s, (60, 150, 760), 300, "leaf")
    house(s, 420, 215, 0.9)
    if butterfly_at_window:
        # behind the glass of the upper right window of the main body (house at 420,215, scale 0.9)
        butterfly(s, 420 + 190 * 0.9, 215 - 36 * 0.9, 14, "film_white", angle=-20)
        s.rect(420 + 175 * 0.9, 215 - 60 * 0.9, 30 * 0.9, 48 * 0.9, "glass_lit", line=False, opacity=0.35)
    s.rect(0, 320, W, 160, "grass", line=False)
    flower_bed(s, 330, 470, ("film_yellow", "film_red", "film_blue", "film_green", "film_white"), seed=11)
    iron_gate(s, 250, 250, 330, 140, open_=gate_open)


def hall(s):
    """The entrance hall inside the door: dark wood, a staircase, one lamp burning."""
    s.rect(0, 0, W, H, "walnut_shade", line=False)
    s.rect(0, 0, W, 300, "plaster_shade", line=False)
    s.rect(0, 0, W, 300, s.linear([(0, "night", 0.55), (1, "night", 0.15)]), line=False)
    s.rect(0, 300, W, 30, "wainscot")
    s.rect(0, 330, W, 150, "floor")
    s.poly([(250, 480), (330, 360), (520, 360), (600, 480)], "rug")
    s.poly([(280, 480), (345, 372), (505, 372), (570, 480)], "none", line="rug_trim", width=2)
    # staircase to the right
    for i in range(8):
        s.rect(600 + i * 22, 300 - i * 28, 260, 28, "walnut_lit" if i % 2 else "walnut")
    s.line(590, 310, 800, 60, "walnut_shade", width=8)
    # doors on the left and in the back
    for dx in (90, 380):
        s.rect(dx, 140, 90, 160, "walnut")
        s.rect(dx + 10, 150, 70, 60, "walnut_lit")
        s.rect(dx + 10, 220, 70, 70, "walnut_lit")
        s.circle(dx + 78, 230, 3, "brass")
    # a framed butterfly between the doors: the house's collector
    s.rect(214, 160, 56, 70, "brass", width=2)
    s.rect(220, 166, 44, 58, "paper", width=1)
    butterfly(s, 242, 195, 30, "film_white", width=1)
    # a lamp on a side table, lit
    s.circle(300, 215, 90, s.radial([(0, "lamp_glow", 0.55), (1, "lamp_glow", 0)]), line=False)
    s.rect(270, 260, 60, 40, "walnut")
    s.ellipse(300, 230, 14, 22, "lamp_glow")
    s.rect(292, 248, 16, 12, "brass")


# The corridor in one-point perspective: the eye in the middle of a corridor 2 units wide, the
# vanishing point at (VX, VY); a point (X, Y) at depth Z (1 at the picture's edge) shows at
# (VX + F X / Z, VY + F Y / Z). The walls run from Z 1 to Z_END, where the door's wall stands.
VX, VY, F = 427, 230, 427
Y_TOP, Y_FLOOR = -230 / 427, 250 / 427
Z_END = 3.2


def at(x, y, z):
    return (VX + F * x / z, VY + F * y / z)


def wall_quad(side, z0, z1, y0, y1):
    """A rectangle on the left (side -1) or right (side 1) wall, from depth z0 to z1, height y0 to y1."""
    return [at(side, y0, z0), at(side, y0, z1), at(side, y1, z1), at(side, y1, z0)]


def wall_frame(s, side, z0, z1, y0, y1, wing):
    """A gilt frame hanging flat on a side wall, a butterfly behind its glass, all in the wall's plane."""
    s.poly(wall_quad(side, z0, z1, y0, y1), "brass", width=1.5)
    dz, dy = (z1 - z0) * 0.12, (y1 - y0) * 0.1
    s.poly(wall_quad(side, z0 + dz, z1 - dz, y0 + dy, y1 - dy), "paper", width=1)
    # the butterfly drawn flat, then set on the wall: along the wall x shrinks and y slopes towards VY
    (ax, ay), (bx, by) = at(side, 0, z0 + dz), at(side, 0, z1 - dz)
    zm = (z0 + z1) / 2
    cx, cy = at(side, (y0 + y1) / 2, zm)
    height = F * (y1 - y0) / zm
    slope = (by - ay) / (bx - ax) if bx != ax else 0
    s.begin(transform="matrix(%g,%g,0,1,%g,%g)" % (abs(bx - ax) / height, slope * abs(bx - ax) / height, cx, cy))
    butterfly(s, 0, 0, height * 0.5, wing, width=1)
    s.end()


def corridor(s):
    """The corridor with the door at its end, drawn in one-point perspective."""
    near_l, near_r = at(-1, Y_TOP, 1), at(1, Y_TOP, 1)
    far = [at(-1, Y_TOP, Z_END), at(1, Y_TOP, Z_END), at(1, Y_FLOOR, Z_END), at(-1, Y_FLOOR, Z_END)]
    s.rect(0, 0, W, H, "walnut_shade", line=False)
    s.poly([near_l, near_r, far[1], far[0]], "plaster_shade")                               # the ceiling
    s.poly([at(-1, Y_TOP, 1), far[0], far[3], at(-1, Y_FLOOR, 1)], "plaster")               # left wall
    s.poly([at(1, Y_TOP, 1), far[1], far[2], at(1, Y_FLOOR, 1)], "plaster_shade")           # right wall
    for side, colour in ((-1, "wainscot"), (1, "walnut_shade")):
        s.poly(wall_quad(side, 1, Z_END, 0.3, Y_FLOOR), colour, width=1.5)
        s.poly(wall_quad(side, 1, Z_END, 0.27, 0.3), "walnut_lit", width=1)
    s.poly([at(-1, Y_FLOOR, 1), far[3], far[2], at(1, Y_FLOOR, 1)], "floor")                # the floor
    for k in range(-4, 5):
        s.line(*at(k * 0.25, Y_FLOOR, 1), *at(k * 0.25, Y_FLOOR, Z_END), "floor_lit", width=1.2, opacity=0.6)
    s.poly([at(-0.45, Y_FLOOR, 1), at(-0.45, Y_FLOOR, Z_END), at(0.45, Y_FLOOR, Z_END), at(0.45, Y_FLOOR, 1)],
           "rug")
    s.poly([at(-0.38, Y_FLOOR, 1), at(-0.38, Y_FLOOR, Z_END - 0.05), at(0.38, Y_FLOOR, Z_END - 0.05),
            at(0.38, Y_FLOOR, 1)], "none", line="rug_trim", width=2)
    s.poly(far, "plaster")                                                                   # the end wall
    door = [at(-0.36, -0.26, Z_END), at(0.36, -0.26, Z_END), at(0.36, Y_FLOOR, Z_END), at(-0.36, Y_FLOOR, Z_END)]
    s.poly(door, "walnut")
    (dx0, dy0), (dx1, dy1) = door[0], door[2]
    s.rect(dx0 + 6, dy0 + 6, dx1 - dx0 - 12, dy1 - dy0 - 12, "walnut_lit", width=1.2)
    s.circle(dx1 - 10, (dy0 + dy1) / 2 + 4, 3.5, "brass")
    # the collector's framed butterflies along the left wall, and a lamp on the right, in the walls' planes
    wall_frame(s, -1, 1.25, 1.65, -0.34, 0.08, "film_blue")
    wall_frame(s, -1, 2.0, 2.35, -0.3, 0.05, "film_blue")
    for z in (1.6, 2.5):
        x, y = at(1, -0.2, z)
        s.circle(x, y, 90 / z, s.radial([(0, "lamp_glow", 0.6), (1, "lamp_glow", 0)]), line=False)
        s.poly(wall_quad(1, z - 0.04, z + 0.04, -0.24, -0.12), "lamp_glow", width=1)
        s.poly(wall_quad(1, z - 0.02, z + 0.02, -0.12, -0.04), "brass", width=1)
    s.rect(0, 0, W, H, s.radial([(0, "night", 0), (1, "night", 0.55)], cx=0.5, cy=0.5, r=0.7), line=False)
    butterfly(s, VX + 10, 250, 14, "film_white", angle=20)
