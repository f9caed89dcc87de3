#include "core/reports/result_summary.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/pages/report_units.h"
#include "core/run/blocks_q.h"
#include "core/run/platform.h"
#include "core/run/run_blocks.h"
#include "core/unitresults/unit_heat_loads.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t OTHER_FLUID = 3;  // JPHARQ: an x-side fluid other than air

// Quantity kinds of the printed values.
constexpr int64_t K_LENGTH = 1, K_AREA = 2, K_TEMPERATURE = 3, K_MASS_FLOW = 4, K_HEAT_LOAD = 6,
                  K_COEFFICIENT = 7, K_FOULING = 8, K_PRESSURE = 12, K_PRESSURE_LOSS = 13, K_POWER = 24,
                  K_FREQUENCY = 25, K_WEIGHT = 34, K_EMTD = 40;
constexpr int64_t K_AS_IT_IS = 0;  // ratios, qualities, humidity ratios: only the marker becomes 0

constexpr std::array<FixedText<17>, 15> SUMMARY_GEOMETRY_LABELS{
    "Bundles/Bays", "Fans/Draught", "Rows(Fin 1/2/3/4)", "Tubes/Passes", "Tube Material",
    "Tube OD",      "Pitch Trans/Long", "Tube Len/Bund.Wid", "Fin Type", "Fin OD",
    "Fin Thk.",     "Fin Frq.",     "Total Ex.Area", "Ratio(Total/Bare)", "Tube ID"};

constexpr std::array<FixedText<18>, 13> SUMMARY_PROCESS_LABELS{
    "Pressure",  "Temperature", "Qual./Humidity", "Mass Flow", "Pressure Loss", "Coefficient",
    "EMTD/Duty Ratio", "O/A HTC", "(Clean/Dirty)", "Heat Load", "Vap/2-Ph/Liq", "Fan Power",
    "Fouling Resistance"};

// By fin type code 0 to 15.
constexpr std::array<FixedText<8>, 16> FIN_TYPE_SHORT_NAMES{
    "UNSET", "INTEGRAL", "G-FIN",    "MD.G-FIN", "L.FIN",    "BI-METAL", "SH.GRVED", "T-I-P",
    "PL.TUBE", "NOT USED", "LOW FIN", "CIR.STUD", "RECT.STD", "ELL.STUD", "LEN.STUD", "CHAM.STD"};

// By calculation mode 0 to 13. The table the sheet has always printed ends at mode 9; the design
// modes get texts of their own here so that no mode reads past the table.
constexpr std::array<FixedText<27>, 14> SUMMARY_MODE_TEXTS{
    "TUBESIDE OUTLET TEMPERATURE", "TUBESIDE INLET TEMPERATURE", "NATURAL CONVECTION",
    "TUBESIDE FLOWRATE",           "X-SIDE FLOWRATE",            "TUBESIDE FOULING RESISTANCE",
    "X-SIDE FACE VELOCITY",        "X-SIDE BUNDLE PRESSURE DROP", "CHECKING OPTION",
    "STANDARD SIMULATION",         "DESIGN",                     "DESIGN",
    "DESIGN SEARCH",               "DESIGN SEARCH - SWEPT"};

constexpr std::array<FixedText<40>, 2> SUMMARY_STATUS_TEXTS{"RESULTS SUSPECT - SEE WARNING MESSAGES",
                                                            "RUN SUCCESSFUL - WITH XX WARNING(S)"};
// A run that the host's stop word ended early holds the results of an unfinished calculation.
constexpr FixedText<40> SUMMARY_STATUS_STOPPED{"RUN STOPPED BEFORE ITS END - UNFINISHED"};
constexpr std::size_t WARNING_COUNT_COLUMN = 23;  // the count is written over characters 23-24

struct UnitLines {
    FixedText<72> first, second, third;
};
constexpr UnitLines SI_UNIT_LINES{"Length,mm  Frequency,/m  Area,m2  Pressure,bar(abs)  Temperature,C",
                                  "Mass Flow,kg/h  Pressure Loss,bar  Coefficient,W/m2 K",
                                  "Resistance,K m2/W  EMTD,C  Heat Load,kW  Power,kW  Weight,kg"};
constexpr UnitLines BRITISH_UNIT_LINES{"Length,in  Frequency,/in  Area,ft2  Pressure,psia  Temperature,F",
                                       "Mass Flow,lb/h  Pressure Loss,psi  Coefficient,Btu/h ft R",
                                       "Resistance,h ft R/Btu  EMTD,F  Heat Load,Btu/hr  Power,HP  Weight,lb"};
constexpr UnitLines METRIC_UNIT_LINES{"Length,mm  Frequency,/m  Area,m2  Pressure,kgf/cm2(abs)  Temperature,C",
                                      "Mass Flow,kg/h  Pressure Loss,kgf/cm2  Coefficient,kcal/h m2 C",
                                      "Resistance,h m2 C/kcal  EMTD,C  Heat Load,kcal/hr  Power,W  Weight,kg"};

constexpr FixedText<72> NOTE_BARE_TUBE{"NOTE: COEFFICIENTS AND RESISTANCES REFERRED TO BARE TUBE AREA"};
constexpr FixedText<72> NOTE_BASE_TUBE{"NOTE: COEFFICIENTS AND RESISTANCES REFERRED TO BASE TUBE O.D."};

constexpr int64_t INPUT_NAME_FIELD = 108;

// The SI value v in the unit set's unit of quantity kind k, as the reports convert.
double converted(double v, int64_t kind, int64_t set) {
    double value[1] = {v};
    const int64_t kinds[1] = {kind};
    TO_OUTPUT_UNITS(ArrayRef<double>(value, 1, 1), ArrayRef<const int64_t>(kinds, 1, 1), 1, set, 1);
    return value[0];
}

struct Values4 {
    std::array<double, 4> v;
    bool any_at_least(double limit) const {
        for (double x : v)
            if (x >= limit) return true;
        return false;
    }
};

// Four values of w columns and d decimals separated by "/", from the current column.
Line& four(Line& l, int w, int d, const Values4& x) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) l.A("/");
        l.F(w, d, x.v[i]);
    }
    return l;
}

// A box row: "|" in columns 3 and 78 around what the caller placed.
Line box_row() {
    Line l;
    l.T(3).A("|");
    return l;
}

std::string_view label17(std::size_t n) { return SUMMARY_GEOMETRY_LABELS[n - 1].view(); }
std::string_view label18(std::size_t n) { return SUMMARY_PROCESS_LABELS[n - 1].view(); }

std::string_view fin_short_name(int64_t code) {
    return FIN_TYPE_SHORT_NAMES[code >= 0 && code <= 15 ? static_cast<std::size_t>(code) : 0].view();
}

std::string_view mode_text(int64_t mode) {
    static constexpr FixedText<27> blank{};
    return mode >= 0 && mode <= 13 ? SUMMARY_MODE_TEXTS[static_cast<std::size_t>(mode)].view() : blank.view();
}

// The first n characters of a final-page text (n within 0 and the text's length).
std::string_view leading(const FixedText<FINAL_PAGE_TEXT_LENGTH>& text, int64_t n) {
    const int64_t k = n < 0 ? 0 : n > FINAL_PAGE_TEXT_LENGTH ? FINAL_PAGE_TEXT_LENGTH : n;
    return text.view().substr(0, static_cast<std::size_t>(k));
}

}  // namespace

FixedText<40> summary_status(int64_t JWARNQ, int64_t warnings) {
    FixedText<40> status{};
    if (JWARNQ == 1) status = SUMMARY_STATUS_TEXTS[0];
    if (JWARNQ == 2) {
        status = SUMMARY_STATUS_TEXTS[1];
        const std::string count = format_I(2, warnings);
        status(WARNING_COUNT_COLUMN) = count[0];
        status(WARNING_COUNT_COLUMN + 1) = count[1];
    }
    return status;
}

namespace {

// What every line of the sheet reads: the report unit, the arguments and the two switches that
// change labels and values with the case.
struct SummarySheet {
    Core& c;
    const ResultSummaryArgs& r;
    bool shaped = false;    // a shaped tube: axes in place of diameters
    bool checking = false;  // checking mode: the area ratio in place of the duty ratio

    void write(const Line& l) const { c.units.write_line(c.QDVICE.MSUM1Q, l.view()); }
    // Closes a box row with "|" in column 78 and writes it.
    void write_box_row(Line& l) const { write(l.T(78).A("|")); }
    double out(double v, int64_t kind) const { return converted(v, kind, r.unit_set); }
    Values4 four_out(double a, double b, double d, double e, int64_t kind) const {
        return Values4{{out(a, kind), out(b, kind), out(d, kind), out(e, kind)}};
    }
};

Line box_rule() { return Line().X(2).A("+").A(std::string(74, '-')).A("+"); }

// A label padded with blanks to its field's width.
std::string padded(std::string_view s, std::size_t width) { return std::string(s) + std::string(width - s.size(), ' '); }

// Program, input file and the title box.
void write_heading(const SummarySheet& s) {
    const REPORT_HEADING_TEXTS& h = s.c.REPORT_HEADING_TEXTS;
    s.write(Line().X(1).A("KOVEL WYMO ").A(h.program_date.view().substr(6, 4)).A("  Brief Output"));
    std::string input_name(reported_input_name(s.c).substr(0, INPUT_NAME_FIELD));
    input_name.resize(INPUT_NAME_FIELD, ' ');
    s.write(Line().X(1).A("INPUT FILE: ").A(input_name));
    s.write(box_rule());
    // The title ends a blank before the next field: "Run:" at column 50 or, when the deck gives
    // no run number and the run field is left out, "Item:" at column 63. A title longer than its
    // room is cut there rather than run into the field after it (the pages' headings show it whole).
    const std::string_view run = s.c.DECK_TEXTS.run_number.view();
    const bool run_given = run.find_first_not_of(' ') != std::string_view::npos;
    const std::size_t title_room = (run_given ? 50 : 63) - 1 - 13;
    Line l = box_row();
    l.T(6).A("Title: ").T(13).A(s.c.DECK_TEXTS.title.view().substr(0, title_room));
    if (run_given) l.T(50).A("Run: ").A(run);
    l.T(63).A("Item: ").A(s.c.DECK_TEXTS.run_identifier.view());
    s.write_box_row(l);
    s.write(box_rule());
}

// Calculation mode, run date and time, bundles, fans and rows, with the column heads of the
// stream conditions.
void write_mode_and_layout(const SummarySheet& s) {
    const ResultSummaryArgs& r = s.r;
    const REPORT_HEADING_TEXTS& h = s.c.REPORT_HEADING_TEXTS;
    {
        Line l = box_row();
        l.T(5).A("CALCULATION MODE:").X(1).A(mode_text(s.c.QCNTRL.JOPTNQ));
        l.T(54).A("RUN DATE: ").A(h.run_date.view());
        s.write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(1)).X(4).I(2, r.NBNBY).A("/").I(2, r.NBYUN);
        l.T(58).A("TIME: ").A(h.run_time.view()).T(69).A("HRS");
        s.write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(2)).X(4).I(2, r.NFABY).A("/").A(leading(r.FPTEXT(13), r.NFPTXT(13)));
        l.T(54).A("TUBESIDE       X-SIDE");
        s.write_box_row(l);
    }
    Line l = box_row();
    l.T(5).A(label17(3)).T(23).I(2, r.NTURW).A("(");
    for (int64_t k = 1; k <= 4; ++k) {
        int64_t rows = k == 1 ? r.NFNLR(2) : r.NFNLR(k + 1) - r.NFNLR(k);
        if (rows < 0) rows = 0;
        if (k > 1) l.A("/");
        l.I(2, rows);
    }
    l.A(")").T(54).A("IN    OUT     IN    OUT");
    s.write_box_row(l);
}

// Tubes and passes with the pressures (decimals by the largest), tube material with the
// temperatures, the tube diameters (or axes) with qualities and humidities, and the mass flows.
void write_tubes_and_stream_states(const SummarySheet& s) {
    const ResultSummaryArgs& r = s.r;
    {
        const Values4 p = s.four_out(r.WDSTAT(7), r.WDSTAT(8), r.WDSTAT(9), r.WDSTAT(10), K_PRESSURE);
        bool at_least_1000 = false, at_least_100 = false;
        for (double x : p.v) {
            at_least_1000 = at_least_1000 || x + 1.0e-5 >= 1000.0;
            at_least_100 = at_least_100 || x + 1.0e-5 >= 100.0;
        }
        const int d = at_least_1000 ? 1 : at_least_100 ? 2 : 3;
        Line l = box_row();
        l.T(5).A(label17(4)).X(2).I(4, r.NTUBN).A("/").I(2, r.NTSPS);
        l.T(36).A(label18(1)).T(49);
        for (double x : p.v) l.F(7, d, x);
        s.write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(5)).T(20).A(leading(r.FPTEXT(8), r.NFPTXT(8)));
        l.T(36).A(label18(2)).T(49);
        for (int64_t k = 1; k <= 4; ++k) l.F(7, 1, s.out(r.WDSTAT(k), K_TEMPERATURE));
        s.write_box_row(l);
    }
    const Values4 outside = s.four_out(r.WDTUBE(1), r.WDGEOM(9), r.WDGEOM(11), r.WDGEOM(13), K_LENGTH);
    const Values4 inside = s.four_out(r.WDTUBE(2), r.WDGEOM(10), r.WDGEOM(12), r.WDGEOM(14), K_LENGTH);
    {
        const Values4 shown =
            s.shaped ? s.four_out(r.WDGEOM(27), r.WDGEOM(28), r.WDGEOM(29), r.WDGEOM(30), K_LENGTH) : outside;
        const std::string_view label = s.shaped ? std::string_view("Maj.Axis") : label17(6);
        const std::string_view quality =
            s.c.QCNTRL.JPHARQ == OTHER_FLUID ? std::string_view("Quality") : label18(3);
        Line l = box_row();
        l.T(5).A(padded(label, 17)).T(14);
        four(l, 4, outside.any_at_least(100.0) ? 0 : 1, shown);
        l.T(36).A(padded(quality, 18)).T(51);
        l.F(5, 2, s.out(r.WDSTAT(21), K_AS_IT_IS)).F(7, 2, s.out(r.WDSTAT(22), K_AS_IT_IS));
        l.F(7, 3, s.out(r.WDSTAT(5), K_AS_IT_IS)).F(7, 3, s.out(r.WDSTAT(6), K_AS_IT_IS));
        s.write_box_row(l);
    }
    const Values4 shown =
        s.shaped ? s.four_out(r.WDGEOM(39), r.WDGEOM(40), r.WDGEOM(41), r.WDGEOM(42), K_LENGTH) : inside;
    const std::string_view label = s.shaped ? std::string_view("Min.Axis") : label17(15);
    Line l = box_row();
    l.T(5).A(padded(label, 17)).T(14);
    four(l, 4, inside.any_at_least(100.0) ? 0 : 1, shown);
    l.T(36).A(label18(4)).T(53);
    l.F(9, 1, s.out(r.WDFLOW(1), K_MASS_FLOW)).X(4).F(9, 1, s.out(r.WDFLOW(11), K_MASS_FLOW));
    s.write_box_row(l);
}

// Pitches with the pressure losses, tube length and bundle width with the film coefficients, the
// fin types with the fouling resistances and with the EMTD and duty (or area) ratio.
void write_pitches_fins_and_coefficients(const SummarySheet& s) {
    const ResultSummaryArgs& r = s.r;
    {
        const double transverse = s.out(r.WDTUBE(9), K_LENGTH), longitudinal = s.out(r.WDTUBE(12), K_LENGTH);
        const bool wide = transverse >= 100.0 || longitudinal >= 100.0;
        Line l = box_row();
        l.T(5).A(label17(7)).X(2).F(5, wide ? 1 : 2, transverse).A("/").F(5, wide ? 1 : 2, longitudinal);
        l.T(36).A(label18(5)).T(53);
        l.F(wide ? 9 : 8, 3, s.out(r.WDSTAT(11), K_PRESSURE_LOSS)).X(4).F(9, 4, s.out(r.WDPRES(20), K_PRESSURE_LOSS));
        s.write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(8)).F(6, 0, s.out(r.WDTUBE(6), K_LENGTH)).A("/").F(6, 0, s.out(r.WDGEOM(7), K_LENGTH));
        l.T(36).A(label18(6)).T(53);
        l.F(9, 1, s.out(r.WDHEAT(9), K_COEFFICIENT)).X(3).F(9, 1, s.out(r.WDHEAT(11), K_COEFFICIENT));
        s.write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(9)).T(13).A(" 1 ").A(fin_short_name(r.JTPFNQ(1))).A(" 2 ").A(fin_short_name(r.JTPFNQ(2)));
        l.T(36).A(label18(13)).T(54);
        l.F(9, 6, s.out(r.WDHEAT(13), K_FOULING)).X(3).F(9, 6, s.out(r.WDHEAT(14), K_FOULING));
        s.write_box_row(l);
    }
    // In checking mode the ratio is the actual over the required area (slot 31), the ratio the
    // final results sheets show under the same heading.
    const double ratio = s.checking ? r.WDHEAT(31) : r.WDHEAT(19);
    const std::string_view ratio_label = s.checking ? std::string_view("EMTD/Area Ratio") : label18(7);
    Line l = box_row();
    l.T(5).A(label17(9)).T(13).A(" 3 ").A(fin_short_name(r.JTPFNQ(3))).A(" 4 ").A(fin_short_name(r.JTPFNQ(4)));
    l.T(36).A(padded(ratio_label, 18)).X(5).F(6, 1, s.out(r.WDHEAT(22), K_EMTD)).A("/").F(6, 2, s.out(ratio, K_AS_IT_IS));
    s.write_box_row(l);
}

// The fin axes of a shaped tube, the fin tips (or plate length) with the overall coefficients,
// and the fin thicknesses with the total loads of both sides.
void write_fins_and_total_loads(const SummarySheet& s) {
    const ResultSummaryArgs& r = s.r;
    if (r.JSHTUQ > TUBE_SHAPE_ROUND) {
        const Values4 axes = s.four_out(r.WDGEOM(23), r.WDGEOM(24), r.WDGEOM(25), r.WDGEOM(26), K_LENGTH);
        Line l = box_row();
        l.T(5).A("Maj.Axis").T(14);
        four(l, 4, axes.any_at_least(100.0) ? 0 : 1, axes);
        s.write_box_row(l);
    }
    {
        const Values4 tips = s.four_out(r.WDTUBE(4), r.WDTUBE(5), r.WDTUBE(35), r.WDTUBE(36), K_LENGTH);
        const Values4 shown =
            s.shaped ? s.four_out(r.WDGEOM(35), r.WDGEOM(36), r.WDGEOM(37), r.WDGEOM(38), K_LENGTH) : tips;
        const bool plate = r.JTPFNQ(1) == FIN_TYPE_TUBE_IN_PLATE;
        const bool whole = plate || tips.any_at_least(100.0);
        const std::string_view label = plate      ? std::string_view("Pl.Length")
                                       : s.shaped ? std::string_view("Min.Axis")
                                                  : label17(10);
        Line l = box_row();
        l.T(5).A(padded(label, 17)).T(14);
        four(l, 4, whole ? 0 : 1, shown);
        l.T(36).A(label18(8)).T(44).A(label18(9)).T(58);
        l.F(7, 1, s.out(r.WDHEAT(20), K_COEFFICIENT)).A("/").F(7, 1, s.out(r.WDHEAT(16), K_COEFFICIENT));
        s.write_box_row(l);
    }
    const double tube_side = s.out(r.WDHEAT(7), K_HEAT_LOAD), x_side = s.out(r.WDHEAT(8), K_HEAT_LOAD);
    const int d = std::abs(tube_side) >= 1000.0 ? 0 : 3;
    Line l = box_row();
    l.T(5).A(label17(11)).T(14);
    four(l, 4, 2, s.four_out(r.WDTUBE(7), r.WDTUBE(8), r.WDTUBE(37), r.WDTUBE(38), K_LENGTH));
    l.T(36).A(label18(10)).F(9, d, tube_side).X(3).F(9, d, x_side);
    s.write_box_row(l);
}

// Loads that do not occur are stored as 0 from here on, for this sheet and the host: this step
// writes the result array WDHEAT (slots 1-6). The load split marks a region a stream does not
// meet with exactly +-1e-5 W, so the bound itself counts as no load.
void store_absent_phase_loads_as_zero(const ResultSummaryArgs& r) {
    for (int64_t k = 1; k <= 6; ++k)
        if (std::abs(r.WDHEAT(k)) <= ABSENT_PHASE_LOAD) r.WDHEAT(k) = 0.0;
}

// Three loads by phase (from slot first) as magnitudes in scaled exponent form, from column 52.
void phase_load_magnitudes(const SummarySheet& s, Line& l, int64_t first) {
    l.T(52).P(1);
    for (int64_t k = first; k < first + 3; ++k) {
        if (k > first) l.A("/");
        l.D(8, 2, std::abs(s.out(s.r.WDHEAT(k), K_HEAT_LOAD)));
    }
    l.P(0);
}

// Fin frequencies with the tube-side loads by phase, the total area with the x-side loads by
// phase, the area ratio with the fan power, and the weights; then the box closes.
void write_phase_loads_power_and_weights(const SummarySheet& s) {
    const ResultSummaryArgs& r = s.r;
    {
        Line l = box_row();
        l.T(5).A(label17(12)).T(14);
        four(l, 4, 0, s.four_out(r.WDTUBE(10), r.WDTUBE(11), r.WDTUBE(39), r.WDTUBE(40), K_FREQUENCY));
        l.T(36).A("TS ").A(label18(11));
        phase_load_magnitudes(s, l, 1);
        s.write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(13)).X(2).F(9, 1, s.out(r.WDGEOM(4), K_AREA));
        l.T(36).A("XS ").A("Gas/2-Ph/Liq");
        phase_load_magnitudes(s, l, 4);
        s.write_box_row(l);
    }
    {
        const int64_t power_kind = r.unit_set == 1 || r.unit_set == 2 ? K_POWER : K_AS_IT_IS;
        Line l = box_row();
        l.T(5).A(label17(14)).X(4).F(7, 2, s.out(r.WDGEOM(5), K_AS_IT_IS));
        l.T(36).A(label18(12)).T(46).A("(Summer/Winter)").T(62);
        l.F(7, 1, s.out(r.WDFANS(20), power_kind)).A("/").F(7, 1, s.out(r.WDFANS(24), power_kind));
        s.write_box_row(l);
    }
    Line l = box_row();
    l.T(5).A("Unit Weight (Dry)").T(25).F(8, 1, s.out(r.WDMECH(9), K_WEIGHT));
    l.T(36).A("Unit Weight (With Water)").T(62).F(8, 1, s.out(r.WDMECH(10), K_WEIGHT));
    s.write_box_row(l);
    s.write(box_rule());
}

// The run status in its own box, then the unit lines of the unit set and the note on the area
// the coefficients refer to.
void write_status_and_units(const SummarySheet& s) {
    {
        tell_stop_moment(s.c.platform, STOP_MOMENT_SUMMARY);
        const FixedText<40> status = run_stopped(s.c.STOP_FLAGS)
                                         ? SUMMARY_STATUS_STOPPED
                                         : summary_status(s.c.QCNTRL.JWARNQ, s.c.QCNTRL.MESSAGE_COUNTERS(1, 1));
        Line l = box_row();
        l.T(6).A(status.view());
        s.write_box_row(l);
    }
    s.write(box_rule());
    const int64_t set = s.r.unit_set;
    const UnitLines& lines = set == 1 ? SI_UNIT_LINES : set == 2 ? BRITISH_UNIT_LINES : METRIC_UNIT_LINES;
    for (const FixedText<72>* text :
         {&lines.first, &lines.second, &lines.third, s.r.JSHTUQ > TUBE_SHAPE_ROUND ? &NOTE_BARE_TUBE : &NOTE_BASE_TUBE}) {
        Line l = box_row();
        l.T(6).A(text->view());
        s.write_box_row(l);
    }
    s.write(box_rule());
}

}  // namespace

void WRITE_RESULT_SUMMARY(Core& c, const ResultSummaryArgs& r) {
    const SummarySheet s{.c = c, .r = r, .shaped = r.JSHTUQ != TUBE_SHAPE_ROUND, .checking = c.QCNTRL.JOPTNQ == MODE_CHECKING};
    write_heading(s);
    write_mode_and_layout(s);
    write_tubes_and_stream_states(s);
    write_pitches_fins_and_coefficients(s);
    write_fins_and_total_loads(s);
    store_absent_phase_loads_as_zero(r);
    write_phase_loads_power_and_weights(s);
    write_status_and_units(s);
}

}  // namespace wymo
