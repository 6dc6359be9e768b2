"""Writes the SVG source of every room picture, or of the named ones, into a folder:
`make.py OUTDIR [NAME...]`."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import views  # noqa: E402


def main(argv):
    if len(argv) < 2:
        print("usage: make.py OUTDIR [NAME...]", file=sys.stderr)
        return 2
    out = pathlib.Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    # names of other parts' pictures are left to their own scripts
    names = [n for n in argv[2:] if n in views.VIEWS] if len(argv) > 2 else sorted(views.VIEWS)
    for name in names:
        (out / (name[:-4] + ".svg")).write_text(views.render(name), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
