#!/usr/bin/env python3
"""`wymo` installed in a deep folder: the engine's folder goes to each run in a field of 255
characters, and a longer one used to be cut there without a word, so that the run looked for its
program folder and the user's x-side databank in another folder. Now every call of an engine whose
folder is longer is refused: the run names the folder and the reason, writes no results and exits
with a failure. An engine in a folder of exactly 255 characters runs the example as anywhere.

usage: engine_folder_check.py WYMO EXAMPLES WORK_FOLDER

The program is linked (or, across file systems, copied) into each folder; the engine finds its
folder from the program's own resolved path, so a symbolic link would not do.
"""
import os
import shutil
import subprocess
import sys
import tempfile

LONGEST = 255


def folder_of_length(base, length):
    """A folder of exactly `length` characters (no closing '/'), made under base out of parts
    short enough for the file system."""
    path = base
    while len(path) < length:
        part = min(100, length - len(path) - 1)
        if length - len(path) - 1 - part == 1:
            part -= 1  # a last part of one letter would need its '/' and one more
        path = os.path.join(path, "d" * part)
    os.makedirs(path)
    return path


def shallow_work(work):
    """The folder to make the deep folders in: the given one, or, where that lies too deep for a
    folder of 255 characters to be made under it, a fresh one in the temporary folder (or /tmp),
    so that the check does not depend on where the build stands."""
    room = LONGEST - len(str(LONGEST)) - 3
    if len(work) < room:
        os.makedirs(work)
        return work
    for parent in (tempfile.gettempdir(), "/tmp"):
        parent = os.path.realpath(parent)
        if len(parent) + 20 < room:
            return os.path.realpath(tempfile.mkdtemp(prefix="wymo_folder_", dir=parent))
    raise SystemExit(f"no folder short enough to make a folder of {LONGEST} characters in: {work}")


def main():
    wymo, examples, given = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3])
    shutil.rmtree(given, ignore_errors=True)
    work = shallow_work(given)
    failures = []
    for length in (LONGEST, LONGEST + 1, 300):
        folder = folder_of_length(os.path.join(work, str(length)), length)
        assert len(folder) == length, folder
        program = os.path.join(folder, "wymo")
        try:
            os.link(wymo, program)
        except OSError:
            shutil.copy2(wymo, program)
        private = os.path.join(work, f"tmp{length}")
        os.makedirs(private)
        deck = os.path.join(work, f"c{length}.wyi")
        shutil.copy(os.path.join(examples, "small_water_cooler_si.wyi"), deck)
        env = dict(os.environ, TMPDIR=private)
        p = subprocess.run([program, "run", deck], env=env, capture_output=True, text=True, timeout=600)
        said = p.stdout + p.stderr
        written = os.path.exists(deck + ".results")
        if length <= LONGEST:
            if p.returncode != 0 or not written:
                failures.append(f"{length}: exit {p.returncode}, results {written}\n{said}")
        else:
            reason = f"the engine's folder path is {length} characters, longer than the {LONGEST}"
            if p.returncode == 0 or written:
                failures.append(f"{length}: exit {p.returncode}, results {written}: not refused\n{said}")
            if f"'{folder}/': {reason}" not in said:
                failures.append(f"{length}: the folder and the reason are not named\n{said}")
            if "RUN SUCCESSFUL" in said or "successfully completed" in said:
                failures.append(f"{length}: a success is claimed\n{said}")
        print(f"{length}: exit {p.returncode}")
    shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
