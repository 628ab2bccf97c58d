#!/usr/bin/env python3
"""scripts/setup refuses a word that names no package set, before it looks at a package.

    tests/scripts/setup_test.py REPO   (ctest runs it)

Only refusals are run here: a known word would install packages.
"""
import os
import subprocess
import sys
import unittest

REPO = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
SCRIPT = os.path.join(REPO, "scripts", "setup")
USAGE = "Usage: scripts/setup [play|test|fuzz|package|web]"


class Setup(unittest.TestCase):
    def test_an_unknown_word_gets_the_usage_and_status_2(self):
        # A PATH without apt-get or dpkg-query: reaching either would fail differently.
        empty_path = {**os.environ, "PATH": "/nonexistent"}
        for word in ["tset", "Play", "--help", "web2"]:
            with self.subTest(word):
                done = subprocess.run(["/bin/bash", SCRIPT, word], capture_output=True, text=True, env=empty_path)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, "")
                self.assertEqual(done.stderr, f"scripts/setup: no package set named '{word}'. {USAGE}\n")


if __name__ == "__main__":
    unittest.main()
