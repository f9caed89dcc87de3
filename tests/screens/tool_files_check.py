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
import time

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
    screen_page(prog, "CHEK", "", "  Page check", 8)
    r = run("page", "CHEK0001", "", "--program", prog, "--report", "R5.QZO")
    if r.returncode != 0 or not os.path.exists(os.path.join(work, "R5.QZO")):
        failures.append(f"page --report R5.QZO: exit {r.returncode}, no R5.QZO: {r.stderr.strip()}")
    if os.path.exists(os.path.join(work, "OUTPUT.QZO")):
        failures.append("page --report R5.QZO appended to OUTPUT.QZO")
    r5 = read("R5.QZO") if os.path.exists(os.path.join(work, "R5.QZO")) else b""
    # The report's drawing file and the page's language file are inputs too (the drawing file used
    # to be replaced by the page's picture, exit 0).
    write("R5.ZFD", drawing)
    r5_drawing = read("R5.ZFD")
    chek = os.path.join(prog, "DAT", "LAN", "CHEK.ENG")
    with open(chek, "rb") as f:
        chek_before = f.read()
    for args, status in ((["--svg", "R5.QZO"], 2), (["--text", "R5.QZO"], 2), (["--report", "gone/R6.QZO"], 2),
                         (["--size", "2147483647", "500"], 2), (["--svg", "R5.ZFD"], 2), (["--text", "./R5.ZFD"], 2),
                         (["--svg", chek], 2)):
        full = ["page", "CHEK0001", "", "--program", prog] + (["--report", "R5.QZO"] if args[0] != "--report" else []) + args
        r = run(*full)
        if r.returncode != status:
            failures.append(f"{' '.join(full)}: exit {r.returncode}, not {status}: {r.stderr.strip()}")
        if read("R5.QZO") != r5:
            failures.append(f"{' '.join(full)}: R5.QZO changed")
        if read("R5.ZFD") != r5_drawing or open(chek, "rb").read() != chek_before:
            failures.append(f"{' '.join(full)}: the drawing file or the language file changed")

    not_run = []
    failures += page_inputs(tool, work, env, prog, drawing)
    failures += devices(tool, work, env)
    failures += prints_in_parts(tool, work, env)
    failures += fifo_inputs(tool, work, env)
    failures += refused_writes(tool, work, env, prog, not_run)
    failures += prints_whole_or_not_at_all(tool, work, env)

    for f in failures:
        print("FAILED:", f)
    if failures:
        return 1
    return cannot("; ".join(not_run), "tool_files_check") if not_run else 0


def screen_page(prog, key, header, first_row, last_row):
    """The screen page KEY0001 in English in the program folder: the header's first line, the first
    row's text, and an 'X' in the control column of the row that ends the page."""
    rows = [first_row.ljust(80)] + [" " * 80 for _ in range(23)]
    rows[last_row] = " " * 79 + "X"
    with open(os.path.join(prog, "DAT", "LAN", key + ".ENG"), "wb") as f:
        f.write((header + "\n" + " " * 13 + "\n" + "\n".join(rows) + "\n").encode("cp437"))
    with open(os.path.join(prog, "DAT", "LAN", key + "INDX.ENG"), "wb") as f:
        f.write(b"\0\0\0\0")


def page_inputs(tool, work, env, prog, drawing):
    """A page's picture and text are written over none of the files it reads: a picture named with
    --pictures or in the page record's own header (which used to be replaced by the picture, exit
    0), and the settings file. A report named without a folder finds the drawing its page names in
    the current folder, as ./NAME does (the page used to be drawn without it)."""
    failures = []
    case = os.path.join(work, "pages")
    os.makedirs(case)
    screen_page(prog, "HPIC", "<HDR.ZFD 2 3 40 10>", "  A page with a picture in its header", 12)
    settings = os.path.join(work, "config", "wymo", "QLAMSCRN.INI")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w") as f:
        f.write("[Setting]\nLanguage=ENGLISH\n")
    for name in ("HDR.ZFD", "PIC.ZFD"):
        with open(os.path.join(case, name), "wb") as f:
            f.write(drawing)

    def run(*args):
        return subprocess.run([tool, *args], cwd=case, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True, errors="replace", timeout=600)

    def read(path):
        with open(os.path.join(case, path), "rb") as f:
            return f.read()

    # (the page, what the page is given, the input it must leave as it was)
    for key, args, kept in (("HPIC0001", ["--svg", "HDR.ZFD"], "HDR.ZFD"),
                            ("HPIC0001", ["--text", "./HDR.ZFD"], "HDR.ZFD"),
                            ("CHEK0001", ["--pictures", "<PIC.ZFD 1 1 20 5>", "--svg", "PIC.ZFD"], "PIC.ZFD"),
                            ("CHEK0001", ["--svg", settings], settings),
                            ("CHEK0001", ["--text", settings], settings)):
        before = read(kept)
        r = run("page", key, "", "--program", prog, "--report", "./R.QZO", *args)
        what = " ".join(["page", key] + args)
        if r.returncode != 2 or "is the input" not in r.stderr:
            failures.append(f"{what}: exit {r.returncode}, not 2: {r.stderr.strip()}")
        if read(kept) != before:
            failures.append(f"{what}: {kept} changed")
        if os.path.exists(os.path.join(case, "R.QZO")):
            failures.append(f"{what}: the page was appended")

    drawn = {}
    for report, picture in (("B.QZO", "bare.svg"), ("./D.QZO", "dotted.svg")):
        r = run("page", "HPIC0001", "", "--program", prog, "--report", report, "--svg", picture)
        if r.returncode != 0 or "cannot" in r.stderr:
            failures.append(f"page HPIC0001 --report {report}: exit {r.returncode}: {r.stderr.strip()}")
        drawn[report] = read(picture) if os.path.exists(os.path.join(case, picture)) else b""
    os.remove(os.path.join(case, "HDR.ZFD"))
    r = run("page", "HPIC0001", "", "--program", prog, "--report", "./N.QZO", "--svg", "none.svg")
    if drawn["B.QZO"] != drawn["./D.QZO"] or drawn["./D.QZO"] == read("none.svg"):
        failures.append("page with a report named without a folder was not drawn as with ./NAME, with its picture")
    return failures


def devices(tool, work, env):
    """An input that is a device is refused, named, before anything is read or written (a device
    that sends without end grew the command until it aborted, and text /dev/null wrote
    /dev/null.QZX); a FIFO whose writer sends more than the stated most is refused at it."""
    failures = []
    # A watchdog that judges no time: a device read without end fails here instead of hanging.
    for args in (["text", "/dev/null"], ["text", "/dev/zero"], ["print", "/dev/zero"], ["dump", "/dev/zero"],
                 ["svg", "/dev/zero"], ["convert", "/dev/zero"], ["export", "/dev/zero", "z.svg"]):
        try:
            r = subprocess.run([tool, *args], cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, errors="replace", timeout=600)
        except subprocess.TimeoutExpired:
            failures.append(f"{' '.join(args)} read the device without end")
            continue
        if r.returncode != 1 or "it is a device" not in r.stderr:
            failures.append(f"{' '.join(args)}: exit {r.returncode}: {r.stderr.strip()}")
    for made in ("/dev/null.QZX", "/dev/.null.lock", "/dev/.null.QZX.lock", "/dev/zero_001.svg"):
        if os.path.lexists(made):
            failures.append(f"a command on a device wrote {made}")

    case = os.path.join(work, "endless")
    os.makedirs(case)
    fifo = os.path.join(case, "E.QZO")
    os.mkfifo(fifo)
    p = subprocess.Popen([tool, "text", "E.QZO"], cwd=case, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, errors="replace")
    block = b"x" * (1 << 20)
    sent = 0
    fd = fifo_writer(p, fifo)
    if fd >= 0:
        try:
            while sent < (1 << 30):  # a writer without end, bounded so that the test ends
                sent += os.write(fd, block)
        except BrokenPipeError:
            pass
        os.close(fd)
    err = ended(p, 600) or ""
    if p.returncode != 1 or "more than 64 MiB" not in err or sent >= (1 << 30):
        failures.append(f"text of a FIFO sending without end: exit {p.returncode}, {sent} bytes taken: {err.strip()}")
    if os.path.exists(os.path.join(case, "E.QZX")):
        failures.append("text of a FIFO sending without end wrote E.QZX")
    return failures


def prints_in_parts(tool, work, env):
    """A print names its sheets by their numbers in a print of the whole report, so that a print of
    other pages never writes over an earlier part's sheets (both used to write _001 on); copies
    count in the 1000-page limit (999 copies of 30 pages wrote 29,970 sheets); a report named
    without a folder finds its drawings beside it as ./NAME does (it used to print none, in
    silence), and a picture that cannot be found is named."""
    failures = []
    case = os.path.join(work, "parts")
    os.makedirs(case)

    def run(*args):
        return subprocess.run([tool, *args], cwd=case, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True, errors="replace")

    def read(name):
        with open(os.path.join(case, name), "rb") as f:
            return f.read()

    with open(os.path.join(case, "SIX.QZO"), "wb") as f:
        f.write(b"".join(report_line("  page %d of six" % k, "1") for k in range(1, 7)))
    for pages, sheets in (("1-3", ["SIX_001.svg", "SIX_002.svg", "SIX_003.svg"]),
                          ("4-6", ["SIX_004.svg", "SIX_005.svg", "SIX_006.svg"])):
        r = run("print", "SIX.QZO", "--pages", pages)
        if r.returncode != 0 or r.stdout.split() != sheets:
            failures.append(f"print SIX.QZO --pages {pages}: exit {r.returncode}, sheets {r.stdout.split()}: {r.stderr.strip()}")
    for k in range(1, 7):
        if os.path.exists(os.path.join(case, "SIX_%03d.svg" % k)) and b"page %d of six" % k not in read("SIX_%03d.svg" % k):
            failures.append(f"SIX_{k:03d}.svg does not hold page {k}")

    with open(os.path.join(case, "THIRTY.QZO"), "wb") as f:
        f.write(b"".join(report_line("  page %d" % k, "1") for k in range(30)))
    for copies, status, says, made in (("999", 1, "999 copies of 30 ask for 29970", 0),
                                       ("34", 1, "34 copies of 30 ask for 1020", 0), ("2", 0, "", 60)):
        r = run("print", "THIRTY.QZO", "--copies", copies)
        sheets = [n for n in os.listdir(case) if n.startswith("THIRTY_")]
        if r.returncode != status or says not in r.stderr or len(sheets) != made:
            failures.append(f"print THIRTY.QZO --copies {copies}: exit {r.returncode}, {len(sheets)} sheets: "
                            f"{r.stderr.strip()}")

    # A report with a drawing of its own, PIC.ZFD, and one whose drawing file is not there.
    with open(os.path.join(case, "PIC.QZD"), "w") as f:
        f.write(command("M", 0, 0) + command("D", 10, 5) + command("D", 0, 5) + command("T"))
    if run("convert", "PIC.QZD").returncode != 0:
        failures.append("PIC.QZD did not convert")
    pictured = report_line("  a page with a drawing", "1") + b"$$$PLOT.ZFD  1  2 40 20\r\n" + report_line("  its row")
    for name in ("PIC.QZO", "NOPIC.QZO"):
        with open(os.path.join(case, name), "wb") as f:
            f.write(pictured)
    bare = run("print", "PIC.QZO")
    bare_sheet = read("PIC_001.svg") if bare.returncode == 0 else b""
    dotted = run("print", "./PIC.QZO")
    if bare.returncode != 0 or dotted.returncode != 0 or bare_sheet != read("PIC_001.svg"):
        failures.append(f"print PIC.QZO and ./PIC.QZO differ: exit {bare.returncode}, {dotted.returncode}: "
                        f"{bare.stderr.strip()} {dotted.stderr.strip()}")
    if "not drawn" in bare.stderr:
        failures.append(f"print PIC.QZO did not find its drawing: {bare.stderr.strip()}")
    plain = run("print", "NOPIC.QZO")
    if plain.returncode != 0 or "picture NOPIC.ZFD" not in plain.stderr or "NOPIC.ZFD not found" not in plain.stderr:
        failures.append(f"print NOPIC.QZO: exit {plain.returncode}, the missing drawing not named: {plain.stderr.strip()}")
    elif len(bare_sheet) <= len(read("NOPIC_001.svg")):
        failures.append("the sheet of PIC.QZO holds no more than the one without its drawing")
    return failures


def fifo_inputs(tool, work, env):
    """Every command that reads an input that is a FIFO ends at the first stop while nobody writes
    it (status 3, nothing written; it used to wait on after SIGINT), and reads it whole when a writer
    sends it: a print, which reads its report more than once, included."""
    failures = []
    case = os.path.join(work, "fifo")
    os.makedirs(case)
    with open(os.path.join(work, "self.ZFD"), "rb") as f:
        drawing = f.read()
    report = report_line("  A piped page", "1") + report_line("  its second line")
    # (the command, the FIFO it reads, a file it would write)
    commands = [
        (["text", "T.QZO"], "T.QZO", "T.QZX"),
        (["print", "P.QZO"], "P.QZO", "P_001.svg"),
        (["dump", "D.ZFD"], "D.ZFD", None),
        (["svg", "S.ZFD"], "S.ZFD", None),
        (["export", "E.ZFD", "E.svg"], "E.ZFD", "E.svg"),
        (["convert", "C.QZD"], "C.QZD", "C.ZFD"),
    ]
    for args, fifo, made in commands:
        path = os.path.join(case, fifo)
        os.mkfifo(path)
        p = subprocess.Popen([tool, *args], cwd=case, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True, errors="replace")
        # The stop comes once the command waits on the FIFO (a watchdog that judges no time).
        for _ in range(60000):
            if p.poll() is not None or holds_open(p.pid, path):
                break
            time.sleep(0.001)
        p.send_signal(signal.SIGINT)
        err = ended(p, 120)
        if err is None:
            failures.append(f"{' '.join(args)} on a FIFO nobody writes outlasted the stop")
            continue
        if p.returncode != 3 or "stopped" not in err:
            failures.append(f"{' '.join(args)} on a FIFO nobody writes: exit {p.returncode} after a stop: {err.strip()}")
        if made and os.path.exists(os.path.join(case, made)):
            failures.append(f"{' '.join(args)} stopped, and wrote {made}")
        if any(n.startswith(".wymo-") for n in os.listdir(case)):
            failures.append(f"{' '.join(args)} stopped, and left a temporary")
        # The same with a writer: the whole text read.
        data = {"QZO": report, "ZFD": drawing,
                "QZD": (command("M", 0, 0) + command("D", 10, 5) + command("T")).encode()}[fifo[-3:]]
        p = subprocess.Popen([tool, *args], cwd=case, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True, errors="replace")
        fd = fifo_writer(p, path)
        if fd >= 0:
            os.write(fd, data)
            os.close(fd)
        err = ended(p, 600)
        if err is None:
            failures.append(f"{' '.join(args)} on a FIFO with a writer never ended")
            continue
        if p.returncode != 0 or (made and not os.path.exists(os.path.join(case, made))):
            failures.append(f"{' '.join(args)} on a FIFO with a writer: exit {p.returncode}: {err.strip()}")
    if os.path.exists(os.path.join(case, "T.QZX")) and b"A piped page" not in open(os.path.join(case, "T.QZX"), "rb").read():
        failures.append("text of a FIFO wrote another text")
    # A page's picture that is a FIFO is not read (it held the page for good): the page fails,
    # naming it, and its report stays as it was.
    os.mkfifo(os.path.join(case, "F.ZFD"))
    with open(os.path.join(case, "PG.QZO"), "wb") as f:
        f.write(report)
    r = subprocess.run([tool, "page", "CHEK0001", "", "--program", os.path.join(work, "prog"), "--report", "PG.QZO",
                        "--pictures", "<F.ZFD 1 1 20 5>"], cwd=case, env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True, errors="replace", timeout=600)
    if r.returncode == 0 or "F.ZFD cannot be read: it is not a regular file" not in r.stderr:
        failures.append(f"page with a FIFO for a picture: exit {r.returncode}: {r.stderr.strip()}")
    if open(os.path.join(case, "PG.QZO"), "rb").read() != report:
        failures.append("page with a FIFO for a picture changed its report")
    # A settings file that is a FIFO is not read (a print read it and waited for good): the
    # print takes the settings' defaults.
    config = os.path.join(case, "config")
    os.makedirs(os.path.join(config, "wymo"))
    os.mkfifo(os.path.join(config, "wymo", "QLAMSCRN.INI"))
    r = subprocess.run([tool, "print", "PG.QZO"], cwd=case, env=dict(env, XDG_CONFIG_HOME=config),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace", timeout=600)
    if r.returncode != 0 or r.stdout.split() != ["PG_001.svg"]:
        failures.append(f"print with a FIFO for its settings file: exit {r.returncode}: {r.stderr.strip()}")
    return failures


def fifo_writer(p, path):
    """The FIFO opened for writing once the command opens it for reading (bounded by a watchdog that
    judges no time: the command opens it, or ends, well before), in blocking mode; -1 when not."""
    for _ in range(60000):
        if p.poll() is not None:
            return -1
        try:  # without waiting: there is no reader until the command opens the FIFO
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
            os.set_blocking(fd, True)
            return fd
        except OSError:
            time.sleep(0.001)
    return -1


def ended(p, timeout):
    """The command's standard error once it ends within the watchdog; None when it was killed."""
    try:
        return p.communicate(timeout=timeout)[1]
    except subprocess.TimeoutExpired:
        p.kill()
        p.communicate()
        return None


def holds_open(pid, path):
    """The process has the file open (by its name in /proc)."""
    try:
        return any(os.readlink(f"/proc/{pid}/fd/{fd}") == path for fd in os.listdir(f"/proc/{pid}/fd"))
    except OSError:
        return False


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
