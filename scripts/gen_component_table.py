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

The same is done for the saturated liquid of the components whose published saturated-liquid
values are held below (PUBLISHED_LIQUID_CP, PUBLISHED_LIQUID_RISE). The ChemSep liquid heat
capacity is taken unless it strays from the published heat capacities by more than
LIQUID_TOLERANCE; it is then replaced by a rational function fitted to them (least squares in
the relative deviation). The saturated liquid's enthalpy follows the liquid heat capacity from
an anchor, the normal boiling point held within the heat capacity's range, where it lies one
latent heat below the saturated vapour: taken one latent heat below the vapour at every
temperature, methanol's liquid rose some 15 % faster than its own heat capacity and ethylene
glycol's 11 % slower, so that a run's duty disagreed with the specific heat it printed. Where
published saturated-liquid rises are held, the heat capacity integrated over their 10 K steps must
keep within the tolerance, else the generator stops.

Every second virial coefficient is held against an independent value: the published values of
its component where some are held (PUBLISHED_SECOND_VIRIAL), else the Tsonopoulos correlation on
the component's own Tc, Pc and acentric factor, within a stated bound; a row beyond it stops the
generator unless the component is one whose row is replaced by that correlation
(SECOND_VIRIAL_REPLACED), and a replaced row that has come within the bound stops it too. The
vapour pressures of the components in VAPOUR_PRESSURE_FROM_REFERENCE come from the ancillary
equation of their reference equation of state, which reaches the critical pressure at Tc.

  gen_component_table.py            write the table and the licences
  gen_component_table.py --check    regenerate in memory; exit 1 if the committed files differ,
                                    or if the sources cannot be read (a check that cannot run fails)

The source folder is --source, else $WYMO_COMPONENT_DATA, else data/component-databank in the
repository (the published files the generator reads, with their licences). --root names another
tree whose data/component_table.h and data/licences are written or checked (the tests plant a
changed row there).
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
DEFAULT_SOURCE = ROOT / "data" / "component-databank"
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
# Coefficients ChemSep gives in scaled units, by element: the factor that brings each of A-E to
# the SI unit the form is evaluated in. Its second virial coefficients (DIPPR 104, B in m3/kmol)
# give C, D and E in 1e6 m3 K^3/kmol, 1e16 m3 K^8/kmol and 1e18 m3 K^9/kmol: taken as they stand,
# propane's B at 300 K is 0.62 of the published value. The published values below hold the scales.
CHEMSEP_SCALES = {"SecondVirialCoefficient": (1.0, 1.0, 1e6, 1e16, 1e18)}
# Published second virial coefficients, m3/kmol: component number -> (source, {T in K: B}).
# Methane from Setzmann and Wagner, J. Phys. Chem. Ref. Data 20 (1991) 1061; propane from Lemmon,
# McLinden and Wagner (2009, below); water from Haar, Gallagher and Kell, NBS/NRC Steam Tables
# (1984), 27.81 and 20.83 cm3/g at 90 and 120 C.
PUBLISHED_SECOND_VIRIAL = {
    1: ("Haar et al. 1984", {363.15: -0.5010, 393.15: -0.3753}),
    15: ("Setzmann and Wagner 1991", {300: -0.04221}),
    17: ("Lemmon et al. 2009", {250: -0.5717, 300: -0.3854, 320: -0.3357}),
}
# Air from Lemmon, Jacobsen, Penoncello and Friend, J. Phys. Chem. Ref. Data 29 (2000) 331, and
# hydrogen sulphide from Lemmon and Span, J. Chem. Eng. Data 51 (2006) 785; the polar components,
# which the nonpolar correlation does not describe, from their reference equations of state:
# the quantum gases hydrogen (Leachman et al., J. Phys. Chem. Ref. Data 38 (2009) 721) and helium
# (Ortiz-Vega et al. 2019), cyclohexane (Zhou et al., J. Phys. Chem. Ref. Data 43 (2014) 043105),
# ammonia (Gao et al., J. Phys. Chem. Ref. Data 49 (2020) 043101), hydrogen chloride (Thol et al.,
# J. Chem. Eng. Data 2018), sulphur dioxide (Gao et al., J. Chem. Eng. Data 61 (2016) 2859),
# methanol (de Reuck and Craven, IUPAC tables 1993), ethanol (Schroeder et al., J. Phys. Chem. Ref.
# Data 43 (2014) 043102): B = lim d(alpha_r)/d(delta) / rho_c of each, at temperatures within the
# ChemSep rows' ranges and above the triple point.
PUBLISHED_SECOND_VIRIAL.update({
    2: ("Lemmon et al. 2000", {120: -0.1190, 150: -0.07599, 200: -0.03927, 248: -0.02036}),
    9: ("Gao et al. 2020", {300: -0.2503, 350: -0.1623, 400: -0.1139, 500: -0.06282}),
    10: ("Thol et al. 2018", {250: -0.2168, 300: -0.1437}),
    3: ("Leachman et al. 2009", {25: -0.1065, 30: -0.08075, 40: -0.05009, 60: -0.02191}),
    4: ("Ortiz-Vega et al. 2019", {4: -0.08524, 5: -0.06429, 6: -0.05049, 10: -0.02324}),
    11: ("Lemmon and Span 2006", {270: -0.2303, 300: -0.1833, 350: -0.1315, 400: -0.09812}),
    30: ("Zhou et al. 2014", {400: -0.7851, 450: -0.6010, 500: -0.4760, 550: -0.3870}),
    14: ("Gao et al. 2016", {300: -0.3997, 350: -0.2648, 400: -0.1892, 450: -0.1411}),
    33: ("de Reuck and Craven 1993", {350: -0.7293, 400: -0.4096, 450: -0.2565, 500: -0.1748}),
    34: ("Schroeder et al. 2014", {350: -0.9234, 400: -0.5437, 450: -0.3417, 500: -0.2266}),
})
# The largest relative deviation from those a second-virial fit may have: 3 % for water, methane
# and propane, 15 % for the others (ethanol's row is 12.8 % from its reference at 350 K,
# cyclohexane's 14 % at 550 K); a
# coefficient read in a wrong unit or with a term lost misses by 30 % or more.
SECOND_VIRIAL_TOLERANCE = 0.03
SECOND_VIRIAL_TOLERANCE_OTHERS = 0.15
TIGHT_SECOND_VIRIAL = (1, 15, 17)
# Without published values a row is held against the Tsonopoulos correlation (nonpolar form, the
# component's own constants) from 0.7 to 1.2 Tc inside the row's range, within 15 %: the
# correlation is within 4 % of the reference equations for air, hydrogen sulphide and the
# hydrocarbons there, and a row read in a wrong unit or with a wrong term misses by more.
SECOND_VIRIAL_ESTIMATE_TOLERANCE = 0.15
SECOND_VIRIAL_ESTIMATE_RANGE = (0.7, 1.2)
# Rows replaced by the correlation (the databank evaluates it where a component has no row):
# ChemSep's air row is 0.10-0.49 of Lemmon et al. (2000) below Tc, its hydrogen sulphide row
# 1.3-3.4 times Lemmon and Span's (2006); the correlation is within 3 % of both.
SECOND_VIRIAL_REPLACED = (2, 11)
# Ethylene glycol associates strongly: the nonpolar correlation does not describe it (it is 68 %
# from the row) and no reference equation is held; its row is taken as published.
SECOND_VIRIAL_UNCHECKED = (35,)
# Vapour pressures from the reference equation's ancillary (n-nonane and n-decane: Lemmon and
# Span, J. Chem. Eng. Data 51 (2006) 785, within 0.03 % of the equation's saturation pressure;
# hydrogen chloride: Thol et al. 2018): ChemSep's rows for n-nonane and n-decane are 12 and 24 %
# low at 0.9 Tc and end at Tc at 0.46 and 0.50 of Pc; its hydrogen chloride row is 6 % low at
# 0.8 Tc and 9 % high at 0.95 Tc.
VAPOUR_PRESSURE_FROM_REFERENCE = {10: "HydrogenChloride", 24: "n-Nonane", 25: "n-Decane"}

# Published saturated-liquid heat capacities, J/(mol K), from near the triple point to 0.95 Tc
# (the reduced temperature up to which the databank takes a liquid), and the saturated-liquid
# enthalpy rises from 250 K, J/mol, over the coolers' range: component number -> (source,
# {T in K: value}). Values of the NIST Chemistry WebBook's reference equations of state: propane
# by Lemmon, McLinden and Wagner, J. Chem. Eng. Data 54 (2009) 3141; n-butane and isobutane by
# Buecker and Wagner, J. Phys. Chem. Ref. Data 35 (2006) 205.
PUBLISHED_LIQUID_CP = {
    17: ("Lemmon et al. 2009", {
        90: 84.64, 100: 85.12, 110: 85.68, 120: 86.29, 130: 86.96, 140: 87.68, 150: 88.46,
        160: 89.31, 170: 90.25, 180: 91.29, 190: 92.46, 200: 93.78, 210: 95.27, 220: 96.95,
        230: 98.83, 240: 100.94, 250: 103.30, 260: 105.94, 270: 108.92, 280: 112.30, 290: 116.21,
        300: 120.80, 310: 126.40, 320: 133.52, 330: 143.24, 340: 158.07, 350: 185.54}),
    18: ("Buecker and Wagner 2006", {
        140: 114.92, 150: 115.44, 160: 116.05, 170: 116.77, 180: 117.64, 190: 118.66,
        200: 119.86, 210: 121.23, 220: 122.80, 230: 124.55, 240: 126.50, 250: 128.64,
        260: 130.98, 270: 133.53, 280: 136.28, 290: 139.25, 300: 142.47, 310: 145.96,
        320: 149.76, 330: 153.94, 340: 158.60, 350: 163.89, 360: 170.06, 370: 177.55,
        380: 187.19, 390: 200.77, 400: 223.05}),
    19: ("Buecker and Wagner 2006", {
        120: 99.31, 130: 101.18, 140: 103.05, 150: 104.89, 160: 106.73, 170: 108.57,
        180: 110.45, 190: 112.37, 200: 114.37, 210: 116.46, 220: 118.65, 230: 120.96,
        240: 123.40, 250: 126.00, 260: 128.76, 270: 131.70, 280: 134.86, 290: 138.26,
        300: 141.94, 310: 145.98, 320: 150.46, 330: 155.52, 340: 161.39, 350: 168.44,
        360: 177.37, 370: 189.58, 380: 208.53}),
}
PUBLISHED_LIQUID_RISE = {
    17: ("Lemmon et al. 2009", {250: 0.0, 260: 1049.0, 270: 2126.5, 280: 3235.6, 290: 4380.4,
                                300: 5565.7, 310: 6797.9, 320: 8085.6}),
    18: ("Buecker and Wagner 2006", {250: 0.0, 260: 1299.1, 270: 2623.1, 280: 3974.0,
                                     290: 5353.9, 300: 6765.2, 310: 8210.2, 320: 9691.7}),
    19: ("Buecker and Wagner 2006", {250: 0.0, 260: 1275.3, 270: 2579.6, 280: 3914.9,
                                     290: 5283.3, 300: 6687.4, 310: 8129.9, 320: 9614.3}),
}
# The largest relative deviation from the published values a liquid fit or enthalpy route may have.
LIQUID_TOLERANCE = 0.02
# The refit's numerator (powers of T 0 to 3) over 1 + b T.
REFIT_NUMERATOR_TERMS = 4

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
           ("COOLPROP", "CoolProp fluid files, commit ea27c639 (MIT)"),
           ("LIQUID_REFIT", "fitted here to the published saturated-liquid heat capacities held in "
                            "scripts/gen_component_table.py")]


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
        if f == "DIPPR_104":
            return c[0] + c[1] / t + c[2] / t ** 3 + c[3] / t ** 8 + c[4] / t ** 9
        if f == "DIPPR_106":
            tr = t / c[5]
            return c[0] * max(0.0, 1.0 - tr) ** (c[1] + tr * (c[2] + tr * (c[3] + tr * c[4])))
        if f == "ANCILLARY_EXP_TAU":
            th = 1.0 - t / c[0]
            return c[1] * math.exp(c[0] / t * sum(n * th ** e for n, e in zip(c[2::2], c[3::2])))
        if f == "RATIONAL_POLYNOMIAL":
            na = int(c[0])
            num, den = c[1:na + 1], c[na + 1:]
            return (sum(a * t ** i for i, a in enumerate(num))
                    / sum(b * t ** i for i, b in enumerate(den)))
        raise ValueError(f)


class Component:
    def __init__(self, number, name, constants, source):
        self.number, self.name, self.constants, self.source = number, name, constants, source
        self.correlations = []
        self.cas = None

    def vapour_pressure(self):
        return next(c for c in self.correlations if c.prop == "VAPOUR_PRESSURE")

    def correlation(self, prop):
        return next((c for c in self.correlations if c.prop == prop), None)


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
        comp.cas = compound.find("CAS").get("value")
        second_virial_check(comp)
        reference_vapour_pressure(comp, source)
        liquid_choice(comp)
        components.append(comp)
    return components


def chemsep_correlation(prop, element, tc):
    """One ChemSep correlation element in its DIPPR form."""
    eqno = int(element.find("eqno").get("value"))
    if eqno in CHEMSEP_POLYNOMIALS:
        eqno, count = 100, 5
    else:
        count = {1: 1, 16: 5, 101: 5, 102: 4, 104: 5, 105: 4, 106: 5}[eqno]
    scales = CHEMSEP_SCALES.get(element.tag, (1.0,) * 5)
    coefficients = []
    for letter, scale in zip("ABCDE"[:count], scales):
        entry = element.find(letter)
        coefficients.append(significant(float(entry.get("value")) * scale) if entry is not None else 0.0)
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


def tsonopoulos(constants, t):
    """The second virial coefficient (m3/kmol) of the Tsonopoulos correlation, nonpolar form
    (Tsonopoulos, AIChE J. 20 (1974) 263), on a component's Tc, Pc and acentric factor; the
    databank evaluates the same where a component has no row."""
    tc, pc, w = (constants[k] for k in ("critical_temperature", "critical_pressure", "acentric_factor"))
    tr = t / tc
    f0 = 0.1445 - 0.330 / tr - 0.1385 / tr ** 2 - 0.0121 / tr ** 3 - 0.000607 / tr ** 8
    f1 = 0.0637 + 0.331 / tr ** 2 - 0.423 / tr ** 3 - 0.008 / tr ** 8
    return 8314.46261815324 * tc / pc * (f0 + w * f1)


def second_virial_deviation(comp, virial):
    """The largest relative deviation of a second-virial row from its independent values, the
    bound it is held to, and what they are."""
    if comp.number in PUBLISHED_SECOND_VIRIAL:
        source, table = PUBLISHED_SECOND_VIRIAL[comp.number]
        bound = (SECOND_VIRIAL_TOLERANCE if comp.number in TIGHT_SECOND_VIRIAL
                 else SECOND_VIRIAL_TOLERANCE_OTHERS)
        return max(abs(virial.value(t) / b - 1.0) for t, b in table.items()), bound, source
    tc = comp.constants["critical_temperature"]
    lo = max(virial.tmin, SECOND_VIRIAL_ESTIMATE_RANGE[0] * tc)
    hi = min(virial.tmax, SECOND_VIRIAL_ESTIMATE_RANGE[1] * tc)
    points = [lo + (hi - lo) * i / 20 for i in range(21)] if hi > lo else []
    worst = max((abs(virial.value(t) / tsonopoulos(comp.constants, t) - 1.0) for t in points),
                default=0.0)
    return worst, SECOND_VIRIAL_ESTIMATE_TOLERANCE, "the Tsonopoulos correlation"


def second_virial_check(comp):
    """Stops the generator where a component's second virial coefficient strays from its
    independent values beyond the bound (a coefficient read in the wrong unit misses by far more
    than a fit's error); drops the rows replaced by the correlation, checking that the published
    values still find them beyond it."""
    virial = comp.correlation("SECOND_VIRIAL")
    if virial is None or comp.number in SECOND_VIRIAL_UNCHECKED:
        return
    worst, bound, source = second_virial_deviation(comp, virial)
    if comp.number in SECOND_VIRIAL_REPLACED:
        if worst <= bound:
            sys.exit(f"component {comp.number} ({comp.name}): second virial coefficient within "
                     f"{bound:.0%} of {source}, no longer to be replaced")
        comp.correlations.remove(virial)
        return
    if worst > bound:
        sys.exit(f"component {comp.number} ({comp.name}): second virial coefficient "
                 f"{worst:.1%} from {source} (bound {bound:.0%})")


def reference_vapour_pressure(comp, source):
    """The vapour-pressure row of a component in VAPOUR_PRESSURE_FROM_REFERENCE: its reference
    equation's ancillary, over the ChemSep row's range up to Tc."""
    if comp.number not in VAPOUR_PRESSURE_FROM_REFERENCE:
        return
    fluid = json.loads((source / "coolprop" / f"{VAPOUR_PRESSURE_FROM_REFERENCE[comp.number]}.json")
                       .read_text())
    if fluid["INFO"]["CAS"] != comp.cas:
        sys.exit(f"component {comp.number}: reference file CAS {fluid['INFO']['CAS']}")
    a = fluid["ANCILLARIES"]["pS"]
    if a["type"] != "pV" or not a["using_tau_r"]:
        sys.exit(f"component {comp.number}: vapour-pressure ancillary of form {a['type']}")
    old = comp.vapour_pressure()
    row = Correlation("VAPOUR_PRESSURE", "ANCILLARY_EXP_TAU",
                      [a["T_r"], a["reducing_value"]] + pairs(a["n"], a["t"]),
                      max(old.tmin, a["Tmin"]), a["T_r"], "COOLPROP")
    comp.correlations[comp.correlations.index(old)] = row


def simpson(f, a, b, pieces=20):
    """The integral of f from a to b by Simpson's rule."""
    h = (b - a) / pieces
    total = f(a) + f(b)
    for i in range(1, pieces):
        total += (4 if i % 2 else 2) * f(a + i * h)
    return total * h / 3.0


def solve(a, b):
    """The solution of the linear system a x = b by elimination with row pivoting."""
    n = len(b)
    a, b = [row[:] for row in a], b[:]
    for i in range(n):
        p = max(range(i, n), key=lambda r: abs(a[r][i]))
        a[i], a[p], b[i], b[p] = a[p], a[i], b[p], b[i]
        for r in range(i + 1, n):
            f = a[r][i] / a[i][i]
            for k in range(i, n):
                a[r][k] -= f * a[i][k]
            b[r] -= f * b[i]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (b[i] - sum(a[i][j] * x[j] for j in range(i + 1, n))) / a[i][i]
    return x


def liquid_cp_refit(table):
    """Y = (a0 + a1 T + a2 T^2 + a3 T^3) / (1 + b T), J/(kmol K), fitted to a table in J/(mol K) by
    least squares in the relative deviation (Y (1 + b T) = a0 + ... made linear in the unknowns;
    T scaled by 300 K while solving)."""
    scale, n = 300.0, REFIT_NUMERATOR_TERMS + 1
    a = [[0.0] * n for _ in range(n)]
    b = [0.0] * n
    for t, cp in table.items():
        y, x = 1000.0 * cp, t / scale
        row = [x ** i for i in range(REFIT_NUMERATOR_TERMS)] + [-x * y]
        for i in range(n):
            b[i] += row[i] * y / (y * y)
            for j in range(n):
                a[i][j] += row[i] * row[j] / (y * y)
    u = solve(a, b)
    numerator = [significant(u[i] / scale ** i) for i in range(REFIT_NUMERATOR_TERMS)]
    return [REFIT_NUMERATOR_TERMS] + numerator + [1.0, significant(u[-1] / scale)]


def liquid_cp_deviation(correlation, table):
    """The largest relative deviation of a liquid heat capacity (J/(kmol K)) from a table in
    J/(mol K); infinite where the table leaves the fit's range."""
    if any(not correlation.tmin <= t <= correlation.tmax for t in table):
        return math.inf
    return max(abs(correlation.value(t) / (1000.0 * cp) - 1.0) for t, cp in table.items())


def rise_deviation(rise, table):
    """The largest relative deviation of a route's enthalpy rises (J/kmol over each step of the
    table) from the table's (J/mol)."""
    points = sorted(table)
    return max(abs(rise(lo, hi) / (1000.0 * (table[hi] - table[lo])) - 1.0)
               for lo, hi in zip(points, points[1:]))


def liquid_anchor(comp, cp):
    """Where the liquid's enthalpy starts to follow its heat capacity: the normal boiling point,
    held within the heat capacity's range and below 0.95 Tc (the reduced temperature up to which
    the databank takes a liquid)."""
    top = min(cp.tmax, 0.95 * comp.constants["critical_temperature"])
    tb = comp.constants["normal_boiling_point"]
    return min(max(boiling_point(comp) if tb is None else tb, cp.tmin), top)


def liquid_choice(comp):
    """The liquid heat capacity and the liquid-enthalpy anchor of a component (0 without a liquid
    heat capacity: one latent heat below the saturated vapour), held against the published
    saturated-liquid values."""
    cp = comp.correlation("LIQUID_HEAT_CAPACITY")
    comp.constants["liquid_enthalpy_anchor"] = 0.0 if cp is None else liquid_anchor(comp, cp)
    if comp.number not in PUBLISHED_LIQUID_CP:
        return
    source, table = PUBLISHED_LIQUID_CP[comp.number]
    if liquid_cp_deviation(cp, table) > LIQUID_TOLERANCE:
        refit = Correlation("LIQUID_HEAT_CAPACITY", "RATIONAL_POLYNOMIAL", liquid_cp_refit(table),
                            min(table), max(table), "LIQUID_REFIT")
        if liquid_cp_deviation(refit, table) > LIQUID_TOLERANCE:
            sys.exit(f"component {comp.number} ({comp.name}): no liquid heat capacity within "
                     f"{LIQUID_TOLERANCE:.0%} of {source}")
        comp.correlations[comp.correlations.index(cp)] = refit
        cp = refit
        comp.constants["liquid_enthalpy_anchor"] = liquid_anchor(comp, cp)
    source, table = PUBLISHED_LIQUID_RISE[comp.number]
    if rise_deviation(lambda lo, hi: simpson(cp.value, lo, hi), table) > LIQUID_TOLERANCE:
        sys.exit(f"component {comp.number} ({comp.name}): no saturated-liquid enthalpy within "
                 f"{LIQUID_TOLERANCE:.0%} of {source}")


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
        comp.constants["liquid_enthalpy_anchor"] = 0.0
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
    w("    // Where the saturated liquid's enthalpy starts to follow its heat capacity, K; 0 where it")
    w("    // lies one latent heat below the saturated vapour's at every temperature.")
    w("    double liquid_enthalpy_anchor;")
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
                  k["normal_boiling_point"], k["liquid_enthalpy_anchor"]]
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
    parser.add_argument("--root", default=str(ROOT))
    args = parser.parse_args()
    source = pathlib.Path(args.source or os.environ.get("WYMO_COMPONENT_DATA", DEFAULT_SOURCE))
    root = pathlib.Path(args.root)
    table, licences = root / "data" / "component_table.h", root / "data" / "licences"
    if not (source / CHEMSEP_FILE).is_file():
        # The sources travel with the repository: without them nothing is checked, and a check
        # that cannot run fails.
        sys.exit(f"gen_component_table: no component data in {source} (give --source)")
    try:
        components = chemsep_components(source) + coolprop_components(source)
    except (OSError, ValueError, KeyError, ET.ParseError) as e:
        sys.exit(f"gen_component_table: the sources in {source} cannot be read: {e}")
    for comp in components:
        if comp.constants["normal_boiling_point"] is None:
            comp.constants["normal_boiling_point"] = boiling_point(comp)
    wanted = {table: render(components)}
    for name in LICENCE_FILES:
        wanted[licences / name] = (source / name).read_text()
    if args.check:
        stale = [p for p, text in wanted.items()
                 if not p.is_file() or p.read_text() != text]
        for p in stale:
            print(f"gen_component_table: {p.relative_to(root)} differs from a regeneration")
        if stale:
            return 1
        print("component table: ok")
        return 0
    licences.mkdir(parents=True, exist_ok=True)
    for p, text in wanted.items():
        p.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
