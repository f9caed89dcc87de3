#!/usr/bin/env python3
"""Runs the unit tests of what a user who may not read or write a file gets (those whose name
holds "Unprivileged", tests/unprivileged.h) as an unprivileged user. Under the superuser, who may
read and write any file, they skip themselves; run as root, this runs them again as the user
nobody (uid and gid 65534 where the system names no such user), with a temporary folder of its
own, and fails when any of them fails or skips. Run as another user, it runs them as that user.

When the unprivileged user cannot run them (no right to change user, or the test program not
readable to it) the test reports itself skipped (exit 77) with the reason; with
WYMO_REQUIRE_UNPRIVILEGED=1 (CI) that is a failure.

usage: run_unprivileged.py WYMO_TESTS
"""
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

FILTER = "--gtest_filter=*Unprivileged*"
SKIPPED = 77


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
    """The exit status of a test that could not take the unprivileged user, the reason printed."""
    required = os.environ.get("WYMO_REQUIRE_UNPRIVILEGED") == "1"
    print(f"{who}: {'FAILED' if required else 'SKIPPED'}: {reason}")
    return 1 if required else SKIPPED


def unprivileged_user(folder):
    """The subprocess arguments that run a program as an unprivileged user, and that user's name:
    this process's own user unless it is the superuser, else nobody (uid and gid 65534 where the
    system names no such user), who is then given `folder` (and what is in it) as their own."""
    if os.geteuid() != 0:
        return {}, pwd.getpwuid(os.geteuid()).pw_name
    try:
        entry = pwd.getpwnam("nobody")
        uid, gid, who = entry.pw_uid, entry.pw_gid, "nobody"
    except KeyError:
        uid, gid, who = 65534, 65534, "uid 65534"
    if uid == 0:
        raise OSError("the user nobody is the superuser here")
    for here, folders, files in os.walk(folder):
        for name in [here] + [os.path.join(here, f) for f in folders + files]:
            os.chown(name, uid, gid, follow_symlinks=False)
    return {"user": uid, "group": gid, "extra_groups": []}, who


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
            as_user, who = unprivileged_user(folder)
            as_user.update(cwd=folder, env=env)
            if listed(tests, **as_user) != names:
                return cannot(f"{who} lists other tests than root does")
        except (OSError, subprocess.SubprocessError) as e:  # no right to change user, or no access
            return cannot(f"an unprivileged user cannot run {tests}: {e}")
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
