#!/usr/bin/env python3
"""wymo-screens never loses a file: a target that is its own input (under any name), lies in a
missing folder or is no regular file (a FIFO, a folder) is refused before anything is written, a
report name without a folder keeps its whole base name, and a bad page range or picture size is
an error; an input that is not there is named as missing, and --help and --version answer on
standard output. Every command that writes fails with the file's name and the system's reason,
leaving the target as it was, on a read-only target, a symbolic link and a full disk; a report
that cannot be printed whole is refused, not printed in part.

usage: tool_files_check.py WYMO_SCREENS WORK_FOLDER
"""
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from svg_render_check import command, report_line  # noqa: E402
from run_unprivileged import cannot, unprivileged  # noqa: E402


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
        # A drawing number outside the file's 1 .. 100, or no number, used to show drawing 1
        # under its heading.
        *[(["dump", "self.ZFD", n], "self.ZFD", 2, "drawing number '%s'" % n)
          for n in ("0", "-1", "101", "abc", "99999999999")],
        (["svg", "self.ZFD", "0"], "self.ZFD", 2, "drawing number '0'"),
        (["svg", "self.ZFD", "1x", "800", "600"], "self.ZFD", 2, "drawing number '1x'"),
        # More pages than a print takes: said, and no sheet written (it used to print the first
        # 1000 in silence).
        (["print", "BIG.QZO"], "BIG.QZO", 1, "has 1001 pages; a print takes at most 1000"),
        (["print", "BIG.QZO", "--pages", "1-1001"], "BIG.QZO", 1, "the range asks for 1001"),
    ]
    write("BIG.QZO", b"".join(report_line("  page %d" % k, "1") for k in range(1001)))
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
    if os.path.exists(os.path.join(work, "BIG_001.svg")):
        failures.append("a print refused for its page count wrote a sheet")
    # A print that fails at its second sheet (a link stands there) puts none of its sheets in
    # place: the first keeps an earlier print's text.
    write("TWO.QZO", report + report)
    write("TWO_001.svg", b"EARLIER")
    os.symlink("TWO.QZO", os.path.join(work, "TWO_002.svg"))
    r = run("print", "TWO.QZO")
    if r.returncode == 0 or read("TWO_001.svg") != b"EARLIER":
        failures.append(f"print TWO.QZO failing at sheet 2: exit {r.returncode}, sheet 1 replaced")
    if any(n.startswith(".wymo-") for n in os.listdir(work)):
        failures.append("a print left a temporary or its private folder")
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
    # The text export keeps a report's extension other than .QZO: it is never its own input.
    before = read("rep.QZX")
    r = run("text", "rep.QZX")
    if r.returncode != 0 or read("rep.QZX") != before or not os.path.exists(os.path.join(work, "rep.QZX.QZX")):
        failures.append(f"text rep.QZX: exit {r.returncode}, rep.QZX.QZX not written or rep.QZX changed: {r.stderr.strip()}")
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

    not_run = []
    failures += refused_writes(tool, work, env, prog, not_run)
    failures += prints_whole_or_not_at_all(tool, work, env)

    for f in failures:
        print("FAILED:", f)
    if failures:
        return 1
    return cannot("; ".join(not_run), "tool_files_check") if not_run else 0


FULL_DISK = 1000  # bytes a file may grow to in a full-disk run


def full_disk():
    """Run in the child: writes past FULL_DISK bytes fail as they would on a full disk."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (FULL_DISK, FULL_DISK))


def refused_writes(tool, work, env, prog, not_run):
    """Each command that writes, against a target it may not or cannot write: it exits non-zero,
    names the target and the reason, and leaves the target (and a link's file) as they were,
    with no temporary beside them. The read-only target is the user's own file in the user's own
    folder, the command run without the rights over file permissions (with them the superuser
    may write any file); what could not be run so is added to `not_run`."""
    failures = []
    # A page of box-drawing characters: its report rows stay below the full-disk limit, while its
    # text (three bytes a character in UTF-8) and its picture go past it.
    lan = os.path.join(prog, "DAT", "LAN")
    rows = [("  " + "\u2502" * 70).ljust(80) for _ in range(8)] + [" " * 80 for _ in range(16)]
    rows[8] = " " * 79 + "X"
    with open(os.path.join(lan, "WIDE.ENG"), "wb") as f:
        f.write(("\n" + " " * 13 + "\n" + "\n".join(rows) + "\n").encode("cp437"))
    with open(os.path.join(lan, "WIDEINDX.ENG"), "wb") as f:
        f.write(b"\0\0\0\0")
    long_report = b"".join(report_line(f"  report line {i} " + "x" * 50) for i in range(40))
    page = ["page", "WIDE0001", "", "--program", prog]
    # (command, its arguments with T for the target, files to make first, what the target is
    # called, how much an earlier target holds (the page's report grows past the limit only with
    # enough already in it), and the file a full disk stops first: a page makes its picture
    # ready before its text and its report)
    commands = [
        ("text", ["text", "R.QZO", "T.QZX"], "T.QZX", 8, "T.QZX"),
        ("print", ["print", "R.QZO"], "R_001.svg", 8, "R_001.svg"),
        ("page --svg", page + ["--report", "P.QZO", "--svg", "T.svg"], "T.svg", 8, "T.svg"),
        ("page --text", page + ["--report", "P.QZO", "--text", "T.txt"], "T.txt", 8, "WIDE0001.svg"),
        ("page --report", page + ["--report", "T.QZO"], "T.QZO", 600, "WIDE0001.svg"),
    ]
    kinds = ["read-only", "link", "full disk"]
    for name, args, target, earlier_size, first_on_full_disk in commands:
        for kind in kinds:
            case = os.path.join(work, "refused", name.replace(" ", "").replace("-", ""), kind.replace(" ", "_"))
            os.makedirs(case)
            with open(os.path.join(case, "R.QZO"), "wb") as f:
                f.write(long_report)
            earlier = b"EARLIER".ljust(earlier_size, b".")
            victim = os.path.join(case, "victim")
            with open(victim, "wb") as f:
                f.write(b"VICTIM")
            path = os.path.join(case, target)
            if kind == "link":
                os.symlink("victim", path)
            else:
                with open(path, "wb") as f:
                    f.write(earlier)
                if kind == "read-only":
                    os.chmod(path, 0o444)
            if kind == "read-only":
                try:
                    as_user, _ = unprivileged()
                    r = subprocess.run([tool, *args], cwd=case, env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True, errors="replace", **as_user)
                except (OSError, subprocess.SubprocessError) as e:  # the capabilities kept, or no access
                    not_run.append(f"{name} on a read-only target: {tool} cannot run without the rights over file "
                                   f"permissions: {e}")
                    continue
            else:
                r = subprocess.run([tool, *args], cwd=case, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True, errors="replace", preexec_fn=full_disk if kind == "full disk" else None)
            what = f"{name} on a {kind} target"
            reason = {"read-only": "Permission denied", "link": "symbolic link", "full disk": "File too large"}[kind]
            if r.returncode == 0:
                failures.append(f"{what}: exit 0")
            named = first_on_full_disk if kind == "full disk" else target
            if named not in r.stderr or reason not in r.stderr:
                failures.append(f"{what}: the message does not name {named} and '{reason}': {r.stderr.strip()}")
            if name.startswith("page") and target != "T.QZO" and os.path.exists(os.path.join(case, "P.QZO")):
                failures.append(f"{what}: the page was appended to its report")
            if kind == "link":
                if not os.path.islink(path) or open(victim, "rb").read() != b"VICTIM":
                    failures.append(f"{what}: written through the link")
            elif open(path, "rb").read() != earlier:
                failures.append(f"{what}: the earlier {target} changed")
            if "EARLIER" in r.stdout or "VICTIM" in r.stdout:
                failures.append(f"{what}: an old file's text was shown as written")
            left = [f for f in os.listdir(case) if f.startswith(".wymo-")]
            if left:
                failures.append(f"{what}: temporaries left: {left}")
    return failures


def prints_whole_or_not_at_all(tool, work, env):
    """A print puts every row on its sheets or writes none: a run's listing (hundreds of rows of
    132 columns on one page) and a page one row too long or one column too wide are refused,
    naming what would be lost; a page that fills the page exactly is printed."""
    failures = []
    case = os.path.join(work, "whole")
    os.makedirs(case)
    listing = "".join(("1" if i % 60 == 0 else " ") + f" LINE {i:4d} ".ljust(131, "-") + "|\r\n" for i in range(576))
    full_page = b"".join(report_line(("  row %d" % i).ljust(75) + "edge", "1" if i == 0 else " ") for i in range(61))
    # (file, what it holds, the status, what the message says, the sheets it makes)
    cases = [
        ("RUN.wyL", listing.encode("cp437"), 1, "cannot be printed whole", 0),
        ("LONG.QZO", full_page + report_line("  row 62"), 1, "has 1 row past row 61", 0),
        ("WIDE.QZO", full_page[:-len(report_line(""))] + report_line("  " + "w" * 77 + "!"), 1,
         "has 1 row wider than the page", 0),
        ("FULL.QZO", full_page, 0, "", 1),
    ]
    for name, data, status, says, sheets in cases:
        with open(os.path.join(case, name), "wb") as f:
            f.write(data)
        r = subprocess.run([tool, "print", name], cwd=case, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           text=True, errors="replace")
        base = name.split(".")[0]
        made = sorted(f for f in os.listdir(case) if f.startswith(base + "_"))
        if r.returncode != status or says not in r.stderr:
            failures.append(f"print {name}: exit {r.returncode}, not {status} saying '{says}': {r.stderr.strip()}")
        if len(made) != sheets or r.stdout.split() != made:
            failures.append(f"print {name}: sheets {made}, listed {r.stdout.split()}, not {sheets}")
    return failures


if __name__ == "__main__":
    sys.exit(main())
