#!/usr/bin/python3
"""Derives the game's blackboard font, "こくばん", from Klee One SemiBold (SIL OFL 1.1).

Usage: derive.py SOURCE.ttf DEBIAN-COPYRIGHT OUTPUT.ttf OUTPUT-LICENCE.txt [--level2]

Writes the derived face and, beside it, the original's copyright notice with the full licence text
taken from Debian's copyright file of fonts-klee.

The original covers far more than the game ever draws and weighs 21 MB, so the derived face keeps
ASCII, Latin-1, the JIS X 0208 non-kanji rows (kana, punctuation, full-width forms, Greek,
Cyrillic, box drawing), the JIS level-1 kanji and the half-width katakana: every character a
Shift-JIS game text commonly uses (about 5 MB; the TrueType hinting, half of that, stays because
the game draws its text without anti-aliasing). --level2 keeps the level-2 kanji as well. The family is renamed,
as the OFL asks of modified versions; copyright, licence and trademark notices stay as they are.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "こくばん"
POSTSCRIPT_NAME = "Kokuban-SemiBold"
KEPT_NAME_IDS = {0, 7, 8, 9, 11, 12, 13, 14}  # copyright, trademark, maker, URLs, licence


def jis_row_characters(first_row, last_row):
    """Characters of JIS X 0208 rows first_row..last_row, found through their EUC-JP bytes."""
    found = []
    for row in range(first_row, last_row + 1):
        for cell in range(1, 95):
            try:
                found.append(bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp"))
            except UnicodeDecodeError:
                continue
    return found


def kept_code_points(with_level2):
    points = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | set(range(0xFF61, 0xFFA0))
    rows = jis_row_characters(1, 8) + jis_row_characters(16, 47)
    if with_level2:
        rows += jis_row_characters(48, 84)
    points |= {ord(c) for c in rows}
    points |= {0x3000, 0x301C, 0xFF5E, 0x2212, 0xFF0D}  # both wave dashes and both minus signs
    return points


def rename(font):
    table = font["name"]
    table.names = [record for record in table.names if record.nameID in KEPT_NAME_IDS]
    version = "Version 1.000; derived from Klee One SemiBold 1.000"
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, "1.000;" + POSTSCRIPT_NAME),
                          (4, FAMILY), (5, version), (6, POSTSCRIPT_NAME)):
        table.setName(text, name_id, 3, 1, 0x409)
        if name_id in (1, 2, 4):
            table.setName(text, name_id, 3, 1, 0x411)


def write_licence(debian_copyright, output):
    """Copies the font's copyright line and OFL text out of a Debian machine-readable copyright file."""
    with open(debian_copyright, encoding="utf-8") as file:
        paragraphs = file.read().split("\n\n")
    fonts = next(p for p in paragraphs if p.startswith("Files: *"))
    holder = next(line for line in fonts.splitlines() if line.startswith("Copyright:"))
    licence_lines = fonts.split("License: OFL-1.1\n", 1)[1].splitlines()
    body = "\n".join("" if line == " ." else line[1:] for line in licence_lines)
    with open(output, "w", encoding="utf-8") as file:
        file.write(holder.replace("Copyright:", "Copyright", 1) + "\n\n")
        file.write("This Font Software is licensed under the SIL Open Font License, Version 1.1.\n")
        file.write("This license is copied below, and is also available with a FAQ at:\n")
        file.write("https://openfontlicense.org\n\n")
        file.write("-" * 59 + "\nSIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n" + "-" * 59 + "\n\n")
        file.write(body.rstrip() + "\n")


def main(arguments):
    if len(arguments) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    source, debian_copyright, output, licence = arguments[:4]
    font = TTFont(source, recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept_code_points("--level2" in arguments[4:]))
    subsetter.subset(font)
    rename(font)
    if "DSIG" in font:
        del font["DSIG"]  # the signature no longer matches the changed file
    font.save(output)
    write_licence(debian_copyright, licence)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
