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


def hall(s):
    """The entrance hall inside the door, in the corridor's one-point perspective: a wide room, two
    doors and the collector's butterfly on its far wall, a staircase climbing along its right wall,
    one lamp burning on a side table."""
    half, z_far = 1.6, 2.2
    near = [at(-half, Y_TOP, 1), at(half, Y_TOP, 1), at(half, Y_FLOOR, 1), at(-half, Y_FLOOR, 1)]
    far = [at(-half, Y_TOP, z_far), at(half, Y_TOP, z_far), at(half, Y_FLOOR, z_far), at(-half, Y_FLOOR, z_far)]
    s.rect(0, 0, W, H, "walnut_shade", line=False)
    s.poly([near[0], near[1], far[1], far[0]], "plaster_shade")                  # the ceiling
    s.poly([near[0], far[0], far[3], near[3]], "plaster")                        # left wall
    s.poly([near[1], far[1], far[2], near[2]], "plaster_shade")                  # right wall
    s.poly(far, "plaster")                                                       # the far wall
    for side in (-1, 1):
        s.poly(wall_quad(side * half, 1, z_far, 0.32, Y_FLOOR), "wainscot", width=1.5)
    s.poly([at(-half, 0.32, z_far), at(half, 0.32, z_far), far[2], far[3]], "wainscot", width=1.5)
    s.poly([near[3], far[3], far[2], near[2]], "floor")                           # the floor
    for k in range(-6, 7):
        s.line(*at(k * 0.25, Y_FLOOR, 1), *at(k * 0.25, Y_FLOOR, z_far), "floor_lit", width=1.2, opacity=0.6)
    s.poly([at(-0.8, Y_FLOOR, 1.15), at(-0.8, Y_FLOOR, 2.0), at(0.5, Y_FLOOR, 2.0), at(0.5, Y_FLOOR, 1.15)], "rug")
    s.poly([at(-0.7, Y_FLOOR, 1.2), at(-0.7, Y_FLOOR, 1.95), at(0.4, Y_FLOOR, 1.95), at(0.4, Y_FLOOR, 1.2)], "none",
           line="rug_trim", width=2)
    # two doors on the far wall and the framed butterfly between them
    for x0 in (-1.25, 0.15):
        door = [at(x0, -0.2, z_far), at(x0 + 0.55, -0.2, z_far), at(x0 + 0.55, Y_FLOOR, z_far), at(x0, Y_FLOOR, z_far)]
        s.poly(door, "walnut")
        (dx0, dy0), (dx1, dy1) = door[0], door[2]
        s.rect(dx0 + 5, dy0 + 6, dx1 - dx0 - 10, (dy1 - dy0) * 0.4, "walnut_lit", width=1.2)
        s.rect(dx0 + 5, dy0 + (dy1 - dy0) * 0.5, dx1 - dx0 - 10, (dy1 - dy0) * 0.44, "walnut_lit", width=1.2)
        s.circle(dx1 - 7, (dy0 + dy1) / 2 + 6, 2.6, "brass")
    (fx0, fy0), (fx1, fy1) = at(-0.5, -0.3, z_far), at(-0.1, 0.05, z_far)
    s.rect(fx0, fy0, fx1 - fx0, fy1 - fy0, "brass", width=2)
    s.rect(fx0 + 5, fy0 + 5, fx1 - fx0 - 10, fy1 - fy0 - 10, "paper", width=1)
    butterfly(s, (fx0 + fx1) / 2, (fy0 + fy1) / 2, (fx1 - fx0) * 0.55, "film_white", width=1)
    # the staircase along the right wall: each step a riser and a tread, climbing towards the back
    steps, rise, run = 8, 0.08, 0.14
    inner_x = half - 0.75
    for i in reversed(range(steps)):          # the far steps first: the nearer hide their feet
        z0, z1 = 1.02 + i * run, 1.02 + (i + 1) * run
        y_tread = Y_FLOOR - (i + 1) * rise
        s.poly([at(inner_x, y_tread + rise, z0), at(inner_x, y_tread, z0), at(inner_x, y_tread, z1),
                at(inner_x, Y_FLOOR, z1), at(inner_x, Y_FLOOR, z0)], "walnut", width=1)   # the stair's side
        s.poly([at(inner_x, y_tread, z0), at(half, y_tread, z0), at(half, y_tread, z1), at(inner_x, y_tread, z1)],
               "oak", width=1)                                                            # the tread
        s.poly([at(inner_x, y_tread, z0), at(half, y_tread, z0), at(half, y_tread + rise, z0),
                at(inner_x, y_tread + rise, z0)], "walnut_shade", width=1)                # the riser
    top = 1.02 + steps * run
    s.line(*at(inner_x, Y_FLOOR - rise - 0.32, 1.02), *at(inner_x, Y_FLOOR - steps * rise - 0.32, top),
           "walnut_shade", width=5)
    s.line(*at(inner_x, Y_FLOOR - rise - 0.32, 1.02), *at(inner_x, Y_FLOOR, 1.02), "walnut_shade", width=7)
    for i in range(1, steps, 2):
        z = 1.02 + i * run
        s.line(*at(inner_x, Y_FLOOR - (i + 1) * rise, z), *at(inner_x, Y_FLOOR - (i + 1) * rise - 0.32, z),
               "walnut_shade", width=2)
    # a lamp on a side table against the left wall, lit
    z0, z1 = 1.7, 2.0
    (tx, ty) = at(-half + 0.22, 0.2, (z0 + z1) / 2)
    s.circle(tx, ty - 40, 110, s.radial([(0, "lamp_glow", 0.55), (1, "lamp_glow", 0)]), line=False)
    for z in (z0 + 0.04, z1 - 0.04):
        s.line(*at(-half + 0.36, 0.2, z), *at(-half + 0.36, Y_FLOOR, z), "walnut_shade", width=4)
    s.poly([at(-half, 0.2, z0), at(-half + 0.4, 0.2, z0), at(-half + 0.4, 0.2, z1), at(-half, 0.2, z1)], "walnut")
    s.ellipse(tx, ty - 26, 10, 16, "lamp_glow")
    s.rect(tx - 6, ty - 10, 12, 10, "brass")
    s.rect(0, 0, W, H, s.radial([(0, "night", 0), (1, "night", 0.5)], cx=0.45, cy=0.5, r=0.75), line=False)
