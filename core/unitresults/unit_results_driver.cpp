/*
 * Runs the closing stages on a solved case, from heat loads and stream properties through
 * dimensions, fans and trace to weights and cost, handing results on through the Core blocks. The
 * order carries data: UAPROP leaves the standard density in WNOISE and slope-corrected pressure
 * drops in WPDARX, and select_fans then reads both, the drops through fan_static_pressure. An
 * IERFTL of 1 closes the gate to the dimension and fan stages, while weights and cost run
 * regardless. UCWOUT prints the blocks through small line writers that set a row of names over a
 * row of values.
 */
#include "core/unitresults/unit_results_driver.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/capacities.h"
#include "core/run/trace_print.h"
#include "core/run/unit_words_blocks.h"
#include "core/unitresults/cost_estimate.h"
#include "core/unitresults/fan_rating.h"
#include "core/unitresults/fan_selection.h"
#include "core/unitresults/trace_line.h"
#include "core/unitresults/unit_heat_loads.h"
#include "core/unitresults/unit_stream_properties.h"
#include "core/unitresults/unit_weights.h"

namespace wymo {

namespace {

// The gates compare with this value alone, so a warning code such as 2 lets the later stages run.
constexpr int64_t FATAL = 1;
constexpr int64_t NO_FANS = 3;             // JTPFAQ
constexpr int64_t FANS_GIVEN = 1;          // JFGIVQ
constexpr double FANS_RATED = 1.0;         // JFSELW
constexpr double FANS_SELECTED = 2.0;

void unit_dimensions(Core& c) {
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    WHUNIT& h = c.WHUNIT;
    const double bundles = static_cast<double>(u.NBNBYQ) * u.NBYUNQ;
    h.DDUNLW = b.DDBNLQ + u.DDHDIQ + u.DDHDOQ;
    h.DDUNWW = (b.DDBNWQ + u.GUNTXQ(qgunit_word::DDSFRQ)) * bundles;
    // A unit without fans carries no DDSFRQ allowance, so the width just set is replaced: 18.0 in
    // place of 19.2 for the same six bundles.
    if (u.JTPFAQ == NO_FANS) h.DDUNWW = b.DDBNWQ * bundles;
    h.DDUNDW = b.DDBNHQ;
}

// Needs UAPROP to have run, because the standard density comes from WNOISE.GDSTDW and the static
// pressure from drops that UAPROP may have scaled. DIFAEQ and NFABYQ are passed both as the given
// value and as the place for the result, so a selection can replace the case's own input, and the
// tip speed for the cost estimate then uses the new diameter.
void select_fans(Core& c, int64_t& IERFTL) {
    WNOISE& n = c.WNOISE;
    QFANHW& f = c.QFANHW;
    QGUNIT& u = c.QGUNIT;
    const UNIT_RESULT_WORDS& k = c.UNIT_RESULT_WORDS;
    IERFTL = FAN_SELECTION(c, {.mode = 2, .inlet_density = c.UDESGN.GDXDIU, .outlet_density = c.UDESGN.GDXDOU,
                               .standard_density = n.GDSTDW, .draught = u.JTPFAQ, .unit_air_flow = c.UPUNIT.GFARUU,
                               .bays = u.NBYUNQ, .tube_length = c.QGTUBE.ZDTUTQ, .tube_diameter = c.QGTUBE.DITUEQ(1),
                               .pitch = c.QGTUBE.YDTUPQ, .bundles_per_bay = u.NBNBYQ, .tubes_per_row = c.QGBUND.NTURMQ,
                               .fan_class = f.JFCLSQ, .tip_speed_code = f.JTIPSQ, .margin_option = k.JFMRGQ,
                               .least_fans_per_bay = k.NFAMNQ, .static_pressure = fan_static_pressure(c),
                               .side_allowance = k.DDSIDQ, .diameter_in = f.DIFAEQ, .given_fans_per_bay = u.NFABYQ,
                               .diameter_out = f.DIFAEQ, .fans_per_bay_out = u.NFABYQ, .hub_diameter = n.DIHUBW,
                               .shaft_power = n.WWFAWW, .flow_per_fan = n.VRFANW, .standard_flow_per_fan = n.VRSTDW,
                               .blade_pitch_figure = n.PTBLDW, .tip_speed = n.VUTIPW, .sound_pressure = n.PASELW,
                               .sound_power = n.WASELW, .bundle_sound_pressure = n.PAUNAW, .unit_sound_power = n.WAUNSW,
                               .efficiency = f.EYFASQ, .speed = n.RVSELW, .blades = n.NBLADW});
    // On a fatal status JFSELW keeps the rated mark that ESTIMATE_UNIT_RESULTS set before the
    // call.
    if (IERFTL != FATAL) n.JFSELW = FANS_SELECTED;
}

// The name is a view and not a copy, so its text must outlive the write; the string literals
// passed here do.
struct Word {
    std::string_view name;
    double value;
};

// Name lines over value lines, seven to a line, each line after one blank column.
void write_words(Core& c, std::initializer_list<Word> words) {
    // One pointer runs through both loops, so the inner loop resumes where the last line ended and
    // stops early on a short remainder: 24 words give lines of 7, 7, 7 and 3, and an empty list
    // writes nothing.
    const Word* p = words.begin();
    while (p != words.end()) {
        Line names, values;
        names.X(1);
        values.X(1);
        for (int i = 0; i < 7 && p != words.end(); ++i, ++p) {
            // Name and value take the same 11 columns, which keeps the value under its name; a
            // change to one width needs the same change to the other.
            names.A(11, p->name);
            values.P(1).D(11, 4, p->value);
        }
        write_trace(c, names.view());
        write_trace(c, values.view());
    }
}

void write_block_title(Core& c, std::string_view title) {
    write_trace(c, "");
    write_trace(c, title);
}

}  // namespace

// Read after UAPROP, entries 8 and 9 already include the sloping-bundle factor, so the slope
// correction reaches the fan selection through this sum. Drops of 10, 5, 90 and 15 in entries 2,
// 8, 9 and 10 give 120.
double fan_static_pressure(const Core& c) {
    const auto& dp = c.WPDARX.PDARXW;
    return dp(2) + dp(8) + dp(9) + dp(10);
}

// Prints what the blocks hold at the time of the call. After a fatal status the words of the
// skipped stages were not refreshed, so those lines need not belong to the present case.
void UCWOUT(Core& c) {
    const WGFTSX& g = c.WGFTSX;
    const WHUNIT& h = c.WHUNIT;
    const WNOISE& n = c.WNOISE;
    const WSTPRP& s = c.WSTPRP;
    const int64_t unit = c.QDVICE.MONTRQ;
    write_trace(c, "SUBROUTINE UCWOUT TRACE");

    write_block_title(c, "COMMON /WGFTSX/");
    write_words(c, {{"GFARBW", g.GFARBW},       {"GFARFW", g.GFARFW},       {"GFARUW", g.GFARUW},
                    {"GFARLW(1)", g.GFARLW(1)}, {"GFARLW(2)", g.GFARLW(2)}, {"GFARGW(1)", g.GFARGW(1)},
                    {"GFARGW(2)", g.GFARGW(2)}, {"GFARCW", g.GFARCW},       {"GFARNW", g.GFARNW},
                    {"GFARSW", g.GFARSW},       {"GFTSUW", g.GFTSUW},       {"GFTSLW(1)", g.GFTSLW(1)},
                    {"GFTSLW(2)", g.GFTSLW(2)}, {"GFTSGW(1)", g.GFTSGW(1)}, {"GFTSGW(2)", g.GFTSGW(2)},
                    {"GFTSCW", g.GFTSCW},       {"GFTSNW", g.GFTSNW},       {"GFTSSW", g.GFTSSW},
                    {"VUARIW", g.VUARIW},       {"VUAROW", g.VUAROW},       {"VUNZIW", g.VUNZIW},
                    {"VUNZOW", g.VUNZOW},       {"VUTSIW", g.VUTSIW},       {"VUTSOW", g.VUTSOW}});
    // The per-group arrays over the groups of the current arrangement; none before one is made.
    const int64_t groups = std::clamp<int64_t>(c.TUBE_ARRANGEMENT_MAPS.NTUGT, 0, MAX_TUBE_GROUPS);
    // The title is written even with no groups, so the headings keep their order, and the array
    // call is skipped then. The clamp above holds the count within MAX_TUBE_GROUPS, the extent
    // given to the printer.
    auto reals = [&](std::string_view title, const auto& a) {
        write_trace(c, title);
        if (groups > 0) PRINT_REAL_ARRAY(c, a.flat(), 1, MAX_TUBE_GROUPS, groups, 1, 1, 1, unit);
    };
    auto integers = [&](std::string_view title, const auto& a) {
        write_trace(c, title);
        if (groups > 0) PRINT_INT_ARRAY(c, a.flat(), 1, MAX_TUBE_GROUPS, groups, 1, 1, 1, unit);
    };
    reals("VUTLFW(1:NTUGTQ)", g.VUTLFW);
    reals("VUTVFW(1:NTUGTQ)", g.VUTVFW);
    reals("VUTSFW(1:NTUGTQ)", g.VUTSFW);
    integers("JPSFLW(1:NTUGTQ)", g.JPSFLW);
    integers("JRWFLW(1:NTUGTQ)", g.JRWFLW);
    integers("JGPFLW(1:NTUGTQ)", g.JGPFLW);

    write_block_title(c, "COMMON /WHUNIT/");
    write_words(c, {{"ARBNBW", h.ARBNBW},       {"ARBNEW", h.ARBNEW},       {"ARTFTW", h.ARTFTW},
                    {"ARRTBW", h.ARRTBW},       {"DDUNDW", h.DDUNDW},       {"DDUNLW", h.DDUNLW},
                    {"DDUNWW", h.DDUNWW},       {"ESARFW(1)", h.ESARFW(1)}, {"ESARFW(2)", h.ESARFW(2)},
                    {"ESARFW(3)", h.ESARFW(3)}, {"ESARFW(4)", h.ESARFW(4)}, {"HRTFBW", h.HRTFBW},
                    {"HRTSBW", h.HRTSBW},       {"HRTWBW", h.HRTWBW},       {"HRTXBW", h.HRTXBW},
                    {"HRXFBW", h.HRXFBW},       {"HRXSBW", h.HRXSBW},       {"HTTSBW", h.HTTSBW},
                    {"HTXSBW", h.HTXSBW},       {"HUTXBW", h.HUTXBW},       {"QDRTUW", h.QDRTUW},
                    {"QDTSTW(1)", h.QDTSTW(1)}, {"QDTSTW(2)", h.QDTSTW(2)}, {"QDTSTW(3)", h.QDTSTW(3)},
                    {"QDXSTW(1)", h.QDXSTW(1)}, {"QDXSTW(2)", h.QDXSTW(2)}, {"QDXSTW(3)", h.QDXSTW(3)},
                    {"QDTOTW(1)", h.QDTOTW(1)}, {"QDTOTW(2)", h.QDTOTW(2)}, {"TDEFMW", h.TDEFMW}});

    write_block_title(c, "COMMON /WNOISE/");
    write_words(c, {{"PAFA1W(1)", n.PAFA1W(1)}, {"PAFA1W(2)", n.PAFA1W(2)}, {"PAFA1W(3)", n.PAFA1W(3)},
                    {"PAFA3W(1)", n.PAFA3W(1)}, {"PAFA3W(2)", n.PAFA3W(2)}, {"PAFA3W(3)", n.PAFA3W(3)},
                    {"RVFANW(1)", n.RVFANW(1)}, {"RVFANW(2)", n.RVFANW(2)}, {"RVFANW(3)", n.RVFANW(3)},
                    {"VRFANW", n.VRFANW},       {"VUFACW", n.VUFACW},       {"WAFANW(1)", n.WAFANW(1)},
                    {"WAFANW(2)", n.WAFANW(2)}, {"WAFANW(3)", n.WAFANW(3)}, {"WAUNWW(1)", n.WAUNWW(1)},
                    {"WAUNWW(2)", n.WAUNWW(2)}, {"WAUNWW(3)", n.WAUNWW(3)}, {"WWFASW", n.WWFASW},
                    {"WWFAWW", n.WWFAWW}});

    // Six values to a line here: the pairs stay together.
    write_block_title(c, "COMMON /WSTPRP/");
    // Unlike write_words this does not wrap: the whole list goes on one pair of lines, so the
    // caller has to keep to six words. The last call passes two.
    auto pairs = [&](std::initializer_list<Word> words) {
        Line names, values;
        names.X(1);
        values.X(1);
        for (const Word& w : words) {
            names.A(11, w.name);
            values.P(1).D(11, 4, w.value);
        }
        write_trace(c, names.view());
        write_trace(c, values.view());
    };
    pairs({{"CNARGW(1)", s.CNARGW(1)}, {"CNARGW(2)", s.CNARGW(2)}, {"CNTSGW(1)", s.CNTSGW(1)},
           {"CNTSGW(2)", s.CNTSGW(2)}, {"CNTSLW(1)", s.CNTSLW(1)}, {"CNTSLW(2)", s.CNTSLW(2)}});
    pairs({{"CPARGW(1)", s.CPARGW(1)}, {"CPARGW(2)", s.CPARGW(2)}, {"CPTSGW(1)", s.CPTSGW(1)},
           {"CPTSGW(2)", s.CPTSGW(2)}, {"CPTSLW(1)", s.CPTSLW(1)}, {"CPTSLW(2)", s.CPTSLW(2)}});
    pairs({{"GDARGW(1)", s.GDARGW(1)}, {"GDARGW(2)", s.GDARGW(2)}, {"GDTSGW(1)", s.GDTSGW(1)},
           {"GDTSGW(2)", s.GDTSGW(2)}, {"GDTSLW(1)", s.GDTSLW(1)}, {"GDTSLW(2)", s.GDTSLW(2)}});
    pairs({{"OGARSW", s.OGARSW}, {"OGTSSW", s.OGTSSW}, {"PNARGW(1)", s.PNARGW(1)},
           {"PNARGW(2)", s.PNARGW(2)}, {"PNTSGW(1)", s.PNTSGW(1)}, {"PNTSGW(2)", s.PNTSGW(2)}});
    pairs({{"PNTSLW(1)", s.PNTSLW(1)}, {"PNTSLW(2)", s.PNTSLW(2)}, {"REARGW(1)", s.REARGW(1)},
           {"REARGW(2)", s.REARGW(2)}, {"RETSGW(1)", s.RETSGW(1)}, {"RETSGW(2)", s.RETSGW(2)}});
    pairs({{"RETSLW(1)", s.RETSLW(1)}, {"RETSLW(2)", s.RETSLW(2)}, {"SLARGW(1)", s.SLARGW(1)},
           {"SLARGW(2)", s.SLARGW(2)}, {"SLTSGW(1)", s.SLTSGW(1)}, {"SLTSGW(2)", s.SLTSGW(2)}});
    pairs({{"SRTSLW(1)", s.SRTSLW(1)}, {"SRTSLW(2)", s.SRTSLW(2)}, {"VDARGW(1)", s.VDARGW(1)},
           {"VDARGW(2)", s.VDARGW(2)}, {"VDTSGW(1)", s.VDTSGW(1)}, {"VDTSGW(2)", s.VDTSGW(2)}});
    pairs({{"VDTSLW(1)", s.VDTSLW(1)}, {"VDTSLW(2)", s.VDTSLW(2)}});
}

void ESTIMATE_UNIT_RESULTS(Core& c, int64_t& IERFTL) {
    // Each step falls through to the trace, weights and cost once a stage has stopped.
    UQCALC(c, IERFTL);
    if (IERFTL != FATAL) UAPROP(c, IERFTL);
    // Tested afresh because UAPROP can itself stop, for instance when the air properties fail at
    // either end.
    if (IERFTL != FATAL) {
        unit_dimensions(c);
        if (c.QCNTRL.JOPTNQ != MODE_NATURAL_CONVECTION) {
            WNOISE& n = c.WNOISE;
            // Set ahead of both branches, so JFSELW marks given fans as rated and gives
            // select_fans a value to leave in place if it stops.
            n.JFSELW = FANS_RATED;
            if (c.QFANHW.JFGIVQ == FANS_GIVEN)
                UAFANS(c, n.GDSTDW, n.PAFA1W, n.PAFA3W, n.RVFANW, n.VRFANW, n.VRSTDW, n.WAFANW, n.WAUNWW, n.WWFASW,
                       n.WWFAWW, IERFTL);
            else
                select_fans(c, IERFTL);
        }
    }
    // Placed after the fan stage so that the WNOISE lines show the fan results of this run. The
    // same switch turns on the input trace inside UAPROP.
    if (c.QMONTR.JMNTRQ(20) == 1) UCWOUT(c);
    UNIT_WEIGHTS(c);
    // The mean of the first two RVFANW speeds times the circumference, with 60 turning a rate per
    // minute into one per second. Speeds of 280 and 320 with a diameter of 4 give 300 * 4 *
    // 3.14159 / 60 = 62.83.
    const double tip_speed = (c.WNOISE.RVFANW(1) + c.WNOISE.RVFANW(2)) * 0.5 * c.QFANHW.DIFAEQ * 3.14159 / 60;
    COST_ESTIMATE(c, tip_speed);
}

}  // namespace wymo
