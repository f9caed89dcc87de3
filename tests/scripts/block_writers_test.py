#!/usr/bin/env python3
"""The block-writer check reads a small tree with clang and refuses every form a write of a block
takes from a room its table does not name: assignment, compound assignment, increment, a changing
member call, a reference bound to a part and written through, a part or the whole block handed out
to a routine that writes it (in the room, or a helper of core/base), another name for the core, a
pointer to it, a macro, std::swap, const_cast, a lambda's init-capture, an address written through
and a view handed on. Reads in the same file, a const reference, a const call and a routine that
only reads what it is handed pass, and so does a write from a room the table names; a block of Core
without a row is refused, and so is a row naming a room that does not write its block."""
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "block_writers.py"
sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, str(SCRIPT.parent))
import block_writers  # noqa: E402

HAS_CLANG = block_writers.load_cindex() is not None


def core_header(extra: str = "") -> str:
    """A core with every block the table names (UPUNIT defined, the others declared only)."""
    blocks = [b for b in block_writers.WRITERS if b != "UPUNIT"]
    return ("#pragma once\n#include <array>\n#include <cstdint>\nnamespace wymo {\n"
            "struct UPUNIT {\n    double GFARUU = 0;\n    double GFARBU[4] = {};\n    std::array<double, 4> flows{};\n"
            "    void set(double v) { GFARUU = v; }\n    double get() const { return GFARUU; }\n};\n"
            + "".join(f"struct T_{b};\n" for b in blocks) + "using T_UPUNIT = UPUNIT;\n"
            + "struct Core {\n    wymo::UPUNIT& UPUNIT;\n"
            + "".join(f"    T_{b}& {b};\n" for b in blocks) + extra + "};\n}  // namespace wymo\n")


HELPERS = {
    # A routine of core/reports that writes what it is handed, one that only reads, one whose body
    # no unit holds, and a helper of core/base (no room: its caller writes).
    "core/reports/fill.h": "#pragma once\n#include <span>\n#include \"core/core.h\"\nnamespace wymo {\n"
                           "void fill_out(double& x);\nvoid fill_block(UPUNIT& u);\ndouble read_block(const UPUNIT& u);\n"
                           "void fill_view(std::span<double> v);\nvoid elsewhere(double& x);\n}\n",
    "core/reports/fill.cpp": "#include \"core/reports/fill.h\"\nnamespace wymo {\n"
                             "void fill_out(double& x) { x = 1.0; }\n"
                             "void fill_block(UPUNIT& u) { u.GFARUU = 2.0; }\n"
                             "double read_block(const UPUNIT& u) { return u.GFARUU + u.get(); }\n"
                             "void fill_view(std::span<double> v) { v[0] = 3.0; }\n}\n",
    "core/base/zero.h": "#pragma once\nnamespace wymo {\ninline void zero(double& x) { x = 0.0; }\n}\n",
    # A routine of core/pages that hands what it is handed on to the writer in core/reports.
    "core/pages/pass.cpp": "#include \"core/reports/fill.h\"\nnamespace wymo {\n"
                              "void pass_on(double& x) { fill_out(x); }\n}\n",
    # core/model may write UPUNIT: the table names it; the rooms it hands a part to may not.
    "core/model/modes/draught.cpp": "#include \"core/core.h\"\nnamespace wymo {\nvoid pass_on(double& x);\n"
                                    "void draught(Core& c) { c.UPUNIT.GFARUU = 1.0; ++c.UPUNIT.GFARBU[1]; }\n"
                                    "void hand(Core& c) { pass_on(c.UPUNIT.GFARBU[2]); }\n}\n",
}

# (form, the body of a routine of core/reports holding it). Each routine stands on its own lines;
# the check must name a line of it.
PLANTED = [
    ("an assignment", "c.UPUNIT.GFARUU = 1.0;"),
    ("a compound assignment of an element", "c.UPUNIT.GFARBU[2] += 1.0;"),
    ("an increment", "c.UPUNIT.GFARUU++;"),
    ("a changing member call", "c.UPUNIT.flows.fill(0.0);"),
    ("a changing member function of the block", "c.UPUNIT.set(4.0);"),
    ("a reference bound and written through", "double& r = c.UPUNIT.GFARUU;\n    r = 2.0;"),
    ("a part handed out to a routine that writes it", "fill_out(c.UPUNIT.GFARUU);"),
    ("the whole block handed out to a routine that writes it", "fill_block(c.UPUNIT);"),
    ("a part handed to a routine whose body is not read", "elsewhere(c.UPUNIT.GFARBU[0]);"),
    ("a part handed to a helper of core/base", "zero(c.UPUNIT.GFARUU);"),
    ("another name for the core", "Core& k = c;\n    k.UPUNIT.GFARUU = 5.0;"),
    ("a pointer to the core", "Core* p = &c;\n    p->UPUNIT.GFARUU = 6.0;"),
    ("a macro", "SET_FLOW(c, 7.0);"),
    ("std::swap", "double t = 0;\n    std::swap(c.UPUNIT.GFARUU, t);"),
    ("const_cast", "const wymo::UPUNIT& u = c.UPUNIT;\n    const_cast<wymo::UPUNIT&>(u).GFARUU = 8.0;"),
    ("an init-capture", "auto f = [&u = c.UPUNIT] { u.GFARUU = 9.0; };\n    f();"),
    ("an address written through", "double* a = &c.UPUNIT.GFARUU;\n    *a = 10.0;"),
    ("an array's elements through a pointer", "double* e = c.UPUNIT.GFARBU;\n    e[3] = 11.0;"),
    ("a view handed on", "fill_view(c.UPUNIT.GFARBU);"),
]
READS = ("double v = c.UPUNIT.GFARUU + c.UPUNIT.get() + c.UPUNIT.GFARBU[1];\n"
         "    const double& cr = c.UPUNIT.GFARUU;\n    const double* cp = &c.UPUNIT.GFARUU;\n"
         "    double w = read_block(c.UPUNIT) + cr + *cp + c.UPUNIT.flows[0];\n    (void)v;\n    (void)w;")


def planted_file() -> tuple[str, list[tuple[str, int, int]]]:
    """The planted routines, with the first and last line of each."""
    lines = ["#include <utility>", "#include \"core/base/zero.h\"", "#include \"core/reports/fill.h\"",
             "#define SET_FLOW(core, v) ((core).UPUNIT.GFARUU = (v))", "namespace wymo {"]
    spans = []
    for k, (why, body) in enumerate(PLANTED + [("reads", READS)]):
        first = len(lines) + 1
        lines += [f"void planted_{k}(Core& c) {{", *("    " + body).split("\n"), "}"]
        spans.append((why, first, len(lines)))
    lines.append("}  // namespace wymo")
    return "\n".join(lines) + "\n", spans


def run(files: dict[str, str], batched: tuple[str, ...] = ()) -> tuple[int, str]:
    """The check on a tree of the given files; the sources named in batched are compiled as one
    batch (a unity build's source that includes them), as the sanitizer build compiles the core."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            f = pathlib.Path(root, path)
            f.parent.mkdir(parents=True, exist_ok=True)
            f.write_text(text)
        build = pathlib.Path(root, "build")
        build.mkdir()
        units = [str(pathlib.Path(root, p)) for p in files if p.endswith(".cpp") and p not in batched]
        if batched:
            batch = build / "CMakeFiles" / "wymo_core.dir" / "Unity" / "unity_core_0_cxx.cxx"
            batch.parent.mkdir(parents=True)
            batch.write_text("".join(f'#include "{pathlib.Path(root, p)}"\n' for p in batched))
            units.append(str(batch))
        build.joinpath("compile_commands.json").write_text(json.dumps(
            [{"directory": str(build), "file": u, "command": f"clang++ -std=c++20 -I{root} -c {u}"} for u in units]))
        done = subprocess.run([sys.executable, str(SCRIPT), "--check", "--root", root, "--build", str(build),
                               "--jobs", "1"], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


@unittest.skipUnless(HAS_CLANG, "clang's Python binding is not installed (scripts/setup.sh sanitizers)")
class BlockWriters(unittest.TestCase):
    def test_every_planted_write_is_refused_and_reads_pass(self):
        text, spans = planted_file()
        code, out = run({"core/core.h": core_header("    T_UPUNIT& NEW_BLOCK;\n"),
                         "core/reports/planted.cpp": text, **HELPERS})
        self.assertEqual(code, 1, out)
        # A member function of the block writes from where it is defined (here core/core.h, the
        # room core); every other form from core/reports. Each refusal names the planted line.
        refused = [ln for ln in out.splitlines() if re.search(r"writes UPUNIT: the room core(/reports)? may not", ln)]
        lines = {int(n) for ln in refused for n in re.findall(r"core/reports/planted\.cpp:(\d+)", ln)}
        for why, first, last in spans:
            with self.subTest(why):
                found = {n for n in lines if first <= n <= last}
                if why == "reads":
                    self.assertEqual(found, set(), out)
                else:
                    self.assertTrue(found, f"{why} (lines {first}-{last}) not refused:\n{out}")
        # The routine that writes what it is handed is named where it writes, with the hand-over;
        # a room that hands the part on to it writes it too, and the room the table names passes.
        self.assertRegex(out, r"core/reports/fill\.cpp:3: assigned, as a parameter of the routine \(handed at "
                              r"core/reports/planted\.cpp:\d+\)")
        self.assertRegex(out, r"core/core\.h:\d+: assigned, as a parameter of the routine \(handed at "
                              r"core/reports/planted\.cpp:\d+\)    \(writes UPUNIT: the room core may not write it")
        self.assertIn("core/reports/fill.cpp:3: assigned, as a parameter of the routine (handed at "
                      "core/model/modes/draught.cpp:5)    (writes UPUNIT: the room core/reports may not", out)
        self.assertIn("core/pages/pass.cpp:3: handed on to a routine that writes it (handed at "
                      "core/model/modes/draught.cpp:5)    (writes UPUNIT: the room core/pages may not", out)
        self.assertNotIn("the room core/model may not", out)
        self.assertIn("NEW_BLOCK    (a block of Core that scripts/block_writers.py does not name)", out)
        # A room the table names that writes the block no longer is refused too: the row is stale.
        self.assertIn("scripts/block_writers.py: UPUNIT    (names core/balance, which does not write it)", out)


    def test_sources_compiled_in_a_batch_are_read_each_as_its_own(self):
        # The writes of the routines in the batch are found and placed in their own files.
        text, _ = planted_file()
        code, out = run({"core/core.h": core_header(), "core/reports/planted.cpp": text, **HELPERS},
                        batched=("core/reports/fill.cpp", "core/pages/pass.cpp", "core/model/modes/draught.cpp"))
        self.assertEqual(code, 1, out)
        self.assertIn("core/pages/pass.cpp:3: handed on to a routine that writes it (handed at "
                      "core/model/modes/draught.cpp:5)    (writes UPUNIT: the room core/pages may not", out)
        self.assertIn("core/reports/fill.cpp:3: assigned, as a parameter of the routine (handed at "
                      "core/model/modes/draught.cpp:5)    (writes UPUNIT: the room core/reports may not", out)


class CannotRead(unittest.TestCase):
    def test_a_check_that_cannot_read_the_code_fails(self):
        # No compile_commands.json (or no binding): exit 2 and the reason, never a pass.
        code, out = run({"core/core.h": core_header()})
        self.assertEqual(code, 2, out)
        self.assertIn("block writers: not checked:", out)
        self.assertNotIn("block writers: ok", out)


if __name__ == "__main__":
    if not unittest.main(exit=False).result.wasSuccessful():
        sys.exit(1)
    # Without the binding the planted writes were not read: told to ctest as a skip (77), so that
    # such a machine does not pass the row.
    sys.exit(0 if HAS_CLANG else 77)
