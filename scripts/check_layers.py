#!/usr/bin/env python3
"""Checks the include layering of the tree; prints every offending include line and exits 1.

  core/base     includes nothing of ours but core/base
  data/         includes only core/base and data/
  core/run      (the bottom services of the subsystems) includes only core/base, data/, core/run
                and data headers
  core/<sub>    (every subsystem) never includes core/driver/, engine/ or app/
  engine/       never includes app/
  core/core.h   includes only data headers, core/base and data/
  data headers  (*_blocks.h, blocks_*.h and the block layout) include only core/base, data/ and
                other data headers, and declare no routine

A data header holds structs, constants, capacities and constexpr layout helpers; the routines
that work on them are declared in the headers of their topics, so that touching a routine header
rebuilds only its users.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OURS = ("core/", "data/", "engine/", "app/")
BLOCK_MACHINERY = {"core/run/block_layout.h", "core/run/capacities.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A routine declared at namespace level: a return type, a name and an argument list, no body.
ROUTINE = re.compile(r"^(?!constexpr|inline|template|static_assert|using|struct|class|enum|"
                     r"namespace|typedef|extern|#|//|\s)[\w:<>,\s\*&]+?[\s\*&]([A-Za-z_]\w*)\s*\(")


def is_data_header(path: str) -> bool:
    name = path.rsplit("/", 1)[-1]
    return name.endswith("_blocks.h") or name.startswith("blocks_") or path in BLOCK_MACHINERY


def allowed(src: str, inc: str) -> str | None:
    """None when src may include inc, else the rule it breaks."""
    if not inc.startswith(OURS):
        return None
    if src.startswith("core/base/"):
        return None if inc.startswith("core/base/") else "core/base includes only core/base"
    if src.startswith("data/"):
        return None if inc.startswith(("core/base/", "data/")) else "data/ includes only core/base and data/"
    if src == "core/core.h" or is_data_header(src):
        if inc.startswith(("core/base/", "data/")) or is_data_header(inc):
            return None
        return "a data header includes only core/base, data/ and data headers"
    if src.startswith("core/") and not src.startswith("core/driver/"):
        if inc.startswith(("core/driver/", "engine/", "app/")):
            return "a subsystem never includes core/driver/, engine/ or app/"
        if src.startswith("core/run/") and not (
            inc.startswith(("core/base/", "data/", "core/run/")) or inc == "core/core.h" or is_data_header(inc)
        ):
            return "core/run includes only core/base, data/, core/run and data headers"
    if src.startswith("engine/") and inc.startswith("app/"):
        return "engine/ never includes app/"
    return None


def main() -> int:
    faults = []
    for folder in ("core", "data", "engine", "app"):
        for file in sorted((ROOT / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            src = file.relative_to(ROOT).as_posix()
            depth = 0
            for number, line in enumerate(file.read_text().splitlines(), 1):
                m = INCLUDE.match(line)
                if m:
                    rule = allowed(src, m.group(1))
                    if rule:
                        faults.append(f"{src}:{number}: {line.strip()}    ({rule})")
                    continue
                if is_data_header(src) and depth == 0:
                    r = ROUTINE.match(line)
                    if r and "{" not in line and not line.rstrip().endswith((",", "{")):
                        faults.append(f"{src}:{number}: {line.strip()}    (a data header declares no routine)")
                if not re.match(r"^(namespace\b.*\{|\}\s*// namespace)", line):
                    depth += line.count("{") - line.count("}")
    for f in faults:
        print(f)
    if faults:
        print(f"layering: {len(faults)} offending line(s)")
        return 1
    print("layering: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
