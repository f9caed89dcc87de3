#!/usr/bin/env python3
"""The property gate's verdict rule: a known row's verdict may change where the last main's run
of it was itself flagged, or where its entry is one of those that end either side of the sweep
limit; a row the last main ran soundly fails on a new RESULTS SUSPECT whatever entry names it,
and an unknown row always does. A mend (suspect to sound, the error not grown) never fails."""
import pathlib
import sys
import types
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"
sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, str(SCRIPTS))
import property_gate as gate  # noqa: E402


def run(verdict, error=0.0, flagged=None):
    return {"verdict": verdict, "error": error, "step": None, "lost": False,
            "flagged": verdict != "successful" if flagged is None else flagged}


class VerdictChanges(unittest.TestCase):
    def judge(self, name, family, before, after):
        row = types.SimpleNamespace(name=name, family=family, ref=("srk", None))
        roads = [road for road, _ in gate.grid.ROADS]
        base = {(name, road): before for road in roads}
        new = {(name, road): after for road in roads}
        kind, fails = gate.compare([row], base, new)[(name, roads[0])]
        self.assertEqual(kind, "verdict")
        return fails

    def test_rows(self):
        pair = "pairs R22+NH3 condensing@12.5"  # known: a fault of an older main, mended since
        near_critical = "CO2+N2 1%@73.15"        # known: ends either side of the sweep limit
        unknown = "R22+C3 x0.750@2.5"
        self.assertTrue(gate.known(pair) and not gate.either_side(pair))
        self.assertTrue(gate.either_side(near_critical))
        self.assertIsNone(gate.known(unknown))
        cases = [
            (pair, "pairs condensing", run("successful"), run("suspect"), True),
            (pair, "pairs condensing", run("suspect"), run("successful"), False),
            (pair, "pairs condensing", run("successful", 0.5, flagged=True), run("suspect", 0.5), False),
            (pair, "pairs condensing", run("successful", 0.5, flagged=True), run("suspect", 0.7), True),
            (near_critical, "CO2+N2 1%", run("successful"), run("suspect"), False),
            (unknown, "R22+C3", run("successful"), run("suspect"), True),
            (unknown, "R22+C3", run("suspect"), run("successful"), False),
        ]
        for name, family, before, after, fails in cases:
            with self.subTest(name=name, before=before["verdict"], after=after["verdict"]):
                self.assertEqual(self.judge(name, family, before, after), fails)


if __name__ == "__main__":
    unittest.main()
