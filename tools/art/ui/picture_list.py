"""Every picture outside the room, one row a line: file name, design width and height, drawing.

The game draws each picture at its design size; the PNG holds style.SCALE times as many pixels.
"""
from collections import namedtuple

Picture = namedtuple("Picture", "name width height draw")


def pictures():
    import clues
    import items
    import people
    import screens
    rows = []
    for module in (screens, people, items, clues):
        rows.extend(Picture(*row) for row in module.PICTURES)
    names = [r.name for r in rows]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        raise ValueError("pictures drawn twice: %s" % ", ".join(duplicates))
    return rows
