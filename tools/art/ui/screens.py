"""The screens' own pictures: logo, title, popup, buttons, arrows, frames, the text box, help pages."""
import help_pages
from words import say, fit, width
import scenery
from shapes import arrow_shape, bevel_panel, brass_corners, butterfly, plate_button, round_button

W, H = 854, 480


def background0(s):
    s.rect(0, 0, W, H, "black", line=False)


def logo(s):
    """The maker's mark, shown alone on the black screen at start; small, so the first frame comes fast."""
    butterfly(s, 210, 82, 96, "film_white", angle=0)
    s.text(210, 190, "ESCAPE 1", 40, fill="paper", weight="bold", letter_spacing=6)
    s.text(210, 224, say("原创解谜游戏"), fit(say("原创解谜游戏"), 20, 400), fill="gold_text")


def background_title(s):
    scenery.dusk_garden(s, with_gate=True)
    s.rect(0, 0, W, H, s.linear([(0, "night", 0.35), (0.5, "night", 0), (1, "night", 0.3)]), line=False)
    butterfly(s, 190, 205, 70, "film_white", angle=-18)
    title, subtitle = say("白蝶洋馆"), say("第一话　没有门的房间")
    s.text(60, 110, title, fit(title, 64, 560, bold=True), fill="paper", anchor="start", weight="bold",
           outline="walnut_shade", letter_spacing=8 if title == "白蝶洋馆" else 1)
    s.text(66, 155, subtitle, fit(subtitle, 26, 520), fill="gold_text", anchor="start", outline="walnut_shade")


def titlebutton(label):
    return lambda s: plate_button(s, 250, 70, say(label), size=26)


def popupbackground(s):
    bevel_panel(s, 4, 4, 512, 252, r=14, inner="panel", border=14)
    brass_corners(s, 14, 14, 492, 232)


def small_button(label, w=150, h=60, size=24, left=0):
    return lambda s: plate_button(s, w, h, say(label), size=size, left=left)


# The menu's buttons are set by their right edge 7 points left of the panel's inner right edge and
# reach its outer left edge: each draws its plate over the right 111 points only, so that the plates
# stand centred in the panel, clear of its border.
MENU_PLATE_LEFT = 29


def arrow(direction, w, h):
    return lambda s: arrow_shape(s, w, h, direction)


def menubutton1(s):
    def icon(s, cx, cy, r):
        for dy in (-0.42, -0.08, 0.26):
            s.rect(cx - r * 0.5, cy + r * dy - 3, r, 6, "gold_text", r=3, width=1)
        s.text(cx, cy + r * 0.78, say("菜单"), fit(say("菜单"), r * 0.36, r * 1.2), fill="paper")
    round_button(s, 90, icon)


def menubutton2(s):
    def icon(s, cx, cy, r):
        s.rect(cx - r * 0.5, cy - r * 0.35, r, r * 0.75, "oak", r=5, width=1.5)
        s.path("M%g,%g q%g,%g %g,0" % (cx - r * 0.25, cy - r * 0.35, r * 0.25, -r * 0.45, r * 0.5), "none",
               line="gold_text", width=2.5)
        s.rect(cx - r * 0.1, cy - r * 0.15, r * 0.2, r * 0.18, "brass", width=1)
        s.text(cx, cy + r * 0.8, say("道具"), fit(say("道具"), r * 0.36, r * 1.2), fill="paper")
    round_button(s, 90, icon)


def mainframe1(s):
    bevel_panel(s, 2, 2, 166, 416, r=12, inner="panel", border=12)
    brass_corners(s, 12, 12, 146, 396, 12)
    s.text(85, 48, say("菜单"), 22, fill="gold_text", weight="bold")


def mainframe2(s):
    """The item bar, with no slots of its own: the strip pages its items across it, so a slot drawn
    here would sit beside its item on every page but the first."""
    bevel_panel(s, 0, 6, 854, 157, r=10, inner="panel", border=10)
    # a tray lined with green cloth, one lining all along, its inner edge in shadow under the rim
    s.rect(12, 18, 830, 133, s.linear([(0, "green_cloth", 1), (1, "green_cloth_lit", 1)]), r=6, line=False)
    s.rect(12, 18, 830, 133, s.linear([(0, "black", 0.45), (0.12, "black", 0), (0.9, "black", 0),
                                       (1, "black", 0.3)]), r=6, line=False)
    s.rect(12, 18, 830, 133, "none", r=6, line="brass_shade", width=2)


def itemframe1(s):
    """The frame of an enlarged item, a found item and the help pages; dark inside for the white labels."""
    bevel_panel(s, 3, 3, 414, 324, r=14, inner="panel", border=14)
    s.rect(30, 30, 360, 270, s.radial([(0, "panel_lit", 1), (1, "panel", 1)]), r=8, line=False)
    s.rect(22, 22, 376, 286, "none", line="brass", width=1.5, r=6)
    brass_corners(s, 17, 17, 386, 296)


def item_frame2(s):
    s.rect(10, 10, 200, 200, "panel", r=26, width=8, opacity=0.9)
    s.rect(20, 20, 180, 180, "none", line="brass_lit", width=5, r=20)


def toumei(s):
    pass


def novelframe1(s):
    s.rect(2, 4, 816, 144, "panel", r=12, opacity=0.88, width=2.5)
    s.rect(8, 10, 804, 132, "none", line="brass", width=1.5, r=8)
    # the speaker's name plate, above the lines on the left
    # the name is set right-aligned at x 222 above the lines: its plate ends just after it, and the
    # rule runs on from the plate's middle, clear of the first line
    # the plate is a cartouche with pointed ends on the rule, an ornament of the frame when nobody speaks
    cartouche = [(112, 29), (124, 14), (230, 14), (242, 29), (230, 44), (124, 44)]
    s.poly(cartouche, "walnut", line="brass", width=1.2, opacity=0.9)
    s.poly([(118, 29), (127, 18), (227, 18), (236, 29), (227, 40), (127, 40)], "none", line="brass_shade", width=0.8)
    s.line(242, 29, 700, 29, "brass_shade", width=1)
    s.poly([(700, 29), (706, 25), (712, 29), (706, 33)], "brass", width=0.8)


def novel_arrow(s):
    s.poly([(5, 9), (27, 9), (16, 26)], s.linear([(0, "brass_lit", 1), (1, "brass", 1)]), width=1.8)


def close_button(s):
    plate_button(s, 90, 50, say("关闭"), size=20)


def page_button(s):
    plate_button(s, 90, 50, say("翻页"), size=20)


def novel_skip(s):
    """The story's skip button, in the text box's top right: a small plate with the word and two brass
    points ahead of it, as the continue arrow's."""
    w, h, size = 84, 28, 13
    label = say("跳过")
    plate_button(s, w, h, "", size=size)
    fs = fit(label, size, w - 40, bold=True)
    points_w = 14
    left = (w - 1.5 - (width(label, fs, bold=True) + 4 + points_w)) / 2
    s.text(left, h / 2 + fs * 0.36 - 1.5, label, fs, fill="gold_text", weight="bold", anchor="start")
    x, cy = w - 1.5 - left - points_w, h / 2 - 1.5
    for dx in (0, points_w / 2):
        s.poly([(x + dx, cy - 4.5), (x + dx + points_w / 2, cy), (x + dx, cy + 4.5)], "brass_lit", width=0.8)


PICTURES = [
    ("background0.png", W, H, background0),
    ("logo.png", 420, 240, logo),
    ("background_title.png", W, H, background_title),
    ("titlebutton1.png", 250, 70, titlebutton("从头开始")),
    ("titlebutton2.png", 250, 70, titlebutton("继续游戏")),
    ("titlebutton3.png", 160, 50, small_button("更多游戏", 160, 50, 20)),
    ("titlebutton4.png", 120, 44, small_button("设置", 120, 44, 18)),
    ("popupbackground.png", 520, 260, popupbackground),
    ("button_ok2.png", 150, 60, small_button("确定")),
    ("button_no2.png", 150, 60, small_button("取消")),
    ("menubutton1.png", 90, 90, menubutton1),
    ("menubutton2.png", 90, 90, menubutton2),
    ("arrow_left.png", 60, 80, arrow("left", 60, 80)),
    ("arrow_right.png", 60, 80, arrow("right", 60, 80)),
    ("arrow_bottom.png", 80, 60, arrow("down", 80, 60)),
    ("arrow_left2.png", 40, 56, arrow("left", 40, 56)),
    ("arrow_right2.png", 40, 56, arrow("right", 40, 56)),
    ("mainframe1.png", 170, 420, mainframe1),
    ("mainframe2.png", 854, 163, mainframe2),
    ("menusubbutton1.png", 140, 48, small_button("返回标题", 140, 48, 20, MENU_PLATE_LEFT)),
    ("menusubbutton2.png", 140, 48, small_button("提示", 140, 48, 20, MENU_PLATE_LEFT)),
    ("menusubbutton3.png", 140, 48, small_button("游戏说明", 140, 48, 20, MENU_PLATE_LEFT)),
    ("menusubbutton4.png", 140, 48, small_button("设置", 140, 48, 20, MENU_PLATE_LEFT)),
    ("menusubbutton5.png", 90, 50, close_button),
    ("menusubbutton6.png", 90, 50, page_button),
    ("itemframe1.png", 420, 330, itemframe1),
    ("item_frame2.png", 220, 220, item_frame2),
    ("toumei.png", 60, 60, toumei),
    ("novelframe1.png", 820, 150, novelframe1),
    ("novel_arrow.png", 32, 32, novel_arrow),
    ("novel_skip.png", 84, 28, novel_skip),
    ("novelbackground7.png", W, H, lambda s: scenery.dusk_garden(s, with_gate=True)),
    ("novelbackground7a.png", W, H, scenery.hall),
    ("novelbackground8.png", W, H, scenery.corridor),
    ("novelbackground9a.png", W, H, lambda s: scenery.dawn_garden(s)),
    ("novelbackground9.png", W, H, lambda s: scenery.dawn_garden(s, gate_open=True, butterfly_at_window=True)),
] + help_pages.PICTURES
