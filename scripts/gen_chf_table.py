#!/usr/bin/env python3
"""Writes data/chf_table.txt, the critical-heat-flux table of water that the engine builds in.

Usage:
  gen_chf_table.py            write the table
  gen_chf_table.py --check    regenerate in memory; exit 1 if the committed table differs

The source is the public 2006 look-up table of Groeneveld et al. (Nuclear Engineering and Design
237 (2007) 1909-1922; kW/m2, 8 mm tube, 23 qualities x 21 mass fluxes x 15 pressures), found in
../shared/data/chf-2006/ beside the project, or given with --source or WYMO_CHF_DATA. The engine's
table has its own axes (21 qualities, 14 mass fluxes, 15 pressures); its values are resampled from
the 2006 table, and the 85 values of the engine's own table that are known replace them at their
nodes. Standard library only.
"""
import argparse
import os
import pathlib
import sys
from fractions import Fraction

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = ROOT.parent / "shared" / "data" / "chf-2006" / "chf-lut-2006.txt"
TABLE = ROOT / "data" / "chf_table.txt"

# Axes of the 2006 table.
SRC_QUALITIES = ["-0.50", "-0.40", "-0.30", "-0.20", "-0.15", "-0.10", "-0.05", "0.00", "0.05", "0.10",
                 "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50", "0.60", "0.70", "0.80",
                 "0.90", "1.00"]
SRC_FLUXES = [0, 50, 100, 300, 500, 750, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000,
              6500, 7000, 7500, 8000]
SRC_PRESSURES = ["0.1", "0.3", "0.5", "1", "2", "3", "5", "7", "10", "12", "14", "16", "18", "20", "21"]  # MPa

# Axes of the engine's table, in its storage order (quality fastest, then mass flux, then pressure).
QUALITIES = ["-0.50", "-0.40", "-0.30", "-0.20", "-0.15", "-0.10", "-0.05", "0.00", "0.05", "0.10", "0.15",
             "0.20", "0.25", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90", "1.00"]
FLUXES = [0, 50, 100, 200, 300, 500, 750, 1000, 1500, 2000, 3000, 4000, 5000, 7500]
PRESSURES = ["0.1", "0.15", "0.2", "0.3", "0.45", "0.7", "1", "1.5", "2", "3", "4.5", "7", "10", "15", "20"]

# The engine table's own values (kW/m2), which stand at their nodes: (pressure MPa, mass flux)
# rows over the 21 qualities, and one single node.
OWN_ROWS = {
    ("0.1", 0): [3930, 3930, 3930, 3930, 3930, 3430, 2045, 1200, 1000, 980, 800, 790, 780, 710, 486, 470,
                 454, 339, 225, 89, 0],
    ("0.1", 1000): [8800, 8800, 8800, 8800, 8800, 7600, 6600, 4800, 4600, 4406, 3800, 3600, 3300, 3300,
                    3250, 2503, 1552, 1100, 600, 300, 0],
    ("7", 1000): [9184, 8678, 8087, 7425, 6800, 6281, 5758, 5296, 5100, 4646, 4057, 3551, 3356, 3340, 2998,
                  2384, 1771, 1400, 1300, 1100, 0],
    ("20", 7500): [5101, 5017, 4900, 3849, 3300, 3228, 3200, 3200, 3185, 2594, 2500, 2469, 2398, 1902, 1486,
                   1034, 339, 325, 321, 250, 0],
}
OWN_NODES = {("7", 7500, "-0.50"): 17447}


def read_source(path):
    rows = [line.split() for line in path.read_text().splitlines() if line.strip()]
    if len(rows) != len(SRC_FLUXES) * len(SRC_PRESSURES) or any(len(r) != len(SRC_QUALITIES) for r in rows):
        sys.exit(f"gen_chf_table: {path} is not the 2006 table (315 rows of 23 values)")
    table = {}
    for k, p in enumerate(SRC_PRESSURES):
        for j, g in enumerate(SRC_FLUXES):
            for i, x in enumerate(SRC_QUALITIES):
                table[(p, g, x)] = Fraction(rows[k * len(SRC_FLUXES) + j][i])
    return table


def bracket(value, axis):
    """The 2006 nodes either side of value (one node when it is a node) and its weight."""
    v = Fraction(value)
    nodes = [Fraction(a) for a in axis]
    if v in nodes:
        return [(axis[nodes.index(v)], Fraction(1))]
    for lo, hi, a, b in zip(nodes, nodes[1:], axis, axis[1:]):
        if lo < v < hi:
            w = (v - lo) / (hi - lo)
            return [(a, 1 - w), (b, w)]
    sys.exit(f"gen_chf_table: {value} lies outside the 2006 axis")


def resample(src):
    """kW/m2 on the engine's axes, linear in pressure and in mass flux between 2006 nodes."""
    out = {}
    for p in PRESSURES:
        for g in FLUXES:
            for x in QUALITIES:
                out[(p, g, x)] = sum(wp * wg * src[(pp, gg, x)]
                                     for pp, wp in bracket(p, SRC_PRESSURES)
                                     for gg, wg in bracket(g, SRC_FLUXES))
    return out


def whole(v):
    """Nearest whole number, halves up (every value is positive)."""
    return int((v + Fraction(1, 2)) // 1)


def render(values):
    n = len(values)
    total = sum(values)
    weighted = sum((i + 1) * v for i, v in enumerate(values))
    replaced = [f"({p} MPa, {g})" for p, g in OWN_ROWS] + [f"({p} MPa, {g}, x {x})" for p, g, x in OWN_NODES]
    out = [
        "# Critical heat flux of water in an 8 mm tube, W/m2, written by scripts/gen_chf_table.py; do not edit.",
        "# Source: the 2006 CHF look-up table, Groeneveld et al., Nuclear Engineering and Design 237 (2007)",
        "#   1909-1922 (kW/m2), resampled: the qualities are 2006 nodes; mass flux 200 is linear between 100",
        "#   and 300; the pressures 0.15, 0.2, 0.45, 0.7, 1.5, 4.5 and 15 MPa are linear in pressure between",
        "#   their 2006 neighbours, the others are 2006 nodes; times 1000, rounded to whole W/m2.",
        "# Replaced by the table's own values: the whole rows " + ", ".join(replaced[:-1]),
        "#   and the node " + replaced[-1] + ".",
        "# Axes: quality " + " ".join(QUALITIES),
        "#   mass flux (kg/m2 s) " + " ".join(str(g) for g in FLUXES),
        "#   pressure (MPa) " + " ".join(PRESSURES),
        "# One line per mass flux and pressure (mass flux fastest), 21 qualities a line.",
        f"count {n}",
        f"sum {total}",
        f"weighted-sum {weighted}",
    ]
    q = len(QUALITIES)
    for k in range(0, n, q):
        out.append(" ".join(str(v) for v in values[k:k + q]))
    return "\n".join(out) + "\n"


def build(source):
    kw = resample(read_source(source))
    for (p, g), row in OWN_ROWS.items():
        for x, v in zip(QUALITIES, row):
            kw[(p, g, x)] = Fraction(v)
    for node, v in OWN_NODES.items():
        kw[node] = Fraction(v)
    values = [whole(kw[(p, g, x)] * 1000) for p in PRESSURES for g in FLUXES for x in QUALITIES]
    return render(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--source")
    args = parser.parse_args()
    source = pathlib.Path(args.source or os.environ.get("WYMO_CHF_DATA", DEFAULT_SOURCE))
    if not source.is_file():
        if args.check:
            # The published table is not part of the checkout: a machine without it cannot
            # regenerate, which says nothing about the committed table.
            print(f"chf table: not checked, no source data at {source}")
            return 0
        sys.exit(f"gen_chf_table: no 2006 table at {source} (give --source)")
    text = build(source)
    if args.check:
        if not TABLE.is_file() or TABLE.read_text() != text:
            print(f"gen_chf_table: {TABLE.relative_to(ROOT)} differs from a regeneration")
            return 1
        print("chf table: ok")
        return 0
    TABLE.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
