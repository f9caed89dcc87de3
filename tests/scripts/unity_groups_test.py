#!/usr/bin/env python3
"""The batches of the sanitizer build never put together two sources where one declares a name that
the other, or a header the other includes, declares too; a source that brings in a whole namespace
stays out of every batch, a batch holds sources of one folder and no more than its size, and a
source with nothing to share with stays alone (no batch of one)."""
import pathlib
import sys
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "unity_groups.py"
sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, str(SCRIPT.parent))
import unity_groups  # noqa: E402


def batched(sources):
    """The batches as sets of sources, for comparing without their order or names."""
    return [set(members) for _, members in unity_groups.batches(sources)]


class Batches(unittest.TestCase):
    def test_sources_that_would_meet_over_a_name_are_kept_apart(self):
        cases = [
            # (why, sources: (path, own names, names of its headers, brings in a namespace), batches)
            ("no shared name", [("core/a/x.cpp", ["f"], ["H"], False), ("core/a/y.cpp", ["g"], ["H"], False)],
             [{"core/a/x.cpp", "core/a/y.cpp"}]),
            ("one name of their own", [("core/a/x.cpp", ["f"], [], False), ("core/a/y.cpp", ["f"], [], False)], []),
            ("the later one's name in the earlier one's header",
             [("core/a/x.cpp", [], ["nearest"], False), ("core/a/y.cpp", ["nearest"], [], False)], []),
            ("the earlier one's name in the later one's header",
             [("core/a/x.cpp", ["Line"], [], False), ("core/a/y.cpp", [], ["Line"], False)], []),
            ("a using-directive", [("core/a/x.cpp", ["f"], [], True), ("core/a/y.cpp", ["g"], [], False),
                                   ("core/a/z.cpp", ["h"], [], False)], [{"core/a/y.cpp", "core/a/z.cpp"}]),
            ("two folders", [("core/a/x.cpp", ["f"], [], False), ("core/b/y.cpp", ["g"], [], False)], []),
            ("a clash leaves the third to join the first",
             [("core/a/x.cpp", ["f"], [], False), ("core/a/y.cpp", ["f"], [], False), ("core/a/z.cpp", ["g"], [], False)],
             [{"core/a/x.cpp", "core/a/z.cpp"}]),
        ]
        for why, sources, expected in cases:
            with self.subTest(why):
                self.assertEqual(batched(sources), expected)

    def test_a_batch_holds_at_most_its_size(self):
        sources = [(f"engine/s{k:02}.cpp", [f"n{k}"], [], False) for k in range(2 * unity_groups.BATCH + 1)]
        sizes = sorted(len(b) for b in batched(sources))
        self.assertEqual(sizes, [unity_groups.BATCH, unity_groups.BATCH])


if __name__ == "__main__":
    if not unittest.main(exit=False).result.wasSuccessful():
        sys.exit(1)
