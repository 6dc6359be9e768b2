"""Writes the SVG source of every room picture, or of the named ones, into a folder:
`make.py OUTDIR [NAME...]`."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import views  # noqa: E402
import catalogue  # noqa: E402


def main(argv):
    if len(argv) < 2:
        print("usage: make.py OUTDIR [NAME...]", file=sys.stderr)
        return 2
    out = pathlib.Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    # names of other parts' pictures are left to their own scripts
    names = [n for n in argv[2:] if n in views.VIEWS] if len(argv) > 2 else sorted(views.VIEWS)
    rows = []
    spots = {view: {n.tag for n in nodes if n.is_spot} for view, nodes in catalogue.load().items()}
    for name in names:
        svg, objects = views.render(name)
        objects = {tag: box for tag, box in objects.items() if tag in spots.get(name, ())}
        (out / (name[:-4] + ".svg")).write_text(svg, encoding="utf-8")
        rows += [f"{name}\t{tag}\t" + "\t".join(f"{v:g}" for v in box) + "\n" for tag, box in sorted(objects.items())]
    # where each tag's object is drawn, for render.py to keep in tools/art/objects.tsv
    (out / "objects.tsv").write_text("".join(rows), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
