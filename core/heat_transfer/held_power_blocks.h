#pragma once
// Values of the step's correlations held between calls (the routines that read them are in
// held_powers.h). Each is a pure function of its key: a call whose key equals the held one bit for
// bit takes the held value, which is then exactly what it would compute itself; any other call
// computes its own and holds it. What depends on the bulk flow alone is so raised once for a
// step's passes; what depends on the geometry alone, held in the step driver's working record,
// once for a tube type.

namespace wymo {

// One power x^y.
struct HeldPower {
    bool held = false;
    double x = 0.0, y = 0.0;  // the key: base and exponent
    double value = 0.0;
};

// One natural logarithm ln x.
struct HeldLog {
    bool held = false;
    double x = 0.0;  // the key
    double value = 0.0;
};

// The x-side values that depend on the bulk flow alone (Reynolds and Prandtl numbers) or on the
// geometry alone (the area ratio, the fin diameter ratio), not on the wall.
struct XsidePowerCache {
    HeldPower base_Re, base_Pr;          // plain-bank correlation: Re^m, Pr^0.34
    HeldPower set_Re, set_a, set_Pr;     // finned-bank P.F.R. sets: Re^alpha, a^gamma, Pr^-0.6667
    HeldLog fin_ratio;                   // ln(D_f / d_r) of the equivalent fin height
};

// The in-tube powers of the bulk flow: functions of Re, Pr and the Graetz number alone, which stay
// bit-identical between the passes of a step's film iteration while the wall temperature moves.
struct IntubeBulkPowers {
    bool held = false;
    // The key: a sloped tube, the mixed forms (not forced convection alone), and the Reynolds,
    // Prandtl and Graetz numbers.
    bool sloped = false, full = false;
    double Re = 0.0, Pr = 0.0, Gz = 0.0;
    double f_int = 0.0;                   // laminar-turbulent interpolation weight (sloped, mixed)
    double Nu_dev = 0.0;                  // developing laminar Nusselt number
    double Nu_0 = 0.0;                    // laminar, no property correction (sloped, mixed)
    double Nu_t0 = 0.0;                   // turbulent, no property correction
    double transition = 0.0;              // exp((min(Re, 10000) - 2200) / 730) (horizontal, mixed)
};

// One holder a phase, so that a two-phase step's liquid and vapour do not displace each other.
struct IntubePowerCache {
    IntubeBulkPowers liquid, vapour;
};

}  // namespace wymo
