"""The five children: one bust per character, drawn once, with the expressions the story asks for.

拓绿 (yaroku): brown messy hair, green shirt and scarf. 德宏 (adom): black spiky hair, navy jacket, the
tallest. 若兰 (kahoru): long black hair in a ponytail with a red ribbon. 亚黄 (tsuahobu): round glasses,
yellow cap. 冉白 (laban): ash-grey straight fringe, white shirt, a torch at the collar.
"""
from shapes import butterfly

W, H = 200, 190

CHARACTERS = {
    "yaroku": dict(hair="hair_brown", hair_lit="hair_brown_lit", shirt="shirt_green", shirt_shade="shirt_green_shade",
                   style="messy", extra="scarf"),
    "adom": dict(hair="hair_black", hair_lit="hair_black_lit", shirt="shirt_navy", shirt_shade="shirt_navy_shade",
                 style="spiky", extra="collar"),
    "kahoru": dict(hair="hair_black", hair_lit="hair_black_lit", shirt="shirt_white", shirt_shade="shirt_white_shade",
                   style="long", extra="ribbon"),
    "tsuahobu": dict(hair="hair_brown", hair_lit="hair_brown_lit", shirt="shirt_yellow",
                     shirt_shade="shirt_yellow_shade", style="bowl", extra="glasses"),
    "laban": dict(hair="hair_ash", hair_lit="hair_ash_lit", shirt="shirt_white", shirt_shade="shirt_white_shade",
                  style="straight", extra="torch"),
}

# Each child's own face: its width and chin, the jaw's line, the eyes' shape, size and spacing, the
# brows' weight, the skin, the build of the shoulders. 拓绿 an ordinary round-faced boy; 德宏 the
# eldest, a long face with a square jaw, narrow eyes under heavy brows, broad shoulders, sun-browned;
# 若兰 a heart-shaped face with a pointed chin and large lashed eyes; 亚黄 the youngest, a wide round
# face with small eyes and freckles; 冉白 a thin pale face with long narrow eyes and a small mouth.
FACES = {
    "yaroku": dict(w=46, chin=54, jaw="round", eye="round", eye_w=8, eye_h=9, gap=20, brow=3.5, skin="skin",
                   build=1.0),
    "adom": dict(w=44, chin=58, jaw="square", eye="almond", eye_w=9, eye_h=6, gap=19, brow=5.5, skin="skin_tan",
                 build=1.12),
    "kahoru": dict(w=44, chin=56, jaw="pointed", eye="large", eye_w=9, eye_h=11, gap=19, brow=2.4, skin="skin_pale",
                   build=0.92, lashes=True),
    "tsuahobu": dict(w=50, chin=48, jaw="round", eye="small", eye_w=6, eye_h=6.5, gap=21, brow=3.0, skin="skin",
                     build=1.0, freckles=True),
    "laban": dict(w=41, chin=58, jaw="pointed", eye="almond", eye_w=8.5, eye_h=5, gap=18, brow=2.6,
                  skin="skin_pale", build=0.9),
}

# Expression: eyes, brows, mouth, extras (blush, sweat, tear).
EXPRESSIONS = {
    "calm": ("open", "level", "small_smile", ()),
    "worried": ("open", "worried", "frown", ()),
    "surprised": ("wide", "raised", "open", ()),
    "gentle": ("smile", "level", "smile", ("blush",)),
    "grin": ("smile", "level", "grin", ()),
    "puzzled": ("open", "one_up", "flat", ()),
    "shout": ("wide", "angry", "shout", ()),
    "alarmed": ("wide", "worried", "shout", ()),
    "smug": ("half", "level", "smirk", ()),
    "wink": ("wink", "level", "grin", ("blush",)),
    "tearful": ("open", "angry", "frown", ("tear", "blush")),
    "scared": ("wide", "worried", "wavy", ("sweat",)),
    "quiet": ("half", "level", "flat", ()),
}

CX, CY = 100, 92   # centre of the face


def hair_back(s, ch):
    if ch["style"] == "long":
        s.path("M52,70 Q48,160 70,190 L130,190 Q152,160 148,70 Z", ch["hair"])
        s.path("M140,60 Q185,70 178,150 Q170,120 150,95 Z", ch["hair"])  # the ponytail
    else:
        s.ellipse(CX, CY - 14, 52, 50, ch["hair"])


def body(s, ch, f):
    s.path("M14,190 Q22,150 70,142 L130,142 Q178,150 186,190 Z", ch["shirt"])
    s.path("M150,148 Q180,158 186,190 L168,190 Q166,166 150,148 Z", ch["shirt_shade"], line=False)
    s.rect(88, 128, 24, 20, f["skin"] + "_shade", width=1.5)
    if ch["extra"] == "scarf":
        s.path("M70,142 Q100,160 130,142 L134,152 Q100,172 66,152 Z", "leaf_lit")
        s.path("M112,160 L124,188 L108,188 Z", "leaf_lit")
    elif ch["extra"] == "collar":
        s.path("M76,142 L100,170 L124,142 L118,140 L100,158 L82,140 Z", "shirt_white")
    elif ch["extra"] == "torch":
        s.rect(128, 150, 30, 12, "iron", r=3, width=1.5, transform="rotate(-20 143 156)")
        s.circle(156, 150, 5, "lamp_glow", width=1)
        s.path("M84,142 L100,156 L116,142", "none", line="shirt_white_shade", width=2)
    else:
        s.path("M84,142 L100,156 L116,142", "none", line=ch["shirt_shade"], width=2)


def face(s, f):
    """The face's shape and its shade on the right (the light comes from the upper left)."""
    w, chin, skin = f["w"], f["chin"], f["skin"]
    s.ellipse(CX - w - 1, CY + 6, 8, 12, skin)
    s.ellipse(CX + w + 1, CY + 6, 8, 12, skin)
    top, bottom = CY - 10, CY + chin
    if f["jaw"] == "square":
        d = ("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z"
             % (CX - w, top, CX - w + 1, CY + chin * 0.58, CX - w + 8, bottom - 3, CX - w * 0.4, bottom,
                CX + w * 0.4, bottom, CX + w - 8, bottom - 3, CX + w - 1, CY + chin * 0.58, CX + w, top))
    elif f["jaw"] == "pointed":
        d = ("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z"
             % (CX - w, top, CX - w - 1, CY + chin * 0.5, CX - w * 0.55, CY + chin * 0.82, CX - w * 0.2, bottom + 2,
                CX, bottom + 2, CX + w * 0.2, bottom + 2, CX + w * 0.55, CY + chin * 0.82, CX + w + 1,
                CY + chin * 0.5, CX + w, top))
    else:
        d = ("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z"
             % (CX - w, top, CX - w + 2, bottom - 2, CX, bottom, CX + w - 2, bottom - 2, CX + w, top))
    s.path(d, skin)
    s.begin(clip=s.clip_path(d))
    s.path("M%g,%g Q%g,%g %g,%g L%g,%g L%g,%g Z" % (CX + w * 0.62, CY + 4, CX + w * 0.66, CY + chin * 0.8,
                                                  CX + 4, bottom + 4, CX + w + 4, bottom + 4, CX + w + 4, CY + 4),
           skin + "_shade", line=False)
    s.end()
    # the nose, a small shadow under it lit from the left
    s.path("M%g,%g q3,%g -2,%g" % (CX + 1, CY + chin * 0.36, chin * 0.12, chin * 0.16), "none",
           line=skin + "_shade", width=2)
    if f.get("freckles"):
        for side in (-1, 1):
            for dx, dy in ((0, 0), (6, 3), (-5, 4), (2, 7)):
                s.circle(CX + side * (f["gap"] + 6) + dx, CY + chin * 0.42 + dy, 1.3, "freckle", line=False)


def hair_front(s, ch):
    hair, lit = ch["hair"], ch["hair_lit"]
    style = ch["style"]
    if style == "messy":
        s.path("M48,86 Q44,36 100,30 Q156,34 152,86 L142,66 L132,80 L124,58 L108,74 L100,54 L88,74 L76,56 "
               "L66,78 L58,64 Z", hair)
        s.path("M64,52 Q84,36 110,38", "none", line=lit, width=4)
    elif style == "spiky":
        s.path("M48,84 L44,50 L58,56 L56,30 L76,44 L84,18 L98,40 L114,16 L120,42 L140,26 L140,54 L156,50 "
               "L152,84 L138,64 L120,70 L100,58 L80,70 L62,64 Z", hair)
        s.path("M70,46 L84,30 M104,36 L114,24", "none", line=lit, width=3)
    elif style == "long":
        # the outline runs once round the fringe, never crossing itself, so no part of it is cut out
        s.path("M48,100 Q40,28 100,28 Q160,28 152,100 Q150,80 138,70 Q132,78 120,76 Q112,66 106,58 "
               "Q100,72 86,78 Q72,84 64,86 Q58,90 56,94 Z", hair)
        s.path("M66,46 Q90,34 118,40", "none", line=lit, width=4)
        s.path("M138,50 l16,-14 l4,18 z M138,50 l20,6 l-14,12 z", "ribbon_red", width=1.5)
    elif style == "bowl":
        s.path("M50,88 Q46,40 100,36 Q154,40 150,88 Q126,72 100,74 Q74,72 50,88 Z", hair)
        s.path("M44,60 Q50,20 100,18 Q150,20 156,60 Q100,46 44,60 Z", "shirt_yellow")
        s.path("M44,60 Q100,46 156,60 L176,66 Q110,52 44,66 Z", "shirt_yellow_shade")
    else:  # straight fringe
        s.path("M48,94 Q42,34 100,32 Q158,34 152,94 L148,74 L138,82 L130,70 L118,82 L108,70 L96,82 L86,70 "
               "L74,82 L64,70 L54,80 Z", hair)
        s.path("M64,48 Q90,38 120,42", "none", line=lit, width=4)


def eyes(s, kind, extra, f):
    gap, ew, eh = f["gap"], f["eye_w"], f["eye_h"]
    for side in (-1, 1):
        ex, ey = CX + side * gap, CY + 10
        if kind == "smile" or (kind == "wink" and side == 1):
            s.path("M%g,%g Q%g,%g %g,%g" % (ex - ew - 1, ey + 2, ex, ey - 8, ex + ew + 1, ey + 2), "none", width=3)
            continue
        ry = eh * {"open": 1.0, "wide": 1.25, "half": 0.55, "wink": 1.0}[kind]
        if f["eye"] == "almond":
            s.path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (ex - ew - 2, ey + 1, ex, ey - ry * 1.5, ex + ew + 2, ey - 1,
                                                         ex, ey + ry * 1.2, ex - ew - 2, ey + 1), "eye_white", width=1.5)
            s.ellipse(ex + 1, ey, ew * 0.55, min(ry, eh) * 0.95, "eye_dark", line=False)
        else:
            s.ellipse(ex, ey, ew, ry, "eye_white", width=1.5)
            s.ellipse(ex + 1, ey + 1, ew * 0.7, min(ry, eh * 0.8), "eye_dark", line=False)
        s.circle(ex - ew * 0.2, ey - ry * 0.3, max(1.2, ew * 0.22), "white", line=False)
        if f["eye"] == "large":
            s.circle(ex + ew * 0.3, ey + ry * 0.3, 1.0, "white", line=False)
        if kind == "half":
            s.path("M%g,%g Q%g,%g %g,%g" % (ex - ew - 1, ey - 1, ex, ey - 6, ex + ew + 1, ey - 1), "none", width=3)
        if f.get("lashes") and kind != "half":
            ox = ex + side * (ew + 1)
            s.path("M%g,%g l%g,-4 M%g,%g l%g,-2" % (ox, ey - ry * 0.5, side * 4, ox - side * 2, ey - ry * 0.85, side * 3),
                   "none", width=1.6)
    if "tear" in extra:
        s.path("M%g,%g q-4,8 0,10 q4,-2 0,-10 z" % (CX - gap - 4, CY + 22), "glass_lit", width=1)


def brows(s, kind, colour, f):
    for side in (-1, 1):
        x0, x1 = CX + side * (f["gap"] - 10), CX + side * (f["gap"] + 10)
        y = CY - 8 + (f["eye_h"] < 7) * 3
        tilt = {"level": (0, 0), "worried": (-5, 3), "angry": (4, -4), "raised": (-6, -6),
                "one_up": ((-8, -2) if side == 1 else (0, 0))}[kind]
        s.line(x0, y + tilt[0], x1, y + tilt[1], colour, width=f["brow"])


def mouth(s, kind, f):
    mx, my = CX, CY + f["chin"] * 0.67
    if kind == "small_smile":
        s.path("M%g,%g Q%g,%g %g,%g" % (mx - 8, my, mx, my + 5, mx + 8, my), "none", width=2)
    elif kind == "smile":
        s.path("M%g,%g Q%g,%g %g,%g" % (mx - 11, my - 1, mx, my + 8, mx + 11, my - 1), "none", width=2.2)
    elif kind == "grin":
        s.path("M%g,%g Q%g,%g %g,%g Z" % (mx - 12, my - 2, mx, my + 13, mx + 12, my - 2), "lips", width=1.8)
    elif kind == "open":
        s.ellipse(mx, my + 2, 6, 7, "lips", width=1.8)
    elif kind == "shout":
        s.path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (mx - 11, my - 4, mx, my - 8, mx + 11, my - 4,
                                                      mx, my + 16, mx - 11, my - 4), "lips", width=1.8)
    elif kind == "frown":
        s.path("M%g,%g Q%g,%g %g,%g" % (mx - 9, my + 4, mx, my - 3, mx + 9, my + 4), "none", width=2.2)
    elif kind == "smirk":
        s.path("M%g,%g Q%g,%g %g,%g" % (mx - 8, my + 2, mx + 2, my + 3, mx + 10, my - 4), "none", width=2.2)
    elif kind == "wavy":
        s.path("M%g,%g q3,-4 6,0 q3,4 6,0 q3,-4 6,0" % (mx - 9, my + 2), "none", width=2)
    else:
        s.line(mx - 8, my + 2, mx + 8, my + 2, "line", width=2.2)


def extras(s, ch, extra, f):
    if "blush" in extra:
        for side in (-1, 1):
            s.ellipse(CX + side * (f["gap"] + 8), CY + 28, 8, 4, "cheek", line=False, opacity=0.6)
    if "sweat" in extra:
        s.path("M%g,%g q-5,9 0,11 q5,-2 0,-11 z" % (CX + f["w"] - 2, CY - 18), "glass_lit", width=1.2)
    if ch["extra"] == "glasses":
        for side in (-1, 1):
            s.circle(CX + side * f["gap"], CY + 10, 13, "glass_lit", line="iron", width=2.5, opacity=0.9)
        s.line(CX - f["gap"] + 13, CY + 8, CX + f["gap"] - 13, CY + 8, "iron", width=2.5)


def bust(s, who, expression):
    ch, f = CHARACTERS[who], FACES[who]
    eye, brow, mouth_kind, extra = EXPRESSIONS[expression]
    hair_back(s, ch)
    s.begin(transform="translate(%g,190) scale(%g,1) translate(%g,-190)" % (CX, f["build"], -CX))
    body(s, ch, f)
    s.end()
    face(s, f)
    eyes(s, eye, extra, f)
    mouth(s, mouth_kind, f)
    hair_front(s, ch)
    brows(s, brow, "stone_shade" if ch["style"] == "straight" else ch["hair"], f)
    extras(s, ch, extra, f)


def portrait(who, expression):
    return lambda s: bust(s, who, expression)


def large(memory):
    """The large picture of a page: a band across the room showing what the words recall (memory(s)
    draws it on the band's left); the speaker is the page's own portrait, shown on the band's right."""
    def draw(s):
        band = s.linear([(0, "night", 0.0), (0.12, "night", 0.78), (0.88, "night", 0.78), (1, "night", 0.0)],
                        x2=0, y2=1)
        s.rect(0, 30, 854, 300, band, line=False)
        s.line(0, 62, 854, 62, "brass_shade", width=1.5, opacity=0.7)
        s.line(0, 298, 854, 298, "brass_shade", width=1.5, opacity=0.7)
        memory(s)
    return draw


def butterfly_memory(s):
    """The white butterfly that led him in, as he remembers it."""
    s.circle(250, 180, 110, s.radial([(0, "film_white", 0.35), (1, "film_white", 0)]), line=False)
    butterfly(s, 250, 180, 86, "film_white", angle=-12)


def way_out_memory(s):
    """A door seen in the dark, a line of light under it: the way out he means to find."""
    s.rect(195, 80, 110, 190, "walnut_shade", width=2)
    s.rect(205, 90, 90, 170, "walnut", line=False)
    s.rect(195, 266, 110, 6, "lamp_glow", line=False, opacity=0.9)
    s.circle(278, 180, 5, "brass", width=1)


PICTURES = [
    ("yaroku01.png", W, H, portrait("yaroku", "calm")),
    ("yaroku02.png", W, H, portrait("yaroku", "worried")),
    ("yaroku05.png", W, H, portrait("yaroku", "surprised")),
    ("yaroku08.png", W, H, portrait("yaroku", "gentle")),
    ("yaroku01h.png", 854, 480, large(butterfly_memory)),
    ("yaroku05h.png", 854, 480, large(way_out_memory)),
    ("adom01.png", W, H, portrait("adom", "calm")),
    ("adom02.png", W, H, portrait("adom", "grin")),
    ("adom03.png", W, H, portrait("adom", "puzzled")),
    ("adom04.png", W, H, portrait("adom", "shout")),
    ("kahoru01.png", W, H, portrait("kahoru", "alarmed")),
    ("kahoru02.png", W, H, portrait("kahoru", "smug")),
    ("kahoru03.png", W, H, portrait("kahoru", "wink")),
    ("kahoru04.png", W, H, portrait("kahoru", "tearful")),
    ("tsuahobu02.png", W, H, portrait("tsuahobu", "scared")),
    ("laban01.png", W, H, portrait("laban", "quiet")),
]
