#!/usr/bin/python3
"""Renders the game's music and sound effects as 16-bit 44.1 kHz stereo WAV files.

Usage: render.py FOLDER [music|effects]   (both by default)
"""
import sys

import effects
import music


def main(arguments):
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    folder, parts = arguments[0], arguments[1:] or ["effects", "music"]
    if "effects" in parts:
        effects.render_all(folder)
    if "music" in parts:
        music.render_all(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
