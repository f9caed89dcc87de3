#include "core/heat_transfer/insert_selection.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/heat_transfer/insert_component.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/heat_transfer/insert_data.h"
#include "core/heat_transfer/insert_data_blocks.h"
#include "core/properties/state/stream_record.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/platform_blocks.h"

namespace wymo {

namespace {

constexpr int64_t SELECTION_ROUNDS = 10;
constexpr double WALL_DIFFERENCE_LIMIT = 20.0;  // K

void monitor(Core& c, std::string line) {
    line.resize(120, ' ');
    c.platform.monitor_line("KX4", line);
}

// A state of the tube-side stream at (P, T), flashed at the temperature.
FArray<double, STREAM_RECORD_SLOTS> state(Core& c, double P, double T) {
    FArray<double, STREAM_RECORD_SLOTS> r{};
    r(SLOT_PRESSURE) = P;
    r(SLOT_TEMPERATURE) = T;
    STREAM_PROPERTY_RECORD(c, 1, 0, 1, "", DEPTH_PHASES, r.flat());
    return r;
}

// Half the difference to the x-side, at most 20 K either way: the wall lies between the streams.
double wall_offset(double tube_side, double x_side) {
    return std::clamp(0.5 * (tube_side - x_side), -WALL_DIFFERENCE_LIMIT, WALL_DIFFERENCE_LIMIT);
}

}  // namespace

void SELECT_TUBE_INSERTS(Core& c, int64_t& status, const InsertCheckingCalculation& checking_calculation) {
    INSERT_DATA& d = c.INSERT_DATA;
    const int64_t s = d.INSERT_SELECT_SPEC;
    if (s < 1 || s > INSERT_ENTRIES) return;

    // 1: the duty.
    const UTSINL& in = c.UTSINL;
    const UTSOUT& out = c.UTSOUT;
    const FArray<double, STREAM_RECORD_SLOTS> inlet = state(c, in.PSTSIU, in.TTTSIU);
    const FArray<double, STREAM_RECORD_SLOTS> inlet_wall =
        state(c, in.PSTSIU, in.TTTSIU - wall_offset(in.TTTSIU, c.UAROUT.TTAROU));
    const FArray<double, STREAM_RECORD_SLOTS> outlet = state(c, out.PSTSOU, out.TTTSOU);
    const FArray<double, STREAM_RECORD_SLOTS> outlet_wall =
        state(c, out.PSTSOU, out.TTTSOU - wall_offset(out.TTTSOU, c.UARINL.TTARIU));
    const double W = in.GFTSIU;
    const double L = c.QGTUBE.ZDTUTQ;
    const int64_t passes = d.last_pass(s) - d.first_pass(s) + 1;
    const int64_t per_pass = c.QGBUND.NTSPSQ > 0 ? c.QGBUND.NTUBNQ / c.QGBUND.NTSPSQ : 0;
    const int64_t tubes = passes * per_pass;
    const double D = d.tube_bore(s);
    const double allowed = c.QDESGN.PDTDMQ;
    const double fouling = c.QTFOUL.HRTFIQ;

    // 2, 3: the component's first proposal.
    monitor(c, Line()
                   .A("Starting tubINS insert selection, passes ")
                   .I(1, d.first_pass(s))
                   .A(" to ")
                   .I(2, d.last_pass(s))
                   .str());
    int32_t code = 0;
    INSERT_SELECT_CALL(c, tubes, passes, L, D, allowed, W,
                       InsertSelectionStates{inlet.flat(), inlet_wall.flat(), outlet.flat(), outlet_wall.flat()},
                       fouling, code, d.part_number(s));

    // 4: an error of the selection ends it before any calculation.
    REPORT_INSERT_ERRORS(c, status);
    if (COUNT_INSERT_ERRORS(c) > 0) return;

    // 5: rate, hand back the pressure drop, take the next proposal. The last round asks for no
    // proposal, so the designation kept is one that was rated.
    for (int64_t round = 1; round <= SELECTION_ROUNDS; ++round) {
        INSERT_TYPE_PERFORMANCE(c, s);
        checking_calculation(status);
        const double dp = c.UTSINL.PSTSIU - c.UTSOUT.PSTSOU;
        monitor(c, Line()
                       .A("tubINS Part no: ")
                       .A(d.part_number(s).view())
                       .A(" ,Tube frict. dP (Pa) = ")
                       .F(10, 3, dp)
                       .str());
        int16_t flag = 0;
        INSERT_GEOMETRY_CALL(c, allowed, dp, code, flag);
        if ((flag & 1) != 0) break;
        if (round < SELECTION_ROUNDS) INSERT_RENAME_CALL(c, allowed, dp, d.part_number(s), code);
    }

    // 6, 7: the messages of the rounds, and the designation kept for a later input.
    REPORT_INSERT_ERRORS(c, status);
    monitor(c, "tubINS insert selection completed.");
    SET_INSERT_NAME(c, d.part_number(s).view());
    const FixedText<INSERT_NAME_LENGTH> kept = unpad_insert_name(d.part_number(s).view());
    for (int64_t i = 1; i <= INSERT_NAME_LENGTH; ++i)
        c.INSERT_COMPONENT_BLOCK.previous_part_numbers(i, s) = kept(static_cast<std::size_t>(i));
}

}  // namespace wymo
