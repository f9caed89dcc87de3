#include "core/model/xside/xside_initial_field.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/model/step/model_blocks.h"
#include "core/model/xside/xside_installation.h"
#include "core/model/xside/xside_step_flow.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t ON = 1;
constexpr int64_t UNIFORM_INLET = 2;

bool on(ArrayRef<const int64_t> JMNTR, int64_t k) { return JMNTR(k) == ON; }

TraceList integers(std::initializer_list<std::pair<const char*, int64_t>> values) {
    TraceList l;
    for (const auto& [name, v] : values) l.add(name, v);
    return l;
}

void mfitac_input_trace(Core& c, double GHARI, int64_t NBNDI, int64_t NBNDJ, int64_t NTUGM, int64_t NTURW,
                        const ShapedRef<const int64_t, 3>& NTUSG, int64_t NTUSP, double TTARI,
                        const ShapedRef<const double, 2>& TTARG, int64_t JIDAR, int64_t MONTR, int64_t IERFTL) {
    write_trace_line(c, MONTR, " S/R MFITAC INPUT TRACE");
    TraceList first;
    first.add("GHARI", GHARI).add("IERFTL", IERFTL).add("JIDAR", JIDAR).add("MONTR", MONTR).add("NBNDI", NBNDI)
        .add("NBNDJ", NBNDJ).add("NTUGM", NTUGM);
    write_trace_list(c, MONTR, first);
    TraceList second = integers({{"NTUGMA", 200}, {"NTURW", NTURW}, {"NTURWA", 100}, {"NTUSP", NTUSP}, {"NTUSPA", 20}});
    second.add("TTARI", TTARI);
    write_trace_list(c, MONTR, second);
    write_trace_line(c, MONTR, " NTUSG(1:NTUGM,1:NTURW)");
    PRINT_INT_ARRAY(c, NTUSG.flat(), 1, NTUGM, NTUGM, 1, NTURW, NTURW, MONTR);
    write_trace_line(c, MONTR, " TTARG(1:NBNDI,1:NBNDJ)");
    PRINT_REAL_ARRAY(c, TTARG.flat(), 1, NBNDI, NBNDI, 1, NBNDJ, NBNDJ, MONTR);
}

void mfitac_closing_trace(Core& c, const MarchFieldStorage& f, int64_t MONTR) {
    write_trace_line(c, MONTR, " S/R MFITAC TRACE OUTPUT");
    const int64_t MX = f.SHTSS.hi(), LX = f.PDARL.hi(), NX = f.PSARL.hi();
    TraceList nodes;
    nodes.add("MX", MX).add("DFTSSH(1)", f.DFTSSH(1)).add("DFTSSH(MX)", f.DFTSSH(MX)).add("SHTSS(1)", f.SHTSS(1))
        .add("SHTSS(MX)", f.SHTSS(MX)).add("SHTSU(1)", f.SHTSU(1)).add("SHTSU(MX)", f.SHTSU(MX));
    write_trace_list(c, MONTR, nodes);
    write_trace_list(c, MONTR, integers({{"IITCN(1)", f.IITCN(1)}, {"IITCN(MX)", f.IITCN(MX)}}));
    TraceList bands;
    bands.add("LX", LX).add("PDARL(1)", f.PDARL(1)).add("PDARL(LX)", f.PDARL(LX)).add("NX", NX)
        .add("PSARL(1)", f.PSARL(1)).add("PSARL(NX)", f.PSARL(NX));
    write_trace_list(c, MONTR, bands);
}

}  // namespace

bool march_fields_fit(int64_t NTUSP, int64_t NTUGM, int64_t NTURW, int64_t NBNDL, int64_t NBNDH) {
    const int64_t bands = std::max<int64_t>(NBNDH - NBNDL + 1, 1);
    return (NTUSP + 1) * NTUGM * NTURW <= NODE_FIELD_CAPACITY && NTUSP * NTUGM * (NTURW + 1) <= ELEMENT_FIELD_CAPACITY &&
           bands * NTUGM * (NTURW + 1) <= BAND_FIELD_CAPACITY && bands * NTUGM <= BAND_PRESSURE_CAPACITY;
}

int64_t MFITAC(Core& c, double GHARI, int64_t NBNDI, int64_t NBNDJ, int64_t NTUGM, int64_t NTURW,
               ShapedRef<const int64_t, 3> NTUSG, int64_t NTUSP, double TTARI, ShapedRef<const double, 2> TTARG,
               const MarchFieldStorage& fields, FArray<double, 13>& PDARX, double& XSIDE_FIELD_MIN_TEMPERATURE,
               double& XSIDE_FIELD_MAX_TEMPERATURE, int64_t JIDAR, ArrayRef<const int64_t> JMNTR, int64_t MONTR,
               int64_t IERFTL) {
    if (on(JMNTR, 5))
        mfitac_input_trace(c, GHARI, NBNDI, NBNDJ, NTUGM, NTURW, NTUSG, NTUSP, TTARI, TTARG, JIDAR, MONTR, IERFTL);

    // Every field of the case must fit its buffer, the x-side element and band fields included.
    if (!march_fields_fit(NTUSP, NTUGM, NTURW, c.QAIRDV.NBNDLQ, c.QAIRDV.NBNDHQ))
        return raise_message_as_stop(c, MSG_CALCULATION_ARRAYS_EXCEEDED);

    XSIDE_FIELD_MIN_TEMPERATURE = XSIDE_FIELD_MAX_TEMPERATURE = TTARI;
    // Only the case's extent is cleared: the march addresses nothing beyond it, and clearing the
    // whole capacity cost more than the rating itself. The capacity's last entry, which the
    // closing trace shows, is cleared with it.
    auto clear = [](auto view, int64_t extent) {
        std::fill_n(view.data(), extent, 0);
        view(view.hi()) = 0;
    };
    const int64_t bands = std::max<int64_t>(c.QAIRDV.NBNDHQ - c.QAIRDV.NBNDLQ + 1, 1);
    const int64_t nodes = (NTUSP + 1) * NTUGM * NTURW;
    clear(fields.DFTSSH, nodes);
    clear(fields.SHTSS, nodes);
    clear(fields.SHTSU, nodes);
    clear(fields.IITCN, nodes);

    const ShapedRef<double, 3> TTARS(fields.TTARS, DimExtent{1, NTUSP}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
    const ShapedRef<double, 3> GHARS(fields.GHARS, DimExtent{1, NTUSP}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
    // Elements of groups a row does not hold keep the inlet temperature.
    for (int64_t i = 1; i <= TTARS.size(); ++i) TTARS.flat()(i) = TTARI;
    if (JIDAR != UNIFORM_INLET) {
        auto keep = [&](double t) {
            XSIDE_FIELD_MIN_TEMPERATURE = std::min(XSIDE_FIELD_MIN_TEMPERATURE, t);
            XSIDE_FIELD_MAX_TEMPERATURE = std::max(XSIDE_FIELD_MAX_TEMPERATURE, t);
        };
        const ShapedRef<const double, 2> GXARI(ArrayRef<const double>(c.QAIRDV.GXARI.flat()), DimExtent{1, NBNDI},
                                               DimExtent{1, NBNDJ});
        for (int64_t g = 1; g <= NTUGM; ++g) {
            // Row 1 takes its air from the face: its source is its grid column.
            const int64_t J = NTUSG(g, 1, 1);
            if (J < 1) continue;
            for (int64_t i = 1; i <= NTUSP; ++i) {
                const double T = step_inlet_temperature(GXARI, TTARG, i, NTUSP, J);
                TTARS(i, g, 0) = TTARS(i, g, 1) = T;
                keep(T);
            }
        }
        for (int64_t k = 2; k <= NTURW; ++k)
            for (int64_t g = 1; g <= NTUGM; ++g) {
                const int64_t source = NTUSG(g, k, 1);
                if (source < 1) continue;
                for (int64_t i = 1; i <= NTUSP; ++i) {
                    TTARS(i, g, k) = TTARS(i, source, k - 1);
                    keep(TTARS(i, g, k));
                }
            }
    }

    std::fill_n(fields.tube_flows.data(), fields.tube_flows.size(), 0.0);
    for (int64_t i = 1; i <= GHARS.size(); ++i) GHARS.flat()(i) = GHARI;
    clear(fields.PDARL, bands * NTUGM * (NTURW + 1));
    clear(fields.VUARL, bands * NTUGM * (NTURW + 1));
    PDARX.fill(0.0);
    clear(fields.PSARL, bands * NTUGM);

    if (on(JMNTR, 10)) {
        write_trace_line(c, MONTR, " S/R MFITAC OUTPUT");
        write_trace_line(c, MONTR, " X-STREAM TEMPERATURES BEFORE THE FIRST TUBE ROW");
        PRINT_REAL_ARRAY(c, ArrayRef<const double>(&TTARS(1, 1, 0), 1, NTUSP * NTUGM), 1, NTUSP, NTUSP, 1, NTUGM,
                         NTUGM, MONTR);
        write_trace_line(c, MONTR, " X-STREAM HUMIDITIES BEFORE THE FIRST TUBE ROW");
        PRINT_REAL_ARRAY(c, ArrayRef<const double>(&GHARS(1, 1, 0), 1, NTUSP * NTUGM), 1, NTUSP, NTUSP, 1, NTUGM,
                         NTUGM, MONTR);
    }
    if (on(JMNTR, 5)) mfitac_closing_trace(c, fields, MONTR);
    return IERFTL;
}

int64_t MFITAE(Core& c, double GFARF, double GHARI, double PSARI, double TTARI, double& GDARI,
               FArray<double, 13>& PDARX, double& PSAR7, ArrayRef<const int64_t> JMNTR, int64_t JPHAR, int64_t JTPFA,
               int64_t MONTR, int64_t IERFTL) {
    if (on(JMNTR, 5)) {
        write_trace_line(c, MONTR, " S/R MFITAE INPUT TRACE");
        TraceList l;
        l.add("GFARF", GFARF).add("GHARI", GHARI).add("PSARI", PSARI).add("TTARI", TTARI).add("JTPFA", JTPFA)
            .add("MONTR", MONTR).add("IERFTL", IERFTL);
        write_trace_list(c, MONTR, l);
        write_trace_list(c, MONTR, integers({{"JMNTR(5)", JMNTR(5)}, {"JMNTR(11)", JMNTR(11)}, {"JMNTR(12)", JMNTR(12)}}));
    }
    double unused = 0;
    IERFTL = HUMID_AIR_PROPERTIES(c, GHARI, PSARI, TTARI, GDARI, unused, unused, unused, unused, unused, unused,
                                  unused, JPHAR);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IERFTL = XSIDE_INSTALLATION_SETUP(c, GDARI, GFARF, PDARX, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    PSAR7 = JTPFA == INDUCED_DRAUGHT ? PSARI - PDARX(1) - PDARX(10) : PSARI;

    if (on(JMNTR, 11) || on(JMNTR, 12)) write_trace_line(c, MONTR, " S/R MFITAE MONITOR OUTPUT");
    if (on(JMNTR, 11)) {
        TraceList l;
        l.add("PDARX(1)", PDARX(1)).add("PDARX(2)", PDARX(2)).add("PDARX(3)", PDARX(3)).add("PDARX(4)", PDARX(4))
            .add("PDARX(6)", PDARX(6)).add("PDARX(10)", PDARX(10)).add("PSAR7", PSAR7);
        write_trace_list(c, MONTR, l);
    }
    if (on(JMNTR, 12)) {
        TraceList l;
        l.add("GDARI", GDARI);
        write_trace_list(c, MONTR, l);
    }
    return IERFTL;
}

}  // namespace wymo
