#!/usr/bin/python3
"""Builds the "Bar-Code 39" face: every glyph is the real Code 39 bar pattern of
its character, so text like "*12345*" set in it is a readable bar code."""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

# Nine elements per character, bar first, alternating bar and space; 1 is wide.
PATTERNS = {
    "0": "000110100", "1": "100100001", "2": "001100001", "3": "101100000",
    "4": "000110001", "5": "100110000", "6": "001110000", "7": "000100101",
    "8": "100100100", "9": "001100100", "A": "100001001", "B": "001001001",
    "C": "101001000", "D": "000011001", "E": "100011000", "F": "001011000",
    "G": "000001101", "H": "100001100", "I": "001001100", "J": "000011100",
    "K": "100000011", "L": "001000011", "M": "101000010", "N": "000010011",
    "O": "100010010", "P": "001010010", "Q": "000000111", "R": "100000110",
    "S": "001000110", "T": "000010110", "U": "110000001", "V": "011000001",
    "W": "111000000", "X": "010010001", "Y": "110010000", "Z": "011010000",
    "-": "010000101", ".": "110000100", " ": "011000100", "*": "010010100",
    "$": "010101000", "/": "010100010", "+": "010001010", "%": "000101010",
}

UNITS_PER_EM = 1000
NARROW = 40
WIDE = 100          # 2.5 : 1, well inside what readers accept
GAP = NARROW        # space between characters
BAR_BOTTOM = -150
BAR_TOP = 800


def glyph_name(char):
    return "space" if char == " " else "cp%04X" % ord(char)


def draw(pattern):
    pen = TTGlyphPen(None)
    x = 0
    for index, element in enumerate(pattern):
        width = WIDE if element == "1" else NARROW
        if index % 2 == 0:  # a bar
            pen.moveTo((x, BAR_BOTTOM))
            pen.lineTo((x, BAR_TOP))
            pen.lineTo((x + width, BAR_TOP))
            pen.lineTo((x + width, BAR_BOTTOM))
            pen.closePath()
        x += width
    return pen.glyph(), x + GAP


def build(target, family="Bar-Code 39"):
    order = [".notdef"]
    glyphs = {}
    metrics = {}
    empty = TTGlyphPen(None)
    glyphs[".notdef"] = empty.glyph()
    metrics[".notdef"] = (600, 0)
    cmap = {}
    for char, pattern in PATTERNS.items():
        name = glyph_name(char)
        glyph, advance = draw(pattern)
        order.append(name)
        glyphs[name] = glyph
        metrics[name] = (advance, 0)
        cmap[ord(char)] = name
        if char.isalpha():
            cmap[ord(char.lower())] = name  # lower case prints as upper case

    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=BAR_TOP, descent=BAR_BOTTOM)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=BAR_TOP, sTypoDescender=BAR_BOTTOM, usWinAscent=BAR_TOP,
                     usWinDescent=-BAR_BOTTOM)
    builder.setupPost()
    builder.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_barcode39.py TARGET.ttf")
    build(sys.argv[1])
