"""Writes the SVG source of every picture outside the room into a folder: `make.py OUTDIR [NAME...]`."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_list import pictures  # noqa: E402
from svg import Svg  # noqa: E402


def main(argv):
    if len(argv) < 2:
        print("usage: make.py OUTDIR [NAME...]", file=sys.stderr)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    rows = {row.name: row for row in pictures()}
    # names of the room's pictures are left to its own script; render.py reports a name no part makes
    names = [n for n in argv[2:] if n in rows] if len(argv) > 2 else sorted(rows)
    for name in names:
        row = rows[name]
        s = Svg(row.width, row.height)
        row.draw(s)
        with open(os.path.join(out, name[:-4] + ".svg"), "w", encoding="utf-8") as f:
            f.write(s.to_string())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
