"""The room's own drawings, for the pictures that show an object the room shows too.

The tin figure's pieces, the chest's dials and the little door's pictures are drawn once, in
tools/art/room; an item or a clue that shows the same thing draws it with the same function.
"""
import os
import sys

sys.path.append(os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "room")))
import draw as room_draw  # noqa: E402
import fronts  # noqa: E402,F401
import mechanisms  # noqa: E402,F401
import parts as room_parts  # noqa: E402,F401


def embed(s, paint):
    """Runs paint(t) on a picture of the room's kind and adds what it drew to s, in place."""
    t = room_draw.Svg(s.width, s.height)
    paint(t)
    s.defs.extend(t.defs.values())
    s.raw("".join(t.parts))
