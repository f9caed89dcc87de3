#!/usr/bin/env python3
"""Who may write each block of the core: the table, and the check that holds the tree to it.

`Core&` reaches every block, so the type says nothing of what a routine may touch. WRITERS names,
for each block of `Core` (core/core.h), the rooms whose code may write it; a block that three or
more rooms write says why in one line. check_layers.py runs the check, so CI refuses a write from a
room the table does not name, and a block of Core that the table lacks.

A room is a subsystem folder of the core (core/model, core/properties, ...; core/core.cpp, which
makes the groups, is the room "core"), or a top-level folder above it (engine, with engine/host;
screens; app). The tests, and what they share with the timing programs (testing/, bench/), lay
state out for a routine directly and are no room.

A write is what the text shows of one, through a core (`c.`, `c_.`, `k.`, `core.`, `core->`,
`core().`): an assignment, compound assignment, increment or decrement of the block or of any part
of it, a call of a changing member function on it (fill, clear, push_back, ...), a non-const
reference bound to it or to a part of it, or its address taken. A part handed to a routine as an
out argument is written by that routine's room, which the scan does not follow.

  python3 scripts/block_writers.py [--root DIR]      prints the rooms that write each block now
"""
import argparse
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_layers import code_only  # noqa: E402  (the layering check's own reading of the code)

# Block: (rooms that may write it, why three or more rooms do; "" for fewer).
WRITERS: dict[str, tuple[tuple[str, ...], str]] = {
    "platform": (("engine", "screens"), ""),
    "case_services": (("core/driver", "engine"), ""),
    "CASE_GEOMETRY_INPUT": (("core/geometry",), ""),
    "DESIGN_SEARCH_MEMORY": (("core/driver", "core/model"), ""),
    "units": (("core/run",), ""),
    "QCNTRL": ((
        "core/driver", "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/model",
        "core/results", "core/run",),
        "the run's control words: options read, iteration and convergence set, run mode, message counts, resets"),
    "QDVICE": (("core/deck", "core/driver", "core/input", "core/legacy_input", "core/run"),
        "the device and report settings: the deck's format, both input roads, the run settings and run files"),
    "QMONTR": (("core/driver", "core/input", "core/legacy_input", "core/model"),
        "the monitor switches: set by both input roads, the driver's run settings and the model's traces"),
    "QGTUBE": ((
        "core/driver", "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/model",
        "core/reports", "core/unitresults",),
        "the tube types: read by both roads, completed by geometry and design, set per candidate and for weights"),
    "QGBUND": (("core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model"),
        "the bundle geometry: read by both roads, derived by geometry, changed per candidate by search and driver"),
    "QGUNIT": ((
        "core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model", "core/results",
        "core/unitresults",),
        "the unit's layout: read by both roads, derived, changed per candidate, its fan words by unit results"),
    "QXFOUL": (("core/geometry", "core/input", "core/legacy_input"),
        "the x-side fouling words: read by both input roads and completed by the geometry"),
    "QTFOUL": (("core/heat_transfer", "core/input", "core/legacy_input", "core/model", "core/unitresults"),
        "the tube-side fouling: read by both roads, set by the step's wall fouling, the model and unit results"),
    "QPBUND": (("core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/model", "core/results"),
        "the bundle's pressure-drop words: read by both roads, derived by geometry, set by step and model, reset"),
    "QAIRDV": (("core/geometry", "core/input", "core/legacy_input"),
        "the x-side device words: read by both input roads and completed by the geometry"),
    "QTHEAT": ((
        "core/driver", "core/geometry", "core/heat_transfer", "core/input", "core/legacy_input", "core/results",),
        "the tube-side heat words: read by both roads, completed by geometry and step, set per candidate, reset"),
    "QHUNIT": (("core/heat_transfer", "core/model"), ""),
    "QDESGN": (("core/input", "core/legacy_input", "core/model"),
        "the design words: read by both input roads and changed by the design search"),
    "QFANCH": (("core/input", "core/legacy_input", "core/model"),
        "the fan curve words: read by both input roads and solved by the model's fan curve"),
    "QFANHW": (("core/driver", "core/input", "core/legacy_input", "core/model", "core/unitresults"),
        "the fan hardware: read by both roads, chosen by the fan curve and unit results, set per candidate"),
    "UARINL": (("core/geometry", "core/input", "core/legacy_input", "core/unitresults"),
        "the x-side inlet: given by both roads, completed by geometry and by the unit results' altitude"),
    "UAROUT": (("core/driver", "core/input", "core/legacy_input", "core/model", "core/unitresults"),
        "the x-side outlet: given by both roads, calculated by the model and unit results, restored by the driver"),
    "UPUNIT": (("core/driver", "core/input", "core/legacy_input", "core/model"),
        "the air flow and pressure: given by both roads, started by the driver, solved by the model's draught"),
    "UTSINL": (("core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model", "core/results"),
        "the tube-side inlet: given by both roads, completed by geometry and model, restored by the driver, reset"),
    "UTSOUT": ((
        "core/driver", "core/geometry", "core/input", "core/legacy_input", "core/model", "core/results",
        "core/unitresults",),
        "the tube-side outlet: given, estimated by geometry, calculated by the model, restored by the driver, reset"),
    "UDESGN": (("core/model",), ""),
    "WHUNIT": (("core/model", "core/results", "core/unitresults"),
        "the unit's heat-transfer words: the model's factors, the results' resets and the unit results"),
    "WSTPRP": (("core/legacy_input", "core/results", "core/unitresults"),
        "the stream property results: the unit results, the results' resets and the older road's listing"),
    "WPDTSX": (("core/input", "core/legacy_input", "core/model", "core/results"),
        "the tube-side pressure-drop work: both roads' estimate, the model's march and the results' resets"),
    "WPDARX": (("core/model", "core/results", "core/unitresults"),
        "the x-side pressure-drop work: the model's balance, the results' resets and the unit results"),
    "WGFTSX": (("core/model", "core/unitresults"), ""),
    "WEIGHT": (("core/unitresults",), ""),
    "WNOISE": (("core/driver", "core/model", "core/results", "core/unitresults"),
        "the noise results: unit results and the model's installation write them, results reset, candidates keep"),
    "WTTTUX": (("core/driver", "core/geometry", "core/model", "core/unitresults"),
        "the tube wall temperatures: the geometry's start, the model's march, unit results, candidate records"),
    "TUBE_ARRANGEMENT_MAPS": (("core/geometry", "core/model"), ""),
    "RUN_FOLDERS": (("core/driver", "core/run"), ""),
    "SESSION_SETTINGS": (("core/run",), ""),
    "REPORT_HEADING_TEXTS": (("core/driver", "core/reports", "core/run"),
        "the report headings: the run's defaults, the driver's run titles and the reports' own headings"),
    "PROPERTY_FILE_UNITS": (("core/properties", "core/run"), ""),
    "PROPERTY_UNIT_TABLE": (("core/properties", "core/run"), ""),
    "STOP_FLAGS": (("core/driver",), ""),
    "core_area_pointers": (("core/driver", "engine"), ""),
    "MESSAGE_TABLES": (("core/driver", "core/heat_transfer", "core/model", "core/run", "core/unitresults"),
        "a raise's parameter slots: every room that raises a message fills them before it raises"),
    "MESSAGE_STORE": (("core/checks", "core/driver", "core/run"),
        "the stored messages: the run stores, the check list adds findings, the driver sends and clears"),
    "OCCURRENCE_COUNTS": (("core/run",), ""),
    "CALC_EVENT_TABLE": (("core/model", "core/run"), ""),
    "MESSAGE_CATEGORY_LIST": (("core/run",), ""),
    "CHECK_MESSAGE_LIST": (("core/checks",), ""),
    "DESIGN_CANDIDATE_TABLE": (("core/driver",), ""),
    "UNIT_RESULT_WORDS": (("core/driver", "core/input", "core/model", "core/unitresults"),
        "the unit's result words: the input's reset, the search's bay width, unit results, candidate records"),
    "CALCULATION_CONTROL_WORDS": (("core/driver", "core/model"), ""),
    "material_libraries": (("core/materials",), ""),
    "MATERIAL_RECORD_CACHE": (("core/materials",), ""),
    "MATERIAL_STANDARD_TABLE": (("core/materials",), ""),
    "STANDARD_COST_DATA": (("core/unitresults",), ""),
    "HELD_VALUE_CONTROL": (("engine",), ""),
    "EXCHANGE_BLOCK": (("core/exchange", "core/heat_transfer", "core/input", "core/legacy_input"),
        "the host's input variables: filled by the exchange, written back by both roads and the insert data"),
    "EXCHANGE_STATUS": (("core/exchange",), ""),
    "CHECKED_INPUT": (("core/input", "core/properties"), ""),
    "CHECK_COUNTERS": (("core/input",), ""),
    "REPORT_PAGE_STATE": (("core/driver", "core/input", "core/pages"),
        "the page state: the pages advance it, the input's listing starts it, the driver resets it"),
    "deck_arrays": (("core/input",), ""),
    "DECK_TEXTS": (("core/input", "core/legacy_input", "engine"),
        "the deck's texts: read by both input roads, and the engine stages the host's texts into them"),
    "deck_reader": (("core/input",), ""),
    "DECK_IMPORT": (("core/input",), ""),
    "LEGACY_WORK_ARRAYS": (("core/driver", "core/legacy_input"), ""),
    "COMPONENT_DATA_POINTS": (("core/properties",), ""),
    "PROPERTY_PACKAGE_CONTROL": (("core/properties",), ""),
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
    "DATABANK_SWITCHES": (("core/properties",), ""),
    "COMPONENT_LINE_STORE": (("core/properties",), ""),
    "PROPERTY_SET_RECORDS": (("core/properties", "engine"), ""),
    "PROPERTY_EXCHANGE_CONTROL": (("core/driver", "core/properties", "engine"),
        "the property input's words: the intake, the engine's property transfer, the driver's registration"),
    "STREAM_PROPERTY_RECORDS": (("core/properties",), ""),
    "COMPONENT_CONSTANT_RECORDS": (("core/properties",), ""),
    "SET_PHASE_COMPOSITIONS": (("core/properties",), ""),
    "COMPONENT_CONSTANT_LINE_COUNT": (("core/properties",), ""),
    "PROPERTY_NAME_STORE": (("core/properties", "engine"), ""),
    "PROPERTY_LINE_FORMAT": (("core/properties",), ""),
    "property_line_state": (("core/properties", "engine"), ""),
    "PROPERTY_WORK_TABLES": (("core/properties",), ""),
    "FINAL_RESULT_ARRAYS": (("core/driver", "core/legacy_input", "core/results"),
        "the final result arrays: written by results, cleared by the driver, filled by the older road"),
    "PASS_PRESSURE_DROP_ARRAYS": (("core/reports", "core/results"), ""),
    "MATERIAL_NAME_TEXTS": (("core/reports",), ""),
    "TUBE_WALL_TEMPERATURE_TABLE": (("core/legacy_input", "core/reports", "core/results"),
        "the wall temperatures: results reset them, the reports fill them, the older road lists them"),
    "STREAM_COMPOSITION_RESULTS": (("core/driver", "core/properties", "core/reports"),
        "the compositions: the package fills them, the reports the outlet's, the driver registers them"),
    "POINT_RESULT_TABLES": (("core/legacy_input", "core/model", "core/results"),
        "the point results: the model's march writes them, results reset them, the older road lists them"),
    "OUTPUT_PHASE_VALUES": (("core/driver", "core/reports"), ""),
    "INSERT_COMPONENT_STATE": (("core/heat_transfer",), ""),
    "INSERT_COMPONENT_BLOCK": (("core/heat_transfer",), ""),
    "INSERT_DATA": (("core/heat_transfer",), ""),
    "STEP_GEOMETRY": (("core/heat_transfer", "core/input", "core/model"),
        "the step geometry: the step sets it per tube type, the input resets it, the model sets it per group"),
    "USER_CURVE_SELECT": (("core/heat_transfer", "core/input", "core/legacy_input"),
        "the user curve selection: read by both input roads and set by the step routines"),
    "STEP_COEFF_OVERRIDES": (("core/heat_transfer",), ""),
    "TUBESIDE_ENHANCEMENT_STATE": (("core/heat_transfer",), ""),
    "FOULING_STEP_STATE": (("core/heat_transfer",), ""),
    "STEP_BALANCE_STATE": (("core/driver", "core/model"), ""),
    "TUBE_END_HOLDS": (("core/model",), ""),
    "MAIN_CALCULATION_FIELDS": (("core/model",), ""),
    "STEP_DRIVER_STATE": (("core/heat_transfer",), ""),
    "DESIGN_MARCH_STATE": (("core/model",), ""),
    "DESIGN_EQUATIONS_STATE": (("core/model",), ""),
}

SCANNED = ("core", "engine", "screens", "app")
RECEIVER = re.compile(r"(?:(?<![\w.>])(?:c|c_|k)\s*\.|\bcore\s*(?:\(\)\s*)?(?:\.|->)|\(\*core\)\s*\.)"
                      r"\s*([A-Za-z_]\w*)\b")
MUTATORS = {"fill", "clear", "push_back", "emplace_back", "assign", "resize", "insert", "erase", "swap", "reset",
            "set", "pop_back", "append", "emplace", "store", "exchange", "fetch_add", "fetch_sub", "release"}
ASSIGNMENT = re.compile(r"\s*(?:\+\+|--|(?:<<|>>|[-+*/%&|^])?=(?!=))")
BINDING = re.compile(r"(?:^|[;{}(,])\s*(?!const\b)(?:[\w:]+(?:<[^;{}()]*>)?|auto)\s*[&*]\s*\w+\s*(?:=|\{)\s*&?\s*$")


def blocks_of_core(root: pathlib.Path) -> list[str]:
    header = root / "core" / "core.h"
    if not header.is_file():
        return []
    text = header.read_text()
    return re.findall(r"^\s+(?:wymo::)?\w+(?:<[^>]*>)?\s*&\s*(\w+);", text, re.M)


def room_of(path: str) -> str:
    parts = path.split("/")
    if parts[0] == "core":
        return "core" if len(parts) == 2 else "core/" + parts[1]
    return parts[0]


def postfix_end(text: str, at: int) -> tuple[int, str | None]:
    """The end of the postfix expression from `at` (members, calls, subscripts), and the name of
    the member function called last, if the expression ends in a call."""
    n, last_name, called = len(text), None, None
    while at < n:
        m = re.match(r"\s*(?:\.|->)\s*([A-Za-z_]\w*)", text[at:])
        if m:
            last_name, called = m.group(1), None
            at += m.end()
            continue
        m = re.match(r"\s*([(\[])", text[at:])
        if not m:
            break
        open_ch = m.group(1)
        close_ch = ")" if open_ch == "(" else "]"
        depth, k = 0, at + m.start(1)
        while k < n:
            if text[k] == open_ch:
                depth += 1
            elif text[k] == close_ch:
                depth -= 1
                if depth == 0:
                    break
            k += 1
        if open_ch == "(":
            called = last_name
        at = k + 1
    return at, called


def writes_in(text: str, blocks: set[str]):
    """Yields (line, block) for each write of a block that the code shows."""
    code = code_only(text)
    for m in RECEIVER.finditer(code):
        block = m.group(1)
        if block not in blocks:
            continue
        end, called = postfix_end(code, m.end())
        before = code[max(0, code.rfind("\n", 0, m.start()) - 400):m.start()]
        written = bool(ASSIGNMENT.match(code, end)) or called in MUTATORS
        written = written or re.search(r"(?:\+\+|--)\s*$", before) is not None
        written = written or re.search(r"(?:^|[^&\w)\]])&\s*$", before) is not None  # its address
        written = written or BINDING.search(before) is not None
        if written:
            yield code.count("\n", 0, m.start()) + 1, block


def current_writers(root: pathlib.Path) -> dict[str, dict[str, list[str]]]:
    """For each block, the rooms that write it now, with where."""
    blocks = set(blocks_of_core(root))
    found: dict[str, dict[str, list[str]]] = {b: {} for b in blocks}
    for folder in SCANNED:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            src = file.relative_to(root).as_posix()
            for line, block in writes_in(file.read_text(), blocks):
                found[block].setdefault(room_of(src), []).append(f"{src}:{line}")
    return found


def check(root: pathlib.Path) -> list[str]:
    faults: list[str] = []
    blocks = blocks_of_core(root)
    if not blocks:
        return faults  # a tree without the core's blocks (the layering check's own test trees)
    for block in blocks:
        if block not in WRITERS:
            faults.append(f"core/core.h: {block}    (a block of Core that scripts/block_writers.py does not name)")
    for block in WRITERS:
        if block not in blocks:
            faults.append(f"scripts/block_writers.py: {block}    (no block of Core)")
    for block, (rooms, why) in WRITERS.items():
        if len(rooms) >= 3 and not why.strip():
            faults.append(f"scripts/block_writers.py: {block}    (written from {len(rooms)} rooms without a reason)")
    for block, by_room in sorted(current_writers(root).items()):
        allowed = WRITERS.get(block, ((), ""))[0]
        for room, places in sorted(by_room.items()):
            if room not in allowed:
                faults.extend(f"{p}: writes {block}    (the room {room} may not write it: scripts/block_writers.py)"
                              for p in places)
    return faults


def main() -> int:
    ap = argparse.ArgumentParser(description="Prints the rooms that write each block of the core now.")
    ap.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    args = ap.parse_args()
    for block, by_room in sorted(current_writers(args.root).items(), key=lambda kv: (-len(kv[1]), kv[0])):
        print(f"{block:32} {len(by_room)}  {' '.join(sorted(by_room))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
