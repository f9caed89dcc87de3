#!/usr/bin/env python3
"""Checks the include layering of the tree; prints every offending line and exits 1.

The folders of the tree stand in one declared order, FOLDERS, from the bottom up. A file belongs
to the longest folder of the list that holds it, and it may include files of its own folder and
of folders below it, never of a folder above or of a folder the list does not name. A lower
folder that must reach a higher one does so through the driver or a narrow interface installed in
Core, not an include. So the folder graph has no loop.

Besides the order:
  core/core.h   includes only core/base: it declares the state groups and holds no block
  data headers  (*_blocks.h, blocks_*.h and the block layout) include only core/base, data/ and
                other data headers, and declare no routine, on one line or over several
  headers       no two define a struct or class of the same name: two definitions of one name
                in one namespace link without a word and break whichever file gets the other
  routines      none outside the tests runs past LONGEST_ROUTINE lines, from the first line of
                its head to its closing brace (a lambda counts with the routine around it): a
                longer one is split along its steps

Who writes each block of Core is held by block_writers.py beside this script, on clang's reading of
the code.

A data header holds structs, constants, capacities and constexpr layout helpers; the routines
that work on them are declared in the headers of their topics, so that touching a routine header
rebuilds only its users.

  python3 scripts/check_layers.py [--root DIR]
"""
import argparse
import pathlib
import re
import string
import sys

# From the bottom up. Where the order departs from the subsystem numbering, the line says why.
FOLDERS = [
    # The public headers a host includes as "wymo/...": they include nothing of ours.
    "include/wymo",
    "core/base",
    "data",
    "core/run",
    # The result areas handed to the host, with their names and resets: every subsystem fills
    # them and the input preparation resets them.
    "core/results",
    "core/exchange",
    # The material look-up and library: it stands on the run blocks and files only, and the
    # geometry sizes the header walls with its allowable stress.
    "core/materials",
    # Shared services that several subsystems call, each in a folder of its own.
    "core/checks",  # the item check and the check-message list
    "core/deck",    # the deck's line layout, fields and units, read by property lines and checks
    # Report page control and unit labels: above the deck, whose title, item and run word the
    # page heading prints.
    "core/pages",
    # The property package, by topic from its blocks up to the package set-up.
    "core/properties/blocks",
    "core/properties/records",
    "core/properties/state",
    "core/properties/eos",
    "core/properties/databanks",
    "core/properties/equilibrium",
    "core/properties/components",
    "core/properties/levels",
    "core/properties/curves",
    "core/properties/reports",
    "core/properties/checks",
    "core/properties/intake",
    "core/properties/setup",
    # The case heat balances (tube side and x-side): a leaf on the property package that the
    # geometry's heat-load set-up and the driver call, in a folder of its own below the geometry.
    "core/balance",
    # Below the input: the unit layout check lays out the passes with the geometry's own routine.
    "core/geometry",
    "core/input",
    "core/heat_transfer",
    "core/unitresults",
    # The thermal model, by sub-layer from the step up: the step's blocks, balance, update and
    # tables; the tube-side pressure change; the x-side installation and pressure balance; the
    # march over steps, groups and sweeps; the design mode and the design search; and on top the
    # calculation modes (main and checking calculation, option solvers, fan curve, dispatch).
    "core/model/step",
    "core/model/pressure",
    "core/model/xside",
    "core/model/march",
    "core/model/design",
    "core/model/modes",
    "core/reports",
    "core/legacy_input",
    "core/driver",
    # The engine class and the host's side of its calls (engine/host) are one room: the host
    # program's command line drives the engine class, whose transfers fill the host's maps.
    "engine",
    "screens",
    "app",
    # What the tests and the timing programs share (state laid out directly for a routine), the
    # timing programs, and the tests, which may include anything below them.
    "testing",
    "bench",
    "tests",
]
OURS = ("core/", "data/", "engine/", "app/", "screens/", "wymo/", "testing/", "bench/", "tests/")
SCANNED = ("include", "core", "data", "engine", "app", "screens", "testing", "bench", "tests")
BLOCK_MACHINERY = {"core/run/block_layout.h", "core/run/capacities.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A routine declared at namespace level: a return type, a name and an argument list, no body.
TYPE_DEFINITION = re.compile(r"^(?:template\s*<[^>]*>\s*)?(?:struct|class)\s+(?:alignas\([^)]*\)\s+)?"
                             r"([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^{;]*)?\{")
# The most lines a routine of the engine, its host or its tools may run to.
LONGEST_ROUTINE = 200
ROUTINE = re.compile(r"^(?!constexpr|inline|template|static_assert|using|struct|class|enum|"
                     r"namespace|typedef|extern|#|//)[\w:<>,\s\*&]+?[\s\*&]([A-Za-z_]\w*)\s*\(")


def folder_of(path: str) -> str | None:
    best = None
    for f in FOLDERS:
        if (path.startswith(f + "/") or path == f) and (best is None or len(f) > len(best)):
            best = f
    return best


def is_data_header(path: str) -> bool:
    name = path.rsplit("/", 1)[-1]
    if not name.endswith(".h"):
        return False
    return name.endswith("_blocks.h") or name.startswith("blocks_") or path in BLOCK_MACHINERY


def resolve(root: pathlib.Path, src: str, inc: str) -> str:
    """The tree path an include names: the including file's own folder first, then the tests'
    include folder for a test (tests include their helpers as "app/run_helpers.h"), then the root,
    then the tests' folder (a timing program that reaches for a test helper)."""
    here = (root / src).parent / inc
    if here.is_file():
        return here.resolve().relative_to(root.resolve()).as_posix()
    if src.startswith("tests/") and (root / "tests" / inc).is_file():
        return "tests/" + inc
    # Anything else that only the tests' include folder holds is a test helper, whoever names it.
    if not (root / inc).is_file() and (root / "tests" / inc).is_file():
        return "tests/" + inc
    return inc


def allowed(src: str, inc: str) -> str | None:
    """None when src may include inc, else the rule it breaks."""
    if not inc.startswith(OURS):
        return None
    if inc.startswith("wymo/"):
        inc = "include/" + inc
    if src == "core/core.h":
        return None if inc.startswith("core/base/") else "core/core.h includes only core/base"
    if src == "core/core.cpp":
        # It makes the groups, so it sees every block, and nothing else above core/base.
        if inc == "core/core.h" or inc.startswith(("core/base/", "data/")) or is_data_header(inc):
            return None
        return "core/core.cpp includes only core/core.h, core/base, data/ and data headers"
    if is_data_header(src) and not (inc.startswith(("core/base/", "data/")) or is_data_header(inc)):
        return "a data header includes only core/base, data/ and data headers"
    if inc == "core/core.h":
        return None
    a, b = folder_of(src), folder_of(inc)
    if a is None:
        return f"{src.rsplit('/', 1)[0]} is not in the declared folder order"
    if b is None:
        return f"{inc.rsplit('/', 1)[0]} is not in the declared folder order"
    if FOLDERS.index(b) > FOLDERS.index(a):
        return f"{a} is below {b}"
    return None


def declarations(text: str):
    """Yields (line number, statement) for each statement at namespace level, joined over lines."""
    depth = 0
    start, parts = 0, []
    in_macro = False
    for number, raw in enumerate(text.splitlines(), 1):
        line = re.sub(r"//.*", "", raw)
        # A preprocessor line, with the lines its backslashes continue, is no statement.
        if in_macro or re.match(r"^\s*#", line):
            in_macro = raw.rstrip().endswith("\\")
            continue
        if re.match(r"^\s*(namespace\b.*\{|\}\s*$)", line) and depth == 0:
            continue
        if depth == 0 and line.strip():
            if not parts:
                start = number
            parts.append(line.strip())
            joined = " ".join(parts)
            if joined.endswith((";", "{", "}")) or "{" in joined:
                yield start, joined
                parts = []
        depth += line.count("{") - line.count("}")
        if depth < 0:
            depth = 0


# What code_only blanks, each from its opening: a preprocessor line, comments, a raw string, a
# string or character literal.
NOT_CODE = re.compile(r'^[ \t]*#|//|/\*|R"([^(\s"]{0,16})\(|"|\'', re.MULTILINE)


def code_only(text: str) -> str:
    """The text with comments, string and character literals and preprocessor lines blanked,
    line breaks kept, so that braces count as the compiler sees them."""
    out, i, n = [], 0, len(text)
    while True:
        m = NOT_CODE.search(text, i)
        if not m:
            out.append(text[i:])
            return "".join(out)
        out.append(text[i:m.start()])
        token, at = m.group(0), m.start()
        if token.endswith("#"):
            # To the end of the line, and of the lines its backslashes continue.
            j = text.find("\n", at)
            while j >= 0 and text[at:j].rstrip().endswith("\\"):
                out.append("\n")
                at, j = j + 1, text.find("\n", j + 1)
            i = n if j < 0 else j
        elif token == "//":
            j = text.find("\n", at)
            i = n if j < 0 else j
        elif token == "/*":
            j = text.find("*/", at + 2)
            i = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", at, i))
        elif token.startswith("R") and not (at and (text[at - 1].isalnum() or text[at - 1] == "_")):
            j = text.find(")" + m.group(1) + '"', m.end())
            i = n if j < 0 else j + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", at, i))
        elif token == "'" and at and text[at - 1] in string.hexdigits and text[at + 1:at + 2].isalnum():
            out.append(token)  # the digit separator of 1'000 or 0xFF'FF
            i = at + 1
        elif token.startswith("R"):
            out.append("R")  # the end of a name: the quote after it opens an ordinary literal
            i = at + 1
        else:
            j = m.end()
            while j < n and text[j] != token and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(token * 2)
            i = j + 1


def routines(text: str):
    """Yields (first line, last line, name) of each routine defined at namespace or class level."""
    top = ("namespace", "class")
    stack = []  # per open brace: (kind, first line of its head, head)
    head, head_line = "", 0
    for number, line in enumerate(code_only(text).split("\n"), 1):
        for ch in line:
            if ch == "{":
                h = head.strip()
                if not all(kind in top for kind, _, _ in stack):
                    kind = "block"
                elif re.match(r"(inline\s+)?namespace\b|extern\b", h):
                    kind = "namespace"
                elif re.search(r"\b(struct|class|union|enum)\b[^()]*$", h):
                    kind = "class"
                elif re.search(r"\)[\s\w]*:(?!:)", h) and re.search(r"[\w>]$", h):
                    kind = "initialiser"  # a constructor's member braced in its initialiser list
                elif "(" in h and h.count("(") == h.count(")") and not h.endswith(("=", "]")):
                    kind = "routine"
                else:
                    kind = "block"
                stack.append((kind, head_line or number, h))
                if kind != "initialiser":
                    head, head_line = "", 0
            elif ch == "}":
                if not stack:
                    continue
                kind, first, h = stack.pop()
                if kind == "routine":
                    name = re.search(r"([~\w:]+)\s*(?:<[^()]*>)?\s*\(", h)
                    yield first, number, name.group(1) if name else h[:40]
                if kind == "initialiser":
                    head += "{}"
                elif all(k in top for k, _, _ in stack):
                    head, head_line = "", 0
            elif ch == ";":
                head, head_line = "", 0
            else:
                if not head_line and not ch.isspace():
                    head_line = number
                if all(kind in top for kind, _, _ in stack):
                    head += ch
        head += " "


def check(root: pathlib.Path) -> list[str]:
    faults = []
    defined: dict[str, str] = {}  # type name -> the header that defines it
    for folder in SCANNED:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            src = file.relative_to(root).as_posix()
            if folder_of(src) is None and src not in ("core/core.h", "core/core.cpp"):
                faults.append(f"{src}: {src.rsplit('/', 1)[0]} is not in the declared folder order")
            text = file.read_text()
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if m:
                    rule = allowed(src, resolve(root, src, m.group(1)))
                    if rule:
                        faults.append(f"{src}:{number}: {line.strip()}    ({rule})")
            if src.endswith(".h"):
                for number, statement in declarations(text):
                    m = TYPE_DEFINITION.match(statement)
                    if not m:
                        continue
                    first = defined.setdefault(m.group(1), f"{src}:{number}")
                    if first != f"{src}:{number}":
                        faults.append(f"{src}:{number}: {m.group(1)}    (defined again; first in {first})")
            if not src.startswith("tests/"):
                for first, last, name in routines(text):
                    if last - first + 1 > LONGEST_ROUTINE:
                        faults.append(f"{src}:{first}: {name} runs {last - first + 1} lines    "
                                      f"(a routine holds at most {LONGEST_ROUTINE})")
            if is_data_header(src):
                for number, statement in declarations(text):
                    if "{" in statement or "=" in statement.split("(", 1)[0]:
                        continue
                    if ROUTINE.match(statement) and statement.rstrip().endswith(";"):
                        faults.append(f"{src}:{number}: {statement[:70]}    (a data header declares no routine)")
    return faults


def main() -> int:
    ap = argparse.ArgumentParser(description="Checks the include layering of the tree.")
    ap.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    args = ap.parse_args()
    faults = check(args.root)
    for f in faults:
        print(f)
    if faults:
        print(f"layering: {len(faults)} offending line(s)")
        return 1
    print("layering: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
