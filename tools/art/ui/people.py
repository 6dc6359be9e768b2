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


def body(s, ch):
    s.path("M14,190 Q22,150 70,142 L130,142 Q178,150 186,190 Z", ch["shirt"])
    s.path("M150,148 Q180,158 186,190 L168,190 Q166,166 150,148 Z", ch["shirt_shade"], line=False)
    s.rect(88, 128, 24, 20, "skin_shade", width=1.5)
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


def face(s):
    s.ellipse(CX - 47, CY + 6, 8, 12, "skin")
    s.ellipse(CX + 47, CY + 6, 8, 12, "skin")
    s.path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (CX - 46, CY - 10, CX - 44, CY + 52, CX, CY + 54,
                                                   CX + 44, CY + 52, CX + 46, CY - 10), "skin")
    s.path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (CX + 30, CY + 8, CX + 30, CY + 40, CX + 6, CY + 52,
                                                   CX + 36, CY + 44, CX + 44, CY + 6), "skin_shade", line=False)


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


def eyes(s, kind, extra):
    for side in (-1, 1):
        ex, ey = CX + side * 20, CY + 10
        if kind == "smile" or (kind == "wink" and side == 1):
            s.path("M%g,%g Q%g,%g %g,%g" % (ex - 9, ey + 2, ex, ey - 8, ex + 9, ey + 2), "none", width=3)
            continue
        ry = {"open": 9, "wide": 11, "half": 5, "wink": 9}[kind]
        s.ellipse(ex, ey, 8, ry, "eye_white", width=1.5)
        s.ellipse(ex + 1, ey + 1, 5.5, min(ry, 7), "eye_dark", line=False)
        s.circle(ex - 1.5, ey - 2.5, 1.8, "white", line=False)
        if kind == "half":
            s.path("M%g,%g Q%g,%g %g,%g" % (ex - 9, ey - 1, ex, ey - 6, ex + 9, ey - 1), "none", width=3)
    if "tear" in extra:
        s.path("M%g,%g q-4,8 0,10 q4,-2 0,-10 z" % (CX - 24, CY + 22), "glass_lit", width=1)


def brows(s, kind, colour):
    for side in (-1, 1):
        x0, x1 = CX + side * 10, CX + side * 30
        y = CY - 6
        tilt = {"level": (0, 0), "worried": (-5, 3), "angry": (4, -4), "raised": (-6, -6),
                "one_up": ((-8, -2) if side == 1 else (0, 0))}[kind]
        s.line(x0, y + tilt[0], x1, y + tilt[1], colour, width=3.5)


def mouth(s, kind):
    mx, my = CX, CY + 36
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


def extras(s, ch, extra):
    if "blush" in extra:
        for side in (-1, 1):
            s.ellipse(CX + side * 28, CY + 28, 8, 4, "cheek", line=False, opacity=0.6)
    if "sweat" in extra:
        s.path("M%g,%g q-5,9 0,11 q5,-2 0,-11 z" % (CX + 44, CY - 18), "glass_lit", width=1.2)
    if ch["extra"] == "glasses":
        for side in (-1, 1):
            s.circle(CX + side * 20, CY + 10, 13, "glass_lit", line="iron", width=2.5, opacity=0.9)
        s.line(CX - 7, CY + 8, CX + 7, CY + 8, "iron", width=2.5)


def bust(s, who, expression):
    ch = CHARACTERS[who]
    eye, brow, mouth_kind, extra = EXPRESSIONS[expression]
    hair_back(s, ch)
    body(s, ch)
    face(s)
    eyes(s, eye, extra)
    mouth(s, mouth_kind)
    hair_front(s, ch)
    brows(s, brow, "stone_shade" if ch["style"] == "straight" else ch["hair"])
    extras(s, ch, extra)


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
