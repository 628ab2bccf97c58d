#!/usr/bin/env python3
"""scripts/include-graph on tiny trees: what passes, and the line it prints for each fault; and
the order as docs/developing.md shows it, the same as docs/layers.txt.

    tests/scripts/include_graph_test.py REPO   (ctest runs it)
"""
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
SCRIPT = os.path.join(REPO, "scripts", "include-graph")

LAYERS = "docs/layers.txt"
ORDER = ("# The order.\n"
         "app: screens drill\n"
         "\n"
         "screens: common\n"
         "drill: common\n"
         "common: base\n"
         "base:\n"
         "tools/*: base\n")
# A clean tree: every include goes down the order, and one names a system header.
CLEAN = {
    "app/main.cpp": '#include "screens/menu.h"\n#include "base/log.h"\n#include <cstdio>\n',
    "screens/menu.h": '#pragma once\n#include "common/text.h"\n',
    "drill/play.cpp": '#include "common/text.h"\n',
    "common/text.h": '#pragma once\n#include "base/log.h"\n',
    "base/log.h": "#pragma once\n",
    "tools/pack/main.cpp": '#include "base/log.h"\n',
    "tests/menu_test.cpp": '#include "app/main.cpp"\n',  # tests stand outside the order
}


def run(files, order=ORDER):
    with tempfile.TemporaryDirectory() as root:
        layers = {LAYERS: order} if order is not None else {}
        for path, text in {**CLEAN, **layers, **files}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stderr


class IncludeGraph(unittest.TestCase):
    def test_the_repository_keeps_its_own_order(self):
        done = subprocess.run([sys.executable, SCRIPT, REPO], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_the_developers_page_shows_the_order_as_it_is(self):
        with open(os.path.join(REPO, LAYERS), encoding="utf-8") as file:
            order = file.read()
        with open(os.path.join(REPO, "docs", "developing.md"), encoding="utf-8") as file:
            page = file.read()
        blocks = [block.split("\n", 1)[1] for block in page.split("```")[1::2] if "\n" in block]
        self.assertIn(order, blocks, f"docs/developing.md should show {LAYERS} verbatim in a code block")

    def test_faults_are_named(self):
        cases = [
            # (what, files changed or added, order file (None: none), stderr lines expected; none: it passes)
            ("clean tree", {}, ORDER, []),
            ("upward include", {"common/text.h": '#pragma once\n\n#include "screens/menu.h"\n'}, ORDER,
             ['common/text.h:3: #include "screens/menu.h": screens/ is not below common/ in docs/layers.txt',
              "Cycle between folders: screens -> common -> screens"]),
            ("sideways include", {"drill/play.cpp": '#include "screens/menu.h"\n'}, ORDER,
             ['drill/play.cpp:1: #include "screens/menu.h": screens/ is not below drill/ in docs/layers.txt']),
            ("include beside the includer", {"base/log.h": '#include "../common/text.h"\n'}, ORDER,
             ['base/log.h:1: #include "../common/text.h": common/ is not below base/ in docs/layers.txt',
              "Cycle between folders: base -> common -> base"]),
            ("tool reaching past its place", {"tools/pack/main.cpp": '#include "common/text.h"\n'}, ORDER,
             ['tools/pack/main.cpp:1: #include "common/text.h": common/ is not below tools/pack/ in docs/layers.txt']),
            ("game code including a test", {"drill/play.cpp": '#include "tests/menu_test.cpp"\n'}, ORDER,
             ['drill/play.cpp:1: #include "tests/menu_test.cpp": tests/ is not below drill/ in docs/layers.txt']),
            ("folder the order leaves out", {"net/socket.cpp": '#include "base/log.h"\n'}, ORDER,
             ["net/ holds game code but docs/layers.txt does not place it"]),
            ("no order file", {}, None,
             ["docs/layers.txt: cannot be read (No such file or directory)"]),
            ("line without its colon", {}, ORDER.replace("drill: common", "drill common"),
             ["docs/layers.txt:5: not 'folder: folders it may include': drill common",
              "docs/layers.txt: app may include drill, which has no line of its own"]),
            ("folder with two lines", {}, ORDER + "drill: base\n",
             ["docs/layers.txt:9: drill has a line already"]),
            ("lower folder without a line", {}, ORDER.replace("common: base", "common: base platform"),
             ["docs/layers.txt: common may include platform, which has no line of its own"]),
        ]
        for what, files, order, expected in cases:
            with self.subTest(what):
                status, stderr = run(files, order)
                self.assertEqual(stderr.splitlines(), expected)
                self.assertEqual(status, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
