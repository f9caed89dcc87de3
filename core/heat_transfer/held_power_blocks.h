#pragma once
// Values of the step's correlations held between calls (the routines that read them are in
// held_powers.h). Each is a pure function of its key: a call whose key equals the held one bit for
// bit takes the held value, which is then exactly what it would compute itself; any other call
// computes its own and holds it. What depends on the bulk flow alone is so raised once for a
// step's passes; what depends on the geometry alone, held in the step driver's working record,
// once for a tube type. Only a holder's flag starts set: its key and values are read once it
// holds them, and are written whole when it takes them, so a holder made for a step's passes
// costs no clearing of what it will hold.

#include <cstdint>

namespace wymo {

// One power x^y.
struct HeldPower {
    bool held = false;
    double x, y;  // the key: base and exponent
    double value;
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
    bool sloped, full;
    double Re, Pr, Gz;
    double f_int;                         // laminar-turbulent interpolation weight (sloped, mixed)
    double Nu_dev;                        // developing laminar Nusselt number
    double Nu_0;                          // laminar, no property correction (sloped, mixed)
    double Nu_t0;                         // turbulent, no property correction
    double transition;                    // exp((min(Re, 10000) - 2200) / 730) (horizontal, mixed)
};

// The bulk powers of the flows a step evaluates: a two-phase step forms its liquid at two mass
// fluxes (the liquid's own share and the share over the liquid's cross-section) and its vapour at
// a third, each once a pass, so that one holder a phase would be displaced on every call. The
// powers depend on their key alone, not on the phase, so the flows share the slots; a key held in
// none takes the slot after the one last filled.
inline constexpr int IntubeBulkSlots = 3;
struct IntubePowerCache {
    IntubeBulkPowers slots[IntubeBulkSlots];
    int last_filled = IntubeBulkSlots - 1;
};

// The void fraction of a step, formed at the step's mean quality and bulk properties: the same
// for every pass of the step's film iteration.
struct HeldVoidFraction {
    bool held = false;
    // The key: every argument of the void fraction.
    double G, x, rho_l, rho_v, mu_l, mu_v, d, s;
    double slip, alpha;
    int64_t status;
};

}  // namespace wymo
