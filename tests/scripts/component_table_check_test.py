#!/usr/bin/env python3
"""The component table's check regenerates the table from the published files the repository
carries and fails when the committed table differs: a planted changed coefficient, a lost row, a
changed licence text; and it fails, rather than passing, when its sources are missing or cannot be
read. The committed tree itself passes."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "gen_component_table.py"
SOURCES = ROOT / "data" / "component-databank"


def check(root: pathlib.Path, source: pathlib.Path = SOURCES) -> tuple[int, str]:
    done = subprocess.run([sys.executable, str(SCRIPT), "--check", "--root", str(root), "--source", str(source)],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class ComponentTableCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        (self.root / "data").mkdir()
        shutil.copy(ROOT / "data" / "component_table.h", self.root / "data")
        shutil.copytree(ROOT / "data" / "licences", self.root / "data" / "licences")
        self.table = self.root / "data" / "component_table.h"

    def tearDown(self):
        self.folder.cleanup()

    def plant(self, old: str, new: str, path: pathlib.Path | None = None):
        path = path or self.table
        text = path.read_text()
        self.assertIn(old, text)
        path.write_text(text.replace(old, new, 1))

    def test_the_committed_table_passes(self):
        code, out = check(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("component table: ok", out)

    def test_a_changed_coefficient_fails(self):
        # Water's vapour-pressure row, its first coefficient's last digit.
        self.plant("{{74.55502, -7295.586", "{{74.55503, -7295.586")
        code, out = check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("component_table.h differs from a regeneration", out)

    def test_a_lost_row_fails(self):
        lines = self.table.read_text().splitlines(keepends=True)
        first = next(i for i, line in enumerate(lines) if line.startswith("    {1, VAPOUR_PRESSURE"))
        self.table.write_text("".join(lines[:first] + lines[first + 2:]))
        self.assertEqual(check(self.root)[0], 1)

    def test_a_changed_licence_fails(self):
        self.plant("Permission", "permission", self.root / "data" / "licences" / "LICENSE-CoolProp-MIT.txt")
        code, out = check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("LICENSE-CoolProp-MIT.txt differs", out)

    def test_missing_or_unreadable_sources_fail(self):
        code, out = check(self.root, self.root / "no-such-folder")
        self.assertNotEqual(code, 0, out)
        self.assertIn("no component data", out)
        broken = self.root / "sources"
        shutil.copytree(SOURCES, broken)
        (broken / "coolprop" / "R22.json").write_text("{ not json")
        code, out = check(self.root, broken)
        self.assertNotEqual(code, 0, out)
        self.assertIn("cannot be read", out)


if __name__ == "__main__":
    unittest.main()
