/*
 * Turns the gathered property input of the streams into checked curves and tables in
 * COMPONENT_CURVE_STORE, by two paths. READ_PROPERTY_INPUT_SETS clears the stores, gathers the
 * input and, for streams given by tables, runs a SetIntake on each data set that has points.
 * CHECK_STREAM_COMPONENT_ITEMS serves streams given by components: it checks their limits, numbers
 * the components, fetches databank data and settles phases and names. It needs the stream count
 * and the set ranges in the store before it starts. Both report through PACKAGE_STATUS, whose
 * counters or last_result also steer some later steps.
 */
#include "core/properties/intake/property_intake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/checks/property_table_check.h"
#include "core/properties/checks/thx_checks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/intake/stream_input_gathering.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/records/property_range_check.h"
#include "core/properties/records/property_records.h"
#include "core/properties/records/property_work_tables.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/non_newtonian.h"
#include "core/run/message_blocks.h"
#include "data/stream_data_labels.h"

namespace wymo {

// Carries the phase code from the input numbering to the component definitions under the same
// number. A number outside the range throws before either array is touched.
void COPY_STREAM_ITEM(Core& c, int64_t component) {
    if (component < 1 || component > PACKAGE_COMPONENTS)
        throw CoreError("COPY_STREAM_ITEM", "component " + std::to_string(component) + " outside 1-20");
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(component) =
        c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_PHASE(component);
}

// Integrates the heat capacity over temperature by the trapezoid rule, with enthalpy 0 at the
// first point. On entry n_out is a request: equal to n_given it keeps the given points, while
// another value lets the intervals be subdivided. On return it is the number of points written.
void FILL_CURVE_POINTS(int64_t n_given, ArrayRef<const double> temperatures, ArrayRef<const double> specific_heats,
                       double quality, int64_t L, int64_t& n_out, ArrayRef<double> curve_in) {
    const ArrayRef<const double> T = temperatures.rebased(1), cp = specific_heats.rebased(1);
    const ArrayRef<double> curve = curve_in.rebased(1);
    // Without points the curve is left as it was, and the count of 0 is what tells the caller so.
    if (n_given < 1) {
        n_out = 0;
        return;
    }
    int64_t m = 1;
    if (n_out != n_given) {
        // Few points get finer steps: 2 points with m = 5 become 6, 3 with m = 3 become 7, 4 with
        // m = 2 become 7. From 5 points on, and for a single point, nothing is added.
        m = n_given == 2 ? 5 : n_given == 3 ? 3 : n_given == 4 ? 2 : 1;
        n_out = (n_given - 1) * m + 1;
    }
    // Tested before the first write, since a point beyond L would land in the next row of the
    // curve.
    if (n_out > L) {
        throw CoreError("FILL_CURVE_POINTS",
                        std::to_string(n_out) + " curve points do not fit rows of " + std::to_string(L));
    }
    // The curve is one flat array of rows of length L: temperature, enthalpy, quality. With L =
    // 10, point 3 of row 2 is element 13, so L must be the row length of the caller's table.
    auto at = [&](int64_t row, int64_t i) -> double& { return curve((row - 1) * L + i); };
    at(1, 1) = T(1);
    at(2, 1) = 0.0;
    at(3, 1) = quality;
    // Holds the heat capacity at the point written last, the left end of the next trapezoid.
    double c0 = cp(1);
    int64_t i = 1;
    for (int64_t k = 2; k <= n_given; ++k) {
        // The step keeps its sign, so falling temperatures give falling enthalpies when the heat
        // capacity is positive.
        const double span = T(k) - T(k - 1), d = span / static_cast<double>(m);
        for (int64_t j = 1; j <= m; ++j) {
            // Equal temperatures leave no interval to interpolate over: the heat stays cp(k - 1).
            const double cj = span != 0.0 ? cp(k - 1) + (cp(k) - cp(k - 1)) * (j * d) / span : cp(k - 1);
            // For 300 and 350 K with 4000 and 4500 J/(kg K) and m = 5, d is 10 K. The first step
            // has cj = 4100, so h = 0.5 * (4100 + 4000) * 10 = 40500 J/kg.
            const double h = at(2, i) + 0.5 * (cj + c0) * d;
            ++i;
            at(1, i) = T(k - 1) + j * d;
            at(2, i) = h;
            at(3, i) = quality;
            c0 = cj;
        }
    }
}

namespace {

// Phase numbers, used as the index of a phase in the point ranges, enthalpies and molar masses.
constexpr int64_t LIQUID = 1, VAPOUR = 2, SECOND_LIQUID = 3;
// Phase codes of a whole set, compared with THX_PHASE_CODE. They are not the phase numbers above:
// vapour is 1 here and 2 there, so the two must not be interchanged.
constexpr int64_t TWO_PHASE_SET = 2, VAPOUR_SET = 1;
constexpr int64_t ENTRY_NO_THX_POINTS = 801, ENTRY_HEAT_LOADS_NEGATED = 827;
constexpr int64_t P18_ENTHALPY_NOT_RISING = 18;
constexpr double FALL_TOLERANCE_K = 0.001, LEAST_RISE = 1.0;  // K, J/kg
// The apparent viscosity of a power-law liquid is taken at this duty.
constexpr double POWER_LAW_MASS_FLUX = 1000.0, POWER_LAW_DIAMETER = 0.01;
// How far a phase's share of the stream may lie from 1 and still count as the whole stream.
constexpr double SINGLE_PHASE_TOLERANCE = 1.0e-5;
// Below this a consistency gives no usable apparent viscosity (0 would divide the Reynolds number).
constexpr double LEAST_CONSISTENCY = 1.0e-9;

// Where a checked line's values go.
enum class Target { CURVE, LIQUID_TABLE, VAPOUR_TABLE, SECOND_TABLE, PHASE_ENTHALPY, PHASE_MOL_WEIGHT,
                    NON_NEWTONIAN, SECOND_FRACTION };
// When a line is checked, beyond its phase having points.
enum class When { ALWAYS, PHASE_ENTHALPIES, LIQUID_MOL_WEIGHT, ANY_MOL_WEIGHT, POWER_LAW };

// One call of CHECK_PROPERTY_TABLE as data. In the tables below the inner limits emin and emax lie
// within the outer ones pmin and pmax. The meaning of row depends on target: a table row, or a
// phase number for the phase enthalpies and molar masses.
struct TableCheck {
    int64_t line, kind, mode;
    Target target;
    int64_t row;
    double pmin, emin, emax, pmax;
    When when;
};

// The table checks of the liquid, vapour and second-liquid points, in the order they run.
constexpr TableCheck LIQUID_CHECKS[] = {
    {311, 1, 3, Target::LIQUID_TABLE, 1, 1, 20, 1500, 10000, When::ALWAYS},
    {312, 3, 3, Target::LIQUID_TABLE, 2, 10, 200, 3000, 20000, When::ALWAYS},
    {313, 4, 3, Target::LIQUID_TABLE, 3, 0.1, 500, 30000, 100000, When::ALWAYS},
    {314, 5, 3, Target::LIQUID_TABLE, 4, 1e-7, 1e-5, 1, 99999, When::ALWAYS},  // -3 for power-law liquids
    {315, 6, 3, Target::LIQUID_TABLE, 5, 0.0001, 0.02, 2, 200, When::ALWAYS},
    {316, 7, -3, Target::LIQUID_TABLE, 6, 0, 0.0001, 0.1, 10, When::ALWAYS},
    {324, 9, 3, Target::PHASE_ENTHALPY, LIQUID, -1e9, -2e7, 2e7, 1e9, When::PHASE_ENTHALPIES},
    {327, 0, 3, Target::PHASE_MOL_WEIGHT, LIQUID, 1.9, 1.9, 1000, 10000, When::LIQUID_MOL_WEIGHT},
    {318, 0, 3, Target::NON_NEWTONIAN, 1, LEAST_CONSISTENCY, 0.001, 100000, 1e10, When::POWER_LAW},
    {319, 0, 3, Target::NON_NEWTONIAN, 2, 0.1, 0.1, 2, 10, When::POWER_LAW},
};
constexpr TableCheck VAPOUR_CHECKS[] = {
    {331, 1, 3, Target::VAPOUR_TABLE, 1, 1, 20, 1500, 10000, When::ALWAYS},
    {332, 3, 3, Target::VAPOUR_TABLE, 2, 1e-6, 0.001, 1000, 10000, When::ALWAYS},
    {333, 4, 3, Target::VAPOUR_TABLE, 3, 0.1, 400, 30000, 100000, When::ALWAYS},
    {334, 5, 3, Target::VAPOUR_TABLE, 4, 1e-8, 1e-6, 0.001, 0.01, When::ALWAYS},
    {335, 6, 3, Target::VAPOUR_TABLE, 5, 0.0001, 0.005, 2, 20, When::ALWAYS},
    {325, 9, 3, Target::PHASE_ENTHALPY, VAPOUR, -1e9, -2e7, 2e7, 1e9, When::PHASE_ENTHALPIES},
    {328, 0, 3, Target::PHASE_MOL_WEIGHT, VAPOUR, 1.9, 1.9, 1000, 10000, When::ANY_MOL_WEIGHT},
};
constexpr TableCheck SECOND_LIQUID_CHECKS[] = {
    {330, 0, 3, Target::SECOND_FRACTION, 0, 0, 0, 1, 1, When::ALWAYS},
    {342, 3, 3, Target::SECOND_TABLE, 2, 10, 200, 3000, 10000, When::ALWAYS},
    {343, 4, 3, Target::SECOND_TABLE, 3, 0.1, 500, 30000, 100000, When::ALWAYS},
    {344, 5, 3, Target::SECOND_TABLE, 4, 1e-7, 1e-5, 1, 99999, When::ALWAYS},
    {345, 6, 3, Target::SECOND_TABLE, 5, 0.0001, 0.02, 2, 200, When::ALWAYS},
    {346, 7, -3, Target::SECOND_TABLE, 6, 0, 0.0001, 0.1, 10, When::ALWAYS},
    {326, 9, 3, Target::PHASE_ENTHALPY, SECOND_LIQUID, -1e9, -2e7, 2e7, 1e9, When::PHASE_ENTHALPIES},
    {329, 0, 3, Target::PHASE_MOL_WEIGHT, SECOND_LIQUID, 1.9, 1.9, 1000, 10000, When::LIQUID_MOL_WEIGHT},
};

// Works on set s_ of stream I_. count_ is the set's number among the stream's sets in use, which
// the table checks receive in place of s_. The object holds references and no tables of its own,
// so each step leaves its result in the store for the next one.
class SetIntake {
public:
    SetIntake(Core& c, PROPERTY_REPORT_CONTEXT& own, PROPERTY_REPORT_CONTEXT& driver, int64_t I, int64_t count,
              int64_t s, PACKAGE_STATUS& status)
        : c_(c), g_(c.COMPONENT_CURVE_STORE), own_(own), driver_(driver), I_(I), count_(count), s_(s), status_(status) {}

    // The order matters: heat loads need the checked temperatures, the rise test needs the
    // enthalpies made from the loads, and the molar mass and the curve completion read the phase
    // tables checked before them.
    void run() {
        const bool liquid = has(LIQUID), vapour = has(VAPOUR), second = has(SECOND_LIQUID);
        // Limits of the quality by the phases present: 0 to 0 for liquid alone, 1 to 1 for vapour
        // alone, 0 to 1 for both.
        const double a = liquid || second ? 0.0 : 1.0, b = vapour ? 1.0 : 0.0;
        check({321, 1, 3, Target::CURVE, 1, 1, 20, 1500, 10000, When::ALWAYS});
        if (g_.INPUT_HEAT_LOAD_MODE(I_) == 0 && (g_.THX_ENTHALPY_POINT_COUNT(s_) != 0 || g_.THX_PHASE_CODE(s_) == TWO_PHASE_SET))
            check({322, 9, 3, Target::CURVE, 2, -1e9, -2e7, 2e7, 1e9, When::ALWAYS});
        check({323, 0, (liquid || second) && vapour ? 3 : -3, Target::CURVE, 3, a, a, b, b, When::ALWAYS});
        heat_loads();
        enthalpy_rise();
        if (liquid) {
            // Each entry is copied, so the mode can be changed for this set without touching the
            // shared constant table.
            for (TableCheck t : LIQUID_CHECKS) {
                if (t.line == 314 && g_.NON_NEWTONIAN_GIVEN(I_) == 1) t.mode = -3;
                if (applies(t.when)) check(t);
            }
            power_law_viscosities();
        }
        if (vapour)
            for (const TableCheck& t : VAPOUR_CHECKS)
                if (applies(t.when)) check(t);
        if (second) {
            // The second liquid shares the temperatures of the curve. Row 1 is filled for the full
            // table length, not just for the points in use.
            for (int64_t k = 1; k <= PACKAGE_TABLE_POINTS; ++k)
                g_.THX_SECOND_LIQUID_TABLE(k, 1, s_) = g_.THX_CURVE_TEMPERATURE(k, s_);
            for (const TableCheck& t : SECOND_LIQUID_CHECKS)
                if (applies(t.when)) check(t);
        }
        stream_mol_weight(liquid, vapour, second);
        phase_compositions();
        complete_curve(second);
    }

private:
    // A last point of 0 marks a phase that has no points in this set.
    bool has(int64_t phase) const { return g_.THX_PHASE_LAST_POINT(phase, s_) > 0; }

    bool applies(When w) const {
        switch (w) {
        case When::ALWAYS: return true;
        case When::PHASE_ENTHALPIES: return g_.PHASE_ENTHALPY_GIVEN(I_) == 1;
        case When::LIQUID_MOL_WEIGHT: return g_.PHASE_MOL_WEIGHT_GIVEN(I_) == 1;
        case When::ANY_MOL_WEIGHT: return g_.PHASE_MOL_WEIGHT_GIVEN(I_) > 0;
        case When::POWER_LAW: return g_.NON_NEWTONIAN_GIVEN(I_) == 1;
        }
        return false;
    }

    // Start of the column of points that an entry's values belong to. Heat loads and compositions
    // do not pass through here: they hand their own array to the check, so the target in their
    // entries has no effect.
    ArrayRef<double> result(const TableCheck& t) {
        switch (t.target) {
        case Target::CURVE: return g_.THX_CURVE.at(1, t.row, s_);
        case Target::LIQUID_TABLE: return g_.THX_LIQUID_TABLE.at(1, t.row, s_);
        case Target::VAPOUR_TABLE: return g_.THX_VAPOUR_TABLE.at(1, t.row, s_);
        case Target::SECOND_TABLE: return g_.THX_SECOND_LIQUID_TABLE.at(1, t.row, s_);
        case Target::PHASE_ENTHALPY: return g_.INPUT_PHASE_ENTHALPIES.at(1, t.row, s_);
        case Target::PHASE_MOL_WEIGHT: return g_.THX_PHASE_MOL_WEIGHTS.at(1, t.row, s_);
        case Target::NON_NEWTONIAN: return g_.INPUT_NON_NEWTONIAN_TABLE.at(1, t.row, s_);
        case Target::SECOND_FRACTION: return g_.THX_SECOND_LIQUID_FRACTION.at(1, s_);
        }
        return {};
    }

    void check(const TableCheck& t, ArrayRef<double> into) {
        CHECK_PROPERTY_TABLE(c_, own_, t.line, I_, count_, t.kind, t.mode, into, t.pmin, t.emin, t.emax, t.pmax, status_);
    }
    void check(const TableCheck& t) { check(t, result(t)); }

    // Turns the heat loads of the stream into enthalpies by dividing by the mass flow, and gives
    // them the sign that makes enthalpy follow temperature. A mode of 0 or less leaves the curve
    // untouched.
    void heat_loads() {
        const int64_t mode = g_.INPUT_HEAT_LOAD_MODE(I_);
        if (mode <= 0) return;
        // The limits grow with the flow so that they always mean 1e7 and 1e9 J/kg. At 2 kg/s a
        // load may reach 2e7 W before the inner limit and 2e9 W before the outer one.
        const double F = g_.INPUT_HEAT_LOAD_FLOW(I_), e = 1.0e7 * F, p = 1.0e9 * F;
        check({mode == 1 ? 310 : 322, 10, 3, Target::CURVE, 0, -p, -e, e, p, When::ALWAYS},
              g_.INPUT_HEAT_LOAD_TABLE.at(1, s_));
        // A point without a load keeps the marker: the marker divided by a flow above 10 kg/s
        // would leave the marker's band and read as an enthalpy of 0.
        for (int64_t b = 1; b <= PACKAGE_TABLE_POINTS; ++b) {
            const double Q = g_.INPUT_HEAT_LOAD_TABLE(b, s_);
            g_.THX_CURVE_ENTHALPY(b, s_) = F != 0.0 && IS_GIVEN(Q) ? Q / F : MISSING_VALUE;
        }
        // The enthalpy count follows the temperature count, whether or not each point had a load.
        // This also keeps complete_curve() from integrating over the loads.
        const int64_t n = std::clamp<int64_t>(g_.THX_POINT_COUNT(s_), 0, PACKAGE_TABLE_POINTS);
        g_.THX_ENTHALPY_POINT_COUNT(s_) = n;
        if (n < 1) return;
        const double dT = g_.THX_CURVE_TEMPERATURE(n, s_) - g_.THX_CURVE_TEMPERATURE(1, s_);
        const double dh = g_.THX_CURVE_ENTHALPY(n, s_) - g_.THX_CURVE_ENTHALPY(1, s_);
        // Only the end points decide. From 300 to 350 K with loads of 0 to -5e5 W at 1 kg/s, dT is
        // 50 and dh is -5e5, so every point changes sign and the curve ends at +5e5 J/kg. Equal
        // end temperatures or enthalpies change nothing.
        if ((dT > 0.0 && dh < 0.0) || (dT < 0.0 && dh > 0.0)) {
            for (int64_t b = 1; b <= n; ++b) g_.THX_CURVE_ENTHALPY(b, s_) = -g_.THX_CURVE_ENTHALPY(b, s_);
            ADD_CHECK_MESSAGE(c_, {.severity = CHECK_NOTE, .code = ENTRY_HEAT_LOADS_NEGATED, .record = s_, .field = I_},
                              status_);
        }
    }

    // Tests neighbouring points and raises one error for the set, however many points fail. Fewer
    // than two enthalpy points pass untested.
    void enthalpy_rise() {
        const int64_t n = std::clamp<int64_t>(g_.THX_ENTHALPY_POINT_COUNT(s_), 0, PACKAGE_CURVE_POINTS);
        int64_t failed = 0;
        for (int64_t k = 2; k <= n; ++k) {
            // Level temperatures are allowed, as in boiling: 350 to 349.9995 K passes, 350 to
            // 349.99 K fails. Enthalpy has no such allowance and must gain at least 1 J/kg from
            // point to point.
            const bool falls = g_.THX_CURVE_TEMPERATURE(k, s_) < g_.THX_CURVE_TEMPERATURE(k - 1, s_) - FALL_TOLERANCE_K;
            const bool flat = g_.THX_CURVE_ENTHALPY(k, s_) - g_.THX_CURVE_ENTHALPY(k - 1, s_) < LEAST_RISE;
            // A later failure overwrites an earlier one, so the message shows the quality at the
            // last failing point.
            if (falls || flat) failed = k;
        }
        if (failed == 0) return;
        // The set is numbered from 1 within its stream: set 7 of a stream whose first set is 5 is
        // reported as 3.
        const int64_t IV[] = {s_ - g_.INPUT_FIRST_SET(I_) + 1};
        // Goes through the caller's context, unlike the table checks, which use the working copy
        // own_.
        PROPERTY_MESSAGE(c_, driver_, PROPERTY_ERROR, P18_ENTHALPY_NOT_RISING, I_, g_.THX_CURVE_QUALITY(failed, s_),
                         "     ", 0, IV, {}, status_);
    }

    void power_law_viscosities() {
        // A viscosity given at the first point is taken as given for the whole set, and nothing is
        // calculated.
        if (g_.NON_NEWTONIAN_GIVEN(I_) != 1 || IS_GIVEN(g_.THX_LIQUID_TABLE(1, 4, s_))) return;
        const int64_t last = std::min(g_.THX_PHASE_LAST_POINT(LIQUID, s_), PACKAGE_TABLE_POINTS);
        for (int64_t p = std::max<int64_t>(g_.THX_PHASE_FIRST_POINT(LIQUID, s_), 1); p <= last; ++p) {
            // The vector takes table rows 2 to 5, so its third element is the viscosity of row 4,
            // and that is the one copied back. Re and Pr are required by the call but not used.
            LiquidPropertyVector v{g_.THX_LIQUID_TABLE(p, 2, s_), g_.THX_LIQUID_TABLE(p, 3, s_),
                                   g_.THX_LIQUID_TABLE(p, 4, s_), g_.THX_LIQUID_TABLE(p, 5, s_)};
            double Re = 0.0, Pr = 0.0;
            NON_NEWTONIAN_VISCOSITY(POWER_LAW_MASS_FLUX, POWER_LAW_DIAMETER, g_.INPUT_NON_NEWTONIAN_TABLE(p, 1, s_),
                                    g_.INPUT_NON_NEWTONIAN_TABLE(p, 2, s_), v, Re, Pr);
            g_.THX_LIQUID_TABLE(p, 4, s_) = v(3);
        }
    }

    // Finds a molar mass for the stream when none is given, from a point where one phase makes up
    // the whole stream. The value belongs to the stream and not to the set, so the first one found
    // also holds for the stream's later phases and sets.
    void stream_mol_weight(bool liquid, bool vapour, bool second) {
        const bool present[] = {liquid, vapour, second};
        for (int64_t phase = LIQUID; phase <= SECOND_LIQUID; ++phase) {
            if (!present[phase - 1] || IS_GIVEN(g_.INPUT_MOL_WEIGHT(I_))) continue;
            const int64_t last = std::min(g_.THX_PHASE_LAST_POINT(phase, s_), PACKAGE_TABLE_POINTS);
            for (int64_t k = std::max<int64_t>(g_.THX_PHASE_FIRST_POINT(phase, s_), 1); k <= last; ++k) {
                const double mw = g_.THX_PHASE_MOL_WEIGHTS(k, phase, s_);
                if (!IS_GIVEN(mw)) continue;
                double x = g_.THX_CURVE_QUALITY(k, s_);
                // A missing quality follows from the phases present: 0 without vapour, 1 with
                // vapour alone. With vapour and a liquid together it cannot be told and stays
                // missing.
                if (!IS_GIVEN(x)) x = !vapour ? 0.0 : (!liquid && !second ? 1.0 : x);
                const double f2 = IS_GIVEN(g_.THX_SECOND_LIQUID_FRACTION(k, s_)) ? g_.THX_SECOND_LIQUID_FRACTION(k, s_) : 0.0;
                // The liquid's share is what the other two leave. At x = 0 and f2 = 0 it is 1 and
                // the liquid's molar mass is taken; at x = 0.3 it is 0.7 and the point is passed
                // over.
                const double share = phase == VAPOUR ? x : phase == SECOND_LIQUID ? f2 : 1.0 - x - f2;
                if (std::abs(share - 1.0) <= SINGLE_PHASE_TOLERANCE) {
                    g_.INPUT_MOL_WEIGHT(I_) = mw;
                    break;
                }
            }
        }
    }

    // Several components with compositions are checked one by one, a single component gets its
    // fractions directly, and otherwise the stream is marked as having no phase compositions.
    void phase_compositions() {
        const int64_t n = g_.INPUT_COMPONENT_COUNT(I_);
        if (n > 1 && g_.PHASE_COMPOSITIONS_GIVEN(I_) != 0) {
            // Kept to see afterwards whether the composition checks added an error or a warning.
            // If they did, the flag becomes 2, which is still non-zero, so the stream's later sets
            // are checked too.
            const int64_t errors = status_.errors, warnings = status_.warnings;
            for (int64_t k = 1; k <= std::min(n, PACKAGE_RECORD_COMPONENTS); ++k) {
                if (g_.INPUT_COMPONENT_PRESENT(k, I_) != 1) continue;
                composition(400 + k, g_.THX_LIQUID_COMPOSITION, k);
                composition(450 + k, g_.THX_VAPOUR_COMPOSITION, k);
                composition(500 + k, g_.THX_SECOND_LIQUID_COMPOSITION, k);
            }
            if (status_.errors != errors || status_.warnings != warnings) g_.PHASE_COMPOSITIONS_GIVEN(I_) = 2;
        } else if (n == 1) {
            // A pure component has fraction 1 in liquid and vapour. Only the first point is set
            // here.
            g_.THX_LIQUID_COMPOSITION(1, 1, s_) = g_.THX_VAPOUR_COMPOSITION(1, 1, s_) = 1.0;
            g_.THX_SECOND_LIQUID_COMPOSITION(1, 1, s_) = 0.0;
        } else {
            g_.PHASE_COMPOSITIONS_GIVEN(I_) = 0;
        }
    }

    // The store keeps fractions by (component, point): checked through a column of points.
    template <class Table>
    void composition(int64_t line, Table& table, int64_t k) {
        FArray<double, PACKAGE_CURVE_POINTS> column{};
        for (int64_t p = 1; p <= PACKAGE_CURVE_POINTS; ++p) column(p) = table(k, p, s_);
        check({line, 0, -3, Target::CURVE, 0, 0, 0, 1, 1, When::ALWAYS}, column.flat());
        // Whatever the check changes in the column reaches the store only through this copy.
        for (int64_t p = 1; p <= PACKAGE_CURVE_POINTS; ++p) table(k, p, s_) = column(p);
    }

    // Last step for a set. A two-phase set has its boundary points adjusted; any other set without
    // enthalpies gets them by integrating its heat capacity.
    void complete_curve(bool second) {
        if (g_.THX_PHASE_CODE(s_) == TWO_PHASE_SET) {
            ADJUST_THX_BOUNDARY_POINTS(c_, I_, s_, status_);
            if (second) SPREAD_CURVE_TEMPERATURES(c_, I_, s_);
            return;
        }
        // Enthalpies that were given, or made from heat loads, must not be overwritten by the
        // integration below.
        if (g_.INPUT_HEAT_LOAD_MODE(I_) != 0 || g_.THX_ENTHALPY_POINT_COUNT(s_) != 0) return;
        const int64_t n = std::clamp<int64_t>(g_.THX_POINT_COUNT(s_), 0, PACKAGE_TABLE_POINTS);
        const bool vapour = g_.THX_PHASE_CODE(s_) == VAPOUR_SET;
        FArray<double, PACKAGE_TABLE_POINTS> T{}, cp{};
        for (int64_t k = 1; k <= n; ++k) {
            T(k) = g_.THX_CURVE_TEMPERATURE(k, s_);
            cp(k) = vapour ? g_.THX_VAPOUR_TABLE(k, 3, s_) : g_.THX_LIQUID_TABLE(k, 3, s_);
            if (second) {
                const double f = g_.THX_SECOND_LIQUID_FRACTION(k, s_);
                // Two liquids count by their fractions: with f = 0.25 and heat capacities of 2000
                // and 4000, the mixture has 0.75 * 2000 + 0.25 * 4000 = 2500 J/(kg K).
                cp(k) = (1.0 - f) * cp(k) + f * g_.THX_SECOND_LIQUID_TABLE(k, 3, s_);
            }
        }
        // Equal counts on entry ask for no subdivision, so the curve points stay in step with the
        // points of the phase tables. The call rewrites temperature, enthalpy and quality of the
        // curve.
        int64_t n_out = n;
        FILL_CURVE_POINTS(n, T.flat(), cp.flat(), vapour ? 1.0 : 0.0, PACKAGE_CURVE_POINTS, n_out, g_.THX_CURVE.at(1, 1, s_));
        g_.THX_ENTHALPY_POINT_COUNT(s_) = n_out;
    }

    Core& c_;
    COMPONENT_CURVE_STORE& g_;
    PROPERTY_REPORT_CONTEXT& own_;
    PROPERTY_REPORT_CONTEXT& driver_;
    int64_t I_, count_, s_;
    PACKAGE_STATUS& status_;
};

}  // namespace

// Intake of the streams given by tables. The clearing has to come before the gathering, which
// fills the store that the loop then reads.
void READ_PROPERTY_INPUT_SETS(Core& c, PROPERTY_REPORT_CONTEXT& context, const FArray<int64_t, PACKAGE_DATA_SETS>& unit_codes,
                              const FArray<double, PACKAGE_STREAMS>& stream_pressures, PACKAGE_STATUS& status) {
    // The unit set changes from set to set below; the copy keeps that out of the caller's context.
    PROPERTY_REPORT_CONTEXT own = context;
    CLEAR_COMPONENT_CURVE_STORE(c);
    CLEAR_DIFFUSIVITY_WORK(c);
    CLEAR_STREAM_CURVE_TABLES(c);
    RESET_PROPERTY_WORK_TABLES(c);
    COPY_PROPERTY_EXCHANGE_TABLES(c, 1);
    GATHER_STREAM_PROPERTY_INPUT(c, own, unit_codes, stream_pressures, status);
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    for (int64_t I = 1; I <= std::min(g.INPUT_STREAM_COUNT, PACKAGE_STREAMS); ++I) {
        // Streams with components, and streams without a data set, are passed over here.
        if (g.INPUT_VLE_COMPONENT_COUNT(I) > 0 || g.INPUT_FIRST_SET(I) == 0) continue;
        int64_t count = 0;
        for (int64_t s = std::max<int64_t>(g.INPUT_FIRST_SET(I), 1);
             s <= std::min<int64_t>(g.INPUT_LAST_SET(I), PACKAGE_DATA_SETS); ++s) {
            // Sets without a slot are not counted: if sets 4 to 6 belong to a stream and 5 has no
            // slot, set 6 is checked as number 2.
            if (g.INPUT_SET_SLOT(s) == 0) continue;
            own.unit_set = unit_codes(s);
            CHECK_THX_CURVE(c, I, ++count, s, status);
            // A set without points gets an error and no further checks, but it keeps its number
            // and the remaining sets are still read.
            if (g.THX_POINT_COUNT(s) == 0) {
                ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = ENTRY_NO_THX_POINTS, .record = I, .field = 2},
                                  status);
                continue;
            }
            SetIntake(c, own, context, I, count, s, status).run();
        }
    }
}

namespace {

constexpr int64_t NEL40_SOURCE_KIND = 3;
constexpr int64_t P5_TOO_MANY_COMPONENTS = 5, P51_PHASE_SETTLED = 51;

struct ItemLimits {
    double pmin, emin, emax, pmax;
};

// Shared steps of CHECK_STREAM_COMPONENT_ITEMS. The context is held as a copy, so set_units() does
// not alter the caller's unit set, while the unit codes and the status are references and must
// outlive the object.
class ComponentItems {
public:
    ComponentItems(Core& c, PROPERTY_REPORT_CONTEXT& context, const FArray<int64_t, PACKAGE_DATA_SETS>& units,
                   PACKAGE_STATUS& status)
        : c_(c), g_(c.COMPONENT_CURVE_STORE), own_(context), units_(units), status_(status) {}

    // One item of the stream's first set; the SI value and its rounding go where the caller says.
    void stream_item(int64_t I, int64_t mode, int64_t kind, int64_t line, int64_t item, const ItemLimits& k, double& si,
                     int64_t& integer) {
        FixedText<25> text;
        GET_STREAM_DATA_LABEL(I, line, item, text);
        double& value = c_.STREAM_PROPERTY_RECORDS(item, line - 300, g_.INPUT_FIRST_SET(I));
        CHECK_INPUT_RANGE(c_, own_, mode, kind, I, 0, line, item, value, si, integer, RangeLabel(text.view()), k.pmin,
                          k.emin, k.emax, k.pmax, status_);
    }

    void header_item(int64_t comp, int64_t item, const char* label, const ItemLimits& k, int64_t& integer) {
        // The header is an integer but the check works on doubles. The local copy leaves the
        // stored header as it was, and the checked number comes back through integer.
        double value = static_cast<double>(c_.PROPERTY_PACKAGE_CONTROL.PACKAGE_COMPONENT_HEADERS(item, comp)), si = 0.0;
        CHECK_INPUT_RANGE(c_, own_, -3, 0, comp, 0, 402, item, value, si, integer, RangeLabel(label), k.pmin, k.emin,
                          k.emax, k.pmax, status_);
    }

    void set_units(int64_t I) {
        const int64_t f = g_.INPUT_FIRST_SET(I);
        // A first set out of range leaves the previous unit set in force.
        if (f >= 1 && f <= PACKAGE_DATA_SETS) own_.unit_set = units_(f);
    }

    // The package has 20 component numbers.
    bool room_for(int64_t comp, int64_t asked) {
        // False tells the caller to stop numbering. The warning is given once per object, even if
        // both component loops run out of room.
        if (comp <= PACKAGE_COMPONENTS) return true;
        if (!warned_) {
            const int64_t IV[] = {PACKAGE_COMPONENTS};
            PROPERTY_MESSAGE(c_, own_, PROPERTY_WARNING, P5_TOO_MANY_COMPONENTS, asked, 0.0, "     ", 0, IV, {}, status_);
            warned_ = true;
        }
        return false;
    }

    // The phase is copied even when the code is 0; only the databank fetch is left out then.
    void fetch(int64_t comp, int64_t code, double Tmin, double Tmax) {
        COPY_STREAM_ITEM(c_, comp);
        if (code != 0) FETCH_NEL40_COMPONENT(c_, own_, comp, code, Tmin, Tmax, status_);
    }

    Core& c_;
    COMPONENT_CURVE_STORE& g_;
    PROPERTY_REPORT_CONTEXT own_;
    const FArray<int64_t, PACKAGE_DATA_SETS>& units_;
    PACKAGE_STATUS& status_;
    bool warned_ = false;
};

// 0 is accepted on the stream's line as no code, whereas a component's own header needs 1 to 40.
constexpr ItemLimits BANK_CODE_LIMITS{0, 0, 40, 40};

}  // namespace

// Works in three passes: stream items and temperature limits, then the components, then the
// settled phases and names. The first must finish before a component is fetched, because each
// fetch uses the temperature range of all the streams.
void CHECK_STREAM_COMPONENT_ITEMS(Core& c, PROPERTY_REPORT_CONTEXT& context,
                                  const FArray<int64_t, PACKAGE_DATA_SETS>& unit_codes, double lowest_T,
                                  double highest_T, PACKAGE_STATUS& status) {
    ComponentItems k(c, context, unit_codes, status);
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const int64_t streams = std::min(g.INPUT_STREAM_COUNT, PACKAGE_STREAMS);
    // Start as the run's range and are only ever widened by the streams: with 400 K as highest_T
    // and stream limits of 380 and 450 K, Tmax becomes 450 K.
    double Tmin = lowest_T, Tmax = highest_T;
    int64_t total = 0;
    for (int64_t I = 1; I <= streams; ++I) {
        if (g.INPUT_FIRST_SET(I) == 0) continue;
        k.set_units(I);
        // Summed from the counts as input, before the component loop replaces them with counts of
        // its own.
        total += g.INPUT_VLE_COMPONENT_COUNT(I);
        double si = 0.0;
        int64_t integer = 0;
        if (g.INPUT_VLE_COMPONENT_COUNT(I) == 1)
            k.stream_item(I, -3, 0, 302, 5, BANK_CODE_LIMITS, si, g.INPUT_STREAM_BANK_CODE(I));
        g.INPUT_STREAM_T_LIMITS(1, I) = lowest_T;
        k.stream_item(I, -2, 1, 303, 4, {1, 75, 1000, 2000}, g.INPUT_STREAM_T_LIMITS(1, I), integer);
        if (status.last_result == 0) Tmin = std::min(Tmin, g.INPUT_STREAM_T_LIMITS(1, I));
        g.INPUT_STREAM_T_LIMITS(2, I) = highest_T;
        k.stream_item(I, -2, 1, 303, 5, {1, 75, 1474, 2000}, g.INPUT_STREAM_T_LIMITS(2, I), integer);
        Tmax = std::max(Tmax, g.INPUT_STREAM_T_LIMITS(2, I));
        // A stream of components has its tables built over this range.
        if (g.INPUT_SOURCE_KIND(I) == NEL40_SOURCE_KIND)
            REFUSE_EMPTY_PROPERTY_RANGE(c, I, 1, g.INPUT_STREAM_T_LIMITS(1, I), g.INPUT_STREAM_T_LIMITS(2, I), status);
        k.stream_item(I, -3, 0, 303, 6, {0, 0, 1, 1}, si, g.INPUT_STREAM_VLE_METHOD(I));
    }

    int64_t last = 0;  // the last component number used
    if (total > 0) COPY_SET_RECORD_BLOCKS(c, 3, 1, 0);
    for (int64_t comp = 1; comp <= total; ++comp) {
        if (!k.room_for(comp, total)) break;
        int64_t ignored = 0;
        k.header_item(comp, 1, "Comp  Stream Number", {0, 0, 20, 20}, g.INPUT_COMPONENT_STREAM(comp));
        const int64_t I = g.INPUT_COMPONENT_STREAM(comp);
        // Stream number 0 ends the component list, even if total announces more.
        if (I == 0) break;
        // A component with a rejected stream number is skipped but keeps its number, which leaves
        // a gap. It does not advance last.
        if (I < 1 || I > PACKAGE_STREAMS || !range_value_kept(status.last_result)) continue;
        last = comp;
        k.set_units(I);
        k.header_item(comp, 2, "Comp  Component No.in stream", {0, 0, 20, 20}, g.INPUT_COMPONENT_NUMBER(comp));
        k.header_item(comp, 3, "Comp  Phase Indicator", {0, 0, 2, 2}, g.INPUT_COMPONENT_PHASE(comp));
        const int64_t f = g.INPUT_FIRST_SET(I);
        // The highest phase indicator wins: components with 0 and 1 give 1, and a single 2 makes
        // the set two-phase.
        if (f >= 1 && f <= PACKAGE_DATA_SETS) g.THX_PHASE_CODE(f) = std::max(g.THX_PHASE_CODE(f), g.INPUT_COMPONENT_PHASE(comp));
        k.header_item(comp, 4, "Comp  Data source", {3, 3, 3, 3}, ignored);
        k.header_item(comp, 5, "Comp  Databank code", {1, 1, 40, 40}, g.INPUT_COMPONENT_BANK_CODE(comp));
        // A range start of 0 means the stream has no component yet. The first one found also
        // supplies the stream's databank code.
        if (g.INPUT_STREAM_COMPONENT_RANGE(1, I) == 0) {
            g.INPUT_STREAM_COMPONENT_RANGE(1, I) = comp;
            g.INPUT_STREAM_BANK_CODE(I) = g.INPUT_COMPONENT_BANK_CODE(comp);
        }
        g.INPUT_STREAM_COMPONENT_RANGE(2, I) = comp;
        // The count is the length of the number range: components 4 to 6 give 3. This relies on a
        // stream's components standing together in the list, since a foreign component in between
        // would be counted too.
        g.INPUT_VLE_COMPONENT_COUNT(I) = comp - g.INPUT_STREAM_COMPONENT_RANGE(1, I) + 1;
        // The component's share of its stream: the data-set set-up falls back on it when the
        // caller passes no composition of its own.
        const double fraction = c.COMPONENT_LINE_STORE(6, 1, comp);
        g.INPUT_COMPONENT_FRACTION(comp) = IS_GIVEN(fraction) ? fraction : 0.0;
        k.fetch(comp, g.INPUT_COMPONENT_BANK_CODE(comp), Tmin, Tmax);
    }

    // A single databank component named on the stream's own line becomes a component of its own.
    for (int64_t I = 1; I <= streams; ++I) {
        const int64_t f = g.INPUT_FIRST_SET(I);
        // Databank streams that received a component in the loop above already have a range and
        // are left alone.
        if (f < 1 || f > PACKAGE_DATA_SETS || g.INPUT_SOURCE_KIND(I) != NEL40_SOURCE_KIND ||
            g.INPUT_STREAM_COMPONENT_RANGE(1, I) != 0)
            continue;
        k.set_units(I);
        // New numbers follow the last accepted component, so those in use are not overwritten.
        const int64_t comp = last + 1;
        if (!k.room_for(comp, comp)) break;
        last = comp;
        g.INPUT_STREAM_COMPONENT_RANGE(1, I) = g.INPUT_STREAM_COMPONENT_RANGE(2, I) = comp;
        g.INPUT_COMPONENT_STREAM(comp) = I;
        g.INPUT_COMPONENT_NUMBER(comp) = 1;
        g.INPUT_COMPONENT_BANK_CODE(comp) = g.INPUT_STREAM_BANK_CODE(I);
        g.THX_PHASE_CODE(f) = g.INPUT_SET_PHASE(f);
        g.INPUT_COMPONENT_PHASE(comp) = g.INPUT_SET_PHASE(f);
        // The stream's line has so far been checked only for streams with a count of 1. For the
        // others the code is read now, before the fetch needs it.
        if (g.INPUT_COMPONENT_BANK_CODE(comp) == 0) {
            double si = 0.0;
            k.stream_item(I, -3, 0, 302, 5, BANK_CODE_LIMITS, si, g.INPUT_STREAM_BANK_CODE(I));
            g.INPUT_COMPONENT_BANK_CODE(comp) = g.INPUT_STREAM_BANK_CODE(I);
        }
        k.fetch(comp, g.INPUT_COMPONENT_BANK_CODE(comp), Tmin, Tmax);
    }

    // The stream's phase as its components settle it.
    for (int64_t I = 1; I <= streams; ++I) {
        const int64_t f = g.INPUT_FIRST_SET(I);
        if (f < 1 || f > PACKAGE_DATA_SETS) continue;
        const int64_t count = g.INPUT_VLE_COMPONENT_COUNT(I);
        // Warns when the phase taken from the components differs from the one given for the first
        // set. The components' phase stands.
        if (g.THX_PHASE_CODE(f) != g.INPUT_SET_PHASE(f) && count > 0) {
            const int64_t IV[] = {g.THX_PHASE_CODE(f)};
            PROPERTY_MESSAGE(c, k.own_, PROPERTY_WARNING, P51_PHASE_SETTLED, I, 0.0, "     ", 0, IV, {}, status);
        }
        if (count > 0) {
            // The stream's later sets take both phase codes from its first set.
            for (int64_t s = f + 1; s <= std::min<int64_t>(g.INPUT_LAST_SET(I), PACKAGE_DATA_SETS); ++s) {
                g.THX_PHASE_CODE(s) = g.THX_PHASE_CODE(f);
                g.INPUT_SET_PHASE(s) = g.INPUT_SET_PHASE(f);
            }
        }
        PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;
        // A stream of one component takes that component's name, unless a short name is already
        // there.
        if (count == 1 && names.SET_SHORT_NAME(f).blank()) {
            const int64_t first = g.INPUT_STREAM_COMPONENT_RANGE(1, I);
            if (first >= 1 && first <= PACKAGE_COMPONENTS) names.SET_SHORT_NAME(f) = names.COMPONENT_NAME(first);
            FixedText<SET_NAME_LENGTH>& full = c.PROPERTY_EXCHANGE_CONTROL.SET_FULL_NAME(f);
            std::string text(full.view());
            // Replaces just the leading part of the full name, up to PROPERTY_NAME_LENGTH
            // characters; the text behind it is kept.
            text.replace(0, PROPERTY_NAME_LENGTH, names.SET_SHORT_NAME(f).view());
            full.assign(text);
        }
    }
}

}  // namespace wymo
