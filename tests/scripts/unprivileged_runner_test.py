#!/usr/bin/env python3
"""tests/run_unprivileged.py runs the tests named "Unprivileged" where a read-only file cannot be
written, from a checkout in a private folder too, and fails when it cannot: on a stand-in test
program that skips where it could still write a read-only file (as the real ones do), the runner
passes only when the tests ran and passed; a runner that kept the capabilities, one that cannot
give them up (required by CI or not), a program that lists no such test and one whose test fails
are each told apart by their exit and their words."""
import os
import pathlib
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

TESTS = pathlib.Path(__file__).resolve().parents[1]
RUNNER = TESTS / "run_unprivileged.py"
sys.path.insert(0, str(TESTS))
import run_unprivileged  # noqa: E402

# A stand-in for the test program, in gtest's words: it lists its one test (none when told to)
# and, run, skips where it may write a file made read-only, as WYMO_SKIP_FOR_THE_SUPERUSER does.
FAKE = '''#!{python}
import os, sys, tempfile
MODE = "{mode}"
if "--gtest_list_tests" in sys.argv:
    print("" if MODE == "none" else "Fake.\\n  AReadOnlyFileUnprivileged")
    sys.exit(0)
folder = tempfile.mkdtemp()
path = os.path.join(folder, "read-only")
with open(path, "w") as f:
    f.write("kept")
os.chmod(path, 0o444)
try:
    open(path, "a").close()
    writable = True
except PermissionError:
    writable = False
os.chmod(path, 0o644)
os.remove(path)
os.rmdir(folder)
if writable:
    print("[  SKIPPED ] Fake.AReadOnlyFileUnprivileged")
    print("[  PASSED  ] 0 tests.")
    sys.exit(0)
if MODE == "fails":
    print("[  FAILED  ] Fake.AReadOnlyFileUnprivileged")
    sys.exit(1)
print("[  PASSED  ] 1 test.")
'''

# A runner whose fault is planted: it runs the tests with whatever rights it has.
KEEPS_THEM = ("def unprivileged():\n", "def unprivileged():\n    return {}, 'as it is'\n\n\ndef _unused():\n")

CAP_SETPCAP = 8  # linux/capability.h: the right to give capabilities up


class Runner(unittest.TestCase):
    def setUp(self):
        # The checkout of a user who keeps it private: a mode-700 folder (mkdtemp's) holds it all.
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="wymo_runner_"))
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.assertEqual(stat.S_IMODE(self.folder.stat().st_mode), 0o700)

    def fake(self, mode):
        path = self.folder / f"fake_{mode}"
        path.write_text(FAKE.format(python=sys.executable, mode=mode))
        path.chmod(0o700)
        return path

    def runner(self, planted=None):
        if planted is None:
            return RUNNER
        path = self.folder / "run_unprivileged.py"
        text = RUNNER.read_text()
        self.assertIn(planted[0], text)
        path.write_text(text.replace(planted[0], planted[1], 1))
        return path

    def run_it(self, mode, planted=None, required=True, preexec=None):
        env = {k: v for k, v in os.environ.items() if k != "WYMO_REQUIRE_UNPRIVILEGED"}
        if required:
            env["WYMO_REQUIRE_UNPRIVILEGED"] = "1"
        return subprocess.run([sys.executable, str(self.runner(planted)), str(self.fake(mode))], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, preexec_fn=preexec)

    def test_what_the_runner_says(self):
        privileged = run_unprivileged.holds_file_capabilities()
        drop_setpcap = lambda: run_unprivileged.give_up_file_capabilities((CAP_SETPCAP,))  # noqa: E731
        # (why, the stand-in's mode, a planted runner, required, started without CAP_SETPCAP,
        # whether the row needs the capabilities to begin with, the exit, words of the output)
        rows = [
            ("the tests run and pass", "passes", None, True, False, False, 0, "1 tests passed as"),
            ("no test named so", "none", None, True, False, False, 1, "no test holds 'Unprivileged'"),
            ("a test that fails", "fails", None, True, False, False, 1, "did not all pass"),
            ("the capabilities kept", "passes", KEEPS_THEM, True, False, True, 1, "did not all pass"),
            ("no right to give them up, required", "passes", None, True, True, True, 1, "FAILED: "),
            ("no right to give them up, not required", "passes", None, False, True, True, 77, "SKIPPED: "),
        ]
        for why, mode, planted, required, without_setpcap, needs_them, status, says in rows:
            with self.subTest(why):
                if needs_them and not privileged:
                    self.skipTest("this process cannot pass over file permissions: nothing to give up")
                r = self.run_it(mode, planted, required, drop_setpcap if without_setpcap else None)
                self.assertEqual(r.returncode, status, r.stdout)
                self.assertIn(says, r.stdout)
        if privileged:
            r = self.run_it("passes")
            self.assertIn("without CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER", r.stdout)


if __name__ == "__main__":
    unittest.main()
