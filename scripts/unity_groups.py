#!/usr/bin/env python3
"""The batches the libraries' sources are compiled in by the sanitizer build (cmake/unity_groups.cmake).

One batch is one compile: the headers its sources share are read and their inline code made once,
not once a source. Sources of one batch are read one after another as one unit, so what a source
declares for itself (in its unnamed namespace, `static`, or at namespace scope, a macro it defines)
is seen by those after it, and so is what the headers it includes declare. Two sources are
therefore never put in one batch where one declares a name that the other, or a header of the tree
the other includes, declares too: the later one would not compile, or would quietly call the
other's function where the overloads of a name meet. A source that brings in a whole namespace (`using namespace`) is left out of every
batch. A source no batch names (a new one) is compiled on its own, so a new file never breaks the
build; run this again to batch it.

The names are read by clang (its Python binding, as scripts/block_writers.py reads the tree), from
the build folder's compile_commands.json (the asan preset's build/asan-clang by default):

  python3 scripts/unity_groups.py [--build DIR]    writes cmake/unity_groups.cmake
"""
import argparse
import os
import pathlib
import re
import sys
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import block_writers  # noqa: E402  (its reading of compile_commands.json and of clang's binding)

# Sources a batch holds at most: larger batches save little more and cost a rebuild of more
# sources when one of them changes.
BATCH = 8
# The libraries whose sources are batched, each folder's sources with one another only (the
# screens program is no library).
LIBRARIES = ("core/", "engine/", "screens/")
PROGRAMS = ("screens/tool/",)
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "cmake" / "unity_groups.cmake"

# libclang cursor kinds (numbers: the Python binding of clang 14 lacks some names).
NAMESPACE = 22
LINKAGE_SPEC = 23
USING_DIRECTIVE = 34
MACRO_DEFINITION = 501
ENUM = 5
# struct, union, class, enum, function, variable, typedef, function and class templates, partial
# specialisation, namespace alias, using declaration, alias, alias template
DECLARED = {2, 3, 4, 5, 8, 9, 20, 30, 31, 32, 33, 35, 36, 601}


def declared_names(job):
    """The names one source declares at namespace scope in its own text, and whether it brings in
    a whole namespace."""
    path, flags = job
    ci = block_writers.load_cindex()
    index = ci.Index.create()
    tu = index.parse(path, args=[*flags, "-w"],
                     options=ci.TranslationUnit.PARSE_DETAILED_PROCESSING_RECORD
                     | ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES)
    errors = [d for d in tu.diagnostics if d.severity >= 3]
    if errors:
        raise RuntimeError(f"{path}: clang could not read it: {errors[0]}")
    names, headers, widens = set(), set(), False
    real, tree = os.path.realpath(path), os.path.realpath(ROOT) + os.sep

    def where(cursor):
        f = cursor.location.file
        return None if f is None else os.path.realpath(f.name)

    def walk(cursor):
        nonlocal widens
        for child in cursor.get_children():
            at = where(child)
            if at is None or not (at == real or at.startswith(tree)):
                continue
            kind = child.kind.value
            held = names if at == real else headers
            if kind in (NAMESPACE, LINKAGE_SPEC):
                walk(child)
            elif kind == USING_DIRECTIVE:
                widens = widens or at == real
            elif kind == MACRO_DEFINITION:
                held.add(child.spelling)
            elif kind in DECLARED:
                # A definition of what a header declares is the header's name, not the source's.
                canonical = child.canonical
                if at == real and canonical is not None and where(canonical) != real:
                    continue
                if child.spelling and "(unnamed" not in child.spelling and "(anonymous" not in child.spelling:
                    held.add(child.spelling)
                if kind == ENUM and not child.is_scoped_enum():
                    held.update(e.spelling for e in child.get_children())

    walk(tu.cursor)
    return path, sorted(names), sorted(headers), widens


def batches(sources):
    """Greedy batches of at most BATCH sources of one room, no two declaring one name."""
    rooms: dict[str, list] = {}
    for rel, names, headers, widens in sources:
        if widens:
            continue
        parts = rel.split("/")
        room = "/".join(parts[:2]) if len(parts) > 2 else parts[0]
        rooms.setdefault(room, []).append((rel, set(names), set(headers)))
    out = []
    for room in sorted(rooms):
        # Each batch: its sources, the names they declare, and the names their headers declare.
        groups: list[tuple[list[str], set, set]] = []
        for rel, names, headers in sorted(rooms[room]):
            for members, own, seen in groups:
                if len(members) < BATCH and not (names & (own | seen)) and not (own & headers):
                    members.append(rel)
                    own |= names
                    seen |= headers
                    break
            else:
                groups.append(([rel], set(names), set(headers)))
        for k, (members, _, _) in enumerate(groups):
            if len(members) > 1:
                out.append((f"{room.replace('/', '_')}_{k}", members))
    return out


def main() -> int:
    ap = argparse.ArgumentParser(description="Writes the batches of the libraries' sources for the sanitizer build.")
    ap.add_argument("--build", type=pathlib.Path, default=ROOT / "build" / "asan-clang")
    args = ap.parse_args()
    if block_writers.load_cindex() is None:
        print("clang's Python binding is not installed: scripts/setup.sh sanitizers installs it", file=sys.stderr)
        return 2
    real_root = os.path.realpath(ROOT)
    units = [(p, f) for p, f in block_writers.compile_commands(ROOT, args.build)
             if os.path.relpath(p, real_root).startswith(LIBRARIES)
             and not os.path.relpath(p, real_root).startswith(PROGRAMS)]
    with ProcessPoolExecutor(os.cpu_count() or 1) as pool:
        read = list(pool.map(declared_names, units))
    sources = [(os.path.relpath(p, real_root), names, headers, widens) for p, names, headers, widens in read]
    lines = ["# Written by scripts/unity_groups.py: the batches the sanitizer build compiles the libraries' sources in.",
             "# A source no batch names is compiled on its own. Run the script again after adding sources."]
    for name, members in batches(sources):
        files = " ".join(f"${{PROJECT_SOURCE_DIR}}/{m}" for m in members)
        lines.append(f"set_source_files_properties({files}\n                            PROPERTIES UNITY_GROUP {name})")
    OUT.write_text("\n".join(lines) + "\n")
    print(f"{OUT.relative_to(ROOT)}: {sum(1 for _ in batches(sources))} batches")
    return 0


if __name__ == "__main__":
    sys.exit(main())
