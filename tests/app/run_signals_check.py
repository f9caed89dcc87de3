#!/usr/bin/env python3
"""`wymo run` stopped by a signal during the design search: each of SIGINT (Ctrl-C), SIGTERM and
SIGHUP ends the run with the engine's verdict and status 3, keeps the reports (each saying that
the run stopped, none that it finished), writes no results file and leaves no private run folder
behind. A second signal ends the program at once, and leaves no private run folder either.

usage: run_signals_check.py WYMO EXAMPLES WORK_FOLDER

The signal is sent once the calculation has begun: when the run's private folder holds the
calculation's own run files (named FNAME), not while the deck is imported.
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import time

STOPPED = 3
VERDICT = "-- execution interrupted by user; no results written"


def wait_for_calculation(p, private):
    """The calculation has begun once its monitor file is there (the import names its run files
    from the deck). Never a fixed wait: the folder is looked at until it shows."""
    deadline = time.monotonic() + 600
    while not glob.glob(os.path.join(private, "wymo-*", "FNAME.WYM")) and p.poll() is None:
        if time.monotonic() > deadline:
            break
        time.sleep(0.01)


def main():
    wymo, examples, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    failures = []
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        name = signal.Signals(sig).name
        folder = os.path.join(work, name)
        private = os.path.join(folder, "tmp")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(private)
        deck = os.path.join(folder, "design.wyi")
        shutil.copy(os.path.join(examples, "forced_draught_water_cooler_design_si.wyi"), deck)
        env = dict(os.environ, TMPDIR=private)
        p = subprocess.Popen([wymo, "run", deck], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True)
        wait_for_calculation(p, private)
        if p.poll() is None:
            p.send_signal(sig)
        out, err = p.communicate(timeout=600)
        last = out.strip().splitlines()[-1] if out.strip() else ""
        if p.returncode != STOPPED:
            failures.append(f"{name}: exit {p.returncode}, not {STOPPED}\n{out}{err}")
        if last != VERDICT:
            failures.append(f"{name}: the last line is '{last}'")
        if "RUN SUCCESSFUL" in out or "-- run completed" in out:
            failures.append(f"{name}: the run is listed as successful\n{out}")
        if os.path.exists(deck + ".results"):
            failures.append(f"{name}: a results file was written")
        for letter in "LTVE":
            if not os.path.exists(f"{deck}.wy{letter}"):
                failures.append(f"{name}: the report {deck}.wy{letter} was not kept")
                continue
            with open(f"{deck}.wy{letter}", encoding="latin-1") as f:
                report = f.read()
            # The line-printer report begins with the import's pages, which end with the
            # import's own closing line: the calculation's part is what follows it.
            calculation = report.rsplit("FINISHED NORMALLY", 1)[-1] if letter == "L" else report
            for finished in ("RUN SUCCESSFUL", "FINISHED NORMALLY"):
                if finished in calculation:
                    failures.append(f"{name}: the report .wy{letter} reads '{finished}'")
            if "STOPPED BEFORE ITS END" not in calculation and "interrupted by user" not in calculation:
                failures.append(f"{name}: the report .wy{letter} does not say that the run stopped")
        left = os.listdir(private)
        if left:
            failures.append(f"{name}: the private run folder is left: {left}")
        print(f"{name}: exit {p.returncode}; {last}")

    # Two signals: the second ends the program at once, as the signal ends it.
    folder = os.path.join(work, "twice")
    private = os.path.join(folder, "tmp")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(private)
    deck = os.path.join(folder, "design.wyi")
    shutil.copy(os.path.join(examples, "forced_draught_water_cooler_design_si.wyi"), deck)
    p = subprocess.Popen([wymo, "run", deck], env=dict(os.environ, TMPDIR=private), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
    wait_for_calculation(p, private)
    if p.poll() is None:
        # The second once the first has been taken (two sent at once may arrive as one): the
        # handler's note on standard error says so.
        p.send_signal(signal.SIGTERM)
        while p.poll() is None:
            line = p.stderr.readline()
            if not line or "stopping" in line:
                break
        p.send_signal(signal.SIGTERM)
    p.communicate(timeout=600)
    if p.returncode not in (-signal.SIGTERM, STOPPED):
        failures.append(f"twice: exit {p.returncode}")
    left = os.listdir(private)
    if left:
        failures.append(f"twice: the private run folder is left: {left}")
    print(f"twice: exit {p.returncode}")
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
