#!/usr/bin/env python3
"""The layering script refuses an include that runs up or sideways against the declared folder
order, a folder the order does not name, a routine declared in a data header, on one line or
over several, a struct defined in two headers and a routine past 200 lines; and it passes what the
order allows (a forward declaration and a definition of one name among them). The block writers
have a test of their own (block_writers_test.py)."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"


def run(files: dict[str, str]) -> tuple[int, str]:
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            f = pathlib.Path(root, path)
            f.parent.mkdir(parents=True, exist_ok=True)
            f.write_text(text)
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_downward_includes_pass(self):
        code, out = run({
            "core/input/a.cpp": '#include "core/properties/setup/b.h"\n#include "core/run/c.h"\n',
            "core/properties/setup/b.h": '#include "core/properties/blocks/d_blocks.h"\n',
            "core/properties/blocks/d_blocks.h": "struct D { int x; };\n",
            "core/run/c.h": "",
            # A test includes its own helpers through the tests' include folder, and anything below.
            "tests/app/a_test.cpp": '#include "app/run_helpers.h"\n#include "bench/x.h"\n#include "core/run/c.h"\n',
            "tests/app/run_helpers.h": '#include "testing/b.h"\n',
            "testing/b.h": '#include "core/run/c.h"\n',
            "bench/x.h": '#include "testing/b.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_refusals(self):
        rows = [
            ("an include up the order", {"core/properties/intake/a.cpp": '#include "core/input/b.h"\n'},
             "core/properties/intake is below core/input"),
            ("an include sideways between property topics",
             {"core/properties/eos/a.cpp": '#include "core/properties/levels/b.h"\n'},
             "core/properties/eos is below core/properties/levels"),
            ("a folder the order does not name", {"core/misc/a.cpp": '#include "core/run/b.h"\n'},
             "core/misc is not in the declared folder order"),
            ("core.h holding a block", {"core/core.h": '#include "core/run/blocks_q.h"\n'},
             "core/core.h includes only core/base"),
            ("a data header including a routine header",
             {"core/run/x_blocks.h": '#include "core/run/messages.h"\n'},
             "a data header includes only core/base, data/ and data headers"),
            ("a routine declared in a data header on one line",
             {"core/run/x_blocks.h": "namespace wymo {\nint64_t COUNT_WORDS(Core& c);\n}  // namespace wymo\n"},
             "a data header declares no routine"),
            ("a routine declared over two lines",
             {"core/run/x_blocks.h": "namespace wymo {\nvoid RESET_BLOCK(Core& c,\n                 int64_t k);\n"
                                     "}  // namespace wymo\n"},
             "a data header declares no routine"),
            ("a timing program including a test helper",
             {"bench/a.cpp": '#include "model/fixture.h"\n', "tests/model/fixture.h": ""},
             "bench is below tests"),
            ("a march file including the calculation modes above it",
             {"core/model/march/a.cpp": '#include "core/model/modes/b.h"\n'},
             "core/model/march is below core/model/modes"),
            ("one struct name defined in two headers",
             {"core/geometry/a.h": "namespace wymo {\nstruct TraceValue {\n    int i;\n};\n}  // namespace wymo\n",
              "core/heat_transfer/b.h": "namespace wymo {\nstruct TraceValue : Base {\n    double r;\n};\n}\n"},
             "TraceValue    (defined again; first in core/geometry/a.h:2)"),
        ]
        for why, files, rule in rows:
            with self.subTest(why):
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertIn(rule, out)

    def test_a_forward_declaration_and_its_definition_pass(self):
        code, out = run({"core/core.h": "namespace wymo {\nstruct QCNTRL;\n}\n",
                         "core/run/blocks_q.h": "namespace wymo {\nstruct QCNTRL {\n    int x;\n};\n}\n"})
        self.assertEqual(code, 0, out)

    def test_data_header_keeps_structs_members_constexpr_helpers_and_macros(self):
        code, out = run({"core/run/x_blocks.h": (
            "namespace wymo {\n"
            "struct X {\n    int64_t a = 0;\n    void reset(int64_t k,\n               int64_t n);\n};\n"
            "constexpr int64_t words(int64_t n) { return n * 8; }\n"
            "inline constexpr int64_t N = 5;\n"
            "#define WYMO_DECLARE_RESET(name) \\\n    void name(Core& c);\n"
            "}  // namespace wymo\n")})
        self.assertEqual(code, 0, out)


def routine(lines: int, head: str = "int64_t STEP_SUMS(Core& c,\n                  int64_t k) {\n",
            filler: str = "    c.x += k;\n") -> str:
    """A routine of `lines` lines from the first of its head to its closing brace."""
    body = lines - head.count("\n") - 1
    return head + filler * body + "}\n"


class RoutineLength(unittest.TestCase):
    def test_a_routine_of_200_lines_passes_and_one_of_201_is_refused(self):
        for lines, refused in ((200, False), (201, True)):
            with self.subTest(lines=lines):
                code, out = run({"core/model/step/a.cpp": "namespace wymo {\n\n// Sums.\n" + routine(lines) + "}\n"})
                self.assertEqual(code, 1 if refused else 0, out)
                if refused:
                    self.assertIn("core/model/step/a.cpp:4: STEP_SUMS runs 201 lines", out)

    def test_braces_that_are_no_code_neither_open_nor_close(self):
        # Each line would close the routine early, or open a block that never ends, if it counted.
        tricky = ['    // }\n', '    /* } */\n', '    const char* t = "}";\n', "    char b = '}';\n",
                  '    auto r = R"x(})x";\n', "#define CLOSE }\n", "    int64_t n = 1'000;\n",
                  "    const char q = '\\'';\n"]
        body = "".join(tricky) + "    c.x += k;\n" * (201 - 3 - len(tricky))
        code, out = run({"core/model/step/a.cpp": "int64_t STEP_SUMS(Core& c,\n                  int64_t k) {\n"
                                                  + body + "}\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("STEP_SUMS runs 201 lines", out)

    def test_what_counts_as_one_routine(self):
        rows = [
            ("a member defined in its class",
             "struct Step {\n" + routine(201, "    double sum(int64_t k) const {\n") + "};\n", "sum runs 201"),
            ("a lambda counts with the routine around it",
             "void MARCH(Core& c, int64_t k) {\n    auto one = [&](int64_t s) {\n" + "        c.x += s;\n" * 100
             + "    };\n" + "    one(k);\n" * 97 + "}\n", "MARCH runs 201"),
            ("a constructor with its initialisers",
             "struct Step {\n" + routine(201, "    Step(int64_t k)\n        : n(k), total{0.0} {\n") + "};\n",
             "a.cpp:3: Step runs 201"),
        ]
        for why, text, refusal in rows:
            with self.subTest(why):
                code, out = run({"core/model/step/a.cpp": "namespace wymo {\n" + text + "}\n"})
                self.assertEqual(code, 1, out)
                self.assertIn(refusal, out)

    def test_tables_and_types_are_no_routines_and_tests_are_not_held(self):
        table = "inline constexpr Row ROWS[] = {\n" + "    {1, 2, f(3)},\n" * 300 + "};\n"
        lookup = "const FArray<double, 300> T = [] {\n" + "    x(1) = 2;\n" * 300 + "    return x;\n}();\n"
        kinds = "enum class Kind : int64_t {\n" + "    K,\n" * 300 + "};\n"
        code, out = run({"core/model/step/a.cpp": "namespace wymo {\n" + table + lookup + kinds + "}\n",
                         "tests/model/a_test.cpp": "TEST(Step, Long) {\n" + "    EXPECT_EQ(1, 1);\n" * 300 + "}\n"})
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
