#!/usr/bin/env python3
"""Who may write each block of the core: the table, and the check that holds the tree to it.

`Core&` reaches every block, so the type says nothing of what a routine may touch. WRITERS names,
for each block of `Core` (core/core.h), the rooms whose code may write it; a block that three or
more rooms write says why in one line. `--check` refuses a write from a room the table does not
name, a room the table names that no longer writes the block, and a block of Core the table lacks.

A room is a subsystem folder of the core (core/model, core/properties, ...; core/core.cpp, which
makes the groups, is the room "core"), or a top-level folder above it (engine, with engine/host;
screens; app). core/base and data/ are no room: their routines are helpers that write only what a
caller hands them. The tests, and what they share with the timing programs (testing/, bench/), lay
state out for a routine directly and are no room.

The writes are read from the compiler's own view of the code: clang parses every translation unit
of the rooms that compile_commands.json lists (macros expanded, overloads and `auto` resolved) and
each use of a block of Core, or of any part of it, is followed up the expression around it. A use
writes when it is assigned, compound-assigned, incremented or decremented, has a changing member
function called on it, is handed to std::swap or to any routine through a non-const reference, a
pointer or a view (ArrayRef, ShapedRef, std::span) of non-const elements, or is returned as one.
What is bound to a reference, a pointer or a view (a local, a range-for element, a lambda's
init-capture) is followed through that name; const_cast takes the const back off; a use the
reading below does not know counts as a write. The core itself may have any name or be reached
through a pointer: what counts is that the member named is a block of Core. A part handed to a
routine of a room is written where that routine (or one it hands the part on to) writes its
parameter, and by every room that hands it on to such a routine, the first caller's too; handed to
a helper (core/base, the standard library, a call through a pointer or a virtual function, a routine
whose body no unit holds), the caller's room writes it. What a routine's result or a reference
member of an aggregate does after the routine that makes it is not followed: a routine that returns
a way to write a block, and a braced aggregate that keeps one, write it where they do so.

  python3 scripts/block_writers.py [--build DIR]           prints the rooms that write each block now
  python3 scripts/block_writers.py --check [--build DIR]   exits 1 on a write the table does not allow,
                                                           2 when it cannot read the code

DIR is the build folder whose compile_commands.json lists the translation units (the asan preset's
build/asan-clang by default, configured first when it has none).
"""
import argparse
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

# Block: (rooms that may write it, why three or more rooms do; "" for fewer).
WRITERS: dict[str, tuple[tuple[str, ...], str]] = {
    "platform": (("core/run", "engine", "screens"),
        "the outside services: the engine and the screens install them, the run's platform set-up fills its "
        "defaults"),
    "case_services": (("core/driver", "engine"), ""),
    "CASE_GEOMETRY_INPUT": (("core/geometry",), ""),
    "DESIGN_SEARCH_MEMORY": (("core/driver", "core/model"), ""),
    "units": ((
        "core/driver", "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/materials",
        "core/model", "core/pages", "core/properties", "core/reports", "core/run", "core/unitresults",),
        "the open run files: every room that writes a report or trace line, or reads a run file, moves a unit on"),
    "QCNTRL": ((
        "core/deck", "core/driver", "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input",
        "core/model", "core/results", "core/run",),
        "the run's control words: options read, iteration and convergence set, run mode, message counts, resets; "
        "the deck's block unit sets handed out by the deck layout; the block table hands out its address (result "
        "resets by name, the trace)"),
    "QDVICE": (("core/deck", "core/driver", "core/input", "core/legacy_input", "core/run"),
        "the device and report settings: the deck's format, both input roads, the run settings and run files"),
    "QMONTR": (("core/driver", "core/input", "core/legacy_input", "core/run"),
        "the monitor switches: set by both input roads and the driver's run settings; the block table hands out "
        "its address (result resets by name, the trace)"),
    "QGTUBE": ((
        "core/driver", "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/materials",
        "core/model", "core/run", "core/unitresults",),
        "the tube types: read by both roads, completed by geometry, materials and design, set per candidate, "
        "their densities by the unit weights; the block table hands out its address (result resets by name, the "
        "trace)"),
    "QGBUND": (("core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model", "core/run"),
        "the bundle geometry: read by both roads, derived by geometry, changed per candidate by search and "
        "driver; the block table hands out its address (result resets by name, the trace)"),
    "QGUNIT": ((
        "core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model", "core/results",
        "core/run", "core/unitresults",),
        "the unit's layout: read by both roads, derived, changed per candidate, its fan words by unit results; "
        "the block table hands out its address (result resets by name, the trace)"),
    "QXFOUL": (("core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/run"),
        "the x-side fouling words: read by both input roads, completed by the geometry, set by the step; the "
        "block table hands out its address (result resets by name, the trace)"),
    "QTFOUL": (("core/heat_transfer", "core/input", "core/legacy_input", "core/model", "core/run"),
        "the tube-side fouling: read by both roads, set by the step's wall fouling and the model; the block table "
        "hands out its address (result resets by name, the trace)"),
    "QPBUND": ((
        "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/model", "core/results",
        "core/run",),
        "the bundle's pressure-drop words: read by both roads, derived by geometry, set by step and model, reset; "
        "the block table hands out its address (result resets by name, the trace)"),
    "QAIRDV": (("core/geometry", "core/input", "core/legacy_input", "core/run"),
        "the x-side device words: read by both input roads and completed by the geometry; the block table hands "
        "out its address (result resets by name, the trace)"),
    "QTHEAT": ((
        "core/balance", "core/driver", "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input",
        "core/results", "core/run",),
        "the tube-side heat words: read by both roads, completed by geometry, step and the heat balances, set per "
        "candidate, reset; the block table hands out its address (result resets by name, the trace)"),
    "QHUNIT": (("core/heat_transfer", "core/model", "core/properties", "core/reports", "core/run"),
        "the unit's heat words: the step and the model set them, the package's flash its bubble and dew points, "
        "for the model and the reports; the block table hands out its address (result resets by name, the trace)"),
    "QDESGN": (("core/input", "core/legacy_input", "core/model", "core/run"),
        "the design words: read by both input roads and changed by the design search; the block table hands out "
        "its address (result resets by name, the trace)"),
    "QFANCH": (("core/input", "core/legacy_input", "core/model", "core/run"),
        "the fan curve words: read by both input roads and solved by the model's fan curve; the block table hands "
        "out its address (result resets by name, the trace)"),
    "QFANHW": (("core/driver", "core/input", "core/legacy_input", "core/model", "core/run", "core/unitresults"),
        "the fan hardware: read by both roads, chosen by the fan curve and unit results, set per candidate; the "
        "block table hands out its address (result resets by name, the trace)"),
    "UARINL": ((
        "core/balance", "core/driver", "core/geometry", "core/input", "core/legacy_input", "core/properties",
        "core/run", "core/unitresults",),
        "the x-side inlet: given by both roads, completed by geometry, the package's air state and the unit "
        "results' altitude, balanced by the air-side balance the driver calls; the block table hands out its "
        "address (result resets by name, the trace)"),
    "UAROUT": ((
        "core/balance", "core/driver", "core/input", "core/legacy_input", "core/model", "core/properties",
        "core/run", "core/unitresults",),
        "the x-side outlet: given by both roads, calculated by the model, unit results, the air-side balance and "
        "the package's air state, restored by the driver; the block table hands out its address (result resets by "
        "name, the trace)"),
    "UPUNIT": ((
        "core/balance", "core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model",
        "core/run",),
        "the air flow and pressure: given by both roads, started by the driver, spread over the bundles by the "
        "geometry, set by the air-side balance, solved by the model's draught; the block table hands out its "
        "address (result resets by name, the trace)"),
    "UTSINL": ((
        "core/balance", "core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model",
        "core/properties", "core/results", "core/run",),
        "the tube-side inlet: given by both roads, completed by geometry, model, the package's flash and the "
        "tube-side balance, restored by the driver, reset; the block table hands out its address (result resets "
        "by name, the trace)"),
    "UTSOUT": ((
        "core/balance", "core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model",
        "core/properties", "core/results", "core/run", "core/unitresults",),
        "the tube-side outlet: given, estimated by geometry, calculated by the model, the tube-side balance, the "
        "package's flash and unit results, restored by the driver, reset; the block table hands out its address "
        "(result resets by name, the trace)"),
    "UDESGN": (("core/heat_transfer", "core/model", "core/run"),
        "the design words of the unit: the step's densities, the model's design; the block table hands out its "
        "address (result resets by name, the trace)"),
    "WHUNIT": (("core/model", "core/results", "core/run", "core/unitresults"),
        "the unit's heat-transfer words: the model's factors, the results' resets and the unit results; the block "
        "table hands out its address (result resets by name, the trace)"),
    "WSTPRP": (("core/legacy_input", "core/results", "core/run", "core/unitresults"),
        "the stream property results: the unit results, the results' resets and the older road's listing; the "
        "block table hands out its address (result resets by name, the trace)"),
    "WPDTSX": (("core/input", "core/legacy_input", "core/model", "core/results", "core/run"),
        "the tube-side pressure-drop work: both roads' estimate, the model's march and the results' resets; the "
        "block table hands out its address (result resets by name, the trace)"),
    "WPDARX": (("core/model", "core/results", "core/run", "core/unitresults"),
        "the x-side pressure-drop work: the model's balance, the results' resets and the unit results; the block "
        "table hands out its address (result resets by name, the trace)"),
    "WGFTSX": (("core/heat_transfer", "core/model", "core/run", "core/unitresults"),
        "the tube-side flow words: the step's flows, the model's march and the unit results; the block table "
        "hands out its address (result resets by name, the trace)"),
    "WEIGHT": (("core/run", "core/unitresults"), ""),
    "WNOISE": (("core/driver", "core/model", "core/results", "core/run", "core/unitresults"),
        "the noise results: unit results and the model's installation write them, results reset, candidates keep; "
        "the block table hands out its address (result resets by name, the trace)"),
    "WTTTUX": (("core/model", "core/run", "core/unitresults"),
        "the tube wall temperatures: the model's march and the unit results; the block table hands out its "
        "address (result resets by name, the trace)"),
    "TUBE_ARRANGEMENT_MAPS": (("core/driver", "core/geometry", "core/heat_transfer"),
        "the tube-pass maps: the geometry lays them out, the step's geometry and the reports' driver lay them out "
        "again to the case's shape"),
    "RUN_FOLDERS": (("core/driver", "core/run"), ""),
    "SESSION_SETTINGS": (("core/run",), ""),
    "REPORT_HEADING_TEXTS": (("core/driver", "core/reports", "core/run"),
        "the report headings: the run's defaults, the driver's run titles and the reports' own headings"),
    "PROPERTY_FILE_UNITS": (("core/properties", "core/run"), ""),
    "PROPERTY_UNIT_TABLE": (("core/properties", "core/run"), ""),
    "STOP_FLAGS": (("core/driver", "core/run", "engine"),
        "the stop requests: the engine and the run's signal handling raise them, the driver clears and keeps "
        "their address"),
    "core_area_pointers": (("core/driver", "engine"), ""),
    "MESSAGE_TABLES": (("core/driver", "core/heat_transfer", "core/model", "core/run", "core/unitresults"),
        "a raise's parameter slots: every room that raises a message fills them before it raises"),
    "MESSAGE_STORE": (("core/checks", "core/driver", "core/run"),
        "the stored messages: the run stores, the check list adds findings, the driver sends and clears"),
    "OCCURRENCE_COUNTS": (("core/model", "core/run"), ""),
    "CALC_EVENT_TABLE": (("core/run",), ""),
    "MESSAGE_CATEGORY_LIST": (("core/driver", "core/results", "core/run"),
        "the message categories: the run keeps them, the results' resets clear them, the driver maps them for the "
        "host"),
    "CHECK_MESSAGE_LIST": (("core/checks", "core/input", "core/legacy_input", "core/properties"),
        "the check findings: the check list adds them, the input check and the package's messages hand it their "
        "findings; both roads' input keeps the given x-side outlet temperature beside them for the closing note"),
    "DESIGN_CANDIDATE_TABLE": (("core/driver", "core/legacy_input", "core/results"),
        "the design candidates: the driver records them, results reset them, the older road lists them"),
    "UNIT_RESULT_WORDS": (("core/driver", "core/input", "core/legacy_input", "core/model", "core/unitresults"),
        "the unit's result words: the input's reset and both roads' fan selection words, the search's bay width, "
        "unit results, candidate records"),
    "CALCULATION_CONTROL_WORDS": (("core/driver", "core/model"), ""),
    "material_libraries": (("core/materials",), ""),
    "MATERIAL_RECORD_CACHE": (("core/materials",), ""),
    "MATERIAL_STANDARD_TABLE": (("core/materials",), ""),
    "STANDARD_COST_DATA": (("core/unitresults",), ""),
    "HELD_VALUE_CONTROL": (("core/properties", "core/run", "engine"),
        "whether values are held: the engine sets it, the run and the package's table resets mark what they drop"),
    "deck_checked_values": (("core/input",), ""),
    "EXCHANGE_BLOCK": ((
        "core/checks", "core/exchange", "core/heat_transfer", "core/input", "core/legacy_input", "engine",),
        "the host's input variables: filled by the exchange and the engine, written back by both roads, the "
        "checks and the insert data"),
    "EXCHANGE_STATUS": (("core/checks", "core/exchange", "engine"),
        "the host's check codes: the exchange sets them, the checks and the engine's transfers write them back"),
    "CHECKED_INPUT": (("core/checks", "core/input", "core/properties"),
        "the checked input: the input check fills it through the item checks, the package's intake its items"),
    "CHECK_COUNTERS": (("core/checks", "core/input", "core/properties"),
        "the check counters: the item checks count, the input check and the package's intake start them"),
    "REPORT_PAGE_STATE": (("core/driver", "core/input", "core/legacy_input", "core/pages"),
        "the page state: the pages advance it, both input roads' listings start it, the driver resets it"),
    "deck_arrays": (("core/exchange", "core/input"), ""),
    "DECK_TEXTS": (("core/input", "core/legacy_input", "engine"),
        "the deck's texts: read by both input roads, and the engine stages the host's texts into them"),
    "deck_reader": (("core/driver", "core/input"), ""),
    "DECK_IMPORT": (("core/checks", "core/exchange", "core/input", "core/pages", "core/properties"),
        "the import's status words: the import, the exchange, and the check counters in it that the checks, the "
        "page control and the package's messages count"),
    "LEGACY_WORK_ARRAYS": ((
        "core/checks", "core/driver", "core/exchange", "core/input", "core/legacy_input", "core/pages",
        "core/properties", "core/results",),
        "the older road's work: its own reading, the driver, and the counters and pages in it that the checks, "
        "exchange, input, pages, package and resets write"),
    "COMPONENT_DATA_POINTS": (("core/properties",), ""),
    "PROPERTY_PACKAGE_CONTROL": (("core/properties",), ""),
    "KVALUE_HOLDS": (("core/properties",), ""),
    "LEVEL_PROPERTY_TABLES": (("core/properties",), ""),
    "STREAM_COMPONENT_DEFINITIONS": (("core/properties",), ""),
    "DATA_SET_CURVES": (("core/properties",), ""),
    "STREAM_SET_INDEX": (("core/properties",), ""),
    "SECOND_LIQUID_TABLES": (("core/properties",), ""),
    "STREAM_LINKS": (("core/properties",), ""),
    "PACKAGE_SET_WORDS": (("core/properties",), ""),
    "COMPONENT_CURVE_STORE": (("core/properties",), ""),
    "DIFFUSIVITY_WORK": (("core/properties",), ""),
    "WORKING_CURVE_SLOTS": (("core/properties",), ""),
    "PROPERTY_MESSAGE_STATE": (("core/properties",), ""),
    "POINT_RECORD_STORE": (("core/properties",), ""),
    "SET_INPUT_THX_TABLES": (("core/properties",), ""),
    "component_databank": (("core/properties", "engine"), ""),
    "DATABANK_SWITCHES": ((), ""),  # read only: nothing writes it after its zero start
    "COMPONENT_LINE_STORE": (("core/properties",), ""),
    "PROPERTY_SET_RECORDS": (("core/properties", "engine"), ""),
    "PROPERTY_EXCHANGE_CONTROL": (("core/driver", "core/properties", "engine"),
        "the property input's words: the intake, the engine's property transfer, the driver's registration"),
    "STREAM_PROPERTY_RECORDS": (("core/driver", "core/properties"), ""),
    "COMPONENT_CONSTANT_RECORDS": (("core/properties",), ""),
    "SET_PHASE_COMPOSITIONS": (("core/properties",), ""),
    "COMPONENT_CONSTANT_LINE_COUNT": (("core/properties",), ""),
    "PROPERTY_NAME_STORE": (("core/properties", "engine"), ""),
    "PROPERTY_LINE_FORMAT": (("core/properties",), ""),
    "property_line_state": (("core/properties", "engine"), ""),
    "PROPERTY_WORK_TABLES": (("core/properties",), ""),
    "FINAL_RESULT_ARRAYS": (("core/driver", "core/legacy_input", "core/reports", "core/results"),
        "the final result arrays: filled by the reports' final results, reset by results, cleared by the driver, "
        "filled by the older road"),
    "PASS_PRESSURE_DROP_ARRAYS": (("core/reports", "core/results"), ""),
    "MATERIAL_NAME_TEXTS": (("core/reports", "core/results"), ""),
    "TUBE_WALL_TEMPERATURE_TABLE": (("core/legacy_input", "core/reports", "core/results"),
        "the wall temperatures: results reset them, the reports fill them, the older road lists them"),
    "STREAM_COMPOSITION_RESULTS": (("core/driver", "core/properties", "core/reports", "engine"),
        "the compositions: the package fills them, the reports the outlet's, the driver registers them, the "
        "engine clears them for the host"),
    "POINT_RESULT_TABLES": (("core/legacy_input", "core/model", "core/results"),
        "the point results: the model's march writes them, results reset them, the older road lists them"),
    "OUTPUT_PHASE_VALUES": (("core/driver", "core/pages", "core/reports"),
        "the output phase values: the reports and the driver set them, the page control its page words"),
    "INSERT_COMPONENT_STATE": (("core/heat_transfer",), ""),
    "INSERT_COMPONENT_BLOCK": (("core/heat_transfer", "engine"), ""),
    "INSERT_DATA": (("core/heat_transfer",), ""),
    "STEP_GEOMETRY": (("core/heat_transfer", "core/input", "core/model"),
        "the step geometry: the step sets it per tube type, the input resets it, the model sets it per group"),
    "USER_CURVE_SELECT": (("core/heat_transfer", "core/input", "core/legacy_input"),
        "the user curve selection: read by both input roads and set by the step routines"),
    "STEP_COEFF_OVERRIDES": (("core/heat_transfer",), ""),
    "TUBESIDE_ENHANCEMENT_STATE": (("core/heat_transfer",), ""),
    "FOULING_STEP_STATE": (("core/heat_transfer",), ""),
    "STEP_BALANCE_STATE": (("core/driver", "core/model", "core/properties"),
        "the step balance's state: the model's step, the driver's resets and the package's kept state"),
    "TUBE_END_HOLDS": (("core/model",), ""),
    "MAIN_CALCULATION_FIELDS": (("core/model",), ""),
    "STEP_DRIVER_STATE": (("core/heat_transfer", "core/properties"), ""),
    "DESIGN_MARCH_STATE": (("core/model",), ""),
    "DESIGN_EQUATIONS_STATE": (("core/model",), ""),
}

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCANNED = ("core", "engine", "screens", "app")
NO_ROOM = ("core/base", "data")

# Cursor kinds (libclang's numbering; read as numbers: the Python binding of clang 14 does not
# name every kind the library reports).
UNEXPOSED_EXPR, DECL_REF_EXPR, MEMBER_REF_EXPR, CALL_EXPR = 100, 101, 102, 103
PAREN_EXPR, UNARY_OPERATOR, ARRAY_SUBSCRIPT_EXPR, BINARY_OPERATOR = 111, 112, 113, 114
COMPOUND_ASSIGNMENT, CONDITIONAL_OPERATOR, INIT_LIST_EXPR = 115, 116, 119
CASTS = {117, 124, 125, 126, 128}  # C-style, static, dynamic, reinterpret, functional
CONST_CAST, THIS_EXPR, LAMBDA_EXPR, VARIABLE_REF = 127, 132, 144, 50
VAR_DECL, PARM_DECL, FIELD_DECL, RETURN_STMT, FOR_RANGE = 9, 10, 6, 214, 225
CONSTRUCTOR, FUNCTION_DECL, CXX_METHOD, FUNCTION_TEMPLATE, DESTRUCTOR, CONVERSION = 24, 8, 21, 30, 25, 26
ROUTINES = {FUNCTION_DECL, CXX_METHOD, FUNCTION_TEMPLATE, CONSTRUCTOR, DESTRUCTOR, CONVERSION}
SCOPES = {22, 2, 4, 31, 32, 3, 23}  # namespace, struct, class, class templates, union, extern "C"
MEMBER_REF = 47  # the member a constructor's initialiser or a designator names
# Statements whose expression is only read (a condition, a discarded value), and sizeof/alignof.
READING_PARENTS = {202, 203, 204, 205, 206, 207, 208, 209, 136, 231}
# Type kinds.
T_POINTER, T_LREF, T_RREF, T_RECORD, T_CONSTARRAY, T_INCOMPLETEARRAY = 101, 103, 104, 105, 112, 114
# What a view type's name starts with: a class of a pointer and bounds, whose elements it writes.
VIEWS = ("wymo::ArrayRef<", "wymo::ShapedRef<", "std::span<")
# Member functions of a class with no room (the standard library's, core/base's) that only hand
# out a reference, a pointer or a view of the object; any other non-const one changes it.
ACCESSORS = {"operator[]", "operator()", "operator*", "operator->", "at", "front", "back", "data", "begin",
             "end", "rbegin", "rend", "flat", "value", "get", "cbegin", "cend"}
COMPARISONS = {"operator==", "operator!=", "operator<=", "operator>=", "operator<=>"}


def room_of(path: str) -> str | None:
    """The room of a tree file, None for a file of no room."""
    parts = path.split("/")
    if parts[0] not in SCANNED or path.startswith(tuple(n + "/" for n in NO_ROOM)):
        return None
    if parts[0] == "core":
        return "core" if len(parts) == 2 else "core/" + parts[1]
    return parts[0]


def blocks_of_core(root: pathlib.Path) -> list[str]:
    header = root / "core" / "core.h"
    if not header.is_file():
        return []
    return re.findall(r"^\s+(?:wymo::)?\w+(?:<[^>]*>)?\s*&\s*(\w+);", header.read_text(), re.M)


def load_cindex():
    """clang's Python binding, from this interpreter's path or where Debian's python3-clang puts it."""
    try:
        import clang.cindex as ci
    except ImportError:
        sys.path.append("/usr/lib/python3/dist-packages")
        try:
            import clang.cindex as ci
        except ImportError:
            return None
    try:
        ci.Index.create()
    except Exception:  # the binding without the library it loads
        return None
    return ci


# ----------------------------------------------------------------------------------------------
# The reading of one translation unit.

def copies_only(t, depth=0) -> bool:
    """Whether a value of the type holds no reference, pointer or view that may write."""
    t = t.get_canonical()
    if t.kind.value in (T_CONSTARRAY, T_INCOMPLETEARRAY):
        return copies_only(t.element_type, depth)
    cls, const = type_class(t)
    if cls != "value":
        return const
    if t.kind.value != T_RECORD or depth > 3:
        return t.kind.value != T_RECORD
    name = t.spelling
    if name.startswith("std::"):
        # The standard library's values own what they point into (a string, a vector), but for
        # the ones made to refer to another's storage.
        return not (name.startswith(("std::reference_wrapper<", "std::tuple<", "std::pair<")) and
                    re.search(r"[&*]", name)) and "iterator" not in name
    return all(copies_only(f.type, depth + 1) for f in t.get_fields())


def same(a, b) -> bool:
    """One expression, however libclang reached it (a cursor also names the routine it sits in)."""
    return a._kind_id == b._kind_id and a.data[1] == b.data[1]


def macro_names(root: pathlib.Path) -> set[str]:
    names = set()
    for top in SCANNED + ("data", "include"):
        for f in (root / top).rglob("*"):
            if f.suffix in (".h", ".cpp"):
                names.update(re.findall(r"^\s*#\s*define\s+(\w+)", f.read_text(errors="replace"), re.M))
    return names

def type_class(t):
    """('ref'|'ptr'|'view'|'value', whether what it reaches is const) for a type."""
    t = t.get_canonical()
    k = t.kind.value
    if k in (T_LREF, T_RREF):
        return "ref", t.get_pointee().is_const_qualified()
    if k == T_POINTER:
        return "ptr", t.get_pointee().is_const_qualified()
    if k == T_RECORD:
        name = t.spelling
        for v in VIEWS:
            if name.startswith(v):
                return "view", name[len(v):].lstrip().startswith("const ")
    return "value", True


class Unit:
    """The facts one worker gathers: every write of a block or of a routine's parameter, and every
    hand-over of either to a routine's parameter."""

    def __init__(self, ci, root: str, blocks: set[str], local_only: bool = False):
        self.ci, self.root, self.blocks = ci, root.rstrip("/") + "/", blocks
        self.core_fields = {f"c:@N@wymo@S@Core@FI@{b}": b for b in blocks}
        self.seen: set[str] = set()
        self.rooms: dict[str, str] = {}  # routine -> the room of its body
        self.packs: dict[str, int] = {}  # routine -> the position of its parameter pack
        self.writes: list[tuple] = []  # (target, site, why)
        self.hands: list[tuple] = []  # (target, routine, parameter, site)
        self.texts: dict[str, str] = {}
        self.done: set[str] = set()  # the headers read whole already
        self.files: dict[str, str | None] = {}  # a file clang names -> its path in the tree
        # With local_only, a unit shows only what it declares itself, not what the precompiled
        # headers hold: those are read once, from a unit of their own.
        self.index = ci.Index.create(excludeDecls=local_only)
        self.interesting = set(blocks) | macro_names(pathlib.Path(root))
        self.specialized = ci.conf.lib.clang_getSpecializedCursorTemplate

    # -- places
    def site(self, cur) -> str | None:
        """path:line of a cursor in the tree (where a macro was expanded), None outside it."""
        line, name = self.place(cur)
        return None if name is None else f"{name}:{line}"

    def place(self, cur):
        f, line, _, _ = cur.location._get_instantiation()
        if f is None:
            return 0, None
        name = f.name
        if name not in self.files:
            real = name if name.startswith(self.root) else os.path.realpath(name)
            self.files[name] = real[len(self.root):] if real.startswith(self.root) else None
        return line, self.files[name]

    def text(self, name: str) -> str:
        if name not in self.texts:
            try:
                self.texts[name] = pathlib.Path(name).read_text(errors="replace")
            except OSError:
                self.texts[name] = ""
        return self.texts[name]

    def between(self, a, b) -> str | None:
        """The source text from location a to location b in one file, None inside a macro."""
        if a.file is None or b.file is None or a.file.name != b.file.name or b.offset < a.offset:
            return None
        return re.sub(r"\s+|/\*.*?\*/", "", self.text(a.file.name)[a.offset:b.offset])

    def binary_op(self, op, lhs, rhs) -> str | None:
        return self.between(lhs.extent.end, rhs.extent.start)

    def unary_op(self, op, operand) -> str | None:
        before = self.between(op.extent.start, operand.extent.start)
        if before:
            return before
        after = self.between(operand.extent.end, op.extent.end)
        if after:
            return after
        # Inside a macro: the address and the indirection show in the types.
        to, of = op.type.get_canonical().kind.value, operand.type.get_canonical().kind.value
        if to == T_POINTER and of != T_POINTER:
            return "&"
        if of == T_POINTER and to != T_POINTER:
            return "*"
        return None

    def routine_key(self, cur) -> str | None:
        if cur is None:
            return None
        tpl = self.specialized(cur)
        if tpl is not None:
            cur = tpl
        return cur.get_usr() or None

    # -- the walk
    def scan(self, path: str, args: list[str], pch: list[str] = ()) -> None:
        """Reads one unit: with the headers made beforehand, or, where the unit will not read
        with them, on its own."""
        tu = self.index.parse(path, args=[*args, *pch, "-Xclang", "-fno-validate-pch"])
        errors = [d for d in tu.diagnostics if d.severity >= 3]
        if errors and pch:
            tu = self.index.parse(path, args=args)
            errors = [d for d in tu.diagnostics if d.severity >= 3]
        if errors:
            raise RuntimeError(f"{path}: clang could not read it: {errors[0]}")
        self.files_now: set[str] = set()
        self.scopes(tu.cursor)
        main = os.path.realpath(path)[len(self.root):]
        self.done |= self.files_now - {main}

    def scopes(self, scope) -> None:
        for cur in scope.get_children():
            k = cur._kind_id
            if k in SCOPES or k in ROUTINES or k == VAR_DECL:
                _, name = self.place(cur)
                if name is None or name in self.done:
                    continue  # outside the tree, or a header read whole in an earlier unit
                self.files_now.add(name)
                if k in SCOPES:
                    self.scopes(cur)
                elif k == VAR_DECL:
                    self.routine(cur, is_var=True)
                elif cur.is_definition():
                    self.routine(cur)

    def routine(self, fn, is_var=False) -> None:
        key = fn.get_usr()
        if not key or key in self.seen:
            return
        self.seen.add(key)
        if is_var:
            key = None
        else:
            room = room_of(self.site(fn).rsplit(":", 1)[0])
            if room is not None:
                self.rooms[key] = room
        self.key = key
        self.tracked: dict[str, tuple] = {}  # a name's USR -> (target, state, const)
        self.tracked_names: set[str] = set()
        self.result = fn.result_type if not is_var and fn._kind_id != FUNCTION_TEMPLATE else None
        if fn._kind_id == FUNCTION_TEMPLATE:
            self.result = fn.type.get_result() if fn.type.kind.value != 0 else None
        index, names = 0, set()
        for child in fn.get_children():
            if child._kind_id == PARM_DECL:
                cls, const = type_class(child.type)
                spelled = child.type.spelling
                if spelled.endswith("..."):
                    self.packs[key] = index  # a parameter pack: every argument from here on
                    if "&" in spelled or "*" in spelled:
                        cls, const = ("obj" if "&" in spelled else "ptr"), spelled.startswith("const ")
                if cls != "value" and not self.is_core(child.type):
                    self.tracked_names.add(child.spelling)
                    self.tracked[child.get_usr()] = (("P", key, index), "obj" if cls in ("ref", "obj") else "ptr",
                                                     const)
                    names.add(child.spelling)
                index += 1
        self.this_target = None
        if fn._kind_id in (CXX_METHOD, CONSTRUCTOR, DESTRUCTOR, CONVERSION, FUNCTION_TEMPLATE) and not (
                fn._kind_id in (CXX_METHOD, CONVERSION, FUNCTION_TEMPLATE) and fn.is_const_method()) and not fn.is_static_method():
            self.this_target = ("P", key, -1)
        if self.this_target is None and not is_var:
            # Only a body that names a block, a parameter that may carry one, or a macro (whose
            # expansion may name either) can write one: the others are not walked.
            words = self.words(fn)
            if words is not None and not words & self.interesting and not words & names:
                return
        self.walk(fn, [fn])

    def words(self, cur) -> set[str] | None:
        start, end = cur.extent.start, cur.extent.end
        if start.file is None or end.file is None or start.file.name != end.file.name:
            return None
        return set(re.findall(r"[A-Za-z_]\w*", self.text(start.file.name)[start.offset:end.offset]))

    def is_core(self, t) -> bool:
        t = t.get_canonical()
        if t.kind.value in (T_LREF, T_RREF, T_POINTER):
            t = t.get_pointee()
        return t.get_declaration().get_usr() == "c:@N@wymo@S@Core"

    def walk(self, cur, stack) -> None:
        for child in cur.get_children():
            k = child._kind_id
            if k == MEMBER_REF_EXPR or k == DECL_REF_EXPR:
                # The name first (one call into the library): only a block, a followed name, or a
                # member of the object of a changing member function can start a write.
                name = child.spelling
                ref = None
                if name in self.tracked_names or (k == MEMBER_REF_EXPR and (
                        name in self.blocks or self.this_target is not None)):
                    ref = child.referenced
                if ref is not None:
                    usr = ref.get_usr()
                    block = self.core_fields.get(usr) if k == MEMBER_REF_EXPR else None
                    if block is not None:
                        stack.append(child)
                        self.climb(stack, ("B", block), "obj", False)
                        stack.pop()
                        continue  # the core's own expression below it writes nothing of interest
                    hold = self.tracked.get(usr)
                    if hold is not None:
                        stack.append(child)
                        self.climb(stack, hold[0], hold[1], hold[2])
                        stack.pop()
                        continue
                    if (k == MEMBER_REF_EXPR and self.this_target is not None and ref._kind_id == FIELD_DECL
                            and next(child.get_children(), None) is None):
                        stack.append(child)
                        self.climb(stack, self.this_target, "obj", False)
                        stack.pop()
                        continue
            elif k == THIS_EXPR and self.this_target is not None:
                stack.append(child)
                self.climb(stack, self.this_target, "ptr", False)
                stack.pop()
                continue
            elif k == LAMBDA_EXPR:
                for cap in child.get_children():
                    if cap._kind_id == VARIABLE_REF and cap.referenced is not None:
                        var = cap.referenced
                        self.walk(var, [*stack, child, var])  # an init-capture's initialiser
            stack.append(child)
            self.walk(child, stack)
            stack.pop()

    def record(self, target, node, why: str) -> None:
        site = self.site(node)
        if site is not None:
            self.writes.append((target, site, why))

    def climb(self, stack, target, state, const) -> None:
        """Follows the use at the top of the stack up its expression, and records what it does."""
        i = len(stack) - 1
        while i > 0:
            node, parent = stack[i], stack[i - 1]
            pk = parent._kind_id
            if pk == PAREN_EXPR:
                i -= 1
                continue
            if pk == UNEXPOSED_EXPR:
                t = parent.type
                nt = node.type.get_canonical().kind.value
                if nt in (T_CONSTARRAY, T_INCOMPLETEARRAY) and parent.type.get_canonical().kind.value == T_POINTER:
                    state = "ptr"  # an array decays to a pointer to its first element
                elif state == "obj" and t.get_canonical().kind.value == T_RECORD and t.is_const_qualified():
                    const = True
                i -= 1
                continue
            if pk == MEMBER_REF_EXPR:
                ref = parent.referenced
                if ref is None:
                    return self.record(target, node, "a member of a dependent type") if not const else None
                if ref._kind_id == FIELD_DECL:
                    state = "obj"
                    i -= 1
                    continue
                # A member function called on the part: the call is the next parent up.
                if i < 2 or stack[i - 2]._kind_id != CALL_EXPR:
                    return self.record(target, node, "a member function named, not called")
                go = self.method(stack[i - 2], ref, target, state, const, node)
                if go is None:
                    return
                state, const = go
                i -= 2
                continue
            if pk == ARRAY_SUBSCRIPT_EXPR:
                if self.position(parent, node) != 0:
                    return
                state = "obj"
                i -= 1
                continue
            if pk == UNARY_OPERATOR:
                op = self.unary_op(parent, node)
                if op == "&":
                    state = "ptr"
                elif op == "*":
                    state = "obj"
                elif op in ("++", "--"):
                    return None if const else self.record(target, parent, "incremented or decremented")
                elif op in ("-", "+", "!", "~"):
                    return
                else:
                    return None if const else self.record(target, parent, "an operator the reading does not know")
                i -= 1
                continue
            if pk == BINARY_OPERATOR:
                kids = list(parent.get_children())
                op = self.binary_op(parent, kids[0], kids[1]) if len(kids) == 2 else None
                pos = 0 if kids and same(kids[0], node) else 1
                if op == "=":
                    if pos == 0:
                        return None if const else self.record(target, parent, "assigned")
                    if state == "ptr" and not const:
                        return self.escape(target, kids[0], parent, state)
                    return
                if op == ",":
                    if pos == 0:
                        return
                    i -= 1
                    continue
                if op in ("+", "-") and state == "ptr" and parent.type.get_canonical().kind.value == T_POINTER:
                    i -= 1
                    continue
                if op is None and pos == 0 and not const:
                    return self.record(target, parent, "an operator inside a macro, read as an assignment")
                return
            if pk == COMPOUND_ASSIGNMENT:
                return None if self.position(parent, node) != 0 or const else self.record(target, parent, "compound-assigned")
            if pk == CONDITIONAL_OPERATOR:
                if self.position(parent, node) == 0:
                    return
                i -= 1
                continue
            if pk == CONST_CAST or pk in CASTS:
                # A cast keeps the part in hand (a cast to a value only reads it, as what takes it
                # then shows); const_cast may take the const off.
                t = parent.type
                cls, c2 = type_class(t)
                if cls == "ptr" or cls == "view":
                    state = "ptr"
                else:
                    c2 = t.is_const_qualified()
                const = c2 if pk == CONST_CAST else const or c2
                i -= 1
                continue
            if pk == CALL_EXPR:
                go = self.argument(parent, node, target, state, const)
                if go is None:
                    return
                state, const = go
                i -= 1
                continue
            if pk == VAR_DECL:
                return self.bind(parent, target, state, const)
            if pk == FOR_RANGE:
                kids = list(parent.get_children())
                if kids and kids[0]._kind_id == VAR_DECL and not same(node, kids[0]):
                    cls, c2 = type_class(kids[0].type)
                    if cls == "value":
                        return
                    self.tracked_names.add(kids[0].spelling)
                    self.tracked[kids[0].get_usr()] = (target, "obj" if cls == "ref" else "ptr", const or c2)
                return
            if pk == RETURN_STMT:
                if target[0] == "P":
                    return  # a routine's callers follow what it returns of what they hand it
                if const or self.result is None:
                    return None if const else self.record(target, parent, "returned")
                cls, c2 = type_class(self.result)
                if cls == "value" or c2:
                    return
                return self.record(target, parent, "returned as a reference, pointer or view that may write it")
            if pk in READING_PARENTS:
                return
            if pk == CONSTRUCTOR:
                # A constructor's member initialiser: the member it sets is the sibling before it.
                kids = list(parent.get_children())
                at = next((j for j, kd in enumerate(kids) if same(kd, node)), 0)
                member = kids[at - 1] if at > 0 and kids[at - 1]._kind_id == MEMBER_REF else None
                if member is not None and member.referenced is not None:
                    cls, c2 = type_class(member.referenced.type)
                    if cls == "value" or c2 or const:
                        return
                return None if const else self.record(target, node, "kept by a constructor")
            if pk == INIT_LIST_EXPR:
                if self.member_copy(stack, i):
                    return
            if const:
                return
            return self.record(target, node, "a use the reading does not know")

    def position(self, parent, node) -> int:
        for j, kid in enumerate(parent.get_children()):
            if same(kid, node):
                return j
        return -1

    def member_copy(self, stack, i) -> bool:
        """Whether an element of a braced initialiser (stack[i] in stack[i - 1]) is only copied:
        into a member or element of a value type, or of a const reference, pointer or view."""
        init, node = stack[i - 1], stack[i]
        t = init.type.get_canonical()
        if t.kind.value == T_RECORD:
            fields = list(t.get_fields())
            member = None
            if node._kind_id == UNEXPOSED_EXPR and node.type.kind.value == 2:
                # A designated initialiser: ".NAME = value".
                s, e = node.extent.start, node.extent.end
                if s.file is not None and e.file is not None and s.file.name == e.file.name:
                    m = re.match(r"\s*\.\s*(\w+)\s*=", self.text(s.file.name)[s.offset:e.offset])
                    if m:
                        member = next((f for f in fields if f.spelling == m.group(1)), None)
            elif node.type.kind.value != 2:
                at = self.position(init, node)
                member = fields[at] if 0 <= at < len(fields) else None
            if member is not None:
                cls, c2 = type_class(member.type)
                return cls == "value" or c2
        # Otherwise (a designator the reading cannot name, a braced list inside another): copied
        # when no member of the nearest aggregate around it could keep a way to write it.
        for j in range(i - 1, 0, -1):
            if stack[j]._kind_id != INIT_LIST_EXPR:
                break
            t = stack[j].type.get_canonical()
            if t.kind.value in (T_RECORD, T_CONSTARRAY, T_INCOMPLETEARRAY):
                return copies_only(t)
        return False

    def escape(self, target, lhs, at, state) -> None:
        """A pointer or view to the part stored in lhs: a local is followed, anything else writes."""
        while lhs._kind_id in (PAREN_EXPR, UNEXPOSED_EXPR):
            lhs = next(lhs.get_children())
        ref = lhs.referenced if lhs._kind_id == DECL_REF_EXPR else None
        if ref is not None and ref._kind_id == VAR_DECL and ref.semantic_parent is not None and \
                ref.semantic_parent._kind_id in ROUTINES:
            self.tracked_names.add(ref.spelling)
            self.tracked[ref.get_usr()] = (target, state, False)
            return
        self.record(target, at, "its address kept")

    def bind(self, var, target, state, const) -> None:
        cls, c2 = type_class(var.type)
        if cls == "value":
            return  # a copy
        self.tracked_names.add(var.spelling)
        self.tracked[var.get_usr()] = (target, "obj" if cls == "ref" else "ptr", const or c2)

    def method(self, call, fn, target, state, const, node):
        """A member function called on the part: the state its result carries on with, or None."""
        name = fn.spelling
        if fn.is_const_method() or const:
            cls, c2 = type_class(fn.result_type)
            if cls == "value" or c2:
                return None
            return ("obj" if cls == "ref" else "ptr"), False
        cls, c2 = type_class(fn.result_type)
        key = self.routine_key(fn)
        room = self.room_of_routine(fn)
        if room is not None and not fn.is_virtual_method():
            self.hand(target, key, -1, call)
        elif name not in ACCESSORS or name in COMPARISONS:
            if name in COMPARISONS:
                return None
            self.record(target, call, f"changed by {name}")
            return None
        if cls == "value" or c2:
            return None
        return ("obj" if cls == "ref" else "ptr"), False

    def room_of_routine(self, fn) -> str | None:
        defn = fn.get_definition()
        where = self.site(defn if defn is not None else fn)
        return None if where is None else room_of(where.rsplit(":", 1)[0])

    def hand(self, target, key, index, call) -> None:
        site = self.site(call)
        if site is not None:
            self.hands.append((target, key, index, site))

    def argument(self, call, node, target, state, const) -> None:
        args = list(call.get_arguments())
        k = next((j for j, a in enumerate(args) if same(a, node)), None)
        fn = call.referenced
        if k is None:
            return None if const else self.record(target, node, "a call that is not a plain argument")
        params = None
        if fn is not None and fn._kind_id in (FUNCTION_DECL, CXX_METHOD, CONSTRUCTOR, CONVERSION, FUNCTION_TEMPLATE):
            params = [p.type for p in fn.get_arguments()]
            if fn._kind_id == CXX_METHOD and len(args) == len(params) + 1:
                if k == 0:  # the object of an operator
                    # The operator's result carries the part on, from the call up.
                    return self.method(call, fn, target, state, const, node)
                k -= 1
            if k >= len(params) and not fn.type.is_function_variadic():
                params = None  # a parameter pack: the callee's type below has it expanded
        if params is None or fn is None:
            kids = list(call.get_children())
            ft = kids[0].type.get_canonical() if kids and call._kind_id == CALL_EXPR else None
            if ft is not None and ft.kind.value == T_POINTER:
                ft = ft.get_pointee()
            if ft is not None and ft.kind.value in (111, 110):  # a function type, with or without prototype
                try:
                    params = list(ft.argument_types())
                except Exception:
                    params = None
            if fn is not None and fn._kind_id == CONSTRUCTOR:
                params = None if params is None or len(params) < len(args) else params
            if fn is not None and not fn._kind_id in (FUNCTION_DECL, CXX_METHOD, FUNCTION_TEMPLATE, CONSTRUCTOR,
                                                     CONVERSION):
                fn = None
        if params is None:
            return None if const else self.record(target, node, "handed to a routine the reading cannot see")
        if k >= len(params):
            return  # a variadic argument, passed by value
        cls, c2 = type_class(params[k])
        if cls == "value":
            return
        # What the routine returns may be what it was handed (an accessor): a reference, pointer
        # or view it returns carries the part on from the call.
        rc, rconst = type_class(call.type if fn is None else fn.result_type)
        if fn is not None and fn.result_type.get_canonical().kind.value in (T_LREF, T_RREF, T_POINTER):
            rc, rconst = type_class(fn.result_type)
        onward = None if rc == "value" or rconst else (("obj" if rc == "ref" else "ptr"), const or c2)
        room = self.room_of_routine(fn) if fn is not None else None
        if room is not None and not (fn._kind_id == CXX_METHOD and fn.is_virtual_method()):
            self.hand(target, self.routine_key(fn), k, call)
            return onward
        if not (c2 or const):
            what = fn.spelling if fn is not None else "a routine through a pointer"
            self.record(target, call, f"handed to {what}")
            return None
        return onward


# ----------------------------------------------------------------------------------------------
# The translation units, their reading in parallel, and the writers they add up to.

def compile_commands(root: pathlib.Path, build: pathlib.Path) -> list[tuple[str, list[str]]]:
    """(source, the flags clang needs to read it) for each translation unit of a room."""
    db = build / "compile_commands.json"
    if not db.is_file() and build.resolve() == (root / "build" / "asan-clang").resolve():
        subprocess.run(["cmake", "--preset", "asan"], cwd=root, check=True, stdout=subprocess.DEVNULL)
    if not db.is_file():
        raise RuntimeError(f"{db} does not exist: configure that build first")
    units, real_root = [], os.path.realpath(root)
    for entry in json.loads(db.read_text()):
        argv = entry.get("arguments") or shlex.split(entry["command"])
        # A batch of sources compiled as one (a unity build) is read source by source, each with
        # the batch's flags.
        batch = os.path.join(entry["directory"], entry["file"])
        if entry["file"].endswith(".cxx") and os.path.basename(os.path.dirname(batch)) == "Unity":
            members = re.findall(r'^#include "([^"]+)"', pathlib.Path(batch).read_text(), re.M)
        else:
            members = [batch]
        for member in members:
            path = os.path.realpath(member)
            rel = os.path.relpath(path, real_root)
            if rel.startswith("..") or not path.endswith(".cpp") or rel.split("/")[0] not in SCANNED:
                continue
            units.append((path, unit_flags(argv)))
    return units


def unit_flags(argv: list[str]) -> list[str]:
    """The flags of a compile that clang needs to read its source: include folders, macros and the
    language standard."""
    flags, k = [], 1
    while k < len(argv):
        a = argv[k]
        if a in ("-I", "-isystem", "-D"):
            flags += [a, argv[k + 1]]
            k += 2
            continue
        if a.startswith(("-I", "-D", "-std=", "-isystem")):
            flags.append(a)
        k += 1
    return flags


def headers_pch(root: pathlib.Path, flags: list[str], folder: str) -> list[str]:
    """A precompiled header of the standard headers the tree includes and of the tree's own
    headers, made once for every unit (most of what a unit reads, with the templates it uses
    already instantiated); a header that will not go with the others is left out. No flags when
    clang will not make one: every unit then reads its headers itself."""
    std, ours = set(), []
    for top in SCANNED + ("data", "include"):
        for f in sorted((root / top).rglob("*")):
            if f.suffix not in (".h", ".cpp"):
                continue
            std.update(re.findall(r"^\s*#\s*include\s*<([\w./]+)>", f.read_text(errors="replace"), re.M))
            if f.suffix == ".h":
                ours.append(f.relative_to(root).as_posix())
    header, pch = pathlib.Path(folder, "all.hxx"), pathlib.Path(folder, "all.pch")
    for _ in range(3):
        header.write_text("".join(f"#include <{n}>\n" for n in sorted(std)) +
                          "".join(f'#include "{n}"\n' for n in ours))
        made = subprocess.run(["clang++", *flags, "-w", "-x", "c++-header", str(header), "-o", str(pch),
                               "-Xclang", "-fno-pch-timestamp", "-fpch-instantiate-templates"],
                              capture_output=True, text=True)
        if made.returncode == 0:
            return ["-include-pch", str(pch)], str(header)
        bad = {os.path.relpath(os.path.realpath(os.path.join(root, m)), os.path.realpath(root))
               for m in re.findall(r"^([^\s:]+\.h):\d+:\d+: (?:fatal )?error:", made.stderr, re.M)}
        if not bad & set(ours):
            break
        ours = [n for n in ours if n not in bad]
    return [], None


def read_units(job):
    root, units, blocks, pch, local_only = job
    ci = load_cindex()
    unit = Unit(ci, root, blocks, local_only=local_only)
    for path, flags in units:
        unit.scan(path, flags + ["-w"], pch)
    return unit.rooms, unit.packs, unit.writes, unit.hands


def job_count() -> int:
    """Two workers, or one where CMAKE_BUILD_PARALLEL_LEVEL says 1: each more worker costs CPU time
    (its own start, and contention) for little time saved, and CI counts the CPU time."""
    value = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "")
    if value.isdigit() and int(value) >= 1:
        return min(int(value), 2)
    return min(os.cpu_count() or 1, 2)


def current_writers(root: pathlib.Path, build: pathlib.Path, jobs: int | None = None):
    """For each block, the rooms that write it now, each with the places where it does."""
    if load_cindex() is None:
        raise RuntimeError("clang's Python binding (Debian: python3-clang-14) is not installed: "
                           "scripts/setup.sh sanitizers installs it")
    blocks = set(blocks_of_core(root))
    units = compile_commands(root, build)
    if not units:
        raise RuntimeError(f"{build}/compile_commands.json lists no translation unit of the tree")
    jobs = max(1, min(jobs or job_count(), len(units)))
    with tempfile.TemporaryDirectory() as folder:
        pch, header = headers_pch(root, units[0][1], folder)
        # The longest units first, dealt round so each worker gets a like share; the headers that
        # the units take precompiled are read as a unit of their own.
        units.sort(key=lambda u: -os.path.getsize(u[0]))
        shares = [(str(root.resolve()), units[k::jobs], blocks, pch, bool(pch)) for k in range(jobs)]
        if header is not None:
            empty = pathlib.Path(folder, "headers.cpp")
            empty.write_text("")
            shares.insert(0, (str(root.resolve()), [(str(empty), units[0][1])], blocks, pch, False))
        if jobs == 1:
            results = [read_units(s) for s in shares]
        else:
            with ProcessPoolExecutor(jobs) as pool:
                results = list(pool.map(read_units, shares))
    rooms: dict[str, str] = {}
    packs: dict[str, int] = {}
    writes, hands = [], []
    for r, p, w, h in results:
        rooms.update(r)
        packs.update(p)
        writes += w
        hands += h
    return resolve(blocks, rooms, packs, writes, hands)


def resolve(blocks, rooms, packs, writes, hands):
    """Adds up the writes. A part handed to a routine of a room is written where that routine, or
    one it hands the part on to, writes its parameter; and every room along the way that hands the
    part on to a routine that writes it writes it too (it gives the write leave). Where the
    hand-overs reach a routine whose body was not read, the room that hands it over writes it."""
    direct: dict[tuple, set] = {}
    for target, site, why in writes:
        direct.setdefault(target, set()).add((site, why))
    onward: dict[tuple, set] = {}
    for target, key, index, site in hands:
        if key in packs and index > packs[key]:
            index = packs[key]
        onward.setdefault(target, set()).add((("P", key, index), site))

    memo: dict[tuple, frozenset] = {}

    def writes_of(param) -> frozenset:
        """(site, why) of every write that handing a part to the parameter leads to."""
        if param in memo:
            return memo[param]
        memo[param] = frozenset()  # a hand-over back into itself adds nothing
        if param[1] not in rooms:
            return memo[param]
        found = {(s, f"{why}, as a parameter of the routine") for s, why in direct.get(param, ())}
        for nxt, site in onward.get(param, ()):
            below = writes_of(nxt) if nxt[1] in rooms else {(site, "handed to a routine whose body the reading has "
                                                                   "not seen")}
            if below:
                found |= below
                found.add((site, "handed on to a routine that writes it"))
        memo[param] = frozenset(found)
        return memo[param]

    found: dict[str, dict[str, list[str]]] = {b: {} for b in blocks}

    def add(block, site, why):
        found[block].setdefault(room_of(site.split(":")[0]), []).append(f"{site}: {why}")

    for target, places in direct.items():
        if target[0] == "B":
            for site, why in places:
                add(target[1], site, why)
    for target, hops in onward.items():
        if target[0] != "B":
            continue
        for param, site in hops:
            if param[1] not in rooms:
                add(target[1], site, "handed to a routine whose body the reading has not seen")
                continue
            below = writes_of(param)
            for s, why in below:
                add(target[1], s, f"{why} (handed at {site})")
            if below:
                add(target[1], site, "handed to a routine that writes it")
    for by_room in found.values():
        by_room.pop(None, None)
        for room in by_room:
            by_room[room] = sorted(set(by_room[room]))
    return found


def check(root: pathlib.Path, build: pathlib.Path, jobs: int | None = None) -> list[str]:
    faults: list[str] = []
    blocks = blocks_of_core(root)
    for block in blocks:
        if block not in WRITERS:
            faults.append(f"core/core.h: {block}    (a block of Core that scripts/block_writers.py does not name)")
    for block in WRITERS:
        if block not in blocks:
            faults.append(f"scripts/block_writers.py: {block}    (no block of Core)")
    for block, (rooms, why) in WRITERS.items():
        if len(rooms) >= 3 and not why.strip():
            faults.append(f"scripts/block_writers.py: {block}    (written from {len(rooms)} rooms without a reason)")
    for block, by_room in sorted(current_writers(root, build, jobs).items()):
        allowed = WRITERS.get(block, ((), ""))[0]
        for room, places in sorted(by_room.items()):
            if room not in allowed:
                faults.extend(f"{p}    (writes {block}: the room {room} may not write it, scripts/block_writers.py)"
                              for p in places)
        for room in allowed:
            if room not in by_room and block in blocks:
                faults.append(f"scripts/block_writers.py: {block}    (names {room}, which does not write it)")
    return faults


def main() -> int:
    ap = argparse.ArgumentParser(description="The rooms that write each block of the core, read by clang.")
    ap.add_argument("--root", type=pathlib.Path, default=ROOT)
    ap.add_argument("--build", type=pathlib.Path, help="the build folder with compile_commands.json")
    ap.add_argument("--check", action="store_true", help="refuse a write the table does not allow")
    ap.add_argument("--jobs", type=int, help="workers (2 unless CMAKE_BUILD_PARALLEL_LEVEL is 1)")
    ap.add_argument("--where", action="store_true", help="with the rooms, the places each writes from")
    ap.add_argument("--probe", action="store_true", help="exit 0 when clang's Python binding loads, 1 if not")
    args = ap.parse_args()
    if args.probe:
        return 0 if load_cindex() is not None else 1
    build = args.build or args.root / "build" / "asan-clang"
    try:
        if args.check:
            faults = check(args.root, build, args.jobs)
            for f in faults:
                print(f)
            print(f"block writers: {len(faults)} fault(s)" if faults else "block writers: ok")
            return 1 if faults else 0
        found = current_writers(args.root, build, args.jobs)
    except (RuntimeError, subprocess.CalledProcessError, OSError) as e:
        print(f"block writers: not checked: {e}", file=sys.stderr)
        return 2
    for block, by_room in sorted(found.items(), key=lambda kv: (-len(kv[1]), kv[0])):
        print(f"{block:32} {len(by_room)}  {' '.join(sorted(by_room))}")
        if args.where:
            for room, places in sorted(by_room.items()):
                for p in places:
                    print(f"    {room:20} {p}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
