#!/usr/bin/python3
"""Copies a TrueType face under a new family name (name IDs 1, 4, 6, 16, 17)."""
import sys

from fontTools.ttLib import TTFont


def rename(source, target, family, style="Regular"):
    font = TTFont(source)
    postscript = family.replace(" ", "") + "-" + style
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 16):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 4:
            names.setName(family + " " + style, 4, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(postscript, 6, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 17:
            names.setName(style, 17, record.platformID, record.platEncID, record.langID)
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: rename_font.py SOURCE.ttf TARGET.ttf FAMILY [STYLE]")
    rename(*sys.argv[1:])
