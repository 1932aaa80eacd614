#!/usr/bin/env python3
"""The floor check on small trees: each case writes a tree and a floor table,
runs tools/check_floors.py on it and compares its findings."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_floors.py")

TABLE = """# Map

| floor | folders | holds |
|---|---|---|
| 0 | `src/codec/` | bytes |
| 1 | `src/base/` | ground |
| 2 | `src/low/`, `src/side/` | state |
| 3 | `src/high/` | features |
| above | every `ui/` folder, `src/main.cpp` | windows |

Text after the table.
"""

# A clean tree: includes down, sideways on one floor, beside the file, from a
# window upward, and of the standard library.
CLEAN = {
    "src/codec/bytes.h": "#pragma once\n",
    "src/base/services.h": '#include "codec/bytes.h"\n#include <vector>\n',
    "src/low/state.h": '#include "base/services.h"\n#include "side/other.h"\n',
    "src/side/other.h": '#include "low/state.h"\n',
    "src/high/feature.cpp": '#include "feature.h"\n#include "low/state.h"\n',
    "src/high/feature.h": "#pragma once\n",
    "src/high/ui/window.cpp": '#include "high/feature.h"\n#include "high/ui/window.h"\n',
    "src/high/ui/window.h": "#pragma once\n",
    "src/main.cpp": '#include "high/ui/window.h"\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**files, "ARCHITECTURE.md": TABLE}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class CheckFloorsTest(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        code, lines = run(CLEAN)
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines, ["No include climbs: 6 core files stand on their floors."])

    def test_each_climb_is_found_with_its_place_and_floors(self):
        cases = [
            ("one floor up", {"src/base/services.h": '#include <vector>\n\n#include "low/state.h"\n'},
             ["src/base/services.h:3 includes src/low/state.h (floor 1 → floor 2)"]),
            ("the codec reaching the ground", {"src/codec/bytes.h": '#include "base/services.h"\n'},
             ["src/codec/bytes.h:1 includes src/base/services.h (floor 0 → floor 1)"]),
            ("the core reaching a window", {"src/high/feature.cpp": '#include "high/ui/window.h"\n'},
             ["src/high/feature.cpp:1 includes src/high/ui/window.h (floor 3 → floor above)"]),
            ("a folder on no floor", {"src/stray/thing.h": '#include "base/services.h"\n'},
             ["src/stray/thing.h: its folder is on no floor"]),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                code, lines = run({**CLEAN, **change})
                self.assertEqual(code, 1)
                self.assertEqual(lines, expected)

    def test_a_tree_without_a_floor_table_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "ARCHITECTURE.md"), "w", encoding="utf-8") as f:
                f.write("# Map\n\nNo table here.\n")
            done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("no floor table", done.stderr)


if __name__ == "__main__":
    unittest.main()
