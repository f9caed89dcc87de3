#!/usr/bin/env python3
"""Runs the unit tests of what a user who may not read or write a file gets (those whose name
holds "Unprivileged", tests/unprivileged.h) without the rights that pass over file permissions.
A process holding them (the superuser's CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER) may
read and write any file, and there the tests skip themselves; this runs them again with those
three capabilities given up for good (taken out of the bounding and inheritable sets, so the
test program's own start does not give them back), as the same user, with a temporary folder of
its own, and fails when any of them fails or skips. Run by a user without them, it runs them as
they are.

The same user, not another (nobody): another user would have to reach the build tree, the test
program's data and the examples, which a checkout in a private folder (a mode-700 temporary
folder, a home folder) keeps from every other user; a superuser without these capabilities meets
the same permission checks as any other owner of the files, wherever the checkout lives.

When the capabilities cannot be given up (no CAP_SETPCAP) the test reports itself skipped (exit
77) with the reason; with WYMO_REQUIRE_UNPRIVILEGED=1 (CI) that is a failure.

usage: run_unprivileged.py WYMO_TESTS
"""
import ctypes
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

FILTER = "--gtest_filter=*Unprivileged*"
SKIPPED = 77

# The capabilities that pass over file permissions (linux/capability.h): writing and reading any
# file, searching any folder, and acting on a file as its owner.
FILE_CAPABILITIES = {"CAP_DAC_OVERRIDE": 1, "CAP_DAC_READ_SEARCH": 2, "CAP_FOWNER": 3}
_CAPABILITY_VERSION_3 = 0x20080522
_PR_CAPBSET_DROP = 24


def _capabilities():
    """This process's capability sets: the C library, the header and the two words of each of
    effective, permitted and inheritable (low word first: [eff0, perm0, inh0, eff1, perm1, inh1])."""
    libc = ctypes.CDLL(None, use_errno=True)
    header = (ctypes.c_uint32 * 2)(_CAPABILITY_VERSION_3, 0)
    data = (ctypes.c_uint32 * 6)()
    if libc.capget(header, data) != 0:
        raise OSError(ctypes.get_errno(), "capget: " + os.strerror(ctypes.get_errno()))
    return libc, header, data


def holds_file_capabilities():
    """Whether this process may pass over file permissions (any of FILE_CAPABILITIES permitted)."""
    _, _, data = _capabilities()
    return any(data[1] & (1 << bit) for bit in FILE_CAPABILITIES.values())


def give_up_file_capabilities(bits=tuple(FILE_CAPABILITIES.values())):
    """Run in the child before its program starts: the capabilities (FILE_CAPABILITIES unless
    others are named) out of every set, the bounding set included (the superuser's program would
    otherwise start with them again). Raises when they cannot be given up, which fails the start
    of the child."""
    libc, header, data = _capabilities()
    for bit in bits:
        if libc.prctl(_PR_CAPBSET_DROP, bit, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "the bounding set: " + os.strerror(ctypes.get_errno()))
        for word in range(3):
            data[word] &= ~(1 << bit) & 0xFFFFFFFF
    if libc.capset(header, data) != 0:
        raise OSError(ctypes.get_errno(), "capset: " + os.strerror(ctypes.get_errno()))


def listed(tests, **as_user):
    """The tests the filter picks, as Suite.Name."""
    r = subprocess.run([tests, FILTER, "--gtest_list_tests"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       text=True, errors="replace", **as_user)
    if r.returncode != 0:
        raise OSError(f"exit {r.returncode}: {r.stdout.strip()}")
    names, suite = [], ""
    for line in r.stdout.splitlines():
        if not line.startswith(" ") and line.endswith("."):
            suite = line
        elif line.startswith("  "):
            names.append(suite + line.split()[0])
    return names


def cannot(reason, who="run_unprivileged"):
    """The exit status of a test that could not run without the rights over file permissions,
    the reason printed."""
    required = os.environ.get("WYMO_REQUIRE_UNPRIVILEGED") == "1"
    print(f"{who}: {'FAILED' if required else 'SKIPPED'}: {reason}")
    return 1 if required else SKIPPED


def unprivileged():
    """The subprocess arguments that run a program without the rights over file permissions, and
    who it then runs as. Raises OSError (or a SubprocessError) when they cannot be given up."""
    who = pwd.getpwuid(os.geteuid()).pw_name
    if not holds_file_capabilities():
        return {}, who
    # Tried once here, so that a refusal is told with its reason rather than as a failed start.
    probe = subprocess.run([sys.executable, "-c",
                            "import sys; sys.path.insert(0, sys.argv[1]); import run_unprivileged as r; "
                            "r.give_up_file_capabilities(); sys.exit(1 if r.holds_file_capabilities() else 0)",
                            os.path.dirname(os.path.abspath(__file__))],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    if probe.returncode != 0:
        lines = probe.stdout.strip().splitlines()
        raise OSError(f"{who} cannot give up {', '.join(FILE_CAPABILITIES)}: {lines[-1] if lines else 'exit %d' % probe.returncode}")
    return {"preexec_fn": give_up_file_capabilities}, f"{who} without {', '.join(FILE_CAPABILITIES)}"


def main():
    tests = os.path.abspath(sys.argv[1])
    names = listed(tests)
    if not names:
        print("run_unprivileged: FAILED: no test holds 'Unprivileged' in its name")
        return 1
    folder = tempfile.mkdtemp(prefix="wymo_unprivileged_")
    try:
        env = dict(os.environ, TMPDIR=folder, HOME=folder)
        for key in ("GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER"):
            env.pop(key, None)
        try:
            as_user, who = unprivileged()
            as_user.update(cwd=folder, env=env)
            if listed(tests, **as_user) != names:
                return cannot(f"{who} lists other tests than with them")
        except (OSError, subprocess.SubprocessError) as e:  # the capabilities kept, or no access
            return cannot(f"{tests} cannot be run without the rights over file permissions: {e}")
        r = subprocess.run([tests, FILTER], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           errors="replace", **as_user)
        print(f"as {who}:\n{r.stdout}")
        passed = re.search(r"^\[  PASSED  \] (\d+) test", r.stdout, re.M)
        if r.returncode != 0 or "[  SKIPPED ]" in r.stdout or not passed or int(passed.group(1)) != len(names):
            print(f"run_unprivileged: FAILED: the {len(names)} tests did not all pass as {who} (exit {r.returncode})")
            return 1
        print(f"run_unprivileged: {len(names)} tests passed as {who}")
        return 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
