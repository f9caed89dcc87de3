#!/usr/bin/env python3
"""wymo-screens never loses a file: a target that is its own input (under any name), lies in a
missing folder or is no regular file (a FIFO, a folder) is refused before anything is written, a
report name without a folder keeps its whole base name, and a bad page range or picture size is
an error; an input that is not there is named as missing, and --help and --version answer on
standard output.

usage: tool_files_check.py WYMO_SCREENS WORK_FOLDER
"""
import os
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_render_check import command, report_line  # noqa: E402


def main():
    tool, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
    failures = []

    def write(name, data):
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)

    def read(name):
        with open(os.path.join(work, name), "rb") as f:
            return f.read()

    def run(*args):
        return subprocess.run([tool, *args], cwd=work, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, errors="replace")

    report = report_line("  A report page", "1") + report_line("  its second line")
    for name in ("same.QZO", "rep.QZX", "source.QZO", "RUN1.QZO"):
        write(name, report)
    os.link(os.path.join(work, "source.QZO"), os.path.join(work, "hard.QZX"))
    os.symlink("source.QZO", os.path.join(work, "soft.QZX"))
    write("self.QZD", (command("M", 0, 0) + command("D", 10, 5) + command("T")).encode())
    if run("convert", "self.QZD").returncode != 0:
        failures.append("the drawing did not convert")
    drawing = read("self.ZFD")
    # Converting and printing write beside their input under derived names: a second name of
    # the input there (a hard link of the drawing commands as the drawing, a link to the report
    # as its first sheet) must not be written through. A FIFO and a folder are no output files.
    write("linked.QZD", read("self.QZD"))
    os.link(os.path.join(work, "linked.QZD"), os.path.join(work, "linked.ZFD"))
    write("PRN.QZO", report)
    os.symlink("PRN.QZO", os.path.join(work, "PRN_001.svg"))
    write("piped.QZD", read("self.QZD"))
    os.mkfifo(os.path.join(work, "piped.ZFD"))
    os.mkfifo(os.path.join(work, "fifo.QZX"))
    os.makedirs(os.path.join(work, "folder.QZX"))

    # (arguments, the input that must stay byte for byte, the status, a part of the message)
    refused = [
        (["text", "same.QZO", "same.QZO"], "same.QZO", 2, "is the input"),
        (["text", "rep.QZX"], "rep.QZX", 2, "is the input"),
        (["text", "source.QZO", "hard.QZX"], "source.QZO", 2, "is the input"),
        (["text", "source.QZO", "soft.QZX"], "source.QZO", 2, "is the input"),
        (["text", "./source.QZO", os.path.join(work, "source.QZO")], "source.QZO", 2, "is the input"),
        (["text", "source.QZO", "missing/out.QZX"], "source.QZO", 2, "No such file or directory"),
        (["export", "self.ZFD", "self.ZFD"], "self.ZFD", 2, "is the input"),
        (["convert", "linked.QZD"], "linked.QZD", 2, "is the input"),
        (["print", "PRN.QZO"], "PRN.QZO", 2, "is the input"),
        (["convert", "piped.QZD"], "piped.QZD", 2, "FIFO"),
        (["text", "source.QZO", "fifo.QZX"], "source.QZO", 2, "FIFO"),
        (["text", "source.QZO", "folder.QZX"], "source.QZO", 2, "folder"),
        (["print", "RUN1.QZO", "--pages", "2-1"], "RUN1.QZO", 2, "page range"),
        (["print", "RUN1.QZO", "--pages", "a-b"], "RUN1.QZO", 2, "page range"),
        (["print", "RUN1.QZO", "--pages", "5-9"], "RUN1.QZO", 1, "no page in the range"),
        (["print", "RUN1.QZO", "--copies", "x"], "RUN1.QZO", 2, "copies"),
        (["svg", "self.ZFD", "1", "2147483647", "2147483647"], "self.ZFD", 2, "picture size"),
        (["svg", "self.ZFD", "1", "800", "0"], "self.ZFD", 2, "picture size"),
    ]
    for args, kept, status, says in refused:
        before = read(kept)
        r = run(*args)
        what = " ".join(args)
        if r.returncode != status:
            failures.append(f"{what}: exit {r.returncode}, not {status}: {r.stderr.strip()}")
        if says not in r.stderr:
            failures.append(f"{what}: the message does not say '{says}': {r.stderr.strip()}")
        if read(kept) != before:
            failures.append(f"{what}: {kept} changed")
    for fifo in ("piped.ZFD", "fifo.QZX"):
        if not stat.S_ISFIFO(os.lstat(os.path.join(work, fifo)).st_mode):
            failures.append(f"the FIFO {fifo} was replaced")
    if not os.path.isdir(os.path.join(work, "folder.QZX")):
        failures.append("the folder folder.QZX was replaced")
    if os.path.exists(os.path.join(work, "missing")):
        failures.append("a missing folder was made")

    # Asking for help or the version is no error and answers on standard output; an input that
    # cannot be read is named with the reason, never as a file without a drawing.
    # (arguments, the status, the stream that must say it, a part of what it says)
    answers = [
        (["--help"], 0, "stdout", "usage: wymo-screens convert"),
        (["--help"], 0, "stdout", "exit status"),
        (["--version"], 0, "stdout", "wymo-screens "),
        (["convert", "nothere.QZD"], 1, "stderr", "cannot read nothere.QZD: No such file or directory"),
        (["convert", "prog_missing"], 1, "stderr", "No such file or directory"),
        (["dump", "nothere.ZFD"], 1, "stderr", "No such file or directory"),
        (["svg", "nothere.ZFD"], 1, "stderr", "No such file or directory"),
        (["export", "nothere.ZFD", "out.svg"], 1, "stderr", "No such file or directory"),
        (["convert", "."], 1, "stderr", "Is a directory"),
        ([], 2, "stderr", "usage:"),
    ]
    for args, status, stream, says in answers:
        r = run(*args)
        what = " ".join(args) or "(no arguments)"
        if r.returncode != status:
            failures.append(f"{what}: exit {r.returncode}, not {status}: {r.stderr.strip()}")
        if says not in getattr(r, stream):
            failures.append(f"{what}: {stream} does not say '{says}': {getattr(r, stream).strip()}")
        if "holds no drawing" in r.stderr:
            failures.append(f"{what}: a file that is not there said to hold no drawing")
    if os.path.exists(os.path.join(work, "out.svg")):
        failures.append("export of a missing drawing wrote a picture")

    # A report name without a folder: the sheets and the text export keep its whole base name.
    r = run("print", "RUN1.QZO")
    if r.returncode != 0 or r.stdout.split() != ["RUN1_001.svg"] or not os.path.exists(os.path.join(work, "RUN1_001.svg")):
        failures.append(f"print RUN1.QZO: exit {r.returncode}, sheets {r.stdout.split()}: {r.stderr.strip()}")
    if os.path.exists(os.path.join(work, "N1_001.svg")):
        failures.append("print RUN1.QZO wrote N1_001.svg")
    r = run("text", "source.QZO", "copy.QZX")
    if r.returncode != 0 or "A report page" not in read("copy.QZX").decode("cp437"):
        failures.append(f"text source.QZO copy.QZX: exit {r.returncode}: {r.stderr.strip()}")

    # A screen page appended to a report named without a folder goes to that report.
    prog = os.path.join(work, "prog")
    os.makedirs(os.path.join(prog, "DAT", "LAN"))
    rows = ["  Page check".ljust(80)] + [" " * 80 for _ in range(23)]
    rows[8] = " " * 79 + "X"
    with open(os.path.join(prog, "DAT", "LAN", "CHEK.ENG"), "wb") as f:
        f.write(("\n" + " " * 13 + "\n" + "\n".join(rows) + "\n").encode("cp437"))
    with open(os.path.join(prog, "DAT", "LAN", "CHEKINDX.ENG"), "wb") as f:
        f.write(b"\0\0\0\0")
    r = run("page", "CHEK0001", "", "--program", prog, "--report", "R5.QZO")
    if r.returncode != 0 or not os.path.exists(os.path.join(work, "R5.QZO")):
        failures.append(f"page --report R5.QZO: exit {r.returncode}, no R5.QZO: {r.stderr.strip()}")
    if os.path.exists(os.path.join(work, "OUTPUT.QZO")):
        failures.append("page --report R5.QZO appended to OUTPUT.QZO")
    r5 = read("R5.QZO") if os.path.exists(os.path.join(work, "R5.QZO")) else b""
    for args, status in ((["--svg", "R5.QZO"], 2), (["--text", "R5.QZO"], 2), (["--report", "gone/R6.QZO"], 2),
                         (["--size", "2147483647", "500"], 2)):
        full = ["page", "CHEK0001", "", "--program", prog] + (["--report", "R5.QZO"] if args[0] != "--report" else []) + args
        r = run(*full)
        if r.returncode != status:
            failures.append(f"{' '.join(full)}: exit {r.returncode}, not {status}: {r.stderr.strip()}")
        if read("R5.QZO") != r5:
            failures.append(f"{' '.join(full)}: R5.QZO changed")

    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
