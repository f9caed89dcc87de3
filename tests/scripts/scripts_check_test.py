#!/usr/bin/env python3
"""The scripts' job counts come from CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL, the
machine's cores when unset or empty, and anything but a whole number of at least 1 is refused.
setup.sh names what is missing and how it would install it before it installs anything, installs
through sudo without a terminal only when told to (--yes), and goes ahead as root."""
import os
import pathlib
import stat
import subprocess
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"
BASH = "/bin/bash"


def job_count(variable, value):
    """What job_count says for the variable set to the value (None: unset)."""
    env = {k: v for k, v in os.environ.items() if k != variable}
    if value is not None:
        env[variable] = value
    done = subprocess.run([BASH, "-c", f'source "{SCRIPTS}/jobs.sh"; job_count {variable}'], env=env,
                          capture_output=True, text=True)
    return done.returncode, done.stdout.strip(), done.stderr


class JobCounts(unittest.TestCase):
    def test_from_the_environment_or_the_cores(self):
        cores = str(os.cpu_count())
        # (value, the status, the count printed; None where nothing is printed)
        cases = [(None, 0, cores), ("", 0, cores), ("3", 0, "3"), ("12", 0, "12"),
                 ("0", 1, None), ("-2", 1, None), ("4x", 1, None), ("2 3", 1, None), ("08", 1, None)]
        for variable in ("CMAKE_BUILD_PARALLEL_LEVEL", "CTEST_PARALLEL_LEVEL"):
            for value, status, count in cases:
                with self.subTest(variable=variable, value=value):
                    code, out, err = job_count(variable, value)
                    self.assertEqual(code, status, err)
                    if count is None:
                        self.assertEqual(out, "")
                        self.assertIn(variable, err)
                    else:
                        self.assertEqual(out, count)

    def test_every_build_script_takes_the_counts(self):
        for script in ("test.sh", "bench.sh", "fuzz.sh", "run_example.sh"):
            text = (SCRIPTS / script).read_text()
            with self.subTest(script=script):
                self.assertIn("job_count CMAKE_BUILD_PARALLEL_LEVEL", text)
                self.assertIn('cmake --build --preset "$preset" --parallel "$build_jobs"'
                              if script == "test.sh" else '--parallel "$build_jobs"', text)
        self.assertIn('--parallel "$test_jobs"', (SCRIPTS / "test.sh").read_text())


STUB = "#!/bin/sh\n"
# A command that notes its name and arguments in the log of the folder it stands in.
LOGGING_STUB = '#!/bin/sh\necho "$(basename "$0") $*" >> "$(dirname "$0")/calls.log"\n'


class Setup(unittest.TestCase):
    """setup.sh on a PATH of stand-ins: cmake and a compiler are there, ninja is not; apt-get and
    sudo only note their calls, and id answers the user id asked for."""

    def run_setup(self, uid, args=(), env_extra=None, tools=()):
        with tempfile.TemporaryDirectory() as folder:
            bin_dir = pathlib.Path(folder)
            stubs = {"cmake": STUB, "c++": STUB, "ccache": STUB, "id": f"#!/bin/sh\necho {uid}\n",
                     "apt-get": LOGGING_STUB,
                     "sudo": '#!/bin/sh\necho "sudo $*" >> "$(dirname "$0")/calls.log"\nexec "$@"\n',
                     "basename": None, "dirname": None, **{tool: STUB for tool in tools}}
            for name, text in stubs.items():
                path = bin_dir / name
                if text is None:  # the real tool, which the stand-ins use
                    path.symlink_to(subprocess.run(["which", name], capture_output=True, text=True).stdout.strip())
                    continue
                path.write_text(text)
                path.chmod(path.stat().st_mode | stat.S_IXUSR)
            env = {"PATH": str(bin_dir), "HOME": folder}
            env.update(env_extra or {})
            done = subprocess.run([BASH, str(SCRIPTS / "setup.sh"), *args], env=env, stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True)
            log = (bin_dir / "calls.log").read_text() if (bin_dir / "calls.log").exists() else ""
            return done.returncode, done.stdout, done.stderr, log

    def test_says_what_it_installs_before_it_does(self):
        # (user id, arguments, environment, the status, apt-get runs, through sudo)
        cases = [
            (1000, [], {}, 1, False, False),                  # no terminal, not root: refuses
            (1000, ["--yes"], {}, 0, True, True),             # told to: through sudo
            (1000, [], {"WYMO_SETUP_YES": "1"}, 0, True, True),
            (0, [], {}, 0, True, False),                      # root needs no sudo
        ]
        for uid, args, extra, status, installs, through_sudo in cases:
            with self.subTest(uid=uid, args=args, env=extra):
                code, out, err, log = self.run_setup(uid, args, extra)
                self.assertEqual(code, status, out + err)
                self.assertIn("setup.sh: missing: ninja-build", out)
                self.assertIn("apt-get install -y ninja-build", out)
                self.assertEqual("apt-get install" in log, installs, log)
                self.assertEqual("sudo apt-get" in log, through_sudo, log)
                self.assertNotIn("cmake", out.split("missing:")[1].splitlines()[0])
                if not installs:
                    self.assertIn("--yes", err)
                    self.assertEqual(log, "")
                else:
                    self.assertIn("setup.sh: installing: ninja-build", out)

    def test_nothing_missing_or_a_bad_part_installs_nothing(self):
        # (extra stand-ins, arguments, the status)
        for extra, args, status in [(["ninja"], [], 0), ([], ["bogus"], 2)]:
            with self.subTest(extra=extra, args=args):
                code, out, _, log = self.run_setup(1000, args, tools=extra)
                self.assertEqual(code, status)
                self.assertNotIn("missing", out)
                self.assertEqual(log, "")


if __name__ == "__main__":
    unittest.main()
