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

void WRITE_RESULT_SUMMARY(Core& c, const ResultSummaryArgs& r) {
    const int64_t unit = c.QDVICE.MSUM1Q;
    auto write = [&](const Line& l) { c.units.write_line(unit, l.view()); };
    auto write_box_row = [&](Line& l) { write(l.T(78).A("|")); };
    auto out = [&](double v, int64_t kind) { return converted(v, kind, r.unit_set); };
    auto four_out = [&](double a, double b, double d, double e, int64_t kind) {
        return Values4{{out(a, kind), out(b, kind), out(d, kind), out(e, kind)}};
    };
    const bool shaped = r.JSHTUQ != 0;
    const Line box_rule = Line().X(2).A("+").A(std::string(74, '-')).A("+");

    // The labels that vary with the case, chosen for this call only.
    const std::string_view label_6 = shaped ? std::string_view("Maj.Axis") : label17(6);
    const std::string_view label_15 = shaped ? std::string_view("Min.Axis") : label17(15);
    const std::string_view label_10 = r.JTPFNQ(1) == FIN_TYPE_TUBE_IN_PLATE ? std::string_view("Pl.Length")
                                      : shaped                  ? std::string_view("Min.Axis")
                                                                : label17(10);
    const std::string_view process_3 = c.QCNTRL.JPHARQ == OTHER_FLUID ? std::string_view("Quality") : label18(3);
    const bool checking = c.QCNTRL.JOPTNQ == MODE_CHECKING;
    const std::string_view process_7 = checking ? std::string_view("EMTD/Area Ratio") : label18(7);
    auto field17 = [](std::string_view s) { return std::string(s) + std::string(17 - s.size(), ' '); };
    auto field18 = [](std::string_view s) { return std::string(s) + std::string(18 - s.size(), ' '); };

    // 1-5: program, input file, title box.
    const REPORT_HEADING_TEXTS& h = c.REPORT_HEADING_TEXTS;
    write(Line().X(1).A("KOVEL WYMO ").A(h.program_date.view().substr(6, 4)).A("  Brief Output"));
    std::string input_name(reported_input_name(c).substr(0, INPUT_NAME_FIELD));
    input_name.resize(INPUT_NAME_FIELD, ' ');
    write(Line().X(1).A("INPUT FILE: ").A(input_name));
    write(box_rule);
    {
        Line l = box_row();
        l.T(6).A("Title: ").T(13).A(c.DECK_TEXTS.title.view());
        l.T(50).A("Run: ").A(c.DECK_TEXTS.run_number.view());
        l.T(63).A("Item: ").A(c.DECK_TEXTS.run_identifier.view());
        write_box_row(l);
    }
    write(box_rule);

    // 6-9: mode, layout and the column heads of the conditions.
    {
        Line l = box_row();
        l.T(5).A("CALCULATION MODE:").X(1).A(mode_text(c.QCNTRL.JOPTNQ));
        l.T(54).A("RUN DATE: ").A(h.run_date.view());
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(1)).X(4).I(2, r.NBNBY).A("/").I(2, r.NBYUN);
        l.T(58).A("TIME: ").A(h.run_time.view()).T(69).A("HRS");
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(2)).X(4).I(2, r.NFABY).A("/").A(leading(r.FPTEXT(13), r.NFPTXT(13)));
        l.T(54).A("TUBESIDE       X-SIDE");
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(3)).T(23).I(2, r.NTURW).A("(");
        for (int64_t k = 1; k <= 4; ++k) {
            int64_t rows = k == 1 ? r.NFNLR(2) : r.NFNLR(k + 1) - r.NFNLR(k);
            if (rows < 0) rows = 0;
            if (k > 1) l.A("/");
            l.I(2, rows);
        }
        l.A(")").T(54).A("IN    OUT     IN    OUT");
        write_box_row(l);
    }

    // 10-11: tubes and pressures, material and temperatures.
    {
        const Values4 p = four_out(r.WDSTAT(7), r.WDSTAT(8), r.WDSTAT(9), r.WDSTAT(10), K_PRESSURE);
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
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(5)).T(20).A(leading(r.FPTEXT(8), r.NFPTXT(8)));
        l.T(36).A(label18(2)).T(49);
        for (int64_t s = 1; s <= 4; ++s) l.F(7, 1, out(r.WDSTAT(s), K_TEMPERATURE));
        write_box_row(l);
    }

    // 12-13: tube diameters or axes; quality and humidity; mass flows.
    const Values4 outside = four_out(r.WDTUBE(1), r.WDGEOM(9), r.WDGEOM(11), r.WDGEOM(13), K_LENGTH);
    const Values4 inside = four_out(r.WDTUBE(2), r.WDGEOM(10), r.WDGEOM(12), r.WDGEOM(14), K_LENGTH);
    {
        const Values4 shown =
            shaped ? four_out(r.WDGEOM(27), r.WDGEOM(28), r.WDGEOM(29), r.WDGEOM(30), K_LENGTH) : outside;
        Line l = box_row();
        l.T(5).A(field17(label_6)).T(14);
        four(l, 4, outside.any_at_least(100.0) ? 0 : 1, shown);
        l.T(36).A(field18(process_3)).T(51);
        l.F(5, 2, out(r.WDSTAT(21), K_AS_IT_IS)).F(7, 2, out(r.WDSTAT(22), K_AS_IT_IS));
        l.F(7, 3, out(r.WDSTAT(5), K_AS_IT_IS)).F(7, 3, out(r.WDSTAT(6), K_AS_IT_IS));
        write_box_row(l);
    }
    {
        const Values4 shown =
            shaped ? four_out(r.WDGEOM(39), r.WDGEOM(40), r.WDGEOM(41), r.WDGEOM(42), K_LENGTH) : inside;
        Line l = box_row();
        l.T(5).A(field17(label_15)).T(14);
        four(l, 4, inside.any_at_least(100.0) ? 0 : 1, shown);
        l.T(36).A(label18(4)).T(53);
        l.F(9, 1, out(r.WDFLOW(1), K_MASS_FLOW)).X(4).F(9, 1, out(r.WDFLOW(11), K_MASS_FLOW));
        write_box_row(l);
    }

    // 14-17: pitches and pressure losses, lengths and film coefficients, fin types, fouling,
    // EMTD and the duty or area ratio.
    {
        const double transverse = out(r.WDTUBE(9), K_LENGTH), longitudinal = out(r.WDTUBE(12), K_LENGTH);
        const bool wide = transverse >= 100.0 || longitudinal >= 100.0;
        Line l = box_row();
        l.T(5).A(label17(7)).X(2).F(5, wide ? 1 : 2, transverse).A("/").F(5, wide ? 1 : 2, longitudinal);
        l.T(36).A(label18(5)).T(53);
        l.F(wide ? 9 : 8, 3, out(r.WDSTAT(11), K_PRESSURE_LOSS)).X(4).F(9, 4, out(r.WDPRES(20), K_PRESSURE_LOSS));
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(8)).F(6, 0, out(r.WDTUBE(6), K_LENGTH)).A("/").F(6, 0, out(r.WDGEOM(7), K_LENGTH));
        l.T(36).A(label18(6)).T(53);
        l.F(9, 1, out(r.WDHEAT(9), K_COEFFICIENT)).X(3).F(9, 1, out(r.WDHEAT(11), K_COEFFICIENT));
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(9)).T(13).A(" 1 ").A(fin_short_name(r.JTPFNQ(1))).A(" 2 ").A(fin_short_name(r.JTPFNQ(2)));
        l.T(36).A(label18(13)).T(54);
        l.F(9, 6, out(r.WDHEAT(13), K_FOULING)).X(3).F(9, 6, out(r.WDHEAT(14), K_FOULING));
        write_box_row(l);
    }
    {
        // In checking mode the ratio is the actual over the required area (slot 31), the ratio the
        // final results sheets show under the same heading.
        const double ratio = checking ? r.WDHEAT(31) : r.WDHEAT(19);
        Line l = box_row();
        l.T(5).A(label17(9)).T(13).A(" 3 ").A(fin_short_name(r.JTPFNQ(3))).A(" 4 ").A(fin_short_name(r.JTPFNQ(4)));
        l.T(36).A(field18(process_7)).X(5).F(6, 1, out(r.WDHEAT(22), K_EMTD)).A("/").F(6, 2, out(ratio, K_AS_IT_IS));
        write_box_row(l);
    }

    // 18-20: fin axes, fin tips and overall coefficients, fin thicknesses and total loads.
    if (r.JSHTUQ > 0) {
        const Values4 axes = four_out(r.WDGEOM(23), r.WDGEOM(24), r.WDGEOM(25), r.WDGEOM(26), K_LENGTH);
        Line l = box_row();
        l.T(5).A("Maj.Axis").T(14);
        four(l, 4, axes.any_at_least(100.0) ? 0 : 1, axes);
        write_box_row(l);
    }
    {
        const Values4 tips = four_out(r.WDTUBE(4), r.WDTUBE(5), r.WDTUBE(35), r.WDTUBE(36), K_LENGTH);
        const Values4 shown =
            shaped ? four_out(r.WDGEOM(35), r.WDGEOM(36), r.WDGEOM(37), r.WDGEOM(38), K_LENGTH) : tips;
        const bool whole = r.JTPFNQ(1) == FIN_TYPE_TUBE_IN_PLATE || tips.any_at_least(100.0);
        Line l = box_row();
        l.T(5).A(field17(label_10)).T(14);
        four(l, 4, whole ? 0 : 1, shown);
        l.T(36).A(label18(8)).T(44).A(label18(9)).T(58);
        l.F(7, 1, out(r.WDHEAT(20), K_COEFFICIENT)).A("/").F(7, 1, out(r.WDHEAT(16), K_COEFFICIENT));
        write_box_row(l);
    }
    {
        const double tube_side = out(r.WDHEAT(7), K_HEAT_LOAD), x_side = out(r.WDHEAT(8), K_HEAT_LOAD);
        const int d = std::abs(tube_side) >= 1000.0 ? 0 : 3;
        Line l = box_row();
        l.T(5).A(label17(11)).T(14);
        four(l, 4, 2, four_out(r.WDTUBE(7), r.WDTUBE(8), r.WDTUBE(37), r.WDTUBE(38), K_LENGTH));
        l.T(36).A(label18(10)).F(9, d, tube_side).X(3).F(9, d, x_side);
        write_box_row(l);
    }

    // 21: loads that do not occur are stored as 0 from here on, for this sheet and the host. The
    // load split marks a region a stream does not meet with exactly +-1e-5 W, so the bound itself
    // counts as no load.
    for (int64_t s = 1; s <= 6; ++s)
        if (std::abs(r.WDHEAT(s)) <= ABSENT_PHASE_LOAD) r.WDHEAT(s) = 0.0;

    // 22-25: fin frequencies and loads by phase, area and loads by phase, area ratio and fan
    // power, weights.
    auto magnitudes = [&](Line& l, int64_t first) {
        l.T(52).P(1);
        for (int64_t s = first; s < first + 3; ++s) {
            if (s > first) l.A("/");
            l.D(8, 2, std::abs(out(r.WDHEAT(s), K_HEAT_LOAD)));
        }
        l.P(0);
    };
    {
        Line l = box_row();
        l.T(5).A(label17(12)).T(14);
        four(l, 4, 0, four_out(r.WDTUBE(10), r.WDTUBE(11), r.WDTUBE(39), r.WDTUBE(40), K_FREQUENCY));
        l.T(36).A("TS ").A(label18(11));
        magnitudes(l, 1);
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A(label17(13)).X(2).F(9, 1, out(r.WDGEOM(4), K_AREA));
        l.T(36).A("XS ").A("Gas/2-Ph/Liq");
        magnitudes(l, 4);
        write_box_row(l);
    }
    {
        const int64_t power_kind = r.unit_set == 1 || r.unit_set == 2 ? K_POWER : K_AS_IT_IS;
        Line l = box_row();
        l.T(5).A(label17(14)).X(4).F(7, 2, out(r.WDGEOM(5), K_AS_IT_IS));
        l.T(36).A(label18(12)).T(46).A("(Summer/Winter)").T(62);
        l.F(7, 1, out(r.WDFANS(20), power_kind)).A("/").F(7, 1, out(r.WDFANS(24), power_kind));
        write_box_row(l);
    }
    {
        Line l = box_row();
        l.T(5).A("Unit Weight (Dry)").T(25).F(8, 1, out(r.WDMECH(9), K_WEIGHT));
        l.T(36).A("Unit Weight (With Water)").T(62).F(8, 1, out(r.WDMECH(10), K_WEIGHT));
        write_box_row(l);
    }
    write(box_rule);

    // 26-33: run status, units and the note.
    {
        const FixedText<40> status = stop_word_set(c.STOP_FLAGS)
                                         ? SUMMARY_STATUS_STOPPED
                                         : summary_status(c.QCNTRL.JWARNQ, c.QCNTRL.MESSAGE_COUNTERS(1, 1));
        Line l = box_row();
        l.T(6).A(status.view());
        write_box_row(l);
    }
    write(box_rule);
    const UnitLines& lines = r.unit_set == 1 ? SI_UNIT_LINES : r.unit_set == 2 ? BRITISH_UNIT_LINES : METRIC_UNIT_LINES;
    for (const FixedText<72>* text : {&lines.first, &lines.second, &lines.third, r.JSHTUQ > 0 ? &NOTE_BARE_TUBE : &NOTE_BASE_TUBE}) {
        Line l = box_row();
        l.T(6).A(text->view());
        write_box_row(l);
    }
    write(box_rule);
}

}  // namespace wymo
