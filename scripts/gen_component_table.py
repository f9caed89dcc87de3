#!/usr/bin/env python3
"""Writes data/component_table.h, the public pure-component data behind the component databank.

Reads the ChemSep v8.32 XML (components 1-35, found by their DIPPR numbers) and the CoolProp fluid
files (refrigerants 36-40) from the source folder and writes one constexpr table: per component the
constants the databank returns and every temperature correlation with its published form,
coefficients (as published, in the source's own units), range and source. The licence texts of
both sources are copied to data/licences/.

The ChemSep file gives two ideal-gas heat capacities per component: its main fit and a polynomial
after Reid, Prausnitz and Poling. The main fit is taken unless, for a component whose published
ideal-gas table is held below (PUBLISHED_IDEAL_GAS_CP), it strays from that table by more than
IDEAL_GAS_TOLERANCE while the polynomial keeps within it; a component neither fit keeps within
the tolerance stops the generator.

  gen_component_table.py            write the table and the licences
  gen_component_table.py --check    regenerate in memory; exit 1 if the committed files differ

The source folder is --source, else $WYMO_COMPONENT_DATA, else ../shared/data/component-databank from
the project root (the shared folder sits beside the checkout).
Python 3 standard library only.
"""
import argparse
import json
import math
import os
import pathlib
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "component_table.h"
LICENCES = ROOT / "data" / "licences"
DEFAULT_SOURCE = ROOT.parent / "shared" / "data" / "component-databank"
CHEMSEP_FILE = "ChemSep8.32.xml"
LICENCE_FILES = ("LICENSE-ChemSep-Artistic-2.0.txt", "LICENSE-CoolProp-MIT.txt")

# Components 1-35 by their DIPPR numbers (the code table's list); 36-40 by CoolProp file.
DIPPR_NUMBERS = [1921, 915, 902, 913, 905, 901, 918, 914, 1911, 1904, 1922, 908, 909, 910, 1, 2, 3,
                 5, 4, 7, 11, 17, 27, 46, 56, 201, 202, 204, 303, 137, 501, 502, 1101, 1102, 1201]
REFRIGERANTS = ["R12", "R13", "R22", "R113", "R114"]
CAS = {1: "7732-18-5", 2: "132259-10-0", 28: "106-98-9", 29: "106-99-0", 35: "107-21-1",
       36: "75-71-8", 37: "75-72-9", 38: "75-45-6", 39: "76-13-1", 40: "76-14-2"}

# Properties (the C++ constants carry the same numbers).
PROPERTIES = [
    ("VAPOUR_PRESSURE", "Pa"),
    ("LIQUID_DENSITY", "ChemSep kmol/m3, CoolProp mol/m3"),
    ("VAPOUR_DENSITY", "saturated vapour, mol/m3"),
    ("LATENT_HEAT", "ChemSep J/kmol, CoolProp J/mol"),
    ("LIQUID_HEAT_CAPACITY", "J/(kmol K)"),
    ("IDEAL_GAS_HEAT_CAPACITY", "ChemSep J/(kmol K), CoolProp cp0/R"),
    ("SECOND_VIRIAL", "m3/kmol"),
    ("LIQUID_VISCOSITY", "Pa s"),
    ("VAPOUR_VISCOSITY", "Pa s, low pressure"),
    ("LIQUID_CONDUCTIVITY", "W/(m K)"),
    ("VAPOUR_CONDUCTIVITY", "W/(m K), low pressure"),
    ("SURFACE_TENSION", "N/m"),
    ("LIQUID_ENTHALPY", "saturated liquid, J/mol from the source's anchor"),
]
PROPERTY_ID = {name: i + 1 for i, (name, _) in enumerate(PROPERTIES)}
CHEMSEP_PROPERTIES = {
    "VaporPressure": "VAPOUR_PRESSURE", "LiquidDensity": "LIQUID_DENSITY",
    "HeatOfVaporization": "LATENT_HEAT", "LiquidHeatCapacityCp": "LIQUID_HEAT_CAPACITY",
    "IdealGasHeatCapacityCp": "IDEAL_GAS_HEAT_CAPACITY", "SecondVirialCoefficient": "SECOND_VIRIAL",
    "LiquidViscosity": "LIQUID_VISCOSITY", "VaporViscosity": "VAPOUR_VISCOSITY",
    "LiquidThermalConductivity": "LIQUID_CONDUCTIVITY",
    "VaporThermalConductivity": "VAPOUR_CONDUCTIVITY", "SurfaceTension": "SURFACE_TENSION"}

# Published ideal-gas heat capacities, J/(mol K), from 300 to 700 K, the range of the coolers
# the databank serves: component number -> (source, {T in K: cp}). Tables of the NIST Chemistry
# WebBook (gas phase thermochemistry): methane and ethane from Gurvich, Veyts et al. (1989), propane
# from Chao, Wilhoit and Zwolinski, J. Phys. Chem. Ref. Data 2 (1973) 427, n-butane and isobutane
# from Chen, Wilhoit and Zwolinski, J. Phys. Chem. Ref. Data 4 (1975) 859, propylene from the
# Thermodynamics Research Center (1997); n-pentane and n-hexane as tabulated by Kuznetsov and
# Frolov, Energies 14 (2021) 2641, appendix A.
PUBLISHED_IDEAL_GAS_CP = {
    15: ("Gurvich et al. 1989", {300: 35.76, 400: 40.63, 500: 46.63, 600: 52.74, 700: 58.60}),
    16: ("Gurvich et al. 1989", {300: 52.71, 400: 65.46, 500: 77.94, 600: 89.19, 700: 99.14}),
    17: ("Chao et al. 1973", {300: 73.93, 400: 94.01, 500: 112.59, 600: 128.70, 700: 142.67}),
    18: ("Chen et al. 1975", {300: 98.95, 400: 124.77, 500: 148.66, 600: 169.28, 700: 187.02}),
    19: ("Chen et al. 1975", {300: 97.15, 400: 124.43, 500: 149.24, 600: 170.37, 700: 188.28}),
    20: ("Kuznetsov and Frolov 2021", {300: 120.62, 400: 152.55, 500: 182.59, 700: 231.38}),
    21: ("Kuznetsov and Frolov 2021", {300: 143.26, 400: 181.54, 500: 217.28, 700: 274.05}),
    27: ("TRC 1997", {300: 64.61, 400: 80.45, 500: 95.17, 600: 108.00, 700: 119.09}),
}
# The largest relative deviation from the published table a fit may have and still be taken.
IDEAL_GAS_TOLERANCE = 0.01
# ChemSep's polynomials of two to five terms (equations 2-5) are the DIPPR 100 form.
CHEMSEP_POLYNOMIALS = (2, 3, 4, 5, 100)

# Forms: (name, C++ comment).
FORMS = [
    ("DIPPR_1", "Y = A"),
    ("DIPPR_16", "Y = A + exp(B/T + C + D T + E T^2)"),
    ("DIPPR_100", "Y = A + B T + C T^2 + D T^3 + E T^4"),
    ("DIPPR_101", "Y = exp(A + B/T + C ln T + D T^E)"),
    ("DIPPR_102", "Y = A T^B / (1 + C/T + D/T^2)"),
    ("DIPPR_104", "Y = A + B/T + C/T^3 + D/T^8 + E/T^9"),
    ("DIPPR_105", "Y = A / B^(1 + (1 - T/C)^D)"),
    ("DIPPR_106", "Y = A (1-Tr)^(B + C Tr + D Tr^2 + E Tr^3), Tr = T/Tc; coefficients A-E, Tc"),
    ("ANCILLARY_EXP_TAU", "Y = Yr exp(Tr/T sum n_i th^t_i), th = 1 - T/Tr; Tr, Yr, pairs n, t"),
    ("ANCILLARY_LINEAR", "Y = Yr (1 + sum n_i th^t_i), th = 1 - T/Tr; Tr, Yr, pairs n, t"),
    ("RATIONAL_POLYNOMIAL", "Y = sum A_i T^i / sum B_j T^j; count of A, the A, the B"),
    ("SURFACE_TENSION_SUM", "Y = sum a_i (1 - T/Tc)^n_i; Tc, pairs a, n"),
    ("IDEAL_GAS_TERMS", "Y = c0 + sum c_k T^t_k + sum n_i u^2 e^u/(e^u-1)^2, u = th_i/T; "
                        "c0, number of power terms, pairs c, t, pairs n, th"),
]
FORM_ID = {name: i + 1 for i, (name, _) in enumerate(FORMS)}
MAX_COEFFICIENTS = 24
SOURCES = [("CHEMSEP", "ChemSep v8.32 pure component data (Kooijman and Taylor, Artistic 2.0)"),
           ("COOLPROP", "CoolProp fluid files, commit ea27c639 (MIT)")]


def significant(x):
    """A derived value to 10 digits, so that unit changes add no noise to the table."""
    return float(f"{x:.10g}")


class Correlation:
    def __init__(self, prop, form, coefficients, tmin, tmax, source):
        assert len(coefficients) <= MAX_COEFFICIENTS, (prop, len(coefficients))
        self.prop, self.form, self.coefficients = prop, form, [float(c) for c in coefficients]
        self.tmin, self.tmax, self.source = float(tmin), float(tmax), source

    def value(self, t):
        c, f = self.coefficients, self.form
        if f == "DIPPR_16":
            return c[0] + math.exp(c[1] / t + c[2] + c[3] * t + c[4] * t * t)
        if f == "DIPPR_100":
            return sum(a * t ** i for i, a in enumerate(c))
        if f == "DIPPR_101":
            return math.exp(c[0] + c[1] / t + c[2] * math.log(t) + c[3] * t ** c[4])
        if f == "ANCILLARY_EXP_TAU":
            th = 1.0 - t / c[0]
            return c[1] * math.exp(c[0] / t * sum(n * th ** e for n, e in zip(c[2::2], c[3::2])))
        raise ValueError(f)


class Component:
    def __init__(self, number, name, constants, source):
        self.number, self.name, self.constants, self.source = number, name, constants, source
        self.correlations = []

    def vapour_pressure(self):
        return next(c for c in self.correlations if c.prop == "VAPOUR_PRESSURE")


def chemsep_components(source):
    root = ET.parse(source / CHEMSEP_FILE).getroot()
    by_index = {}
    for compound in root.findall("compound"):
        by_index.setdefault(int(compound.find("LibraryIndex").get("value")), []).append(compound)
    components = []
    for number, dippr in enumerate(DIPPR_NUMBERS, 1):
        found = by_index.get(dippr, [])
        if len(found) != 1:
            sys.exit(f"component {number}: {len(found)} compounds with index {dippr}")
        compound = found[0]
        if number in CAS and compound.find("CAS").get("value") != CAS[number]:
            sys.exit(f"component {number}: CAS {compound.find('CAS').get('value')}")

        def constant(tag):
            element = compound.find(tag)
            return float(element.get("value")) if element is not None else None

        tc, mw = constant("CriticalTemperature"), constant("MolecularWeight")
        comp = Component(number, compound.find("CompoundID").get("value"), {
            "molecular_weight": mw, "critical_temperature": tc,
            "critical_pressure": constant("CriticalPressure"),
            "critical_density": significant(mw / constant("CriticalVolume")),
            "acentric_factor": constant("AcentricityFactor"),
            "normal_boiling_point": constant("NormalBoilingPointTemperature")}, "CHEMSEP")
        for tag, prop in CHEMSEP_PROPERTIES.items():
            element = compound.find(tag)
            if element is None:
                continue
            correlation = chemsep_correlation(prop, element, tc)
            if prop == "IDEAL_GAS_HEAT_CAPACITY":
                alternative = compound.find("RPPHeatCapacityCp")
                correlation = ideal_gas_choice(
                    number, comp.name, mw, correlation,
                    None if alternative is None else chemsep_correlation(prop, alternative, tc))
            comp.correlations.append(correlation)
        components.append(comp)
    return components


def chemsep_correlation(prop, element, tc):
    """One ChemSep correlation element in its DIPPR form."""
    eqno = int(element.find("eqno").get("value"))
    if eqno in CHEMSEP_POLYNOMIALS:
        eqno, count = 100, 5
    else:
        count = {1: 1, 16: 5, 101: 5, 102: 4, 104: 5, 105: 4, 106: 5}[eqno]
    coefficients = []
    for letter in "ABCDE"[:count]:
        entry = element.find(letter)
        coefficients.append(float(entry.get("value")) if entry is not None else 0.0)
    if eqno == 106:
        coefficients.append(tc)
    return Correlation(prop, f"DIPPR_{eqno}", coefficients, element.find("Tmin").get("value"),
                       element.find("Tmax").get("value"), "CHEMSEP")


def worst_deviation(correlation, table):
    """The largest relative deviation of an ideal-gas fit (J/(kmol K)) from a table in J/(mol K);
    infinite where the table leaves the fit's range."""
    if any(not correlation.tmin <= t <= correlation.tmax for t in table):
        return math.inf
    return max(abs(correlation.value(t) / (1000.0 * cp) - 1.0) for t, cp in table.items())


def ideal_gas_choice(number, name, mw, main, alternative):
    """The ideal-gas heat capacity fit of a component: the main fit, unless the published table
    shows it beyond the tolerance and the alternative within it."""
    if number not in PUBLISHED_IDEAL_GAS_CP:
        return main
    source, table = PUBLISHED_IDEAL_GAS_CP[number]
    if worst_deviation(main, table) <= IDEAL_GAS_TOLERANCE:
        return main
    if alternative is not None and worst_deviation(alternative, table) <= IDEAL_GAS_TOLERANCE:
        return alternative
    sys.exit(f"component {number} ({name}): no ideal-gas heat capacity fit within "
             f"{IDEAL_GAS_TOLERANCE:.0%} of {source}")


def pairs(n, t):
    out = []
    for a, b in zip(n, t):
        out += [a, b]
    return out


def ideal_gas_terms(alpha0, tc):
    """cp0/R of the equation of state's ideal-gas part: c0 + power terms + Planck-Einstein terms."""
    c0, power, planck = 1.0, [], []
    for term in alpha0:
        kind = term["type"]
        if kind in ("IdealGasHelmholtzLead", "IdealGasHelmholtzEnthalpyEntropyOffset"):
            continue  # no part in cp0
        if kind == "IdealGasHelmholtzLogTau":
            c0 += term["a"]
        elif kind == "IdealGasHelmholtzCP0Constant":
            c0 += term["cp_over_R"]
        elif kind == "IdealGasHelmholtzCP0PolyT":
            for c, t in zip(term["c"], term["t"]):
                if t == 0:
                    c0 += c
                else:
                    power += [c, t]
        elif kind == "IdealGasHelmholtzPlanckEinstein":
            planck += pairs(term["n"], [t * tc for t in term["t"]])
        else:
            sys.exit(f"ideal-gas term {kind} not known")
    return [c0, len(power) // 2] + power + planck


def coolprop_components(source):
    components = []
    for number, name in enumerate(REFRIGERANTS, 36):
        fluid = json.loads((source / "coolprop" / f"{name}.json").read_text())
        if fluid["INFO"]["CAS"] != CAS[number]:
            sys.exit(f"component {number}: CAS {fluid['INFO']['CAS']}")
        eos = fluid["EOS"][0]
        mm = eos["molar_mass"]  # kg/mol
        reducing = eos["STATES"]["reducing"]
        critical = fluid["STATES"].get("critical", reducing)
        tc = critical["T"]
        comp = Component(number, name, {
            "molecular_weight": significant(mm * 1000.0), "critical_temperature": tc,
            "critical_pressure": critical["p"],
            "critical_density": significant(critical["rhomolar"] * mm),
            "acentric_factor": eos["acentric"]}, "COOLPROP")
        anc = fluid["ANCILLARIES"]
        for key, prop in (("pS", "VAPOUR_PRESSURE"), ("rhoL", "LIQUID_DENSITY"),
                          ("rhoV", "VAPOUR_DENSITY")):
            a = anc[key]
            exp_tau = {"pL": True, "pV": True, "rhoV": True, "rhoLnoexp": False}[a["type"]]
            if a["using_tau_r"] != exp_tau:
                sys.exit(f"{name} {key}: form {a['type']} with using_tau_r {a['using_tau_r']}")
            comp.correlations.append(Correlation(
                prop, "ANCILLARY_EXP_TAU" if exp_tau else "ANCILLARY_LINEAR",
                [a["T_r"], a["reducing_value"]] + pairs(a["n"], a["t"]), a["Tmin"], a["Tmax"],
                "COOLPROP"))
        for key, prop in (("hLV", "LATENT_HEAT"), ("hL", "LIQUID_ENTHALPY")):
            a = anc[key]
            comp.correlations.append(Correlation(
                prop, "RATIONAL_POLYNOMIAL", [len(a["A"])] + a["A"] + a["B"], a["Tmin"], a["Tmax"],
                "COOLPROP"))
        s = anc["surface_tension"]
        comp.correlations.append(Correlation(
            "SURFACE_TENSION", "SURFACE_TENSION_SUM", [s["Tc"]] + pairs(s["a"], s["n"]),
            fluid["ANCILLARIES"]["pS"]["Tmin"], s["Tc"], "COOLPROP"))
        comp.correlations.append(Correlation(
            "IDEAL_GAS_HEAT_CAPACITY", "IDEAL_GAS_TERMS", ideal_gas_terms(eos["alpha0"],
                                                                          reducing["T"]),
            eos["Ttriple"], eos["T_max"], "COOLPROP"))
        comp.constants["normal_boiling_point"] = None
        components.append(comp)
    return components


def number(x):
    text = repr(float(x))
    return text if ("." in text or "e" in text or "inf" in text) else text + ".0"


def boiling_point(comp):
    """The normal boiling point from the vapour-pressure fit, by bisection (where none is given)."""
    vp = comp.vapour_pressure()
    lo, hi = vp.tmin, vp.tmax * (1.0 - 1e-9)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if vp.value(mid) < 101325.0 else (lo, mid)
    return round(0.5 * (lo + hi), 4)


def render(components):
    out = []
    w = out.append
    w("#pragma once")
    w("// Generated by scripts/gen_component_table.py from public data; do not edit, regenerate.")
    w("// The pure-component data behind the public component databank: for the 40 components of")
    w("// the code table (index = databank code) the constants the databank returns and every")
    w("// temperature correlation with its published form, coefficients in the source's own units,")
    w("// range and source. Sources: " + "; ".join(text for _, text in SOURCES) + ".")
    w("// The licence texts are in data/licences/.")
    w("#include <cstdint>")
    w("#include <string_view>")
    w("")
    w('#include "core/base/farray.h"')
    w("")
    w("namespace wymo {")
    w("")
    for i, (name, text) in enumerate(SOURCES, 1):
        w(f"inline constexpr int64_t SOURCE_{name} = {i};  // {text}")
    w("")
    w("// Properties of a correlation.")
    for name, unit in PROPERTIES:
        w(f"inline constexpr int64_t {name} = {PROPERTY_ID[name]};  // {unit}")
    w("")
    w("// Forms of a correlation (T in K).")
    for name, text in FORMS:
        w(f"inline constexpr int64_t FORM_{name} = {FORM_ID[name]};  // {text}")
    w("")
    w(f"inline constexpr int64_t TABLE_COMPONENTS = {len(components)};")
    w(f"inline constexpr int64_t MAX_CORRELATION_COEFFICIENTS = {MAX_COEFFICIENTS};")
    w("")
    w("// Constants in SI: kg/kmol, K, Pa, kg/m3; the vapour-pressure range starts at its first")
    w("// correlation's lowest temperature; the pressure there is that correlation's value.")
    w("struct ComponentConstantsRow {")
    w("    std::string_view name;")
    w("    double molecular_weight, critical_temperature, critical_pressure, critical_density;")
    w("    double acentric_factor, vapour_pressure_start_temperature,")
    w("        vapour_pressure_start_pressure;")
    w("    double normal_boiling_point;")
    w("    int64_t source;")
    w("};")
    w("")
    w("struct ComponentCorrelation {")
    w("    int64_t component, property, form;")
    w("    double t_min, t_max;")
    w("    int64_t source, count;")
    w("    FArray<double, MAX_CORRELATION_COEFFICIENTS> coefficients;")
    w("};")
    w("")
    w("inline constexpr FArray<ComponentConstantsRow, TABLE_COMPONENTS> COMPONENT_CONSTANTS{{")
    for comp in components:
        k = comp.constants
        vp = comp.vapour_pressure()
        values = [k["molecular_weight"], k["critical_temperature"], k["critical_pressure"],
                  k["critical_density"], k["acentric_factor"], vp.tmin, vp.value(vp.tmin),
                  k["normal_boiling_point"]]
        w(f'    {{"{comp.name[:20]}", ' + ", ".join(number(v) for v in values)
          + f", SOURCE_{comp.source}}},  // {comp.number}")
    w("}};")
    w("")
    rows = [(comp.number, c) for comp in components for c in comp.correlations]
    w(f"inline constexpr int64_t TABLE_CORRELATIONS = {len(rows)};")
    w("inline constexpr FArray<ComponentCorrelation, TABLE_CORRELATIONS> COMPONENT_CORRELATIONS{{")
    for n, c in rows:
        w(f"    {{{n}, {c.prop}, FORM_{c.form}, {number(c.tmin)}, {number(c.tmax)}, "
          f"SOURCE_{c.source}, {len(c.coefficients)},")
        w("     {{" + ", ".join(number(v) for v in c.coefficients) + "}}},")
    w("}};")
    w("")
    w("}  // namespace wymo")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--source")
    args = parser.parse_args()
    source = pathlib.Path(args.source or os.environ.get("WYMO_COMPONENT_DATA", DEFAULT_SOURCE))
    if not (source / CHEMSEP_FILE).is_file():
        if args.check:
            # The published files are not part of the checkout: a machine without them cannot
            # regenerate, which says nothing about the committed table.
            print(f"component table: not checked, no source data in {source}")
            return 0
        sys.exit(f"gen_component_table: no component data in {source} (give --source)")
    components = chemsep_components(source) + coolprop_components(source)
    for comp in components:
        if comp.constants["normal_boiling_point"] is None:
            comp.constants["normal_boiling_point"] = boiling_point(comp)
    wanted = {TABLE: render(components)}
    for name in LICENCE_FILES:
        wanted[LICENCES / name] = (source / name).read_text()
    if args.check:
        stale = [p for p, text in wanted.items()
                 if not p.is_file() or p.read_text() != text]
        for p in stale:
            print(f"gen_component_table: {p.relative_to(ROOT)} differs from a regeneration")
        if stale:
            return 1
        print("component table: ok")
        return 0
    LICENCES.mkdir(parents=True, exist_ok=True)
    for p, text in wanted.items():
        p.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
