#!/usr/bin/env python3
"""Sweeps the engine over mixture splits and near-critical streams and says where it goes wrong.

Where a stream's split is decided (narrow and azeotropic splits, traces in a near-pure feed just
below or above the main component's critical pressure, mixtures through their cricondenbar, pure
components near their critical point), a change that mends one row easily breaks its neighbour.
This grid rates rows in series, each family varying one pressure, share or temperature in small
steps, on both roads (`wymo run` and `wymo run --deck-route`), and sets each row beside a
Soave-Redlich-Kwong flash of its own (the pair coefficients of the databank's pair table the engine
ships, as a run takes them for a stream of databank components without lines 441; fugacity
K-values, Rachford-Rice, bubble and dew searches and a tangent-plane stability test) on the
constants of the component table the engine ships. It lists lost splits, refusals, neighbour duty steps over 3 %, roads more than 1 % apart
and boundaries against the flash.

    python3 scripts/split_grid.py --wymo build/release/wymo [--compare OTHER] [--out DIR]
                                  [--jobs N] [--quick]

Decks and runs go into DIR, a new folder of its own unless given. Standard library only.
"""
import argparse
import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAS_DECK = os.path.join(ROOT, "examples", "natural_gas_cooler_si.wyi")
CONDENSER_DECK = os.path.join(ROOT, "tests", "fixtures", "propane_condenser", "propane_condenser_si.wyi")
COMPONENT_TABLE = os.path.join(ROOT, "data", "component_table.h")
PAIR_TABLE = os.path.join(ROOT, "data", "component_codes.h")

R_GAS = 8.314462618
KELVIN = 273.15

# Databank codes of the components the grid uses.
H2, N2, O2, AR, HCL, H2S, CO2, CH4, C2, C3, NC4, NC7, NC8, MEOH, ETOH, R13, R22, R114 = (
    3, 5, 6, 8, 10, 11, 13, 15, 16, 17, 18, 22, 23, 33, 34, 37, 38, 40)
NAMES = {H2: "H2", N2: "N2", O2: "O2", AR: "AR", HCL: "HCL", H2S: "H2S", CO2: "CO2", CH4: "CH4",
         C2: "C2", C3: "C3", NC4: "NC4", NC7: "NC7", NC8: "NC8", MEOH: "MEOH", ETOH: "ETOH",
         R13: "R13", R22: "R22", R114: "R114"}

STEP_LIMIT = 0.03   # a neighbour's duty this far off is a step worth a look
ROAD_LIMIT = 0.01   # the two roads rate one deck; this far apart they disagree
CHANGE_LIMIT = 0.01  # a row whose duty moved this much between two binaries
BOUNDARY_LIMIT = 0.05  # K between the engine's boundary and the flash's


def read_components(path):
    """Tc, Pc and omega by databank code, read from the table the engine is built with."""
    text = open(path, encoding="utf-8").read()
    body = text[text.index("COMPONENT_CONSTANTS"):]
    rows = re.findall(r'\{"([^"]*)",\s*([^,]+),\s*([^,]+),\s*([^,]+),\s*([^,]+),\s*([^,]+),', body)
    table = {}
    for code, (name, mw, tc, pc, _rho, omega) in enumerate(rows, start=1):
        table[code] = (name, float(mw), float(tc), float(pc), float(omega))
    if len(table) < 40:
        raise SystemExit("split_grid: the component table could not be read from " + path)
    table["pairs"] = read_pairs(PAIR_TABLE)
    return table


def read_pairs(path):
    """The binary pair table: k by (smaller code, larger code)."""
    text = open(path, encoding="utf-8").read()
    body = text[text.index("BINARY_PAIR_TABLE{"):]
    body = body[:body.index("}}") + 2]
    pairs = {}
    for key, k in re.findall(r"\{(\d+),\s*(-?[\d.]+)\}", body):
        pairs[(int(key) // 100, int(key) % 100)] = float(k)
    if len(pairs) < 80:
        raise SystemExit("split_grid: the binary pair table could not be read from " + path)
    return pairs


def table_kij(codes, pairs):
    """The pair table's k matrix for a row's components by place (0 for pairs it lacks)."""
    return [[pairs.get((min(a, b), max(a, b)), 0.0) if a != b else 0.0 for b in codes] for a in codes]


# ---------------------------------------------------------------------------------------------
# The flash: Soave-Redlich-Kwong with the pair table's kij (0 for pairs it lacks) or those given.


class Srk:
    def __init__(self, constants, codes, feed, kij=None):
        self.n = len(codes)
        self.tc = [constants[c][2] for c in codes]
        self.pc = [constants[c][3] for c in codes]
        self.omega = [constants[c][4] for c in codes]
        self.z = list(feed)
        self.m = [0.480 + 1.574 * w - 0.176 * w * w for w in self.omega]
        self.b = [0.08664 * R_GAS * tc / pc for tc, pc in zip(self.tc, self.pc)]
        # Binary coefficients by place, k[i][j] = k[j][i]: those given, else the databank's pair
        # table as a run takes it for a stream of databank components without lines 441. None
        # where every pair has k = 0 (the sums below then reduce to one square, which keeps the
        # common case fast).
        if kij is None:
            kij = table_kij(codes, constants["pairs"])
        self.kij = kij if kij and any(any(row) for row in kij) else None
        self._t = None

    def _at(self, t):
        if t != self._t:
            self._t = t
            self.sqrt_a = [math.sqrt(0.42748 * (R_GAS * tc) ** 2 / pc) * (1.0 + m * (1.0 - math.sqrt(t / tc)))
                           for tc, pc, m in zip(self.tc, self.pc, self.m)]

    def wilson(self, t, p):
        return [pc / p * math.exp(5.373 * (1.0 + w) * (1.0 - tc / t))
                for tc, pc, w in zip(self.tc, self.pc, self.omega)]

    def ln_phi(self, x, t, p, root):
        """ln fugacity coefficients of phase x: root 'l' the smallest, 'v' the largest, 'g' the
        one of least Gibbs energy. Returns (ln phi, Z)."""
        self._at(t)
        bm = sum(xi * bi for xi, bi in zip(x, self.b))
        rt = R_GAS * t
        if self.kij:
            # a = sum_i sum_j x_i x_j sqrt(a_i a_j) (1 - k_ij); the fugacity term takes
            # 2 sum_j x_j a_ij / a, written below as 2 s_i / sa with s_i = sum_j x_j a_ij / sqrt(a).
            si = [sum(xj * sj * (1.0 - kj) for xj, sj, kj in zip(x, self.sqrt_a, krow)) * s
                  for s, krow in zip(self.sqrt_a, self.kij)]
            sa = math.sqrt(max(sum(xi * v for xi, v in zip(x, si)), 1e-300))
            si = [v / sa for v in si]
        else:
            sa = sum(xi * s for xi, s in zip(x, self.sqrt_a))
            si = self.sqrt_a
        a_ = sa * sa * p / (rt * rt)
        b_ = bm * p / rt
        roots = cubic_roots(-1.0, a_ - b_ - b_ * b_, -a_ * b_)
        roots = [r for r in roots if r > b_]
        if not roots:
            roots = [max(b_ * 1.000001, 1e-12)]
        if root == "l":
            choices = [min(roots)]
        elif root == "v":
            choices = [max(roots)]
        else:
            choices = [min(roots), max(roots)] if len(roots) > 1 else roots
        best = None
        for zz in choices:
            lnzb = math.log(zz - b_)
            lnterm = math.log(1.0 + b_ / zz)
            ab = a_ / b_
            lp = [bi / bm * (zz - 1.0) - lnzb - ab * (2.0 * s / sa - bi / bm) * lnterm
                  for bi, s in zip(self.b, si)]
            g = sum(xi * l for xi, l in zip(x, lp) if xi > 0.0)
            if best is None or g < best[2]:
                best = (lp, zz, g)
        return best[0], best[1]

    def stability(self, t, p):
        """Tangent-plane test of the feed: True where a second phase lowers its Gibbs energy."""
        z = self.z
        lp, zf = self.ln_phi(z, t, p, "g")
        d = [math.log(zi) + l for zi, l in zip(z, lp)]
        k = self.wilson(t, p)
        # Wilson's vapour- and liquid-like trials, then each component nearly pure: where two
        # components have nearly one Wilson K both Wilson trials are the feed scaled.
        pure = [[1.0 if i == j else 1e-10 for i in range(self.n)] for j in range(self.n)]
        for trial in [[zi * ki for zi, ki in zip(z, k)], [zi / ki for zi, ki in zip(z, k)]] + pure:
            w = trial
            for _ in range(400):
                s = sum(w)
                x = [wi / s for wi in w]
                lw, zw = self.ln_phi(x, t, p, "g")
                new = [math.exp(di - li) for di, li in zip(d, lw)]
                change = max(abs(math.log(a / b)) for a, b in zip(new, w))
                w = new
                if change < 1e-11:
                    break
            s = sum(w)
            trivial = max(abs(wi / s - zi) for wi, zi in zip(w, z)) < 1e-7 and abs(zw - zf) < 1e-7
            if not trivial and s > 1.0 + 1e-9:
                return True
        return False

    def incipient(self, t, p, kind, k0=None):
        """The bubble (kind 'b') or dew ('d') residual at t: ln sum z K or ln sum z / K with the
        incipient phase in equilibrium with the feed by fugacity; None where the two phases fall
        on one root (no distinct second phase)."""
        z = self.z
        k = list(k0) if k0 else self.wilson(t, p)
        feed_root, other_root = ("l", "v") if kind == "b" else ("v", "l")
        lf, zf = self.ln_phi(z, t, p, feed_root)
        for _ in range(300):
            if kind == "b":
                y = [zi * ki for zi, ki in zip(z, k)]
            else:
                y = [zi / ki for zi, ki in zip(z, k)]
            s = sum(y)
            y = [yi / s for yi in y]
            ly, zy = self.ln_phi(y, t, p, other_root)
            if kind == "b":
                new = [math.exp(a - b) for a, b in zip(lf, ly)]
            else:
                new = [math.exp(b - a) for a, b in zip(lf, ly)]
            change = max(abs(math.log(a / b)) for a, b in zip(new, k))
            k = new
            if change < 1e-10:
                break
        if abs(zy - zf) < 1e-6 * max(1.0, zf) and max(abs(math.log(ki)) for ki in k) < 1e-6:
            return None, k
        s = sum(zi * ki for zi, ki in zip(z, k)) if kind == "b" else sum(zi / ki for zi, ki in zip(z, k))
        return math.log(s), k

    def boundary(self, t0, kind, p, lo, hi):
        """A bubble or dew temperature near t0 within [lo, hi] by the secant on its residual; a
        step onto a state with no distinct second phase is halved back."""
        t1 = t0
        r1, k1 = self.incipient(t1, p, kind)
        if r1 is None:
            return None
        t2 = t1 + 1e-6
        r2, k2 = self.incipient(t2, p, kind, k1)
        if r2 is None:
            t2 = t1 - 1e-6
            r2, k2 = self.incipient(t2, p, kind, k1)
        for _ in range(80):
            if r2 is None or r2 == r1:
                return None
            t3 = t2 - r2 * (t2 - t1) / (r2 - r1)
            t3 = min(max(t3, t2 - 10.0), t2 + 10.0)
            r3, k3 = self.incipient(t3, p, kind, k2)
            halvings = 0
            while r3 is None and halvings < 30:
                t3 = 0.5 * (t3 + t2)
                r3, k3 = self.incipient(t3, p, kind, k2)
                halvings += 1
            if r3 is None:
                return None
            t1, r1, t2, r2, k2 = t2, r2, t3, r3, k3
            if abs(t2 - t1) < 1e-7:
                return t2 if lo <= t2 <= hi else None
        return None

    def flash_fraction(self, t, p):
        """Vapour fraction by Rachford-Rice with fugacity K-values (None where one phase)."""
        if not self.stability(t, p):
            return None
        z = self.z
        k = self.wilson(t, p)
        beta = 0.5
        for _ in range(300):
            beta = rachford_rice(z, k)
            x = [zi / (1.0 + beta * (ki - 1.0)) for zi, ki in zip(z, k)]
            y = [xi * ki for xi, ki in zip(x, k)]
            sx, sy = sum(x), sum(y)
            lx, _ = self.ln_phi([v / sx for v in x], t, p, "l")
            ly, _ = self.ln_phi([v / sy for v in y], t, p, "v")
            new = [math.exp(a - b) for a, b in zip(lx, ly)]
            change = max(abs(math.log(a / b)) for a, b in zip(new, k))
            k = new
            if change < 1e-10:
                break
        return beta


def cubic_roots(c2, c1, c0):
    """Real roots of x^3 + c2 x^2 + c1 x + c0."""
    q = (3.0 * c1 - c2 * c2) / 9.0
    r = (9.0 * c2 * c1 - 27.0 * c0 - 2.0 * c2 ** 3) / 54.0
    disc = q ** 3 + r * r
    shift = -c2 / 3.0
    if disc > 0.0:
        s = math.sqrt(disc)
        root = math.copysign(abs(r + s) ** (1.0 / 3.0), r + s) + math.copysign(abs(r - s) ** (1.0 / 3.0), r - s)
        roots = [root + shift]
    else:
        theta = math.acos(max(-1.0, min(1.0, r / math.sqrt(-q ** 3)))) if q < 0.0 else 0.0
        m = 2.0 * math.sqrt(-q) if q < 0.0 else 0.0
        roots = [m * math.cos((theta + 2.0 * math.pi * i) / 3.0) + shift for i in range(3)]
    polished = []
    for x in roots:
        for _ in range(3):
            f = ((x + c2) * x + c1) * x + c0
            df = (3.0 * x + 2.0 * c2) * x + c1
            if df == 0.0:
                break
            x -= f / df
        polished.append(x)
    return polished


def rachford_rice(z, k):
    kmin, kmax = min(k), max(k)
    if kmax <= 1.0 or kmin >= 1.0:
        return 1.0 if kmin >= 1.0 else 0.0
    # The root lies between the poles of the sum; bisection there cannot leave the bracket.
    lo, hi = 1.0 / (1.0 - kmax) + 1e-12, 1.0 / (1.0 - kmin) - 1e-12
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        f = sum(zi * (ki - 1.0) / (1.0 + mid * (ki - 1.0)) for zi, ki in zip(z, k))
        if f > 0.0:
            lo = mid
        else:
            hi = mid
    return min(max(0.5 * (lo + hi), 0.0), 1.0)


def pure_saturation(constants, code, p):
    """Saturation temperature of a pure component at p by equal fugacities (None at or above Pc)."""
    _name, _mw, tc, pc, omega = constants[code]
    if p >= pc:
        return None
    srk = Srk(constants, [code], [1.0])

    def saturation_pressure(t):
        # Newton on ln P (d(ln phi_l - ln phi_v)/d ln P = Z_l - Z_v), kept inside a bracket:
        # near Tc the band of three roots is narrow and a plain substitution crawls.
        ps = pc * math.exp(5.373 * (1.0 + omega) * (1.0 - tc / t))
        low, high = 0.0, pc * 1.0000001
        for _ in range(300):
            ll, zl = srk.ln_phi([1.0], t, ps, "l")
            lv, zv = srk.ln_phi([1.0], t, ps, "v")
            if zv - zl < 1e-10:
                if zl < 1.0 / 3.0:
                    high = ps
                else:
                    low = ps
                ps = 0.5 * (low + high) if low > 0.0 else 0.5 * ps
                continue
            g = ll[0] - lv[0]
            if g > 0.0:
                low = ps
            else:
                high = ps
            new = ps * math.exp(g / (zv - zl))
            if not (low < new < high):
                new = 0.5 * (low + high) if low > 0.0 else 0.5 * (ps + high)
            if abs(new / ps - 1.0) < 1e-13:
                return new
            ps = new
        return ps

    lo, hi = tc * 0.4, tc * (1.0 - 1e-9)
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if saturation_pressure(mid) > p:
            hi = mid
        else:
            lo = mid
        if hi - lo < 1e-7:
            break
    return 0.5 * (lo + hi)


def srk_split(constants, codes, feed, p, lo, hi, kij=None):
    """The flash's two-phase range at p within [lo, hi], or None: (lower, upper boundary in K,
    whether each is a boundary rather than an end of the reach).
    Wide splits are found by the stability test on a scan; a narrow one (a trace in a near-pure
    feed near its critical point) by a finer scan between Wilson's boundaries and the main
    component's own saturation; the edges of either are bisected on the stability test. Where
    no scan point is unstable (an azeotropic share, a trace far below the critical point: splits
    of micro- to millikelvins), the bubble and dew searches find the pair."""
    if len(codes) == 1:
        t = pure_saturation(constants, codes[0], p)
        return (t, t, True, True) if t is not None and lo <= t <= hi else None
    srk = Srk(constants, codes, feed, kij)
    count = max(8, int((hi - lo) / 2.5))
    scan = [(lo + (hi - lo) * i / count, None) for i in range(count + 1)]
    scan = [(t, srk.stability(t, p)) for t, _ in scan]
    seeds = [wilson_boundary(srk, p, kind, lo, hi) for kind in ("b", "d")]
    main = max(range(len(codes)), key=lambda i: feed[i])
    if feed[main] > 0.9:
        seeds.append(pure_saturation(constants, codes[main], p))
    seeds = [t for t in seeds if t is not None]
    if not any(s for _, s in scan) and seeds:
        # A trace's split lies between Wilson's bubble and dew points, however narrow Wilson's
        # pair is (millikelvins for 100 ppm near the critical point): that span gets 200 points,
        # half a kelvin either side of all the seeds 100 more.
        for a, b, fine in ((min(seeds), max(seeds), 200), (min(seeds) - 0.5, max(seeds) + 0.5, 100)):
            a, b = max(lo, a), min(hi, b)
            if b > a:
                scan += [(a + (b - a) * i / fine, srk.stability(a + (b - a) * i / fine, p)) for i in range(fine + 1)]
        scan.sort()
    unstable = [t for t, s in scan if s]
    if unstable:
        edges = []
        for (ta, sa), (tb, sb) in zip(scan, scan[1:]):
            if sa != sb:
                while tb - ta > 2e-5:
                    mid = 0.5 * (ta + tb)
                    if srk.stability(mid, p) == sa:
                        ta = mid
                    else:
                        tb = mid
                edges.append(0.5 * (ta + tb))
        # An end of the reach inside the split is no boundary: it is kept, and said so.
        low = lo if scan[0][1] else min(edges + unstable)
        high = hi if scan[-1][1] else max(edges + unstable)
        return (low, high, not scan[0][1], not scan[-1][1])
    bubbles = [t for t in (srk.boundary(s, "b", p, lo, hi) for s in seeds) if t is not None]
    dews = [t for t in (srk.boundary(s, "d", p, lo, hi) for s in seeds) if t is not None]
    if not bubbles and not dews:
        return None
    if not bubbles or not dews:
        # One side converged on a distinct second phase and the other ran to the trivial
        # solution: the feed sits on its critical point, a split of no width there.
        t = (bubbles or dews)[0]
        return (t, t, True, True)
    tb, td = min(bubbles), max(dews)
    if tb > td + 1e-6:
        return None
    # Of measurable width, the middle must split (Rachford-Rice on the stable K-values): searches
    # that ran onto one phase's other root found no split.
    if td - tb > 1e-3:
        beta = srk.flash_fraction(0.5 * (tb + td), p)
        if beta is None or not 0.0 < beta < 1.0:
            return None
    return (tb, td, True, True)


def wilson_boundary(srk, p, kind, lo, hi):
    """Bubble or dew temperature by Wilson's K-values: a start for the searches."""
    def residual(t):
        k = srk.wilson(t, p)
        if kind == "b":
            return math.log(sum(zi * ki for zi, ki in zip(srk.z, k)))
        return -math.log(sum(zi / ki for zi, ki in zip(srk.z, k)))
    a, b = lo - 30.0, hi + 30.0
    ra, rb = residual(a), residual(b)
    if ra * rb > 0.0:
        return None
    for _ in range(80):
        mid = 0.5 * (a + b)
        rm = residual(mid)
        if rm * ra > 0.0:
            a, ra = mid, rm
        else:
            b = mid
    return 0.5 * (a + b)


def srk_job(args):
    constants, codes, feed, p, lo, hi = args[:6]
    try:
        return srk_split(constants, codes, feed, p, lo, hi, args[6] if len(args) > 6 else None)
    except (ValueError, OverflowError, ZeroDivisionError):
        return "failed"


# ---------------------------------------------------------------------------------------------
# The grid. A row is one deck; a family varies one value in steps small enough that the duty
# should move smoothly from row to row, so a step over the limit points at a fault.


class Row:
    def __init__(self, family, value, deck, codes, feed, p_bar, t_in, flow, t_air, air_flow=None,
                 t_min=None, t_max=None, outlet_vapour=0, inlet_vapour=1, mass=False, pair_lines=(),
                 checking=False, t_out=None):
        self.family, self.value, self.deck = family, value, deck
        self.codes, self.feed = list(codes), list(feed)
        self.p_bar, self.t_in, self.flow, self.t_air, self.air_flow = p_bar, t_in, flow, t_air, air_flow
        self.t_min = t_air - 5.0 if t_min is None else t_min
        self.t_max = t_in + 20.0 if t_max is None else t_max
        self.outlet_vapour, self.inlet_vapour = outlet_vapour, inlet_vapour
        # Fractions by mass (line 402 field 6 positive) or by moles (negative); the pair lines
        # (441) go under the first component's set.
        self.mass, self.pair_lines = mass, list(pair_lines)
        # A checking calculation holds the outlet at t_out and asks the duty for it.
        self.checking, self.t_out = checking, t_out
        self.name = "%s@%s" % (family, value)

    def file_stem(self):
        return re.sub(r"[^A-Za-z0-9_.+-]", "_", self.name)


def series(start, stop, step):
    n = int(round((stop - start) / step))
    return [round(start + i * step, 6) for i in range(n + 1)]


def trace_name(code, share):
    if share < 1e-3:
        return "%s %gppm" % (NAMES[code], round(share * 1e6, 3))
    return "%s %g%%" % (NAMES[code], round(share * 100.0, 4))


def pair(main, trace, share):
    return ([main, trace], [1.0 - share, share]) if share > 0.0 else ([main], [1.0])


def refrigerant_rows(quick):
    # R22 + propane condensed by air at -30 C. Every split of the pair is narrow (millikelvins at
    # most); the azeotropic share moves with pressure across the whole span (below 0.4 of R22 by
    # moles at 1.5 bar, 0.565 at 2.5 bar, above 0.9 at 4.5 bar for this flash), so each pressure
    # row of shares passes through it; 0.565 is added where the split at 2.5 bar is narrowest.
    # Below about 2.25 bar the dew point nears the air's inlet and the duty falls steeply with
    # the pressure: steps there are the rig's, not a fault.
    shares = [0.5, 0.565, 0.6] if quick else series(0.4, 0.9, 0.05) + [0.565]
    pressures = series(2.25, 3.0, 0.25) if quick else series(1.5, 4.5, 0.25)
    rows = []
    for x in sorted(shares):
        for p in pressures:
            row = Row("R22+C3 x%.3f" % x, p, "condenser", [R22, C3], [x, 1.0 - x], p, 20.0, 3500.0,
                      -30.0, air_flow=300000.0, t_min=-35.0, t_max=40.0)
            rows.append(row)
    return rows


def near_pure_rows(quick):
    rows = []
    # CO2 from 0.95 to 1.01 of its listed Pc (73.83 bar), finely where the split closes.
    # The quick subset keeps the fine steps where the split closes and drops the rest.
    co2_p = (series(73.3, 74.2, 0.05) if quick else
             [70.2, 70.8, 71.4, 72.0, 72.4, 72.7] + series(72.9, 74.2, 0.05) + [74.4, 74.57])
    co2_traces = ([(0.0, CH4), (0.02, CH4), (0.003, N2), (1e-6, N2)] if quick else
                  [(0.0, CH4), (1e-6, CH4), (1e-4, CH4), (0.005, CH4), (0.02, CH4),
                   (1e-6, N2), (1e-4, N2), (0.002, N2), (0.003, N2), (0.005, N2), (0.01, N2), (0.02, N2),
                   (0.003, AR), (0.005, AR), (0.02, AR), (0.005, O2), (1e-4, H2), (0.005, H2)])
    for share, code in co2_traces:
        codes, feed = pair(CO2, code, share)
        family = "CO2" + ("+" + trace_name(code, share) if share else " pure")
        for p in co2_p:
            rows.append(Row(family, p, "gas", codes, feed, p, 60.0, 6000.0, 5.0))
    # Propane from 0.95 to 1.01 of its Pc (42.48 bar).
    c3_p = (series(42.0, 42.6, 0.05) if quick else
            [40.4, 40.8, 41.2, 41.6, 41.9] + series(42.0, 42.9, 0.05))
    c3_traces = ([(0.0, C2), (0.01, C2)] if quick else
                 [(0.0, C2), (1e-6, C2), (1e-4, C2), (0.01, C2), (0.02, C2), (1e-4, NC4), (0.01, NC4),
                  (0.005, CH4)])
    for share, code in c3_traces:
        codes, feed = pair(C3, code, share)
        family = "C3" + ("+" + trace_name(code, share) if share else " pure")
        for p in c3_p:
            rows.append(Row(family, p, "gas", codes, feed, p, 120.0, 8000.0, 15.0))
    return rows


# Components whose own equation closes above the listed critical pressure, each with a trace.
OWN_PC = [(R13, R22), (R114, R22), (HCL, H2S), (H2S, CO2), (MEOH, ETOH), (NC7, NC8)]


def own_pc_rows(constants, quick):
    rows = []
    fractions = series(0.995, 1.02, 0.0025) if quick else series(0.98, 1.03, 0.0025)
    for main, trace in [OWN_PC[0], OWN_PC[4]] if quick else OWN_PC:
        tc_c = constants[main][2] - KELVIN
        pc_bar = constants[main][3] / 1e5
        for share in (0.0, 1e-4):
            codes, feed = pair(main, trace, share)
            family = NAMES[main] + ("+" + trace_name(trace, share) if share else " pure")
            for f in fractions:
                p = round(pc_bar * f, 3)
                rows.append(Row(family, p, "gas", codes, feed, p, round(tc_c + 30.0, 1), 20000.0, 15.0))
    return rows


def pure_near_pc_rows(quick):
    rows = []
    co2 = series(73.75, 73.79, 0.005) if quick else [73.70, 73.72] + series(73.74, 73.80, 0.005) + [73.82, 73.85]
    for p in co2:
        rows.append(Row("CO2 pure cooler", p, "gas", [CO2], [1.0], p, 60.0, 20000.0, 15.0))
    r22 = series(49.88, 49.92, 0.01) if quick else series(49.85, 49.95, 0.01)
    for p in r22:
        rows.append(Row("R22 pure cooler", p, "gas", [R22], [1.0], p, 126.0, 20000.0, 15.0))
    c2 = [] if quick else series(47.5, 48.0, 0.05)
    for p in c2:
        rows.append(Row("C2 pure 0.98Pc", p, "gas", [C2], [1.0], p, 62.0, 20000.0, 15.0))
    return rows


# CO2-rich mixtures and their pressures, through the cricondenbar of each by this flash.
# The cricondenbars (bar) were found once by the flash below (the highest pressure with a split
# between -43 and 67 C) and are held here, so that the grid stays the same from run to run.
CRICONDENBAR_MIXES = [
    ("CO2+5%N2", [CO2, N2], [0.95, 0.05], 81.40),
    ("CO2+5%AR", [CO2, AR], [0.95, 0.05], 78.92),
    ("CO2+10%CH4", [CO2, CH4], [0.90, 0.10], 76.98),
    ("CO2+2%H2", [CO2, H2], [0.98, 0.02], 79.42),
    ("CO2+10%N2", [CO2, N2], [0.90, 0.10], 90.52),
    ("CCS mix", [CO2, N2, AR, O2, H2, CH4], [0.955, 0.02, 0.01, 0.005, 0.005, 0.005], 79.92),
]


def cricondenbar_rows(quick):
    rows = []
    for name, codes, feed, top in [CRICONDENBAR_MIXES[0], CRICONDENBAR_MIXES[2]] if quick else CRICONDENBAR_MIXES:
        if quick:
            pressures = series(top - 0.3, top + 0.3, 0.05)
        else:
            # Half a bar apart below the cricondenbar: the duty climbs some 3-4 % a bar there.
            pressures = series(70.0, top - 1.0, 0.5) + series(top - 0.5, top + 0.5, 0.05) + [top + 1.0, top + 2.0]
        for p in sorted(set(round(v, 2) for v in pressures)):
            rows.append(Row(name, p, "gas", codes, feed, p, 60.0, 8000.0, 15.0))
    return rows


def lpg_rows(quick):
    rows = []
    for name, x in (("LPG 50/50", 0.5),) if quick else (("LPG 50/50", 0.5), ("LPG 80/20", 0.8)):
        pressures = (series(42.0, 42.5, 0.05) if quick else
                     series(36.0, 41.75, 0.25) + series(41.8, 43.0, 0.05) + series(43.25, 45.0, 0.25))
        for p in pressures:
            rows.append(Row(name, p, "gas", [C3, NC4], [x, 1.0 - x], p, 130.0, 20000.0, 15.0))
    if not quick:
        for t_in in series(130.0, 133.0, 0.5):
            rows.append(Row("LPG 50/50 42.2bar inlet", t_in, "gas", [C3, NC4], [0.5, 0.5], 42.2, t_in, 20000.0,
                            15.0))
        # The table's lowest temperature should not move the duty.
        for t_min in series(0.0, 80.0, 10.0):
            rows.append(Row("LPG 50/50 42.2bar table-from", t_min, "gas", [C3, NC4], [0.5, 0.5], 42.2, 133.0,
                            20000.0, 15.0, t_min=t_min))
    return rows


GASES = [
    ("gas rich", [CH4, C2, C3, NC4, N2, CO2], [0.70, 0.12, 0.08, 0.05, 0.02, 0.03]),
    ("gas lean", [CH4, C2, C3, NC4, N2, CO2], [0.90, 0.05, 0.02, 0.01, 0.01, 0.01]),
]


def gas_rows(quick):
    rows = []
    # 2.5 bar apart: from 60 C the duty climbs some 4 % in 5 bar below 60 bar.
    pressures = series(60.0, 90.0, 5.0) if quick else series(30.0, 150.0, 2.5)
    for name, codes, feed in GASES[:1] if quick else GASES:
        for t_in in (60.0, 150.0) if not quick else (110.0,):
            for p in pressures:
                rows.append(Row("%s from %gC" % (name, t_in), p, "gas", codes, feed, p, t_in, 8000.0, 15.0,
                                outlet_vapour=1))
    return rows


def build_grid(constants, quick):
    return (refrigerant_rows(quick) + near_pure_rows(quick) + own_pc_rows(constants, quick) +
            pure_near_pc_rows(quick) + cricondenbar_rows(quick) + lpg_rows(quick) +
            gas_rows(quick))


# ---------------------------------------------------------------------------------------------
# Decks: a template's stream, flows and temperatures replaced. Every replaced line must be found,
# else a template that changed would be rated as it stands under the name of a row it is not.


def read_template(path):
    lines = [line.rstrip("\n") for line in open(path, encoding="utf-8")]
    return [line for line in lines if not line.startswith("*")]


def number(value):
    return ("%.8f" % value).rstrip("0").rstrip(".")


def make_deck(row, template):
    out = []
    side = None
    done = set()
    components_written = False
    for line in template:
        head = line[:3]
        if head == "202":
            side = "tube" if line.split()[1] == "1" else "air"
        if line.startswith("START") and row.checking:
            line = line.replace(" SIMU", " CHEC")
            done.add("START")
        elif head == "020" and row.checking:
            # A checking calculation takes flow distribution 2 (field 3).
            fields = line.split()
            line = " ".join(fields[:3] + ["2"] + fields[4:])
            done.add("020")
        if head == "002":
            # The report's heading names the row, so that a listing found later says what it was.
            line = ("002 SG-1 " + row.name)[:64]
        elif head in ("003", "004", "005"):
            continue
        elif side == "tube" and head == "202":
            line = "202 1 %s %d %d" % (number(row.flow), row.inlet_vapour, row.outlet_vapour)
        elif side == "tube" and head == "204":
            t_out = max(row.t_air + 10.0, row.t_in - 60.0) if row.t_out is None else row.t_out
            line = "204 %s %s %s %s" % (number(row.t_in), number(t_out), number(row.p_bar),
                                        number(min(0.5, round(0.1 * row.p_bar, 3))))
        elif head == "302":
            line = "302 1 %d 2 3 0 1100" % len(row.codes)
        elif head == "303":
            line = "303 %s * * %s %s 1" % (number(row.p_bar), number(row.t_min), number(row.t_max))
        elif head in ("401", "402"):
            if not components_written:
                for place, (code, share) in enumerate(zip(row.codes, row.feed), start=1):
                    out.append("401 C    1 %s" % NAMES[code])
                    out.append("402 1 %d 2 3 %d %s%s" % (place, code, "" if row.mass else "-", number(share)))
                    if place == 1:
                        out.extend(row.pair_lines)
                components_written = True
            done.add(head)
            continue
        elif side == "air" and head == "202" and row.air_flow is not None:
            line = "202 2 %s" % number(row.air_flow)
        elif side == "air" and head == "204":
            line = "204 %s * 1.01325" % number(row.t_air)
        elif side == "air" and head == "251":
            line = "251 %s 0" % number(row.t_air)
        else:
            out.append(line)
            continue
        done.add((side, head) if head in ("202", "204", "251") else head)
        out.append(line)
    needed = {("tube", "202"), ("tube", "204"), "302", "303", "401", "402", ("air", "204"), ("air", "251")}
    if row.checking:
        needed |= {"START", "020"}
    if needed - done:
        raise SystemExit("split_grid: the template deck lacks lines %s" % sorted(map(str, needed - done)))
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Runs and what they say.

ROADS = (("default", []), ("deck", ["--deck-route"]))


# What the findings read from a run; every run's results hold the first three (the boundaries only
# where the stream has them).
NEEDED = ("HtLdTotalTS", "HtLd2PhaseTS", "TempOutTS")
READ = NEEDED + ("TempInTS", "VapFrcOutTS", "TempDewPtTS", "TempBubPtTS")


def read_results(path):
    """The values the findings read, or None where the results cannot be read: missing, one of
    NEEDED left out, or a value that is not a finite number (a comparison with it would pass)."""
    values = {}
    if not os.path.exists(path):
        return None
    for line in open(path, encoding="utf-8", errors="replace"):
        if line.startswith("#"):
            continue
        parts = line.split()
        if len(parts) == 3 and parts[0] in READ:
            try:
                values[parts[0]] = float(parts[2])
            except ValueError:
                return None
            if not math.isfinite(values[parts[0]]):
                return None
    return values if all(name in values for name in NEEDED) else None


def run_one(wymo, folder, stem, road, keep):
    name, flags = road
    results = os.path.join(folder, "%s.%s.results" % (stem, name))
    deck = os.path.join(folder, stem + ".wyi")
    started = time.time()
    try:
        done = subprocess.run([wymo, "run"] + flags + [deck, "-o", results], capture_output=True, text=True,
                              timeout=600, cwd=folder)
        status, text = done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired:
        status, text = "timeout", ""
    seconds = time.time() - started
    lines = text.splitlines()
    errors = sorted(set(re.findall(r"^error (\d+)", text, re.M)), key=int)
    warnings = sorted(set(re.findall(r"^warning (\d+)", text, re.M)), key=int)
    package = sorted(set(re.findall(r"\b(P\d+) ", text)), key=lambda s: int(s[1:]))
    # The exit status decides first: a run that ended with any status but 0 failed, whatever its
    # listing said before it ended (a report not written ends with status 2 after the run's line
    # said RUN SUCCESSFUL). A success whose results file cannot be read is no success either.
    if status == "timeout":
        verdict = "timeout"
    elif status != 0 or any("fatal" in line for line in lines[-3:]):
        verdict = "fatal" if status in (0, 1) else "failed status %s" % status
    elif "RUN SUCCESSFUL" in text:
        verdict = "successful"
    elif "RESULTS SUSPECT" in text:
        verdict = "suspect"
    else:
        verdict = "unknown"
    values = read_results(results) if verdict in ("successful", "suspect") else {}
    if values is None:
        values, verdict = {}, "no results"
    if not keep:
        # A full grid's reports fill hundreds of megabytes; the table keeps what was read from
        # them and a deck is rerun by hand in a second.
        for ending in (".results", ".wyL", ".wyT", ".wyV", ".wyE"):
            path = results[:-len(".results")] + ending
            if os.path.exists(path):
                os.remove(path)
    return {"status": status, "verdict": verdict, "errors": errors, "warnings": warnings, "package": package,
            "values": values, "seconds": seconds}


def run_grid(wymo, folder, rows, jobs, keep):
    """Every row on both roads, jobs at a time; the results by (row name, road)."""
    tasks = [(row, road) for row in rows for road in ROADS]
    out = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(run_one, wymo, folder, row.file_stem(), road, keep): (row.name, road[0])
                   for row, road in tasks}
        for future in concurrent.futures.as_completed(futures):
            out[futures[future]] = future.result()
    return out


def flash_rows(constants, rows, jobs):
    """The flash's split of every row within its run's reach: from the air's inlet to the
    stream's inlet (the outlet can lie nowhere else)."""
    keys = {}
    for row in rows:
        key = (tuple(row.codes), tuple(row.feed), row.p_bar, row.t_air + KELVIN, row.t_in + KELVIN)
        keys.setdefault(key, []).append(row.name)
    out = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(srk_job, (constants, list(k[0]), list(k[1]), k[2] * 1e5, k[3], k[4])): k
                   for k in keys}
        for future in concurrent.futures.as_completed(futures):
            for name in keys[futures[future]]:
                out[name] = future.result()
    return out


# ---------------------------------------------------------------------------------------------
# What the runs say against each other and against the flash.


def duty_kw(run):
    value = run["values"].get("HtLdTotalTS") if run else None
    return None if value is None else value / 1000.0


def duty_change(da, db):
    """The relative change from duty da to db, or None where either was not read. A zero duty
    against another counts as an infinite change, never as one that passes."""
    if da is None or db is None:
        return None
    if da == 0.0:
        return 0.0 if db == 0.0 else math.copysign(math.inf, db)
    return db / da - 1.0


def families(rows):
    out = {}
    for row in rows:
        out.setdefault(row.family, []).append((row.value, row))
    for members in out.values():
        members.sort(key=lambda m: m[0])
    return out


def refused_key(run):
    return "+".join(run["errors"]) or run["verdict"]


def analyse(rows, runs, splits):
    """Findings of one binary's grid: (summary counts, detail lines)."""
    found = {"lost": {}, "extra": {}, "refused": {}, "steps": {}, "suspect": {}, "p59": {}}
    details = []
    for road, _ in ROADS:
        for key in found:
            found[key][road] = 0
    refusal_kinds = {road: {} for road, _ in ROADS}
    boundary = []
    for row in rows:
        split = splits.get(row.name)
        for road, _ in ROADS:
            run = runs[(row.name, road)]
            if run["verdict"] not in ("successful", "suspect"):
                found["refused"][road] += 1
                kind = refused_key(run)
                refusal_kinds[road][kind] = refusal_kinds[road].get(kind, 0) + 1
                details.append("refused %s %s: %s (warnings %s)" % (road, row.name, kind, " ".join(run["warnings"])))
                continue
            values = run["values"]
            if run["verdict"] == "suspect":
                found["suspect"][road] += 1
            if "P59" in run["package"]:
                found["p59"][road] += 1
            t_out = values.get("TempOutTS")
            t_in = row.t_in + KELVIN
            two_phase = values.get("HtLd2PhaseTS", 0.0) > 0.0
            if len(row.codes) == 1:
                # A pure stream splits on its own equation's saturation line, not on the flash's
                # listed constants: its rows count for refusals, steps and roads only.
                continue
            if isinstance(split, tuple) and t_out is not None:
                low, high = split[:2]
                if high > t_out + 0.01 and low < t_in - 0.01 and not two_phase:
                    found["lost"][road] += 1
                    details.append("lost %s %s: SRK %.3f-%.3f K, rated one-phase, outlet %.3f K vapour fraction %s,"
                                   " %.1f kW, %s" % (road, row.name, low, high, t_out, values.get("VapFrcOutTS"),
                                                     duty_kw(run), run["verdict"]))
            elif split is None and two_phase:
                found["extra"][road] += 1
                details.append("extra %s %s: no SRK split from %.2f to %.2f K, %.1f kW two-phase" % (
                    road, row.name, row.t_air + KELVIN, t_in, values["HtLd2PhaseTS"] / 1000.0))
            if road == "default" and isinstance(split, tuple):
                for name, srk_value, real in (("TempDewPtTS", split[1], split[3]),
                                              ("TempBubPtTS", split[0], split[2])):
                    if real and name in values and values[name] > 0.0:
                        boundary.append((abs(values[name] - srk_value), row.name, name, values[name], srk_value))
    for family, members in sorted(families(rows).items()):
        for road, _ in ROADS:
            for (va, ra), (vb, rb) in zip(members, members[1:]):
                da, db = duty_kw(runs[(ra.name, road)]), duty_kw(runs[(rb.name, road)])
                change = duty_change(da, db)
                if change is not None and abs(change) > STEP_LIMIT:
                    found["steps"][road] += 1
                    details.append("step %s %s: %s -> %s  %.1f -> %.1f kW (%+.1f %%)" % (
                        road, family, va, vb, da, db, 100.0 * change))
    roads_apart = verdicts_apart = 0
    for row in rows:
        a, b = runs[(row.name, "default")], runs[(row.name, "deck")]
        da, db = duty_kw(a), duty_kw(b)
        change = duty_change(da, db)
        if change is not None and abs(change) > ROAD_LIMIT:
            roads_apart += 1
            details.append("roads %s: default %.1f kW, deck %.1f kW (%+.1f %%)" % (row.name, da, db, 100.0 * change))
        elif (a["verdict"] in ("successful", "suspect")) != (b["verdict"] in ("successful", "suspect")):
            verdicts_apart += 1
            details.append("roads %s: default %s, deck %s" % (row.name, a["verdict"], b["verdict"]))
    boundary.sort(reverse=True)
    over = [b for b in boundary if b[0] > BOUNDARY_LIMIT]
    for diff, name, which, engine, srk_value in over:
        details.append("boundary %s %s: engine %.4f K, SRK %.4f K (%.4f K)" % (name, which, engine, srk_value, diff))
    failed = sum(1 for row in rows if splits.get(row.name) == "failed")

    def by_road(key):
        return ", ".join("%s %d" % (road, found[key][road]) for road, _ in ROADS)

    def kinds(road):
        items = sorted(refusal_kinds[road].items())
        return "%d (%s)" % (sum(v for _, v in items), ", ".join("%s: %d" % kv for kv in items) or "none")

    summary = [
        "lost splits: " + by_road("lost"),
        "refusals: " + "; ".join("%s %s" % (road, kinds(road)) for road, _ in ROADS),
        "neighbour steps over 3 %: " + by_road("steps"),
        "roads more than 1 %% apart: %d (verdicts differ: %d)" % (roads_apart, verdicts_apart),
        "boundaries against SRK (mixtures): %d compared, max %s, %d over 0.05 K" % (
            len(boundary), "%.4f K (%s %s)" % (boundary[0][0], boundary[0][1], boundary[0][2]) if boundary else "-",
            len(over)),
        "mixture splits where SRK finds none: " + by_road("extra"),
        "suspect: %s; P59: %s" % (by_road("suspect"), by_road("p59")),
        "SRK flash failed: %d rows" % failed,
        "step evaluations: not in the results files (only the bench's rating program counts them)",
    ]
    return summary, details


def write_table(path, rows, runs, splits):
    with open(path, "w", encoding="utf-8") as table:
        table.write("row\tfamily\tvalue\tbar\tinlet_C\troad\tverdict\terrors\twarnings\tpackage\tduty_kW\t"
                    "outlet_K\toutlet_vapour\tdew_K\tbubble_K\tsrk_low_K\tsrk_high_K\tseconds\n")
        for row in rows:
            split = splits.get(row.name)
            srk = ("%.5f" % split[0], "%.5f" % split[1]) if isinstance(split, tuple) else (str(split), str(split))
            for road, _ in ROADS:
                run = runs[(row.name, road)]
                v = run["values"]

                def cell(name, scale=1.0):
                    return "%.5f" % (v[name] * scale) if name in v else "-"
                table.write("\t".join([row.name, row.family, str(row.value), str(row.p_bar), str(row.t_in), road,
                                       run["verdict"], " ".join(run["errors"]), " ".join(run["warnings"]),
                                       " ".join(run["package"]), cell("HtLdTotalTS", 1e-3), cell("TempOutTS"),
                                       cell("VapFrcOutTS"), cell("TempDewPtTS"), cell("TempBubPtTS"), srk[0], srk[1],
                                       "%.2f" % run["seconds"]]) + "\n")


def grid_on(wymo, folder, rows, jobs, keep):
    os.makedirs(folder, exist_ok=True)
    templates = {"gas": read_template(GAS_DECK), "condenser": read_template(CONDENSER_DECK)}
    for row in rows:
        with open(os.path.join(folder, row.file_stem() + ".wyi"), "w", encoding="utf-8") as deck:
            deck.write(make_deck(row, templates[row.deck]))
    return run_grid(wymo, folder, rows, jobs, keep)


def print_block(title, summary, details, limit):
    print("== " + title)
    for line in summary:
        print("split_grid: " + line)
    for prefix in ("refused", "lost", "step", "roads", "boundary", "extra"):
        chosen = [d for d in details if d.startswith(prefix + " ")]
        for line in chosen[:limit]:
            print("  " + line)
        if len(chosen) > limit:
            print("  ... %d more %s lines in the findings file" % (len(chosen) - limit, prefix))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--wymo", required=True, help="the wymo binary to rate the grid with")
    parser.add_argument("--compare", help="a second wymo binary: the same grid, both summaries, rows that moved")
    parser.add_argument("--out", help="a new folder for decks and runs (a new temporary one when not given)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--quick", action="store_true", help="a subset of the grid, about a minute")
    parser.add_argument("--limit", type=int, default=40, help="detail lines printed per kind")
    parser.add_argument("--keep", action="store_true", help="keep every run's results and reports")
    args = parser.parse_args()
    started = time.time()
    if args.out:
        # Only a folder of its own: the grid never writes among files it did not make.
        if os.path.exists(args.out):
            raise SystemExit("split_grid: %s exists; name a new folder" % args.out)
        os.makedirs(args.out)
        # Absolute: each run starts inside its own folder, where a relative name finds nothing.
        out = os.path.abspath(args.out)
    else:
        out = tempfile.mkdtemp(prefix="split_grid.")
    constants = read_components(COMPONENT_TABLE)
    rows = build_grid(constants, args.quick)
    names = [row.name for row in rows]
    if len(set(names)) != len(names):
        raise SystemExit("split_grid: two rows share a name")
    binaries = [("a", os.path.abspath(args.wymo))] + ([("b", os.path.abspath(args.compare))] if args.compare else [])
    runs = {}
    for tag, wymo in binaries:
        t0 = time.time()
        runs[tag] = grid_on(wymo, os.path.join(out, tag), rows, args.jobs, args.keep)
        runs[tag + "_time"] = time.time() - t0
    t0 = time.time()
    splits = flash_rows(constants, rows, args.jobs)
    flash_time = time.time() - t0
    print("split_grid: folder %s" % out)
    results = {}
    for tag, wymo in binaries:
        summary, details = analyse(rows, runs[tag], splits)
        results[tag] = (summary, details)
        write_table(os.path.join(out, tag, "grid.tsv"), rows, runs[tag], splits)
        with open(os.path.join(out, tag, "findings.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(summary + details) + "\n")
        head = "total runs: %d (%d rows x 2 roads), engine wall time %.1f s, flash %.1f s, %d jobs%s" % (
            2 * len(rows), len(rows), runs[tag + "_time"], flash_time, args.jobs, ", quick" if args.quick else "")
        print_block("%s %s" % (tag, wymo), [head] + summary, details, args.limit)
    if args.compare:
        print("== changes from a to b beyond 1 %")
        moved = 0
        for row in rows:
            for road, _ in ROADS:
                ra, rb = runs["a"][(row.name, road)], runs["b"][(row.name, road)]
                da, db = duty_kw(ra), duty_kw(rb)
                change = duty_change(da, db)
                if change is not None and abs(change) > CHANGE_LIMIT:
                    line = "%s %s: %.1f -> %.1f kW (%+.1f %%)" % (road, row.name, da, db, 100.0 * change)
                elif ra["verdict"] != rb["verdict"]:
                    line = "%s %s: %s -> %s" % (road, row.name, ra["verdict"], rb["verdict"])
                else:
                    continue
                moved += 1
                if moved <= args.limit * 4:
                    print("  " + line)
        print("split_grid: rows changed beyond 1 %% or in verdict: %d" % moved)
    print("split_grid: wall time %.1f s" % (time.time() - started))
    # A refusal (status 1) is a finding of the grid; a run that timed out, ended with another
    # status, left no results it could read or said neither success nor failure is one the grid
    # could not rate, and the sweep did not complete.
    incomplete = sum(1 for tag, _ in binaries for run in runs[tag].values()
                     if run["verdict"] in ("timeout", "no results", "unknown")
                     or run["verdict"].startswith("failed status"))
    if incomplete:
        print("split_grid: %d runs not completed (timeout, exit status other than 0 or 1, no results that"
              " could be read, or no verdict)" % incomplete)
        sys.exit(1)


if __name__ == "__main__":
    main()
