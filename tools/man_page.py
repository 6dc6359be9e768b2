#!/usr/bin/env python3
"""Writes the manual page escape1(6) from the text of `escape1 --help`, so the two never differ.

usage: escape1 --help | tools/man_page.py VERSION > escape1.6
"""
import re
import sys


def roff(text):
    """Text safe for roff: backslashes and leading dots or quotes escaped, hyphens of options kept."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text)


def rows(lines):
    """(name, meaning) of each indented two-column row; a line without a wide gap continues the last."""
    out = []
    for line in lines:
        m = re.match(r"^\s+(\S.*?)\s{2,}(\S.*)$", line)
        if m:
            out.append([m.group(1), m.group(2)])
        elif line.strip() and out:
            out[-1][1] += " " + line.strip()
    return out


def sections(help_text):
    """The help's first line, and its blocks keyed by their titles ("Options", "Environment", ...)."""
    lines = help_text.rstrip("\n").split("\n")
    summary, blocks, title, tail = lines[0], {}, None, []
    for line in lines[1:]:
        m = re.match(r"^(\S[^:]*):\s*$", line)
        if m:
            title = m.group(1)
            blocks[title] = []
        elif line.startswith("Usage:") or not line.strip():
            continue
        elif title and line.startswith(" "):
            blocks[title].append(line)
        else:
            tail.append(line.strip())
    return summary, blocks, tail


def page(help_text, version):
    summary, blocks, tail = sections(help_text)
    name, _, what = summary.partition(": ")
    out = ['.TH ESCAPE1 6 "" "escape1 %s" "Games"' % roff(version),
           ".SH NAME", "%s \\- %s" % (roff(name), roff(what.rstrip("."))),
           ".SH SYNOPSIS", ".B escape1", "[\\fIOPTIONS\\fR]", ".br", ".B escape1",
           "\\-\\-headless \\-\\-script \\fIFILE\\fR [\\fIOPTIONS\\fR]",
           ".SH DESCRIPTION", roff(what[:1].upper() + what[1:])]
    for title, block in blocks.items():
        out.append(".SH " + roff(title.upper()))
        for key, meaning in rows(block):
            out += [".TP", "\\fB%s\\fR" % roff(key), roff(meaning)]
    if tail:
        out.append(".SH SEE ALSO")
        out += [roff(line) for line in tail]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    help_text = sys.stdin.read()
    if "Options:" not in help_text:
        sys.exit("man_page.py: standard input is not the text of escape1 --help")
    sys.stdout.write(page(help_text, sys.argv[1]))


if __name__ == "__main__":
    main()
