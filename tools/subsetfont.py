#!/usr/bin/python3
"""Makes the game's own Chinese font, the last resort on a machine without one: Noto Sans CJK SC
cut down to the characters the screens' and the message boxes' texts can draw (every character
of the string literals of the sources given, and printable ASCII for the numbers printf puts in
and the system's own words a box may quote), renamed so that it never passes
for the full font, with its licence beside it.

usage: subsetfont.py NotoSansCJK-Regular.ttc debian-copyright out.otf out-licence.txt sources...
"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FAMILY = "Gomoku CJK"
UNUSED_FEATURES = {"locl", "vert", "vrt2", "vkrn", "valt", "vpal", "vjmo"}


def texts(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for text in literal.findall(f.read()):
                chars.update(text)
    return "".join(sorted(chars))


def licence(font, copyright_file):
    """The font's own copyright notice and the SIL OFL text as Debian ships it."""
    notice = font["name"].getDebugName(0)
    # The licence's own paragraph is the "License: SIL-1.1" line followed by indented text.
    lines, inside = [], False
    with open(copyright_file, encoding="utf-8") as f:
        for line in f:
            if line.rstrip() == "License: SIL-1.1":
                inside = True
            elif inside and line.startswith(" "):
                lines.append("" if line.strip() == "." else line[1:].rstrip())
            elif inside and lines:
                break
            else:
                inside = False
    if not lines:
        sys.exit("subsetfont.py: no SIL OFL text in " + copyright_file)
    return "\n".join([f"{FAMILY}: a subset of Noto Sans CJK SC.", notice, "", *lines, ""])


def main():
    source, copyright_file, out, out_licence, *sources = sys.argv[1:]
    fonts = [f for f in TTCollection(source).fonts if f["name"].getDebugName(1) == "Noto Sans CJK SC"]
    if not fonts:
        sys.exit("subsetfont.py: no Noto Sans CJK SC in " + source)
    font = fonts[0]
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    # The game writes Simplified Chinese across: the forms another locale's text would take
    # (locl: Japanese, Korean, Traditional) and those of vertical text are glyphs it never draws,
    # and they were more than a third of the font the page downloads.
    options.layout_features = [f for f in options.layout_features if f not in UNUSED_FEATURES]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=texts(sources))
    subsetter.subset(font)
    names = font["name"]
    names.names = [n for n in names.names if n.nameID not in (16, 17)]
    for n in names.names:
        if n.nameID in (1, 3, 4):
            n.string = FAMILY
        elif n.nameID == 6:
            n.string = FAMILY.replace(" ", "")
    if "CFF " in font:
        font["CFF "].cff.fontNames = [FAMILY.replace(" ", "")]
    font.save(out)
    with open(out_licence, "w", encoding="utf-8") as f:
        f.write(licence(font, copyright_file))


if __name__ == "__main__":
    main()
