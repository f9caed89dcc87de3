#include "core/driver/design_candidate_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/model/design/design_search.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/unit_words_blocks.h"

namespace wymo {

namespace {

constexpr std::string_view KEY = DESIGN_CANDIDATE_KEY;
constexpr int64_t BRITISH = 2;         // unit set of the candidate lines
constexpr double FOOT = 0.3048, SQUARE_FOOT = 0.09290304, HORSEPOWER = 745.7;

constexpr std::string_view HEADINGS[3] = {
    "---------per Bundle -------|-Bay-|----------per Unit-----------------------------------------",
    "Itm  Tube  Rows      Tube    Bnd  Bay  Fan   Area    Area   Xside  Tube         Total         Oper",
    "      No. Dp  Wd  Leng  Pas  Par  Par  No.  Actual   Reqd   DpRat  DpRat    Price    Pwr      Cost"};
constexpr std::string_view UNITS_BRITISH =
    "                   ft                        ft2      ft2                     $       hp        $";
constexpr std::string_view UNITS_SI =
    "                    M                        M2       M2                      $      kW         $";

void send(Core& c, std::string_view text, std::size_t width) {
    std::string line(text.substr(0, width));
    line.resize(width, ' ');
    c.platform.monitor_line(KEY, line);
}

bool british(const Core& c) { return c.QDESGN.DIMENSIONAL_STANDARD == BRITISH; }

// A quotient whose divisor is 0 or not given has no value.
double ratio(double a, double divisor) {
    if (!is_given(a) || !is_given(divisor) || std::fabs(divisor) <= 1e-5) return MISSING_VALUE;
    return a / divisor;
}

// A real printed in an integer field, its fraction dropped; one too large for any field prints
// as asterisks.
int64_t truncated(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 1e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(v);
}

double line_power(const Core& c, double watts) { return british(c) ? watts / HORSEPOWER : watts / 1000.0; }

std::string step_line(const Core& c) {
    return Line()
        .A(" Outside Flowrate =")
        .F(10, 3, c.UPUNIT.GFARUU)
        .A(" kg/s    Outlet Temperature =")
        .F(8, 3, c.UAROUT.TTAROU)
        .A(" K")
        .str();
}

}  // namespace

int64_t largest_candidate_count(const Core& c) {
    return std::min<int64_t>(c.QDESGN.MAX_CANDIDATES, MAX_DESIGN_CANDIDATES);
}

bool x_side_drop_is_the_fans(const Core& c) { return c.QGUNIT.JSHFAQ == FRAME_A || c.QGUNIT.JSHFAQ == FRAME_V; }

std::string candidate_line(const Core& c, int64_t n) {
    const DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    const bool uk = british(c);
    const QGBUND& b = c.QGBUND;
    const int64_t across = b.NTURWQ > 0 ? b.NTUBNQ / b.NTURWQ : 0;
    std::string line = Line()
                           .I(3, n)
                           .I(5, t.tubes_per_bundle(n))
                           .I(4, t.tube_rows(n))
                           .I(4, across)
                           .F(6, 1, uk ? t.tube_length(n) / FOOT : t.tube_length(n))
                           .I(4, t.passes(n))
                           .I(5, t.bundles_per_bay(n))
                           .I(5, t.bays(n))
                           .I(5, c.QGUNIT.NBYUNQ * t.fans_per_bay(n))
                           .F(9, 0, uk ? t.actual_area(n) / SQUARE_FOOT : t.actual_area(n))
                           .F(9, 0, uk ? t.required_area(n) / SQUARE_FOOT : t.required_area(n))
                           .F(6, 2, t.x_side_drop_ratio(n))
                           .F(6, 2, t.tube_side_drop_ratio(n))
                           .I(10, truncated(t.price(n)))
                           .F(8, 2, line_power(c, t.unit_fan_power(n)))
                           .I(9, truncated(t.operating_cost(n)))
                           .str();
    line.resize(120, ' ');
    return line;
}

bool RECORD_DESIGN_CANDIDATE(Core& c) {
    DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    const QDESGN& d = c.QDESGN;
    const WNOISE& noise = c.WNOISE;
    const bool search = is_design_search(c.QCNTRL.JOPTNQ);
    if (search) {
        const double face_limit = d.MAX_FACE_VELOCITY;
        if (c.WPDTSX.PRESSURE_DROP_FACTOR != 1.0) return false;
        if (c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT == 1) return false;
        if (noise.VUFACW > face_limit && face_limit > 1e-5) return false;
        if (c.WGFTSX.VUTSIW > d.VUTDMQ && d.VUTDMQ > 1e-5) return false;
    }
    const int64_t n = t.candidate_counter;
    if (n < 1 || n > MAX_DESIGN_CANDIDATES) return false;  // the table has no row for it
    t.last_accepted_candidate = n;

    const QGTUBE& tube = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    const WHUNIT& h = c.WHUNIT;
    const auto& dp = c.WPDARX.PDARXW;
    t.tube_length(n) = tube.ZDTUTQ;
    t.actual_area(n) = h.ARTFTW;
    t.required_area(n) = h.ARTFTW * h.HTFACW;
    t.area_ratio(n) = ratio(1.0, h.HTFACW);
    t.tube_side_pressure_drop(n) = ratio(c.UTSINL.PSTSIU - c.UTSOUT.PSTSOU, c.WPDTSX.PRESSURE_DROP_FACTOR);
    t.tube_side_drop_ratio(n) = ratio(t.tube_side_pressure_drop(n), d.PDTDMQ);
    if (x_side_drop_is_the_fans(c)) {
        t.x_side_pressure_drop(n) = -dp(5);
    } else {
        double sum = 0.0;
        for (int64_t k = 1; k <= XSIDE_PRESSURE_DROP_COMPONENTS; ++k)
            if (k != 5) sum += dp(k);
        t.x_side_pressure_drop(n) = ratio(sum, c.WPDARX.XSIDE_DROP_DIVISOR);
    }
    t.x_side_drop_ratio(n) = ratio(t.x_side_pressure_drop(n), d.PDXDBQ);
    t.unit_fan_power(n) = std::max(noise.WWFASW, noise.WWFAWW) * static_cast<double>(u.NFABYQ) * u.NBYUNQ;
    t.unit_fan_power_copy(n) = t.unit_fan_power(n);
    t.tubes_per_bundle(n) = b.NTUBNQ;
    t.tube_rows(n) = b.NTURWQ;
    t.passes(n) = b.NTSPSQ;
    t.bays(n) = u.NBYUNQ;
    t.bundles_per_bay(n) = u.NBNBYQ;
    t.fans_per_bay(n) = u.NFABYQ;
    t.price(n) = c.UNIT_RESULT_WORDS.CSTOTW;
    if (search) t.shortfalls(n) = design_candidate_shortfalls(c);

    if (n == 1) {
        for (std::string_view heading : HEADINGS) send(c, heading, 120);
        send(c, british(c) ? UNITS_BRITISH : UNITS_SI, 120);
    }
    // The operating cost is formed from the power in kW whatever unit set the line shows.
    t.operating_cost(n) = d.OPERATING_PERIOD / 3600.0 * d.POWER_PRICE * (t.unit_fan_power(n) / 1000.0);
    t.x_side_flow(n) = c.UPUNIT.GFARUU;
    t.air_outlet_temperature(n) = search ? t.current_outlet_temperature : c.UAROUT.TTAROU;
    t.face_velocity(n) = noise.VUFACW;
    send(c, candidate_line(c, n), 120);
    t.candidate_counter = n + 1;
    return true;
}

void CHOOSE_BEST_SERIES_STEP(Core& c) {
    DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    send(c, step_line(c), 80);
    send(c, ". ", 80);
    const int64_t m = t.last_accepted_candidate;
    if (m < 1 || m > MAX_DESIGN_CANDIDATES) return;
    auto lower = [&](double v) {
        if (v < t.best_low_value) {
            t.best_series_step = m;
            t.best_low_value = v;
        }
    };
    const bool priced = is_given(t.price(m));
    switch (c.QDESGN.SERIES_CRITERION) {
        case 1:
            if (priced) lower(t.price(m));
            break;
        case 2:
            if (priced) lower(t.operating_cost(m) + t.price(m));
            break;
        case 3:
            lower(t.actual_area(m));
            break;
        case 4:
            if (c.WNOISE.VUFACW > t.best_high_value) {
                t.best_series_step = m;
                t.best_high_value = c.WNOISE.VUFACW;
            }
            break;
        default:
            break;
    }
}

bool START_SERIES_RERUN(Core& c) {
    DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    const int64_t best = t.best_series_step;
    if (best < 1 || best > MAX_DESIGN_CANDIDATES) {
        // No step kept a candidate that the criterion could compare: none was accepted, or
        // none had a price to compare by (no price data).
        send(c, " No step of the series gave a candidate to compare: no final design search", 80);
        return false;
    }
    c.QCNTRL.JOPTNQ = MODE_DESIGN_SEARCH;
    t.proposal_step = 1;
    t.search_state = 0;
    c.UAROUT.TTAROU = t.air_outlet_temperature(best);
    t.current_outlet_temperature = c.UAROUT.TTAROU;
    c.UPUNIT.GFARUU = t.x_side_flow(best);
    c.QTHEAT.QDTSIQ = t.kept_duty;
    c.WNOISE.VUFACW = t.face_velocity(best);
    send(c, " Optimum conditions are: ", 80);
    send(c, step_line(c), 80);
    return true;
}

}  // namespace wymo
