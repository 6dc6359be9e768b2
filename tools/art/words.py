"""The words drawn into pictures, in each language the game speaks.

A picture says `say("从头开始")`; the Chinese is the key and the words of the Chinese pictures, the
table below gives the English. ESCAPE1_ART_LANG (zh, the default, or en) chooses the language the
scripts draw in; tools/art/render.py draws every picture in both and keeps the English form of each
picture whose words differ in assets/pictures/en/.
"""
import os
import unicodedata

LANGUAGES = ("zh", "en")
LANG = os.environ.get("ESCAPE1_ART_LANG", "zh")
if LANG not in LANGUAGES:
    raise SystemExit(f"words.py: ESCAPE1_ART_LANG is {LANG!r}; the languages are {', '.join(LANGUAGES)}")

# Latin words are set in the face of the game's own English labels (Debian's fonts-ebgaramond), so the
# pictures and the text over them read in one face; the CJK face has no good Latin letters.
LATIN_FONT = "EB Garamond"
# Garamond's small letters are short beside a CJK face's: set a little larger, they read alike.
LATIN_SCALE = 1.15

EN = {
    # the logo and the title
    "原创解谜游戏": "An original puzzle game",
    "白蝶洋馆": "White Butterfly Manor",
    "第一话　没有门的房间": "Chapter 1: The Room Without a Door",
    # buttons
    "从头开始": "Start",
    "继续游戏": "Continue",
    "更多游戏": "More Games",
    "确定": "OK",
    "取消": "Cancel",
    "菜单": "Menu",
    "道具": "Items",
    "返回标题": "To Title",
    "提示": "Hints",
    "游戏说明": "How to Play",
    "关闭": "Close",
    "翻页": "Next",
    "设置": "Settings",
    "跳过": "Skip",
    # the help pages (a line break where the English needs two lines)
    "点击：调查": "Tap:\nlook closer",
    "找到道具：获得": "Find an item:\ntake it",
    "点一下：选中": "Tap once:\nselect it",
    "点击场所：使用": "Tap a place:\nuse it there",
    "点两下：放大": "Tap twice:\nenlarge it",
    "点击放大的道具：调查": "Tap the enlarged\nitem: examine it",
    "放大一个，再选一个": "Enlarge one,\nthen select another",
    "组合": "Combine",
    # the picture book, the card, the key's ribbon, the plaque
    "绘本": "Picture Book",
    "晚上的花园": "The Garden at Night",
    "太阳下山了，": "The sun has gone down,",
    "花园里静悄悄的。": "the garden is quiet.",
    "谁会来花园玩呢？": "Who will come to play?",
    "数一数": "Count them",
    "挂着大锁的箱子，": "The chest with the big lock:",
    "四个转盘的答案": "the answer of its four dials",
    "在背面。": "is on the back.",
    "绿": "Jade",
    # written in a corner of the old photograph in the high cabinet
    "等你们回来": "Until you all come back",
    "献给五个孩子": "For the five children",
}


def say(zh):
    """The words for the language being drawn; a word with no English is an error naming it."""
    if LANG == "zh":
        return zh
    if zh not in EN:
        raise KeyError(f"tools/art/words.py: no English for {zh!r}")
    return EN[zh]


def font(words, cjk_font):
    """The face to set these words in: English words in the Latin face; Chinese, and the numerals and
    marks that every language shares, in the CJK face."""
    if LANG == "zh" or any(_is_cjk(ch) for ch in words) or not any(ch.isalpha() for ch in words):
        return cjk_font
    return LATIN_FONT


def set_size(words, size):
    """The font size to set these words at: the Latin face a little larger, to read as large."""
    return round(size * LATIN_SCALE, 2) if font(words, None) == LATIN_FONT else size


def width(words, size, bold=False):
    """About how wide the words are set at this size, to fit them to a box."""
    if font(words, None) == LATIN_FONT:
        latin = (0.47 if bold else 0.45) * LATIN_SCALE   # Garamond's mean advance, with room
    else:
        latin = 0.7 if bold else 0.6   # Latin marks in the CJK face
    return sum(size if _is_cjk(ch) else size * latin for ch in words)


def fit(words, size, box_width, bold=False):
    """The size, at most `size`, at which the words fit a box this wide."""
    w = width(words, size, bold)
    return size if w <= box_width else size * box_width / w


def _is_cjk(ch):
    return unicodedata.east_asian_width(ch) in ("W", "F")
