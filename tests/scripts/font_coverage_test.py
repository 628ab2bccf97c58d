#!/usr/bin/python3
"""dist/web/check-font-coverage on tiny trees and a font cut to a few characters: what it lets
through, and the line it prints for a character the browser would draw as a box.

    tests/scripts/font_coverage_test.py REPO   (ctest runs it, with Debian's python3 and its fontTools)
"""
import os
import subprocess
import sys
import tempfile
import unittest

from fontTools import subset
from fontTools.ttLib import TTFont

REPO = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
SCRIPT = os.path.join(REPO, "dist", "web", "check-font-coverage")
KEPT = "ひきざん6+3="  # what the tiny cut font can draw


def cut_font(path):
    font = TTFont(os.path.join(REPO, "source", "kokubanB.ttf"))
    subsetter = subset.Subsetter(subset.Options())
    subsetter.populate(text=KEPT)
    subsetter.subset(font)
    font.save(path)


def check(files):
    with tempfile.TemporaryDirectory() as root:
        tree = {"drill/CMakeLists.txt": "", **files}
        for path, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        font = os.path.join(root, "cut.ttf")
        cut_font(font)
        done = subprocess.run([sys.executable, SCRIPT, root, font], capture_output=True, text=True)
        return done.returncode, done.stderr.replace(root + "/", "")


class FontCoverage(unittest.TestCase):
    def test_what_the_game_can_draw_must_be_in_the_cut_font(self):
        cases = [
            # (what, files, characters named as missing, each with the file drawing it)
            ("every drawn character kept", {"drill/a.cpp": 'Draw("ひきざん");\n'}, []),
            ("a drawn character lost", {"drill/a.cpp": 'Draw("6−3");\n'}, [("−", "drill/a.cpp")]),
            ("a folder the cut forgot", {"report/CMakeLists.txt": "", "report/words.cpp": 'Say("ひき伸");\n'},
             [("伸", "report/words.cpp")]),
            ("a header counts too", {"drill/a.h": 'constexpr auto kWord = "安心";\n'},
             [("安", "drill/a.h"), ("心", "drill/a.h")]),
            ("a comment is not drawn", {"drill/a.cpp": '// 重ねて\n/* 積む "緒" */\nDraw("ひき");\n'}, []),
            ("a // inside a string hides nothing after it",
             {"drill/a.cpp": 'Open("file://x"); Draw("重");\n'}, [("重", "drill/a.cpp")]),
            ("a quote in a character literal", {"drill/a.cpp": "char q = '\"'; Draw(\"積\");\n"},
             [("積", "drill/a.cpp")]),
            ("tests and tools are not the game", {"tests/CMakeLists.txt": "", "tests/t.cpp": 'Check("緒");\n',
                                                  "tools/CMakeLists.txt": "", "tools/t.cpp": 'Print("緒");\n'}, []),
        ]
        for what, files, missing in cases:
            with self.subTest(what):
                status, stderr = check(files)
                self.assertEqual(status, 1 if missing else 0, stderr)
                lines = stderr.splitlines()
                self.assertEqual(len(lines), len(missing), stderr)
                for character, path in missing:
                    self.assertTrue(any(f"lacks {character} (U+{ord(character):04X}), drawn by {path}" in line
                                        for line in lines), stderr)


if __name__ == "__main__":
    unittest.main()
