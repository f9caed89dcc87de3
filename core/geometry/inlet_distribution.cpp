#include "core/geometry/inlet_distribution.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/geometry/tube_row_trace.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double SET_END = 1.0e-5;  // a code not above this ends the list of sets

// The deck may give the element fluxes as normalised fluxes (mean 1) or as percentages of the
// unit's flow per element (summing to 100, as the input check's default of 100 / elements does).
// Percentages are turned into normalised fluxes; a grid that is neither keeps its values, and
// the flow check reports it. With at most 72 elements the two sums never meet.
constexpr double PERCENT_TOTAL = 100.0;
constexpr double FLOW_SUM_TOLERANCE = 0.001;  // the flow check's 0.1 %

void normalise_percent_fluxes(const ShapedRef<double, 2>& G, int64_t NBNDI, int64_t NBNDJ) {
    const double elements = static_cast<double>(NBNDI * NBNDJ);
    double sum = 0.0;
    for (int64_t J = 1; J <= NBNDJ; ++J)
        for (int64_t I = 1; I <= NBNDI; ++I) sum += G(I, J);
    const bool normalised = std::fabs(sum - elements) <= FLOW_SUM_TOLERANCE * elements;
    const bool percent = std::fabs(sum - PERCENT_TOTAL) <= FLOW_SUM_TOLERANCE * PERCENT_TOTAL;
    if (normalised || !percent) return;
    for (int64_t J = 1; J <= NBNDJ; ++J)
        for (int64_t I = 1; I <= NBNDI; ++I) G(I, J) *= elements / PERCENT_TOTAL;
}

int64_t leading_sets(ArrayRef<const double> sets) {
    int64_t n = 0;
    while (n < DISTRIBUTION_SETS && sets(2 * n + 1) > SET_END) ++n;
    return n;
}

ShapedRef<double, 2> grid_of(ArrayRef<double> g, int64_t NBNDI, int64_t NBNDJ) {
    return ShapedRef<double, 2>(g, DimExtent{1, NBNDI}, DimExtent{1, NBNDJ});
}

MessageLayout integer_fields(Core& c, int64_t N, int64_t fields) {
    return MessageLayout{fields, c.MESSAGE_TABLES.action_words(message_slot(N, 4))};
}

void print_face(Core& c, int64_t MONTR, ArrayRef<int64_t> face_element, ArrayRef<int64_t> face_source,
                int64_t NTURM) {
    trace_map(c, MONTR, "NTUPG", face_element, 1, NTURM, 0, 0, 1);
    trace_map(c, MONTR, "NTUPG", face_source, 1, NTURM, 0, 0, 2);
}

}  // namespace

int64_t IRTSI(Core& c, ArrayRef<const double> GXARD, int64_t NTURM, ArrayRef<const double> TTARD,
              ArrayRef<double> GXARI, int64_t& JIDAR, ArrayRef<int64_t> NTUDS, ArrayRef<int64_t> face_element,
              ArrayRef<int64_t> face_source, double& TTARA, ArrayRef<double> TTARI, int64_t JMNTR2, int64_t JMNTR6,
              int64_t JRPBN, int64_t MONTR, int64_t NBNDI, int64_t NBNDJ, int64_t IERFTL) {
    const bool grid = NBNDI > 1 || NBNDJ > 1;
    JIDAR = grid ? 1 : 2;
    int64_t NARDG = 0, NARDT = 0;
    bool stopped = false;

    if (grid) {
        const ShapedRef<double, 2> G = grid_of(GXARI, NBNDI, NBNDJ);
        const ShapedRef<double, 2> T = grid_of(TTARI, NBNDI, NBNDJ);
        // Elements that no set reaches take the mean flux and the unit inlet temperature, so the
        // mean below never reads what an earlier case or candidate left in the grids.
        const double preset = TTARA;
        for (int64_t J = 1; J <= NBNDJ; ++J)
            for (int64_t I = 1; I <= NBNDI; ++I) {
                G(I, J) = 1.0;
                T(I, J) = preset;
            }
        NARDG = leading_sets(GXARD);
        if (NARDG == 0) JIDAR = 2;
        IERFTL = IRTSID(c, GXARD, NARDG, GXARI, JMNTR2, JMNTR6, SET_KIND_MASS_FLUX, MONTR, NBNDI, NBNDJ, IERFTL);
        if (IERFTL == IERFTL_STOP) {
            stopped = true;
        } else {
            normalise_percent_fluxes(G, NBNDI, NBNDJ);
            NARDT = leading_sets(TTARD);
            IERFTL = IRTSID(c, TTARD, NARDT, TTARI, JMNTR2, JMNTR6, SET_KIND_TEMPERATURE, MONTR, NBNDI, NBNDJ,
                            IERFTL);
            if (!is_given(preset)) {
                // Without a unit inlet temperature the elements after the highest one named
                // take its temperature: the sets describe the face up to there.
                double last = preset;
                for (int64_t I = 1; I <= NBNDI; ++I)
                    for (int64_t J = 1; J <= NBNDJ; ++J) {
                        if (is_given(T(I, J)))
                            last = T(I, J);
                        else
                            T(I, J) = last;
                    }
            }
            double sum = 0.0, flux = 0.0;
            for (int64_t J = 1; J <= NBNDJ; ++J)
                for (int64_t I = 1; I <= NBNDI; ++I) {
                    sum += G(I, J) * T(I, J);
                    flux += G(I, J);
                }
            // Normalised fluxes weigh by the element count. Fluxes that are neither normalised
            // nor percentages stop the case at the flow check; their mean is weighed by their own
            // total, so that the temperature quoted beside the stop is one the sets can give.
            const double elements = static_cast<double>(NBNDI * NBNDJ);
            const bool normalised = std::fabs(flux - elements) <= FLOW_SUM_TOLERANCE * elements;
            TTARA = normalised || !(flux > 0.0) ? sum / elements : sum / flux;
            stopped = IERFTL == IERFTL_STOP;
        }
    } else {
        GXARI(1) = 1.0;
    }

    if (!stopped) {
        if (JRPBN == 1 || !grid) {
            // Circuits repeat one section across the row: the face is taken as uniform for the
            // grouping, whatever the grid.
            for (int64_t i = 1; i <= NTURM; ++i) {
                face_element(i) = 0;
                face_source(i) = 1;
            }
            NTUDS(1) = NTURM;
        } else {
            for (int64_t J = 1; J <= MAX_ELEMENTS_ACROSS; ++J) NTUDS(J) = 0;
            const int64_t q = NTURM / NBNDJ;
            const int64_t r = NTURM - q * NBNDJ;
            for (int64_t J = 1; J <= NBNDJ; ++J) NTUDS(J) = q;
            // The positions left over go to the outer elements first; element 2 is passed over.
            const int64_t extra_order[] = {NBNDJ, 1, 3, 4, 5};
            for (int64_t k = 0; k < r; ++k) NTUDS(extra_order[k]) += 1;
            IERFTL = IRTSIG(c, GXARI, NTUDS, NTURM, TTARI, face_element, face_source, JMNTR2, JMNTR6, MONTR,
                            NBNDI, NBNDJ, IERFTL);
        }
    }

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSI", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NTURM", NTURM}});
            if (NARDG > 1) trace_real_table(c, MONTR, "GXARD", GXARD, 1, 2, 2, 1, NARDG);
            if (NARDT > 1) trace_real_table(c, MONTR, "TTARD", TTARD, 1, 2, 2, 1, NARDT);
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"JRPBN", JRPBN}, {"MONTR", MONTR}, {"NBNDI", NBNDI}, {"NBNDJ", NBNDJ}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        trace_values(c, MONTR, {{"JIDAR", JIDAR}, {"TTARA", TTARA}});
        if (grid) {
            trace_int_list(c, MONTR, "NTUDS", NTUDS, NBNDJ);
            trace_real_table(c, MONTR, "GXARI", GXARI, 1, NBNDI, NBNDI, 1, NBNDJ);
            trace_real_table(c, MONTR, "TTARI", TTARI, 1, NBNDI, NBNDI, 1, NBNDJ);
        }
        print_face(c, MONTR, face_element, face_source, NTURM);
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

int64_t IRTSID(Core& c, ArrayRef<const double> sets, int64_t count, ArrayRef<double> grid, int64_t JMNTR2,
               int64_t JMNTR6, int64_t KTYPE, int64_t MONTR, int64_t NBNDI, int64_t NBNDJ, int64_t IERFTL) {
    const ShapedRef<double, 2> g = grid_of(grid, NBNDI, NBNDJ);
    if (KTYPE != SET_KIND_MASS_FLUX && KTYPE != SET_KIND_TEMPERATURE) {
        IERFTL = raise_message(c, MSG_INLET_DISTRIBUTION_SETUP);
    } else {
        // From the last set back: each covers every element up to its own, so the first set in
        // input order whose element is not below an element's own is the one that stays.
        for (int64_t k = count; k >= 1; --k) {
            const int64_t code = static_cast<int64_t>(sets(2 * k - 1) + 1.0e-5);
            const int64_t a = code / 10;
            const int64_t b = code - 10 * a;
            if (a < 1 || a > NBNDI) {
                IERFTL = raise_message(c, MSG_DISTRIBUTION_ALONG_MISFIT, {}, {{1, NBNDI}},
                                       integer_fields(c, MSG_DISTRIBUTION_ALONG_MISFIT, 1));
                break;
            }
            if (b < 1 || b > NBNDJ) {
                IERFTL = raise_message(c, MSG_DISTRIBUTION_ACROSS_MISFIT, {}, {{1, NBNDJ}},
                                       integer_fields(c, MSG_DISTRIBUTION_ACROSS_MISFIT, 1));
                break;
            }
            const double v = sets(2 * k);
            for (int64_t I = a; I >= 1; --I)
                for (int64_t J = I == a ? b : NBNDJ; J >= 1; --J) {
                    g(I, J) = v;
                    if (KTYPE == SET_KIND_MASS_FLUX && v < 1.0e-5) {
                        // A zero flux would divide later; a small one stands for no flow.
                        g(I, J) = ZERO_FLOW_FLUX;
                        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_ZERO_XSIDE_MASS_FLUX));
                    }
                }
        }
    }

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSID", JMNTR2, JMNTR6);
        const bool flux = KTYPE == SET_KIND_MASS_FLUX;
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{flux ? "NARDG" : "NARDT", count}});
            trace_real_table(c, MONTR, flux ? "GXARD" : "TTARD", sets, 1, 2, 2, 1, count);
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"KTYPE", KTYPE}, {"MONTR", MONTR}, {"NBNDI", NBNDI}, {"NBNDJ", NBNDJ}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        trace_real_table(c, MONTR, flux ? "GXARI" : "TTARI", grid, 1, NBNDI, NBNDI, 1, NBNDJ);
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

int64_t IRTSIG(Core& c, ArrayRef<const double> GXARI, ArrayRef<const int64_t> NTUDS, int64_t NTURM,
               ArrayRef<const double> TTARI, ArrayRef<int64_t> face_element, ArrayRef<int64_t> face_source,
               int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR, int64_t NBNDI, int64_t NBNDJ, int64_t IERFTL) {
    int64_t position = 0;
    for (int64_t J = 1; J <= NBNDJ; ++J)
        for (int64_t k = 1; k <= NTUDS(J); ++k) {
            ++position;
            face_element(position) = J;
            face_source(position) = J;  // the x-side source group is the element across
        }

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSIG", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NTURM", NTURM}});
            trace_real_table(c, MONTR, "GXARI", GXARI, 1, NBNDI, NBNDI, 1, NBNDJ);
            trace_int_list(c, MONTR, "NTUDS", NTUDS, NBNDJ);
            trace_real_table(c, MONTR, "TTARI", TTARI, 1, NBNDI, NBNDI, 1, NBNDJ);
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"MONTR", MONTR}, {"NBNDI", NBNDI}, {"NBNDJ", NBNDJ}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        print_face(c, MONTR, face_element, face_source, NTURM);
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

int64_t IRTSCL(Core& c, double GFARU, ArrayRef<const double> GXARI, int64_t NBNBY, int64_t NBNDI, int64_t NBNDJ,
               int64_t NBYUN, int64_t NFABY, int64_t NTUSP, double& GFARB, double& GFARF, ArrayRef<int64_t> JPDCL,
               int64_t& NBNDH, int64_t& NBNDL, int64_t JIDAR, int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR,
               int64_t IERFTL) {
    const int64_t fans = NFABY > 0 ? NFABY : 1;
    const double bundle_flow = GFARU / static_cast<double>(NBNBY * NBYUN);
    for (int64_t s = 1; s <= NTUSP; ++s) JPDCL(s) = 0;
    NBNDL = 1;
    NBNDH = 1;

    if (JIDAR != 1) {
        GFARB = bundle_flow;
        GFARF = NFABY > 0 ? GFARU / static_cast<double>(NFABY * NBYUN) : 0.0;
        if ((NTUSP + 1) / 2 >= 1) JPDCL((NTUSP + 1) / 2) = 1;
    } else if (NBNDI > 1 && NBNDI % fans != 0) {
        IERFTL = raise_message(c, MSG_ELEMENTS_ALONG_VERSUS_FANS, {}, {{1, NBNDI}, {2, fans}},
                               integer_fields(c, MSG_ELEMENTS_ALONG_VERSUS_FANS, 2));
    } else {
        const ShapedRef<const double, 2> G(GXARI, DimExtent{1, NBNDI}, DimExtent{1, NBNDJ});
        const double element_flow = bundle_flow / static_cast<double>(NBNDI * NBNDJ);
        // With fewer elements along than fans (one element along), every fan draws an equal share
        // of those elements; otherwise each fan serves its own run of elements along.
        const bool shared = NBNDI < fans;
        const int64_t e = shared ? 1 : NBNDI / fans;
        double sum = 0.0, largest = 0.0;
        for (int64_t f = 1; f <= fans; ++f) {
            const int64_t first = shared ? 1 : (f - 1) * e + 1;
            const int64_t last = shared ? NBNDI : f * e;
            double share = 0.0;
            for (int64_t I = first; I <= last; ++I)
                for (int64_t J = 1; J <= NBNDJ; ++J) share += G(I, J) * element_flow;
            if (shared) share /= static_cast<double>(fans);
            sum += share;
            if (share > largest) {
                largest = share;
                NBNDH = last;
                NBNDL = first;
            }
        }
        GFARB = sum;
        // The most loaded fan of a bay draws its share from every bundle of the bay.
        GFARF = largest * static_cast<double>(NBNBY);
        if (std::fabs(GFARB * static_cast<double>(NBYUN * NBNBY) - GFARU) > 0.001 * GFARU) {
            IERFTL = raise_message(c, MSG_DISTRIBUTION_FLOWS_MISFIT);
        } else {
            for (int64_t I = NBNDL; I <= NBNDH; ++I) {
                const double centre = (static_cast<double>(I) - 0.5) * static_cast<double>(NTUSP) /
                                      static_cast<double>(NBNDI);
                // A centre before the middle of step 1 (fewer steps than elements) flags step 1.
                const int64_t s = std::max<int64_t>(1, std::lround(centre));
                JPDCL(s) = I;
            }
        }
    }

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSCL", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"GFARU", GFARU}, {"NBNBY", NBNBY}, {"NBNDI", NBNDI}, {"NBNDJ", NBNDJ},
                                    {"NBYUN", NBYUN}, {"NFABY", NFABY}, {"NTUSP", NTUSP}});
            trace_real_table(c, MONTR, "GXARI", GXARI, 1, NBNDI, NBNDI, 1, NBNDJ);
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"JIDAR", JIDAR}, {"MONTR", MONTR}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        trace_values(c, MONTR, {{"GFARB", GFARB}, {"GFARF", GFARF}, {"NBNDH", NBNDH}, {"NBNDL", NBNDL}});
        trace_int_list(c, MONTR, "JPDCL", JPDCL, NTUSP);
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

}  // namespace wymo
