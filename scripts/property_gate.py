#!/usr/bin/env python3
"""The property package's regression gate: rows it must keep, rated by a new build and by the last
main's, each against a reference of its own, on both roads; exits 1 where a row got worse.

Families of rows, each rated on both roads (`wymo run` and `wymo run --deck-route`):
  pure      every component with a reference equation, inlet 0.02-0.5 K from its saturation on the
            liquid and the vapour side, from 0.95 of the listed critical pressure to 1.01 of the
            equation's own, both sides of both critical points: the duty against the equation's
            enthalpy change from the inlet to the outlet temperature the run reports (an evaluator
            of its own below, reading the fluid files; saturation by equal pressure and Gibbs
            energy, the root of least Gibbs energy at a state);
  trace     1 ppm to 0.3 % of a second component in a near-critical main one: the duty against
            the pure stream's run of the same binary at the same pressure;
  mixture   the rows of split_grid.py: bubble and dew points against its SRK flash, lost splits;
  liquid    water-glycol and methanol-water across their shares: duty / (m dT) against published
            heat capacities (glycol) or an ideal solution of the reference equations;
  pairs     CO2 + ethane with and without a pair coefficient (line 441) against an SRK flash with
            that coefficient; R22 + ammonia and R12 + ammonia condensing, against the flash's
            split and their pressure neighbours.

A row fails the gate where its error against its reference grew beyond its family's tolerance, or
its verdict (RUN SUCCESSFUL, RESULTS SUSPECT, refused) changed; rows known to be wrong (KNOWN) may
change verdict where the last main's run of them was itself flagged, and the few marked as ending
either side of the sweep limit either way. A row that improves never fails. The absolute
checks (an error over the family's limit) are listed for both builds.

    python3 scripts/property_gate.py --wymo build/release/wymo --baseline MAIN_BUILD [--quick]
                                     [--jobs N] [--out DIR] [--families pure,trace,...]

Decks and runs go into DIR, a new folder, or a new temporary one. Standard library only.
"""
import argparse
import cmath
import concurrent.futures
import json
import math
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import split_grid as grid  # noqa: E402  (the shared decks, runs, rows and SRK flash)

ROOT = grid.ROOT
FLUIDS = os.path.join(ROOT, "data", "component-databank", "coolprop")
KELVIN = grid.KELVIN

# ---------------------------------------------------------------------------------------------
# The reference equations: alpha = a0(tau) + ar(delta, tau), evaluated from the fluid files.
# Derivatives of the residual part are taken by a complex step (exact to rounding), so each term
# is written once, as a value.

H = 1e-30


# The residual term kinds of the fluid files and the fields each term takes, in order.
RESIDUAL_FIELDS = {
    "ResidualHelmholtzPower": ("p", ("n", "d", "t", "l")),
    "ResidualHelmholtzExponential": ("p", ("n", "d", "t", "l", "g")),
    "ResidualHelmholtzDoubleExponential": ("de", ("n", "d", "t", "gd", "ld", "gt", "lt")),
    "ResidualHelmholtzGaussian": ("g", ("n", "d", "t", "eta", "epsilon", "beta", "gamma")),
    "ResidualHelmholtzGaoB": ("gao", ("n", "d", "t", "eta", "epsilon", "beta", "gamma", "b")),
    "ResidualHelmholtzNonAnalytic": ("na", ("n", "a", "b", "beta", "A", "B", "C", "D")),
}


def illinois(f, a, b, fa, fb, done, value=lambda fc: fc):
    """The root of f in [a, b] (fa, fb of opposite signs) by regula falsi with the Illinois
    halving of a stale end; done(c, f(c), a, b) ends it. Returns (c, f(c)); f(c) may carry more
    than the value (value() takes the value from it)."""
    side, c, fc = 0, a, fa
    for _ in range(100):
        c = (a * fb - b * fa) / (fb - fa) if fb != fa else 0.5 * (a + b)
        fc = f(c)
        if done(c, fc, a, b):
            break
        v = value(fc)
        if (v < 0.0) == (fb < 0.0):
            b, fb = c, v
            if side == -1:
                fa *= 0.5
            side = -1
        else:
            a, fa = c, v
            if side == 1:
                fb *= 0.5
            side = 1
    return c, fc


class Equation:
    """One fluid file's first equation: pressure, Gibbs energy and enthalpy at (T, delta), the
    density roots at (T, p), and the saturation line traced to the equation's own critical point
    (the file's true critical temperature and density; its pressure from the equation)."""

    def __init__(self, path):
        data = json.load(open(path, encoding="utf-8"))
        eos = data["EOS"][0]
        self.name = os.path.basename(path)[:-5]
        self.R = eos["gas_constant"]
        self.M = eos["molar_mass"]
        red = eos["STATES"]["reducing"]
        self.Tr, self.rhor = red["T"], red["rhomolar"]
        meta = eos.get("SUPERANCILLARY", {}).get("meta", {})
        self.Tc = meta.get("Tcrittrue / K", self.Tr)
        self.rhoc = meta.get("rhocrittrue / mol/m^3", self.rhor)
        self.terms = []
        for block in eos["alphar"]:
            if block["type"] not in RESIDUAL_FIELDS:
                raise ValueError("%s: residual term %s" % (self.name, block["type"]))
            kind, fields = RESIDUAL_FIELDS[block["type"]]
            for i in range(len(block["n"])):
                values = [block[f][i] for f in fields]
                if block["type"] == "ResidualHelmholtzPower":
                    values.append(1.0)  # exp(-delta^l): the exponential's g is 1
                self.terms.append((kind,) + tuple(values))
        self.ideal = eos["alpha0"]
        for t in self.ideal:
            if t["type"] not in IDEAL_KINDS:
                raise ValueError("%s: ideal term %s" % (self.name, t["type"]))
        self.pc = self.pressure(self.Tc, self.rhoc / self.rhor)

    def alphar(self, d, t):
        s = 0.0
        for term in self.terms:
            k = term[0]
            if k == "p":
                _, n, dd, tt, l, g = term
                v = n * d ** dd * t ** tt
                if l:
                    v *= cmath.exp(-g * d ** l)
            elif k == "de":
                _, n, dd, tt, gd, ld, gt, lt = term
                v = n * d ** dd * t ** tt * cmath.exp(-gd * d ** ld - gt * t ** lt)
            elif k == "g":
                _, n, dd, tt, eta, eps, beta, gam = term
                v = n * d ** dd * t ** tt * cmath.exp(-eta * (d - eps) ** 2 - beta * (t - gam) ** 2)
            elif k == "gao":
                _, n, dd, tt, eta, eps, beta, gam, b = term
                v = n * d ** dd * t ** tt * cmath.exp(eta * (d - eps) ** 2 + 1.0 / (beta * (t - gam) ** 2 + b))
            else:
                _, n, a, b, beta, A, B, C, D = term
                dm = (d - 1.0) ** 2
                theta = (1.0 - t) + A * dm ** (1.0 / (2.0 * beta))
                delta_ = theta ** 2 + B * dm ** a
                v = n * delta_ ** b * d * cmath.exp(-C * dm - D * (t - 1.0) ** 2)
            s += v
        return s

    def ar_d(self, d, t):
        """alphar and its delta derivative."""
        v = self.alphar(complex(d, H), t)
        return v.real, v.imag / H

    def ar_t(self, d, t):
        return self.alphar(d, complex(t, H)).imag / H

    def pressure(self, T, d):
        _, ad = self.ar_d(d, self.Tr / T)
        return d * self.rhor * self.R * T * (1.0 + d * ad)

    def p_and_g(self, T, d):
        a, ad = self.ar_d(d, self.Tr / T)
        return d * self.rhor * self.R * T * (1.0 + d * ad), math.log(d) + a + d * ad

    def h_ideal(self, T):
        """Ideal-gas molar enthalpy / R up to a constant."""
        tau = self.Tr / T
        h = T
        for t in self.ideal:
            k = t["type"]
            if k == "IdealGasHelmholtzLogTau":
                h += t["a"] * T
            elif k == "IdealGasHelmholtzPower":
                h += sum(n * e * tau ** e * T for n, e in zip(t["n"], t["t"]))
            elif k == "IdealGasHelmholtzPlanckEinstein":
                h += sum(n * e * tau * T / math.expm1(e * tau) for n, e in zip(t["n"], t["t"]))
            elif k == "IdealGasHelmholtzPlanckEinsteinGeneralized":
                for n, e, c, dd in zip(t["n"], t["t"], t["c"], t["d"]):
                    x = math.exp(e * tau)
                    h += n * dd * e * tau * x / (c + dd * x) * T
            elif k == "IdealGasHelmholtzPlanckEinsteinFunctionT":
                h += sum(n * v / math.expm1(v / T) for n, v in zip(t["n"], t["v"]))
            elif k == "IdealGasHelmholtzCP0Constant":
                h += t["cp_over_R"] * T
            elif k == "IdealGasHelmholtzCP0PolyT":
                for c, e in zip(t["c"], t["t"]):
                    h += c * (math.log(T) if e == -1 else T ** (e + 1) / (e + 1))
            elif k == "IdealGasHelmholtzCP0AlyLee":
                A, B, C, D, E = t["c"]
                h += A * T
                if B and C:
                    h += B * C / math.tanh(C / T)
                if D and E:
                    h -= D * E * math.tanh(E / T)
        return h

    def enthalpy(self, T, d):
        """Molar enthalpy J/mol (up to a constant)."""
        tau = self.Tr / T
        _, ad = self.ar_d(d, tau)
        at = self.ar_t(d, tau)
        return self.R * (self.h_ideal(T) - T + T * (1.0 + tau * at + d * ad))

    # -- roots and saturation
    def grid(self):
        g = getattr(self, "_grid", None)
        if g is None:
            g = [1e-5 * 1.25 ** i for i in range(60) if 1e-5 * 1.25 ** i < 0.2]
            x = 0.2 + 1.234567e-4
            while x < 5.0:
                g.append(x)
                x += 0.004 if 0.5 < x < 1.6 else 0.02
            self._grid = g
        return g

    def roots(self, T, p):
        """The density roots (delta) of p at T on the equation's outer branches: the dilute one up
        to the first pressure maximum and the dense one from the last minimum. Between them a
        multiparameter equation may loop more than once, and those loops hold roots of lower
        Gibbs energy that no fluid has."""
        grid = self.grid()
        fs = []
        for d in grid:
            try:
                fs.append(self.pressure(T, d) - p)
            except (OverflowError, ZeroDivisionError, ValueError):
                fs.append(None)
        top = low = None
        for i in range(1, len(fs) - 1):
            if None not in (fs[i - 1], fs[i], fs[i + 1]) and fs[i] >= fs[i - 1] and fs[i] > fs[i + 1]:
                top = i
                break
        end = len(fs)
        if top is not None:
            # The dense branch rises to the highest pressure of the grid; past it the equation is
            # carried beyond any liquid.
            low = len(fs) - 1
            while low > top and fs[low - 1] is not None and fs[low] is not None and fs[low - 1] > fs[low]:
                low -= 1
            end = low + 1
            while low > top and fs[low - 1] is not None and fs[low - 1] < fs[low]:
                low -= 1
        out = []
        for i in range(1, end):
            if top is not None and top < i <= low:
                continue
            fa, fb = fs[i - 1], fs[i]
            if fa is not None and fb is not None and fa < 0.0 <= fb:
                r = self.solve_d(T, p, grid[i - 1], grid[i], fa, fb)
                # A jump across a singular point (the critical terms at delta = 1) is no root.
                if abs(self.pressure(T, r) - p) < 1e-6 * abs(p) + 1e-3:
                    out.append(r)
        return out

    def solve_d(self, T, p, a, b, fa, fb):
        return illinois(lambda d: self.pressure(T, d) - p, a, b, fa, fb,
                        lambda c, fc, a, b: abs(fc) <= 1e-12 * p or abs(b - a) < 1e-14)[0]

    def stable_root(self, T, p):
        best = None
        for d in self.roots(T, p):
            g = self.p_and_g(T, d)[1]
            if best is None or g < best[1]:
                best = (d, g)
        return None if best is None else best[0]

    def h_tp(self, T, p, phase=None):
        """Molar enthalpy at T, p on the root of least Gibbs energy, or on the dilute ('vap') or
        dense ('liq') root where one is asked for and the state has it: a row's state within a few
        millikelvins of saturation is rated on the phase the row sets, since the engine's outlet
        temperature may stand a millikelvin or two on the other side of the equation's line."""
        if phase:
            found = self.roots(T, p)
            if len(found) > 1:
                return self.enthalpy(T, min(found) if phase == "vap" else max(found))
        d = self.stable_root(T, p)
        return None if d is None else self.enthalpy(T, d)

    def psat(self, T):
        """Saturation pressure by equal pressure and Gibbs energy; past the critical point (no
        loop) the critical isochore's pressure, so that the function runs on through Tc."""
        if T >= self.Tc:
            return self.pressure(T, self.rhoc / self.rhor), None
        dc = self.rhoc / self.rhor
        grid = [d for d in self.grid() if d < 4.0 * dc]
        fine = 1.0 - T / self.Tc < 2e-3
        if fine:
            w = max(0.02, 30.0 * math.sqrt(1.0 - T / self.Tc)) * dc
            step = w / 400.0
            grid = [dc - w + step * (i + 0.37) for i in range(800)]
        ps = [self.pressure(T, d) for d in grid]
        # The vapour's spinodal is the first local maximum from the dilute side, the liquid's the
        # last minimum before the dense branch; between them the equation may loop more than once.
        top = low = None
        for i in range(1, len(ps) - 1):
            if ps[i] >= ps[i - 1] and ps[i] > ps[i + 1]:
                top = i
                break
        if top is not None:
            i = len(ps) - 1
            while i > top and ps[i - 1] > ps[i]:
                i -= 1
            end = i
            while i > top + 1 and ps[i - 1] < ps[i]:
                i -= 1
            low = i if i > top + 1 and i < end else None
        if top is None or low is None:
            return self.pressure(T, dc), None
        dv_hi, dl_lo = grid[top], grid[low]
        plo, phi = max(ps[low], 1e-6 * ps[top]), ps[top]

        def gdiff(p):
            a0 = min(1e-7, 0.5 * p / (self.rhor * self.R * T))
            dv = self.solve_d(T, p, a0, dv_hi, self.pressure(T, a0) - p, ps[top] - p)
            # liquid: from the liquid spinodal up to a density where p is over the target
            b = dl_lo
            fb = ps[low] - p
            while True:
                b2 = b + 0.05 * dc
                f2 = self.pressure(T, b2) - p
                if f2 > 0.0:
                    break
                b, fb = b2, f2
            dl = self.solve_d(T, p, b, b2, fb, f2)
            return self.p_and_g(T, dv)[1] - self.p_and_g(T, dl)[1], dv, dl

        fa, fb = gdiff(plo)[0], gdiff(phi)[0]
        c, (_, dv, dl) = illinois(gdiff, plo, phi, fa, fb,
                                  lambda c, fc, a, b: abs(fc[0]) < 1e-12 or abs(b - a) < 1e-12 * c,
                                  value=lambda fc: fc[0])
        return c, (dv, dl)

    def tsat(self, p):
        """Saturation temperature at p (None at or above the critical pressure)."""
        if p >= self.pc:
            return None
        a, b = self.Tc * 0.85, self.Tc
        fa, fb = math.log(self.psat(a)[0] / p), math.log(self.pc / p)
        return illinois(lambda t: math.log(self.psat(t)[0] / p), a, b, fa, fb,
                        lambda c, fc, a, b: abs(fc) < 1e-11 or b - a < 1e-9)[0]


IDEAL_KINDS = ("IdealGasHelmholtzLead", "IdealGasHelmholtzLogTau", "IdealGasHelmholtzPower",
               "IdealGasHelmholtzPlanckEinstein", "IdealGasHelmholtzPlanckEinsteinGeneralized",
               "IdealGasHelmholtzPlanckEinsteinFunctionT", "IdealGasHelmholtzCP0Constant",
               "IdealGasHelmholtzCP0PolyT", "IdealGasHelmholtzCP0AlyLee",
               "IdealGasHelmholtzEnthalpyEntropyOffset")


# Databank code -> fluid file of its reference equation.
EQUATION_FILES = {
    1: "Water", 2: "Air", 3: "Hydrogen", 4: "Helium", 5: "Nitrogen", 6: "Oxygen", 7: "Chlorine", 8: "Argon",
    9: "Ammonia", 10: "HydrogenChloride", 11: "HydrogenSulfide", 12: "CarbonMonoxide", 13: "CarbonDioxide",
    14: "SulfurDioxide", 15: "Methane", 16: "Ethane", 17: "n-Propane", 18: "n-Butane", 19: "IsoButane",
    20: "n-Pentane", 21: "n-Hexane", 22: "n-Heptane", 23: "n-Octane", 24: "n-Nonane", 25: "n-Decane",
    26: "Ethylene", 27: "Propylene", 28: "1-Butene", 30: "CycloHexane", 31: "Benzene", 32: "Toluene",
    33: "Methanol", 34: "Ethanol", 36: "R12", 37: "R13", 38: "R22", 39: "R113", 40: "R114",
}
WATER, NH3, R12, EG = 1, 9, 36, 35
NAMES = dict(grid.NAMES)
NAMES.update({WATER: "WATER", NH3: "NH3", R12: "R12", EG: "EG"})
_EQUATIONS = {}


def equation(code):
    if code not in _EQUATIONS:
        _EQUATIONS[code] = Equation(os.path.join(FLUIDS, EQUATION_FILES[code] + ".json"))
    return _EQUATIONS[code]


def name_of(code, constants):
    return NAMES.get(code) or re.sub(r"[^A-Za-z0-9]", "", constants[code][0]).upper()


# ---------------------------------------------------------------------------------------------
# Rows. Each carries its family, its reference's kind and, where the reference is fixed before the
# runs, the values it needs.

class GateRow(grid.Row):
    def __init__(self, family, value, codes, feed, p_bar, t_in, flow, t_air, ref, **kw):
        super().__init__(family, value, "gas", codes, feed, p_bar, t_in, flow, t_air, **kw)
        self.ref = ref


def pure_rows(constants, quick, jobs):
    """Inlets 0.02-0.5 K either side of the equation's saturation (or of its critical temperature
    above its critical pressure), at pressures through both critical points."""
    # Air is a mixture on one equation (no saturation line of its own); below 240 K no air cools.
    codes = ([13, 17, 9, 25, 33, 34, 21, 38] if quick else
             [c for c in sorted(EQUATION_FILES) if c != 2 and constants[c][2] > 240.0])
    deltas = (0.02, 0.5)
    tasks = []
    for code in codes:
        eq = equation(code)
        pl, po = constants[code][3] / 1e5, eq.pc / 1e5
        pressures = [po * (1.0 - 1e-3), po * (1.0 - 3e-5), po * (1.0 + 3e-4), pl]
        if abs(po / pl - 1.0) > 2e-4:
            pressures.append(0.5 * (pl + po))
        if not quick:
            pressures += [0.95 * pl, 0.99 * pl, po * 1.003, po * 1.01]
        for p in sorted(set(round(v, 4) for v in pressures)):
            tasks.append((code, p))
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        temps = list(pool.map(saturation_job, tasks))
    rows = []
    for (code, p), (t_sat, tc) in zip(tasks, temps):
        t0 = t_sat if t_sat is not None else tc
        t_air = min(15.0, tc - KELVIN - 30.0)
        name = name_of(code, constants)
        for side in ("vap", "liq"):
            for d in deltas:
                t_near = round(t0 + d - KELVIN if side == "vap" else t0 - d - KELVIN, 4)
                # A rating from the state next to saturation, and a checking calculation from 40 K
                # above it down to that state (the vapour just above its dew point, the liquid just
                # below its bubble point).
                rows.append(GateRow("pure %s %s %gK in" % (name, side, d), p, [code], [1.0], p, t_near, 20000.0,
                                    t_air, ("equation", side, None), inlet_vapour=1 if side == "vap" else 0))
                rows.append(GateRow("pure %s %s %gK out" % (name, side, d), p, [code], [1.0], p,
                                    round(t0 + 40.0 - KELVIN, 4), 20000.0, t_air, ("equation", None, side),
                                    checking=True,
                                    t_out=t_near, outlet_vapour=1 if side == "vap" else 0))
    # The two decks the near-critical work was reported on: a checking cooler of propane at its
    # listed critical pressure and an ammonia condenser leaving just above its dew point.
    rows.append(GateRow("pure C3 checking cooler", 42.4904, [grid.C3], [1.0], 42.4904, 136.713, 20000.0, 15.0,
                        ("equation", None, "vap"), checking=True, t_out=97.0126, outlet_vapour=1))
    rows.append(GateRow("pure NH3 condenser", 113.5, [NH3], [1.0], 113.5, 170.0, 20000.0, 25.0,
                        ("equation", None, None),
                        air_flow=70000.0))
    return rows


def saturation_job(task):
    code, p = task
    eq = equation(code)
    try:
        return eq.tsat(p * 1e5), eq.Tc
    except (ValueError, OverflowError, ZeroDivisionError):
        return None, eq.Tc


TRACE_SETS = [
    # main, its deck (flow kg/h, inlet C, air C), traces (code, share), pressures quick / full
    (grid.CO2, (6000.0, 60.0, 5.0), [(grid.N2, 1e-6), (grid.N2, 1e-4), (grid.N2, 0.003), (grid.AR, 1e-4),
                                     (grid.AR, 0.003), (grid.CH4, 1e-4)],
     [73.5, 73.7, 73.72, 73.75, 73.77, 73.8, 74.0],
     [72.5, 73.0] + grid.series(73.5, 74.2, 0.02) + [74.6]),
    (grid.C3, (8000.0, 120.0, 15.0), [(grid.C2, 1e-6), (grid.C2, 1e-4), (grid.C2, 0.003)],
     [42.3, 42.45, 42.5, 42.6], grid.series(42.0, 42.9, 0.05)),
]


def trace_rows(constants, quick):
    rows = []
    sets = list(TRACE_SETS)
    if not quick:
        for main, trace in grid.OWN_PC:
            pc = constants[main][3] / 1e5
            sets.append((main, (20000.0, round(constants[main][2] - KELVIN + 30.0, 1), 15.0),
                         [(trace, 1e-6), (trace, 1e-4)], [],
                         [round(pc * f, 3) for f in (0.99, 1.0, 1.005, 1.01, 1.02)]))
    for main, (flow, t_in, t_air), traces, quick_p, full_p in sets:
        for p in quick_p if quick else full_p:
            rows.append(GateRow("trace %s pure" % NAMES[main], p, [main], [1.0], p, t_in, flow, t_air, ("pure",)))
            for code, share in traces:
                family = "trace %s+%s" % (NAMES[main], grid.trace_name(code, share))
                rows.append(GateRow(family, p, [main, code], [1.0 - share, share], p, t_in, flow, t_air,
                                    ("trace", "trace %s pure@%s" % (NAMES[main], p), share)))
    return rows


def liquid_rows(quick):
    rows = []
    glycol = (0.0, 0.5, 1.0) if quick else (0.0, 0.3, 0.5, 0.7, 1.0)
    for w in glycol:
        codes, feed = ([WATER, EG], [1.0 - w, w]) if 0.0 < w < 1.0 else ([EG] if w else [WATER], [1.0])
        rows.append(GateRow("liquid water+EG", w, codes, feed, 3.0, 90.0, 40000.0, 35.0, ("glycol", w),
                            inlet_vapour=0, mass=True))
    water = (0.0, 0.01, 0.1) if quick else (0.0, 0.001, 0.005, 0.01, 0.1, 0.3, 0.5, 0.8, 1.0)
    for w in water:
        codes, feed = ([33, WATER], [1.0 - w, w]) if 0.0 < w < 1.0 else ([WATER] if w else [33], [1.0])
        rows.append(GateRow("liquid methanol+water", w, codes, feed, 3.0, 60.0, 40000.0, 25.0,
                            ("ideal", dict(zip(codes, feed))), inlet_vapour=0, mass=True))
    return rows


def pair_rows(quick):
    rows = []
    for label, lines, k in (("no 441", [], 0.0), ("441 16 0.13", ["441 16 0.13"], 0.13)):
        rows.append(GateRow("pairs CO2+C2 20bar " + label, 0.4, [grid.CO2, grid.C2], [0.6, 0.4], 20.0, 20.0, 8000.0,
                            -40.0, ("srk", [[0.0, k], [k, 0.0]]), t_min=-45.0, t_max=40.0, pair_lines=lines))
    pressures = (12.5, 15.0, 25.0) if quick else (12.5, 13.75, 15.0, 17.5, 20.0, 25.0)
    for main in (grid.R22, R12):
        for p in pressures:
            rows.append(GateRow("pairs %s+NH3 condensing" % NAMES[main], p, [main, NH3], [0.6, 0.4], p, 90.0, 3000.0,
                                15.0, ("srk", None)))
    return rows


# ---------------------------------------------------------------------------------------------
# References and errors. Each (row, road) gets an error (a relative duty error, or kelvins for
# boundaries), None where it has none, and findings for the absolute checks.

def published_glycol_cp(w, t_c):
    """kJ/kg K of water + ethylene glycol at mass share w of glycol: the published 50/50 value
    (about 3.5 near 60 C) and pure glycol's (2.40 at 20 C, rising 0.004 a kelvin), the water's own
    from its equation; linear in the share between them."""
    eg = 2.40 + 0.004 * (t_c - 20.0)
    half = 3.50 + 0.0035 * (t_c - 60.0)
    if w >= 0.5:
        return half + (eg - half) * (w - 0.5) / 0.5, None
    return half, (0.5 - w) / 0.5  # the rest is the water's share of the blend below 50/50


def reference_job(task):
    """The reference duty (kW) of one run from its inlet and outlet temperatures (K)."""
    kind, args, p_bar, flow, t_in, t_out = task
    try:
        m = flow / 3600.0
        p = p_bar * 1e5
        if kind == "equation":
            code, phase_in, phase_out = args
            eq = equation(code)
            hi, ho = eq.h_tp(t_in, p, phase_in), eq.h_tp(t_out, p, phase_out)
            return None if hi is None or ho is None else m * (hi - ho) / eq.M / 1e3
        if kind == "ideal":
            total = 0.0
            for code, w in args.items():
                eq = equation(code)
                total += w * (eq.h_tp(t_in, p) - eq.h_tp(t_out, p)) / eq.M / 1e3
            return m * total
        if kind == "glycol":
            eq = equation(WATER)
            water = (eq.h_tp(t_in, p) - eq.h_tp(t_out, p)) / eq.M / 1e3
            if args == 0.0:
                return m * water
            # cp linear in temperature: its mean is the value at the middle.
            cp, part = published_glycol_cp(args, 0.5 * (t_in + t_out) - KELVIN)
            if part is None:
                return m * cp * (t_in - t_out)
            return m * ((1.0 - part) * cp * (t_in - t_out) + part * water)
    except (ValueError, OverflowError, ZeroDivisionError, TypeError):
        return None
    return None


def duty_error(duty, reference):
    if duty is None or reference is None or reference == 0.0:
        return None
    return duty / reference - 1.0


LIMITS = {"pure": 0.02, "trace": 0.005, "mixture": 0.05, "liquid": 0.03, "pairs": 0.1}
KELVIN_FAMILIES = ("mixture", "pairs")  # errors in K (boundaries against the flash); the rest relative
STEP_LIMIT = 0.1  # a condensing pair's duty against the line between its pressure neighbours
# How much an error may grow before a row counts as worse (same units as the error).
TRACE_MIXTURE_TOLERANCE = 0.01
TOLERANCE = {"pure": 0.003, "trace": 0.002, "mixture": 0.01, "liquid": 0.005, "pairs": 0.02}

# Rows known to be wrong, with why. A known row's verdict may change where the last main's run of
# it was itself flagged: the fault the entry names is then the baseline's, and a build that mends
# it may move the verdict. Once a mend has landed, the row runs soundly on the last main and a
# changed verdict is a regression like any other, whatever the entry says. Only the entries marked
# EITHER_SIDE excuse a change from a sound run: rows whose sweeps end either side of the deck's
# limit with any change to the march.
EITHER_SIDE = "either side of the sweep limit"

KNOWN = [
    (r"^pure (C3|NH3|ETOH|NHEXANE|NC8|CYCLOHEXANE|ETHYLENE)\b",
     "saturation capped at the listed Tc: vapour just above the dew point rates high, liquids there are"
     " called vapour, between the listed and the equation's own critical point"),
    (r"^pure NDECANE .*@21\.0[12]", "n-decane between its equation's Pc and the listed one refused (8802)"),
    (r"^pure MEOH ", "methanol next to Tc: its compressed liquid off its equation's root, and the vapour"
                    " just above its dew point between the listed and the equation's own critical point"),
    (r"^trace CO2\+", "near-pure CO2 boundaries laid on SRK's pure line, not the equation's"),
    (r"^trace C3\+", "near-pure propane, as CO2"),
    (r"^(trace )?CO2(\+(N2|AR|CH4) [^@]*)?@7[34]\.",
     "pure CO2 itself creeps past the deck's 50 sweeps from 73.35 to 73.65 bar on the last main (41-66"
     " sweeps; node enthalpies drift 10 J/kg a sweep beside a heat capacity of 290 kJ/(kg K)); its"
     " traces and the near-pure CO2 mixtures next to 73.8 bar end either side of the limit with any"
     " property change", EITHER_SIDE),
    (r"^(trace )?HCL\+H2S (1|100)ppm@8[23]\.",
     "next to hydrogen chloride's critical pressure a trace now takes its pure stream's line and, with"
     " it, the 50-68 sweeps pure hydrogen chloride needs there on every build, the last main's included",
     EITHER_SIDE),
    (r"^pure C2 vap 0\.5K in@48\.7205",
     "ethane just below its equation's own Pc: its latent heat 8.27 kJ/kg against the equation's 5.85"
     " (the last main's capped line 13.17); it creeps past 50 sweeps there as pure CO2 does", EITHER_SIDE),
    (r"^liquid ", "glycol and methanol liquids off their own heat capacities"),
    (r"^pairs CO2\+C2 20bar 441", "line 441 never reaches the equilibrium"),
    (r"^pairs R(22|12)\+NH3", "the stability test cannot see the ammonia pairs' split"),
]

# Rows whose last-main value was read on another state or on the capped line, so that a sound
# reading of the asked state comes out a little further from the equation: each may be worse than
# the last main within its family's limit, never past it.
MOVED = [
    (r"^pure MEOH vap 0\.02K in@82\.1561",
     "the last main rated its inlet at its own dew point, 0.12 K above the state asked; the state asked"
     " lies 0.02 K above the equation's Tc, where the table's straight line between its points is"
     " 4 kJ/kg off"),
    (r"^pure NHEXANE liq .*@30\.(3456|4402)",
     "between the listed and the equation's own critical point: the last main's capped line put its"
     " bubble point next to the outlet; on the equation's line the outlet reads the table's last"
     " liquid segment, whose heat capacity climbs from 35 to 206 kJ/(kg K)"),
    (r"^pure (ETHYLENE liq 0\.5K in@50\.41(54)?|C2 liq 0\.5K out@48\.7205)$",
     "a hair below the equation's own critical pressure: the last main's capped line happened to lay a"
     " point 0.07 K (ethane 0.003 K) from this state; on the equation's line it lies inside a segment of"
     " the liquid's rise into its bubble point, whose straight line misses the curve by 1.7-2.4 kJ/kg"
     " there as on every segment next to it (a sweep of the liquid from 0.01 to 1.5 K below the bubble"
     " point: mean error 1.1 % against the last main's 1.6-3.7 %, which reached 8 % at 0.1 K)"),
    (r"^pure CYCLOHEXANE liq 0\.02K out@40\.(7645|7676|8175)$",
     "the last main's outlet stood 0.002-0.04 K off the state asked (below the own critical pressure at"
     " its capped bubble point, 553.50 K, a point of its table, so that no straight line was read);"
     " the state asked lies in the liquid's last segment, 1.8 kJ/kg off its straight line, and the"
     " databank's ideal-gas heat capacity puts cyclohexane 0.6 % low on every build (the same checking"
     " run 0.1-1.5 K below the bubble point: -3.2 to -5.3 % on the last main, -0.8 to -1.7 % now)"),
    (r"^pure (BENZENE (liq 0\.02K out@49\.(0138|0614)|liq 0\.5K out@(48\.95|49\.0614)|vap 0\.02K out@(48\.95|49\.0138))"
     r"|1BUTENE (liq 0\.02K in|vap 0\.02K out)@40\.056|NNONANE vap 0\.5K out@22\.8184)$",
     "between the file's critical pressure and the one the equation gives at the file's critical point"
     " (benzene 48.94-49.06 bar, 1-butene 40.051-40.057, n-nonane 22.810-22.820) the last main had no"
     " saturation line: it rated these states as one fluid above its critical point, a benzene vapour"
     " 0.02 K above its dew point at 49.0064 bar 3.5-4.5 % high and a liquid outlet there as vapour."
     " On the equation's line each state reads the table segment next to its bubble or dew point,"
     " whose straight line misses the curve by up to 2 kJ/kg there (checking runs 0.01-1.5 K either"
     " side of saturation at 48.95-49.04 bar, both roads: benzene's vapours 0.02 K above the dew point"
     " up to 4.5 % off on the last main, 0.5 % now, 0.01 K above it up to 9.0 % then, 6.0 % now; its"
     " liquids 1.0 % off on average then and now, the worst 1.4 % then, 1.5 % now; 1-butene's vapour"
     " at 40.056 bar, 1.8 mK below its critical temperature, 0.7 % then, 1.1 % now on average;"
     " n-nonane's within 0.15 % of the last main)"),
    (r"^trace CO2\+(N2 0\.3%@74\.(18|2)|AR 0\.3%@74\.08)$",
     "past pure CO2's own critical pressure (73.773 bar) SRK with the bank's pair coefficient still splits"
     " these feeds (0.3 % N2 up to 74.22 bar, 0.3 % Ar up to 74.12), and the run's boundaries meet that"
     " flash within 0.1 mK; the last main found no split there. Read against the pure stream, which has"
     " none, they sit 1.4-1.8 % above it, as their neighbours from 74.0 bar do on every build"),
]


def moved(name):
    for pattern, why in MOVED:
        if re.search(pattern, name):
            return why
    return None


def known(name):
    for pattern, why, *_ in KNOWN:
        if re.search(pattern, name):
            return why
    return None


def either_side(name):
    """Whether a known entry of the row excuses a verdict change from a sound run of the last main."""
    return any(EITHER_SIDE in mark for pattern, _, *mark in KNOWN if re.search(pattern, name))


def trace_mixture(row, family):
    """A trace of more than 1e-4: a mixture of its own, whose gap to its pure stream moves with
    either, held to looser bounds than a trace."""
    return family == "trace" and row.ref[0] == "trace" and row.ref[2] > 1e-4


def row_limit(row, family):
    """The error a run of the row may reach: its family's, but 3 % for a trace mixture."""
    return 0.03 if trace_mixture(row, family) else LIMITS[family]


def family_of(row):
    return row.family.split()[0] if row.family.split()[0] in LIMITS else "mixture"


def neighbours(rows):
    """For the condensing pairs: each inner row's two pressure neighbours."""
    out = {}
    for members in grid.families([r for r in rows if r.family.endswith("condensing")]).values():
        for (_, a), (_, b), (_, c) in zip(members, members[1:], members[2:]):
            out[b.name] = (a, c)
    return out


def evaluate(rows, runs, splits, references, around):
    """Error, verdict and findings of every (row, road) of one build: {(name, road): dict}."""
    out = {}
    for row in rows:
        family = family_of(row)
        for road, _ in grid.ROADS:
            run = runs[(row.name, road)]
            verdict = run["verdict"]
            error, step, notes = None, None, []
            values = run["values"]
            rated = verdict in ("successful", "suspect")
            if rated:
                duty = grid.duty_kw(run)
                kind = row.ref[0] if isinstance(row, GateRow) else "flash"
                if kind in ("equation", "ideal", "glycol"):
                    reference = references.get((row.name, road))
                    error = duty_error(duty, reference)
                    notes.append("ref %s kW" % ("-" if reference is None else "%.2f" % reference))
                elif kind == "trace":
                    pure = runs.get((row.ref[1], road))
                    if pure and pure["verdict"] in ("successful", "suspect"):
                        error = duty_error(duty, grid.duty_kw(pure))
                        notes.append("pure %.2f kW" % grid.duty_kw(pure))
                    else:
                        notes.append("pure not rated")
                elif kind in ("flash", "srk"):
                    t_out = values.get("TempOutTS")
                    two_phase = values.get("HtLd2PhaseTS", 0.0) > 0.0
                    readings = []
                    for label, split in splits.get(row.name, []):
                        if not isinstance(split, tuple):
                            # No split within the run's reach: the run agrees where it condensed
                            # nothing either.
                            readings.append((math.inf if two_phase else 0.0, False,
                                             "SRK (%s) %s" % (label, split)))
                            continue
                        low, high = split[:2]
                        diffs = [abs(values[n] - v) for n, v, real in (("TempBubPtTS", low, split[2]),
                                                                        ("TempDewPtTS", high, split[3]))
                                 if real and values.get(n, 0.0) > 0.0]
                        lost = high > t_out + 0.01 and low < row.t_in + KELVIN - 0.01 and not two_phase
                        readings.append((max(diffs) if diffs else math.inf, lost,
                                         "SRK (%s) %.3f-%.3f K" % (label, low, high)))
                    if readings:
                        best = min(readings, key=lambda r: (r[1], r[0]))
                        error = None if best[0] == math.inf else best[0]
                        notes.append(best[2])
                        if all(r[1] for r in readings):
                            notes.append("lost split")
                    if row.name in around:
                        a, c = around[row.name]
                        da, dc = grid.duty_kw(runs[(a.name, road)]), grid.duty_kw(runs[(c.name, road)])
                        if da and dc:
                            expect = da + (dc - da) * (row.value - a.value) / (c.value - a.value)
                            step = duty / expect - 1.0
                            notes.append("neighbours %+.1f %%" % (100.0 * step))
                if "P59" in run["package"]:
                    notes.append("P59")
                notes.append("%.2f kW, outlet %.3f K" % (duty, values["TempOutTS"]))
            else:
                notes.append(grid.refused_key(run))
            limit = row_limit(row, family)
            flagged = (not rated or verdict == "suspect" or "lost split" in notes or "P59" in notes
                       or (error is not None and abs(error) > limit)
                       or (step is not None and abs(step) > STEP_LIMIT))
            out[(row.name, road)] = {"family": family, "error": error, "step": step, "verdict": verdict,
                                     "notes": notes, "flagged": flagged, "lost": "lost split" in notes}
    return out


def compare(rows, base, new):
    """Per (row, road): better / same / worse / verdict, and whether the gate fails on it."""
    result = {}
    for row in rows:
        family = family_of(row)
        for road, _ in grid.ROADS:
            b, n = base[(row.name, road)], new[(row.name, road)]
            eb = None if b["error"] is None else abs(b["error"])
            en = None if n["error"] is None else abs(n["error"])
            tol = TOLERANCE[family]
            if trace_mixture(row, family):
                # A share of a few tenths of a percent (its limit is 3 %, not 0.5 %).
                tol = TRACE_MIXTURE_TOLERANCE
            if b["verdict"] != n["verdict"] or b["lost"] != n["lost"]:
                # A change of verdict fails unless it is a mend (a suspect, refused or lost split
                # rated soundly now) or a known row moved without its error growing, where the last
                # main's run of it was itself flagged or its entry excuses either side.
                not_worse = eb is None or (en is not None and en <= eb + tol)
                mended = (n["verdict"] == "successful" and not n["lost"] and not_worse and
                          (b["verdict"] != "successful" or b["lost"]))
                excused = known(row.name) and not_worse and (b["flagged"] or either_side(row.name))
                kind = "verdict"
                fails = not (mended or excused)
            elif (b["step"] is not None and (n["step"] is None or
                                              abs(n["step"]) > abs(b["step"]) + TOLERANCE["trace"] * 10)):
                kind, fails = "worse", True
            elif eb is not None and en is None:
                kind, fails = "worse", True
            elif en is not None and eb is None:
                kind, fails = "better", False
            elif en is None:
                kind, fails = "same", False
            elif en > eb + tol:
                kind, fails = "worse", not (moved(row.name) and en <= row_limit(row, family))
            elif en < eb - tol:
                kind, fails = "better", False
            else:
                kind, fails = "same", False
            result[(row.name, road)] = (kind, fails)
    return result


def describe(row, road, entry):
    error = entry["error"]
    return "%s %s [%s]: %s, error %s; %s" % (
        road, row.name, "%s C, %s bar" % (row.t_in, row.p_bar), entry["verdict"],
        "-" if error is None else ("%+.4f K" % error if entry["family"] in KELVIN_FAMILIES
                                   else "%+.2f %%" % (100 * error)),
        "; ".join(entry["notes"]))


# ---------------------------------------------------------------------------------------------
# Running.

def only_rows(rows, pattern):
    """The rows a pattern names, with what their readings need: a trace's pure stream and the
    pressure neighbours of a condensing pair."""
    wanted = {row.name for row in rows if re.search(pattern, row.name)}
    for row in rows:
        if row.name in wanted and isinstance(row, GateRow) and row.ref[0] == "trace":
            wanted.add(row.ref[1])
    series = {row.family for row in rows if row.name in wanted and row.family.endswith("condensing")}
    return [row for row in rows if row.name in wanted or row.family in series]


# Sweep-limit stops. A run that ends at the deck's limit of main sweeps (3503 forward, 3508
# backward) is rated again with that limit raised, to tell a run that needed a few more sweeps from
# one whose sweeps cycle. The count is only reported: the verdict at the deck's own limit decides.
SWEEP_LIMIT_MESSAGES = ("3503", "3508")
SWEEP_CEILING = 300
SWEEP_LINE = re.compile(r"^021[ \t]+(\d+)", re.M)


def stopped_at_sweep_limit(run):
    return run["verdict"] == "suspect" and any(m in run["warnings"] for m in SWEEP_LIMIT_MESSAGES)


def settles_within(wymo, deck_text, flags, folder, limit):
    """Whether the deck settles within `limit` sweeps (it completes with results and without a
    sweep-limit stop, whatever else it warns of), and its duty (kW) then."""
    os.makedirs(folder)
    with open(os.path.join(folder, "d.wyi"), "w", encoding="utf-8") as deck:
        deck.write(SWEEP_LINE.sub(lambda m: "021 %d" % limit, deck_text, count=1))
    run = grid.run_one(wymo, folder, "d", ("sweeps", flags), False)
    settled = run["verdict"] in ("successful", "suspect") and not any(
        m in run["warnings"] for m in SWEEP_LIMIT_MESSAGES)
    return settled, grid.duty_kw(run)


def settling_sweeps(wymo, deck_path, flags, folder):
    """The fewest sweeps within which a deck settles (a bisection on its limit), None where it
    does not settle within SWEEP_CEILING, 0 where the deck has no line 021 to raise; with the duty
    (kW) at that limit."""
    text = open(deck_path, encoding="utf-8").read()
    if not SWEEP_LINE.search(text):
        return 0, None
    count = [0]

    def trial(limit):
        count[0] += 1
        return settles_within(wymo, text, flags, os.path.join(folder, str(count[0])), limit)

    settled, duty = trial(SWEEP_CEILING)
    if not settled:
        return None, duty
    low, high = 1, SWEEP_CEILING
    while low < high:
        middle = (low + high) // 2
        settled, at = trial(middle)
        if settled:
            high, duty = middle, at
        else:
            low = middle + 1
    return high, duty


def sweep_report(out, rows, runs_by_tag, wymo_by_tag, keys, jobs):
    """For each (row, road) in keys: a text giving the sweeps each build needs to settle."""
    by_name = {row.name: row for row in rows}
    flags = dict(grid.ROADS)
    tasks = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, road in keys:
            stem = by_name[name].file_stem()
            for tag, wymo in wymo_by_tag.items():
                deck = os.path.join(out, tag, stem + ".wyi")
                folder = os.path.join(out, "sweeps", "%s.%s.%s" % (stem, road, tag))
                tasks[(name, road, tag)] = pool.submit(settling_sweeps, wymo, deck, flags[road], folder)
        texts = {}
        for name, road in keys:
            cells = []
            for tag in wymo_by_tag:
                sweeps, duty = tasks[(name, road, tag)].result()
                if sweeps is None:
                    count = "over %d" % SWEEP_CEILING
                elif sweeps == 0:
                    count = "not counted (no line 021)"
                else:
                    count = "%d (%s kW)" % (sweeps, "-" if duty is None else "%.2f" % duty)
                cells.append("%s %s" % (tag, count))
            texts[(name, road)] = "sweeps to settle: " + ", ".join(cells)
    return texts


def build(constants, families, quick, jobs):
    rows = []
    if "pure" in families:
        rows += pure_rows(constants, quick, jobs)
    if "trace" in families:
        rows += trace_rows(constants, quick)
    if "mixture" in families:
        rows += grid.build_grid(constants, quick)
    if "liquid" in families:
        rows += liquid_rows(quick)
    if "pairs" in families:
        rows += pair_rows(quick)
    return rows


def flash_all(constants, rows, jobs):
    """The SRK splits of the mixture and pair rows over their runs' reach: {name: [(label, split)]}.
    A pair row's flash takes its own k; a mixture row of split_grid's is set beside two flashes,
    k = 0 and the databank's pair table, and counts against the nearer: whether the table's
    coefficients reach a run is the engine's business, and either reading is a sound one."""
    pairs = grid.read_pairs(grid.PAIR_TABLE)
    keys = {}
    for row in rows:
        if isinstance(row, GateRow) and row.ref[0] != "srk":
            continue
        if len(row.codes) < 2:
            continue
        if isinstance(row, GateRow):
            given = row.ref[1] or grid.table_kij(row.codes, {})
            choices = [("k given" if row.ref[1] else "k = 0", given)]
        else:
            choices = [("k = 0", grid.table_kij(row.codes, {}))]
            table = grid.table_kij(row.codes, pairs)
            if any(any(k) for k in table):
                choices.append(("k table", table))
        for label, kij in choices:
            key = (tuple(row.codes), tuple(row.feed), row.p_bar, row.t_air + KELVIN, row.t_in + KELVIN,
                   json.dumps(kij))
            keys.setdefault(key, []).append((row.name, label))
    out = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(grid.srk_job, (constants, list(k[0]), list(k[1]), k[2] * 1e5, k[3], k[4],
                                              json.loads(k[5]))): k for k in keys}
        for future in concurrent.futures.as_completed(futures):
            for name, label in keys[futures[future]]:
                out.setdefault(name, []).append((label, future.result()))
    # A near-pure feed's boundaries lie on its main component's own line, moved by SRK's dilute
    # shift (the feed's SRK boundary less pure SRK at the same pressure): each of its flashes is
    # also read so moved, and the run counts against the nearest reading.
    shifts = {}
    for row in rows:
        if row.name not in out or len(row.codes) < 2:
            continue
        main = max(range(len(row.codes)), key=lambda i: row.feed[i])
        code, p = row.codes[main], row.p_bar * 1e5
        if row.feed[main] < 0.99 or code not in EQUATION_FILES:
            continue
        if (code, p) not in shifts:
            # Past the listed critical pressure pure SRK's line has ended at its critical point.
            own, srk = equation(code).tsat(p), grid.pure_saturation(constants, code, p)
            if srk is None and p >= constants[code][3]:
                srk = constants[code][2]
            shifts[(code, p)] = None if own is None or srk is None else own - srk
        shift = shifts[(code, p)]
        if shift is None:
            continue
        out[row.name] += [(label + ", on the main line", (split[0] + shift, split[1] + shift) + tuple(split[2:]))
                          for label, split in out[row.name] if isinstance(split, tuple)]
    for name in out:
        out[name].sort()
    return out


def reference_all(rows, runs, jobs):
    tasks = {}
    for row in rows:
        if not isinstance(row, GateRow) or row.ref[0] not in ("equation", "ideal", "glycol"):
            continue
        for road, _ in grid.ROADS:
            run = runs[(row.name, road)]
            v = run["values"]
            if run["verdict"] not in ("successful", "suspect"):
                continue
            t_in = v.get("TempInTS", row.t_in + KELVIN)
            arg = (row.codes[0],) + tuple(row.ref[1:]) if row.ref[0] == "equation" else row.ref[1]
            tasks[(row.name, road)] = (row.ref[0], arg, row.p_bar, row.flow, t_in, v["TempOutTS"])
    out = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        keys = list(tasks)
        for key, value in zip(keys, pool.map(reference_job, [tasks[k] for k in keys], chunksize=8)):
            out[key] = value
    return out


def write_table(path, rows, tagged):
    with open(path, "w", encoding="utf-8") as table:
        table.write("row\tfamily\troad\tbar\tinlet_C\t" + "\t".join(
            "%s_%s" % (tag, c) for tag, _ in tagged for c in ("verdict", "error", "notes")) + "\n")
        for row in rows:
            for road, _ in grid.ROADS:
                cells = [row.name, family_of(row), road, str(row.p_bar), str(row.t_in)]
                for _, ev in tagged:
                    e = ev[(row.name, road)]
                    cells += [e["verdict"], "-" if e["error"] is None else "%.6f" % e["error"], "; ".join(e["notes"])]
                table.write("\t".join(cells) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--wymo", required=True, help="the build to gate")
    parser.add_argument("--baseline", required=True, help="the last main's build")
    parser.add_argument("--out", help="a new folder for decks and runs (a new temporary one when not given)")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--quick", action="store_true", help="a subset of every family, a few minutes")
    parser.add_argument("--families", default=",".join(LIMITS), help="comma-separated: " + ",".join(LIMITS))
    parser.add_argument("--limit", type=int, default=25, help="rows printed per list")
    parser.add_argument("--rows", help="a regular expression: only the rows whose name it finds (with the pure"
                                       " streams their traces are read against and a condensing pair's"
                                       " whole pressure series); a check while working, not the gate")
    parser.add_argument("--sweeps", action="store_true",
                        help="also count the sweeps of the verdict changes that pass (mends and known rows)"
                             " where a build stopped at the sweep limit; the failing ones are always counted")
    args = parser.parse_args()
    started = time.time()
    families = [f for f in args.families.split(",") if f]
    unknown = [f for f in families if f not in LIMITS]
    if unknown:
        raise SystemExit("property_gate: no family %s" % ", ".join(unknown))
    if args.out:
        if os.path.exists(args.out):
            raise SystemExit("property_gate: %s exists; name a new folder" % args.out)
        os.makedirs(args.out)
        out = os.path.abspath(args.out)
    else:
        out = tempfile.mkdtemp(prefix="property_gate.")
    constants = grid.read_components(grid.COMPONENT_TABLE)
    for code in constants:
        if isinstance(code, int):
            grid.NAMES.setdefault(code, name_of(code, constants))
    rows = build(constants, families, args.quick, args.jobs)
    if args.rows:
        rows = only_rows(rows, args.rows)
        if not rows:
            raise SystemExit("property_gate: no row matches %s" % args.rows)
    names = [row.name for row in rows]
    if len(set(names)) != len(names):
        raise SystemExit("property_gate: two rows share a name")
    around = neighbours(rows)
    print("property_gate: %d rows x 2 roads x 2 builds, %d jobs, folder %s" % (len(rows), args.jobs, out))
    sys.stdout.flush()
    t0 = time.time()
    splits = flash_all(constants, rows, args.jobs)
    flash_time = time.time() - t0
    evaluated, times, runs_by_tag = {}, {}, {}
    wymo_by_tag = {"baseline": os.path.abspath(args.baseline), "new": os.path.abspath(args.wymo)}
    for tag, wymo in wymo_by_tag.items():
        t0 = time.time()
        runs = grid.grid_on(wymo, os.path.join(out, tag), rows, args.jobs, False)
        runs_by_tag[tag] = runs
        references = reference_all(rows, runs, args.jobs)
        evaluated[tag] = evaluate(rows, runs, splits, references, around)
        times[tag] = time.time() - t0
        incomplete = [k for k, r in runs.items() if r["verdict"] in ("timeout", "no results", "unknown")
                      or r["verdict"].startswith("failed status")]
        evaluated[tag + " incomplete"] = incomplete
    base, new = evaluated["baseline"], evaluated["new"]
    result = compare(rows, base, new)
    write_table(os.path.join(out, "gate.tsv"), rows, [("baseline", base), ("new", new)])
    by_name = {row.name: row for row in rows}

    print("== absolute checks (error over the family's limit, refused, suspect, lost split or P59)")
    for tag in ("baseline", "new"):
        flagged = [(k, e) for k, e in evaluated[tag].items() if e["flagged"]]
        print("%s: %d runs flagged (%s)" % (tag, len(flagged), ", ".join(
            "%s %d" % (f, sum(1 for _, e in flagged if e["family"] == f)) for f in families)))
        flagged.sort(key=lambda ke: -(abs(ke[1]["error"]) / LIMITS[ke[1]["family"]] if ke[1]["error"] is not None
                                      else 1e9))
        for (name, road), e in flagged[:args.limit]:
            print("  " + describe(by_name[name], road, e) + ("" if known(name) else "  (not on the known list)"))
        if len(flagged) > args.limit:
            print("  ... %d more in %s" % (len(flagged) - args.limit, os.path.join(out, "gate.tsv")))
    print("== changes from the baseline")
    stops = [key for key, (kind, fails) in sorted(result.items()) if kind == "verdict" and
             (stopped_at_sweep_limit(runs_by_tag["new"][key]) or stopped_at_sweep_limit(runs_by_tag["baseline"][key]))
             and (fails or args.sweeps)]
    t0 = time.time()
    sweeps = sweep_report(out, rows, runs_by_tag, wymo_by_tag, stops, args.jobs) if stops else {}
    sweep_time = time.time() - t0
    failing = []
    for (name, road), (kind, fails) in sorted(result.items()):
        if kind in ("worse", "verdict", "better"):
            line = "%s %s: %s -> %s" % (kind, road, describe(by_name[name], road, base[(name, road)]),
                                        new[(name, road)]["verdict"] + ", error " + (
                                            "-" if new[(name, road)]["error"] is None
                                            else "%+.5f" % new[(name, road)]["error"]))
            if (name, road) in sweeps:
                line += "  [%s]" % sweeps[(name, road)]
            if fails:
                failing.append(line + ("  [known: %s]" % known(name) if known(name) else ""))
            elif (name, road) in sweeps:
                print("  " + line)
    for line in failing[:args.limit * 4]:
        print("  FAIL " + line)
    print("== summary (runs: row x road)")
    print("%-8s %6s %6s %6s %6s %8s %8s" % ("family", "runs", "better", "same", "worse", "verdict", "failing"))
    for family in families:
        keys = [k for k in result if family_of(by_name[k[0]]) == family]
        count = {kind: sum(1 for k in keys if result[k][0] == kind) for kind in ("better", "same", "worse", "verdict")}
        print("%-8s %6d %6d %6d %6d %8d %8d" % (family, len(keys), count["better"], count["same"], count["worse"],
                                                 count["verdict"], sum(1 for k in keys if result[k][1])))
    for family in families:
        worst = sorted(((abs(e["error"]), k) for k, e in new.items()
                        if e["family"] == family and e["error"] is not None), reverse=True)[:3]
        if worst:
            print("worst %s (new): %s" % (family, "; ".join(
                "%s %s %s" % (k[1], k[0], ("%.4f K" if family in KELVIN_FAMILIES else "%.2f %%") % (
                    v if family in KELVIN_FAMILIES else 100 * v)) for v, k in worst)))
    incomplete = evaluated["baseline incomplete"] + evaluated["new incomplete"]
    print("property_gate: engine %.0f s (baseline) + %.0f s (new), flash %.0f s, sweep counts %.0f s, wall time %.0f s;"
          " table %s" % (times["baseline"], times["new"], flash_time, sweep_time, time.time() - started,
                         os.path.join(out, "gate.tsv")))
    if incomplete:
        print("property_gate: %d runs not completed (timeout, odd exit status or no results)" % len(incomplete))
    if failing or incomplete:
        print("property_gate: FAILED, %d runs worse or with a changed verdict" % len(failing))
        sys.exit(1)
    print("property_gate: passed")


if __name__ == "__main__":
    main()
