#include "core/properties/records/property_messages.h"

#include <array>
#include <string>
#include <vector>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view PRESSURE_LABELS[3] = {"  BAR ", "  PSIA", "KG/CM2"};
constexpr std::string_view TEMPERATURE_LABELS[3] = {" C ", " F ", " K "};

// Rows of the unit table that the texts read: temperature scale and offset, pressure.
constexpr int64_t ROW_TEMPERATURE_SCALE = 1;
constexpr int64_t ROW_TEMPERATURE_OFFSET = 2;
constexpr int64_t ROW_PRESSURE = 8;
constexpr int64_t SI_SET = 1;

// Some texts print a temperature in C and F, or a pressure in bar and psi, whatever the context's
// unit set. C and bar are the SI set's offset and pressure factor. F is its exact definition from
// C. The two psi factors are rounder than the unit table's 6894.76 and are not taken from it: the
// texts have always printed their pressures with them (6894.8 for the psia of P21-P24, 6895 for
// the psi of the P54 warning), and a report compared with an older one must show the same digits.
constexpr double FAHRENHEIT_PER_KELVIN = 1.8;
constexpr double FAHRENHEIT_AT_ZERO_C = 32.0;
constexpr double PA_PER_PSIA_IN_TEXTS = 6894.8;
constexpr double PA_PER_PSI_IN_P54 = 6895.0;

// The values of one raise and the unit set they are printed in.
struct Raise {
    int64_t kind;
    int64_t number;
    int64_t I1;
    double R1;
    FixedText<5> name;
    int64_t N;
    std::span<const int64_t> IV;
    std::span<const double> RV;

    // From the unit table by derive_unit_set, for every kind but the package notes.
    int64_t u = 1;                 // unit set code 1-6
    int64_t p = 1;                 // its unit set 1-3
    double scale = 1.0;            // temperature scale to K
    double offset = 0.0;           // temperature offset, 0 for absolute temperatures
    double pressure_factor = 1.0;  // Pa per unit of the set's pressure
    double celsius_offset = 0.0;   // K at 0 C
    double pa_per_bar = 1.0;

    int64_t iv(int64_t i) const { return i >= 1 && i <= static_cast<int64_t>(IV.size()) ? IV[i - 1] : 0; }
    double rv(int64_t i) const { return i >= 1 && i <= static_cast<int64_t>(RV.size()) ? RV[i - 1] : 0.0; }
    double T(double kelvin) const { return (kelvin - offset) / scale; }
    double pressure() const { return R1 / pressure_factor; }
    std::string_view p_label() const { return PRESSURE_LABELS[p - 1]; }
    std::string_view t_label() const { return TEMPERATURE_LABELS[p == 2 ? 1 : (u > 3 ? 2 : 0)]; }
    std::string_view t_letter() const { return u > 3 ? "K" : (u == 2 ? "F" : "C"); }
    double t_celsius() const { return R1 - celsius_offset; }
    double t_fahrenheit() const { return FAHRENHEIT_PER_KELVIN * (R1 - celsius_offset) + FAHRENHEIT_AT_ZERO_C; }
    // By the reciprocal, as P bar has always been printed: 1 / 100000 is the same double as 0.00001.
    double p_bar() const { return R1 * (1.0 / pa_per_bar); }
    double p_psia() const { return R1 / PA_PER_PSIA_IN_TEXTS; }
    double bar(double pa) const { return pa / pa_per_bar; }
};

void derive_unit_set(Core& c, const PROPERTY_REPORT_CONTEXT& context, Raise& r) {
    r.u = context.unit_set >= 1 && context.unit_set <= 6 ? context.unit_set : 1;
    r.p = r.u > 3 ? r.u - 3 : r.u;
    const auto& f = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE;
    r.scale = f(ROW_TEMPERATURE_SCALE, r.p);
    r.offset = r.u > 3 ? 0.0 : f(ROW_TEMPERATURE_OFFSET, r.p);
    r.pressure_factor = f(ROW_PRESSURE, r.p);
    r.celsius_offset = f(ROW_TEMPERATURE_OFFSET, SI_SET);
    r.pa_per_bar = f(ROW_PRESSURE, SI_SET);
}

Line blanks(int n) {
    Line l;
    l.X(n);
    return l;
}

// The text of an error (kind 1) or warning (kind 2) without its frame lines. Empty for a number
// the catalogue does not hold, and for the few messages whose selector value has no text.
Lines error_text(const Raise& r) {
    const int64_t I1 = r.I1;
    switch (r.number) {
    case 10:
        return {"", Line().A(" *** ERROR P10 *** NO PROPERTY DATA GIVEN FOR STREAM").I(2, I1).A(":").str(),
                blanks(19).A(r.name.view()).A("DATA EXPECTED.").str()};
    case 11:
        return {"", Line().A(" *** ERROR P11 *** DATA FOR COMPONENT ").I(2, I1).A(", OF STREAM ").I(2, r.iv(1))
                        .A(", NOT IN INPUT.").str(), ""};
    case 12:
        return {"", Line().A(" *** ERROR P12 *** SET").I(2, I1).A(" OF COMPONENT DATA:").str(),
                blanks(18).A(" VAPOUR PRESSURES DO NOT INCREASE WITH TEMPERATURE.").str()};
    case 13:
        return {"", Line().A(" *** ERROR P13 *** COMPONENT ").I(2, I1).A(" OF STREAM ").I(2, r.iv(1))
                        .A(" IS LIQUID ONLY:").str(),
                blanks(19).A("INCOMPATIBLE WITH OTHER COMPONENTS.").str()};
    case 14:
        return {"", Line().A(" *** ERROR P14 *** LINE ").I(3, I1).A(", ITEM 5, IN ").A(r.name.view())
                        .A("DATA SET ").I(2, r.iv(1)).A(" OMITTED,").str(),
                blanks(18).A(" AND NAME ON LINE ").I(3, I1 - 1).A(" NOT RECOGNISED.").str()};
    case 15:
        return {"", Line().A(" *** ERROR P15 *** COMPOSITIONS FOR STREAM").I(2, I1).A(" ARE ALL ZERO").str(), ""};
    case 16:
        return {"", Line().A(" *** ERROR P16 *** SYSTEM PRESSURE FOR STREAM").I(2, I1).A(" IS ZERO").str(),
                blanks(18).A(" (AS DEFINED BY CALLING PROGRAM)").str()};
    case 17:
        return {"", " *** ERROR P17 *** LOWER DEFAULT TEMPERATURE IS ZERO",
                blanks(18).A(" (AS PASSED BY CALLING PROGRAM)").str()};
    case 18:
        return {"", Line().A(" *** ERROR P18 *** ENTHALPIES FOR STREAM").I(2, I1)
                        .A(" DO NOT INCREASE WITH TEMPERATURE, OR").str(),
                blanks(18).A(" CHANGE BY A ONLY MINIMAL AMOUNT (STREAM DATA SET").I(2, r.iv(1)).A(")").str()};
    case 21:
        return {"", Line().A(" *** ERROR P21 *** NO DATA FOR CODE").I(5, I1).A(" FOUND IN STREAM DATA BANK.").str(),
                ""};
    case 22:
        return {"", Line().A(" *** ERROR P22 *** NO DATA FOR CODE").I(5, I1)
                        .A(" FOUND IN COMPONENT DATA BANK.").str(), ""};
    case 32: {
        // Stream data (IV1 = 1) or component data (IV1 = 2); the source code names the bank.
        if (r.iv(1) != 1 && r.iv(1) != 2) return {};
        const int64_t source = r.name == "DIPPR" ? 7 : 3;
        const bool stream = r.iv(1) == 1;
        return {"", Line().A(" *** ERROR P32 *** PROGRAM NOT LINKED TO ").A(5, r.name.view()).A(":").str(),
                blanks(18).A(stream ? " LINE 302 ITEM 4 IS " : " LINE 402 ITEM 4 IS ").I(1, source).A(" FOR SET")
                    .I(3, I1).A(stream ? " OF STRE DATA" : " OF COMP DATA").str()};
    }
    case 33:
        return {"", Line().A(" *** ERROR P33 *** NO DATA FOR CODE").I(5, I1).A(" IN ").A(5, r.name.view()).A(":").str(),
                blanks(18).A(" LINE 402 ITEM 5 FOR SET").I(3, r.iv(1)).A(" OF COMPONENT DATA").str()};
    case 34:
        return {"", Line().A(" *** ERROR P34 *** DATA ERRORS FROM ").A(5, r.name.view()).A(":").str(),
                blanks(18).A(" COMPONENT CODE").I(5, I1).A("  (SET").I(2, r.iv(1)).A(" OF COMPONENT DATA)").str()};
    case 35:
        return {"", Line().A(" *** ERROR P35 *** PROPERTY ERRORS FROM ").A(5, r.name.view()).A(":").str(),
                blanks(18).A(" STREAM").I(2, I1).A("  (SET").I(2, r.iv(1)).A(" OF STREAM DATA)").str()};
    case PHASE_UNDECIDED_ERROR:
        return {"", Line().A(" *** ERROR P36 *** STREAM").I(2, I1).A(" (SET").I(2, r.iv(1)).A(" OF STREAM DATA) AT")
                        .F(8, 3, r.p_bar()).A(" BAR /").F(8, 2, r.p_psia()).A(" PSIA:").str(),
                blanks(18).A(" NO PHASE DECISION: BUBBLE/DEW SEARCHES FAILED, STABILITY TEST UNSETTLED").str()};
    case 41:
        return {"", " *** ERROR P41 *** PROGRAM NOT LINKED TO PPDS:",
                blanks(18).A(" LINE 302 ITEM 4 IS 4, FOR STREAM").I(2, I1).str()};
    case 42:
        return {"", " *** ERROR P42 *** PROGRAM NOT LINKED TO PPDS:",
                blanks(18).A(" LINE 402 ITEM 4 IS 4, FOR SET").I(3, I1).A(" OF COMP DATA").str()};
    case 43:
        return {"", Line().A(" *** ERROR P43 *** NO DATA FOR CODE").I(3, I1).A(" IN PPDS:").str(),
                blanks(18).A(" LINE 402 ITEM 5 FOR SET").I(3, r.iv(1)).A(" OF COMPONENT DATA").str()};
    case 44:
        return {"", " *** ERROR P44 *** DATA ERRORS FROM PPDS:",
                blanks(18).A(" COMPONENT CODE").I(3, I1).A(" (SET").I(2, r.iv(1)).A(" OF COMPONENT DATA)").str()};
    case 51:
        return {"", Line().A(" *** ERROR P51 *** PRESSURE LEVELS FOR STREAMS ").I(2, I1).A(" AND").I(2, r.iv(1))
                        .A(" MIXED UP:").str(),
                blanks(18).A(" LEVELS FOR EACH STREAM SHOULD BE GROUPED TOGETHER.").str()};
    case 52:
        return {"", Line().A(" *** ERROR P52 *** PRESSURE LEVEL").F(7, 3, r.pressure()).A(6, r.p_label())
                        .A(", FOR STREAM").I(2, I1).A(" IN INCORRECT ORDER:").str(),
                blanks(18).A(" PRESSURES MUST INCREASE OR DECREASE.").str()};
    case 53:
        return {"", Line().A(" *** ERROR P53 *** TWO PRESSURE LEVELS FOR STREAM ").I(2, I1).str(),
                blanks(18).A(" DIFFER BY LESS THAN 0.01 PERCENT.").str()};
    default:
        return {};
    }
}

Lines warning_text(const Raise& r) {
    const int64_t I1 = r.I1;
    switch (r.number) {
    case 1:
        return {"", Line().A(" ** WARNING P1 ** LINE ").I(3, I1).A(" SET ").I(2, r.iv(1)).A(" OF STREAM DATA.").str(),
                blanks(17).A(" LINE NOT RECOGNISED: DATA IGNORED.").str()};
    case 2:
        return {"", Line().A(" ** WARNING P2 ** LINE ").I(3, I1).A(", IN  SET ").I(2, r.iv(1))
                        .A("  OF COMPONENT DATA.").str(),
                blanks(17).A(" LINE NOT RECOGNISED: DATA IGNORED.").str()};
    case 3:
        return {"", Line().A(" ** WARNING P3 ** CHANGE DATA LINE ").I(3, I1).A(", IN SET ").I(2, r.iv(1))
                        .A(" FOR COMP OR STRE DATA.").str(),
                blanks(17).A(" DATA ITEM (").E(10, 3, r.R1).A(") NOT RECOGNISED: REST OF LINE IGNORED.").str()};
    case 4:
        return {"", Line().A(" ** WARNING P4 ** LINE 301/302  (NEW STREAM) NOW INPUT ").I(2, I1).A(" TIMES.").str(),
                blanks(17).A(" MAX. PERMITTED IS").I(3, r.iv(1)).A(". SOME STREAM DATA INPUT IS IGNORED.").str()};
    case 5:
        return {"", Line().A(" ** WARNING P5 ** LINE 401 COMP  NOW INPUT").I(3, I1).A(" TIMES.").str(),
                blanks(17).A(" MAX. PERMITTED IS").I(3, r.iv(1)).A(". SOME COMPONENT DATA INPUT IGNORED.").str()};
    case 6:
        return {"", Line().A(" ** WARNING P6 ** LINE 441  NOW INPUT ").I(2, I1).A(" TIMES.").str(),
                blanks(17).A(" MAXIMUM PERMITTED IS").I(3, r.iv(1)).A(". FURTHER SUCH INPUT DATA ARE IGNORED.").str()};
    case 7:
        return {"", Line().A(" ** WARNING P7 ** STREAM ").I(2, I1).A(" IS A SINGLE COMPONENT.").str(),
                blanks(17).A(" OLD STYLE DATA IN THE INPUT FOR ").I(2, r.iv(1)).A(" COMPONENTS MAY BE IGNORED.").str()};
    case 8:
        return {"", Line().A(" ** WARNING P8 ** COMPONENT DATA FOR STREAM ").I(2, I1).A(": ONLY").I(2, r.iv(1))
                        .A(" STREAMS MAY HAVE COMPONENTS.").str(),
                blanks(17).A(" THE COMPONENT CONSTANTS OF THIS STREAM ARE NOT CHECKED AND NOT USED.").str()};
    case 12: {
        std::string_view constant;
        if (r.iv(1) == 1) constant = "CRITICAL TEMPERATURE";
        else if (r.iv(1) == 2) constant = "CRITICAL PRESSURE";
        else if (r.iv(1) == 3) constant = "ACENTRIC FACTOR";
        else return {};
        return {"", Line().A(" ** WARNING P12 ** SET").I(2, I1).A(" OF COMPONENT DATA: CALCULATED ").A(constant).str(),
                blanks(18).A(" UNLIKELY, SO WAS RESET. CHECK VAPOUR PRESSURES + OTHER INPUT").str()};
    }
    case 13:
        return {"", Line().A(" ** WARNING P13 ** SET").I(2, I1)
                        .A(" OF COMPONENT DATA: ENTHALPY/SP.HEAT AND LATENT HEAT").str(),
                blanks(18).A(" ARE INCONSISTENT. LATENT HEATS HAVE BEEN REVISED").str()};
    case 14:
        return {"", Line().A(" ** WARNING P14 ** STREAM DATA SET").I(2, I1).A(": DATA SOURCE (LINE 302 ITEM 4)").str(),
                blanks(18).A(" NOT COMPATIBLE WITH OTHER DATA INPUT: - RESET TO").I(2, r.iv(1)).str()};
    case 15:
        return {"", Line().A(" ** WARNING P15 ** T-H-X OVERIDE FOR STREAM").I(2, I1).A(" (STREAM DATA SET")
                        .I(2, r.iv(1)).A(") HAVE BEEN").str(),
                blanks(18).A(" IGNORED, BECAUSE T-H-X DATA IS ABSENT OR INADEQUATE").str()};
    case 16:
        return {"", Line().A(" ** WARNING P16 ** STREAM").I(2, I1).A(":").I(3, r.iv(1) + r.iv(2))
                        .A(" PHASE ENTHALPIES ARE MISSING (").I(2, r.iv(1)).A(" LIQ.,").I(2, r.iv(2)).A(" VAP.)").str(),
                blanks(18).A(" INPUT IS IGNORED AND ALL PHASE ENTHALPIES ESTIMATED.").str()};
    case 17:
        return {"", Line().A(" ** WARNING P17 ** STREAM").I(2, I1).A(":").I(3, r.iv(1) + r.iv(2))
                        .A(" MOL.WEIGHTS ARE MISSING (").I(2, r.iv(1)).A(" LIQ.,").I(2, r.iv(2)).A(" VAP.)").str(),
                blanks(18).A(" OMITTED VALUES WILL BE ESTIMATED.").str()};
    case 18:
        return {"", Line().A(" ** WARNING P18 ** STREAM").I(2, I1).A(r.name.view()).A("PHASE COMPOSITION AT")
                        .F(7, 2, r.t_celsius()).A(" C /").F(7, 2, r.t_fahrenheit()).A(" F SUMS TO").str(),
                blanks(10).F(13, 3, r.rv(1)).A(" : FRACTIONS WILL BE NORMALISED TO UNITY.").str()};
    case 19:
        return {"", Line().A(" ** WARNING P19 ** STREAM").I(2, I1).A(r.name.view()).A("MOL.WT. INPUT AT AT")
                        .F(7, 2, r.t_celsius()).A(" C /").F(7, 2, r.t_fahrenheit()).A(" F IS").F(6, 1, r.rv(1)).str(),
                blanks(18).A(" MOL.WT. CALCULATED FROM COMPOSITION IS").F(6, 1, r.rv(2)).A(" : INPUT IS USED.").str()};
    case 20:
        return {"", Line().A(" ** WARNING P20 ** STREAM").I(2, I1).A(" COMPONENTS FOR PHASE COMPOSITIONS:")
                        .I(3, r.iv(1)).A(" SPECIFIED.").str(),
                blanks(18).A(" INPUT SHOWS").I(3, r.iv(2)).A(" OF WHICH").I(3, r.iv(3)).A(" IS/ARE VALID.").str()};
    case 21:
        return {"", Line().A(" ** WARNING P21 ** STREAM").I(2, I1).A(" AT").F(7, 3, r.p_bar()).A(" BAR /")
                        .F(7, 2, r.p_psia()).A(" PSIA, COMPRESSIBILITY=").F(6, 2, r.rv(1)).str(),
                blanks(18).A(" BASED ON VAPOUR DENSITY AT THE DEW PT, AND MOL.WT=").F(7, 1, r.rv(2)).str()};
    case 22:
        return {"", Line().A(" ** WARNING P22 ** STREAM").I(2, I1).A(" AT").F(7, 3, r.p_bar()).A(" BAR /")
                        .F(7, 2, r.p_psia()).A(" PSIA,").str(),
                blanks(18).A(" ESTIMATED MOLECULAR WEIGHTS ARE UNRELIABLE").str()};
    case 23:
        return {"", Line().A(" ** WARNING P23 ** STREAM").I(2, I1).A(" AT").F(7, 3, r.p_bar()).A(" BAR /")
                        .F(7, 2, r.p_psia()).A(" PSIA. ESTIMATED MOLECULAR").str(),
                blanks(18).A(" WEIGHTS OF CONDENSIBLE AND INCONDENSIBLE ARE UNRELIABLE").str()};
    case 24:
        return {"", Line().A(" ** WARNING P24 ** STREAM").I(2, I1).A(" AT").F(7, 3, r.p_bar()).A(" BAR /")
                        .F(7, 2, r.p_psia()).A(" PSIA.  RETROGRADE EFFECT").str(),
                blanks(18).A(" OR INPUT ERROR: QUALITY GOES DOWN AS TEMPERATURE GOES UP").str()};
    case 31:
        return {"", Line().A(" ** WARNING P31 ** STREAM").I(2, I1).A(" CONTAINS MORE THAN 20 NEL40 COMPONENTS").str(),
                blanks(18).A(" (COMPONENT DATA SETS").I(2, r.iv(1)).A(" TO ").I(2, r.iv(2))
                    .A("). DELK MIXING RULES USED").str()};
    case 32:
        return {"", Line().A(" ** WARNING P32 ** STREAM").I(2, I1).A(" CONTAINS A NON-NEL40 COMPONENT (DATA SET ")
                        .I(2, r.iv(1)).A(").").str(),
                blanks(18).A(" DELK MIXING RULES USED").str()};
    case 33:
        return {"", Line().A(" ** WARNING P33 ** COMPONENT (").A(r.name.view()).A(" CODE").I(3, I1)
                        .A(" ) COULD BE SET AS AN INCONDENSIBLE.").str(),
                blanks(18).A(" TEMPERATURE RANGE IS WELL ABOVE CRITICAL POINT").F(6, 1, r.T(r.R1)).A(r.t_letter()).str()};
    case 34:
        return {"", " ** WARNING P34 ** EXTRAPOLATED DATA FROM NEL40:",
                blanks(18).A(" COMPONENT CODE").I(3, I1).A(" (SET").I(2, r.iv(1)).A(" OF COMPONENT DATA)").str()};
    case 35:
        return {"", " ** WARNING P35 ** PROPERTY WARNING FROM NEL40:",
                blanks(18).A(" STREAM").I(2, I1).A("  (SET").I(2, r.iv(1)).A(" OF STREAM DATA)").str()};
    case 36:
        return {"", Line().A(" ** WARNING P36 ** DELK MIXING RULES USED FOR STREAM").I(2, I1).A(" (SET")
                        .I(2, r.iv(1)).A(" OF STREAM DATA)").str(),
                blanks(18).A(" TO AVOID POSSIBLE PROBLEMS WITH NEL40 MIXING RULES").str()};
    case 37:
        return {"", Line().A(" ** WARNING P37 ** STREAM").I(2, I1)
                        .A(" IS A PURE LIQUID FROM NEL40. THE UPPER TEMP.LIMIT").str(),
                blanks(18).A(" HAS BEEN SET TO NEAR THE BOILING POINT").F(6, 1, r.t_celsius()).A("C /")
                    .F(6, 1, r.t_fahrenheit()).A("F").str()};
    case 38:
        // The mean interpolation error is a temperature difference: F per K alone, no offset.
        return {"", Line().A(" ** WARNING P38 ** FOR STREAM").I(2, I1).A(" (SET").I(2, r.iv(1))
                        .A(" OF STREAM DATA) THE ESTIMATED").str(),
                blanks(18).A(" MEAN ERROR IN INTERPOLATING T-H DATA IS").F(5, 1, r.R1).A("K /")
                    .F(5, 1, FAHRENHEIT_PER_KELVIN * r.R1).A("F.").str()};
    case 41:
        return {"", Line().A(" ** WARNING P41 ** STREAM").I(2, I1).A(" CONTAINS A NON-PPDS COMPONENT (COMP NO. ")
                        .I(2, r.iv(1)).A(").").str(),
                blanks(18).A(" STREAM DATA SOURCE RESET = 3 (DELK VLE + MIXING RULES)").str()};
    case 43:
        return {"", Line().A(" ** WARNING P43 ** STREAM").I(2, I1).A(" (DATA SET ").I(2, r.iv(1))
                        .A("):  VLE METHOD  0  IS NOT VALID.").str(),
                blanks(18).A(" VLE METHOD RESET TO  1  (R.K.S)").str()};
    case 51:
        return {"", Line().A(" ** WARNING P51 ** ALL COMPONENT DATA FOR STREAM").I(2, I1).A(" HAVE PHASE =")
                        .I(2, r.iv(1)).A(":").str(),
                blanks(18).A(" STREAM PHASE RESET TO SAME VALUE.").str()};
    case 52:
        return {"", Line().A(" ** WARNING P52 ** PROPERTY DATA FOR STREAM").I(2, I1).A(" INPUT FOR ONE PHASE ONLY:").str(),
                blanks(18).A(" STREAM PHASE RESET TO").I(2, r.iv(1)).str()};
    case 53:
        return {"", Line().A(" ** WARNING P53 ** NO SURFACE TENSION DATA INPUT FOR STREAM").I(2, I1).str(),
                blanks(18).A(" A DEFAULT VALUE OF").I(4, r.iv(1)).A(" dyne/cm WILL BE USED IF NEEDED").str()};
    case 54: {
        Lines t = {"", Line().A(" ** WARNING P54 ** STREAM").I(2, I1).A(" DATA INPUT/CALCULATED AT")
                           .F(7, 2, r.bar(r.rv(1))).A(" bar /").F(7, 1, r.rv(1) / PA_PER_PSI_IN_P54).A(" psi.").str(),
                   blanks(18).A(" THE EXCHANGER PRESSURE IS").F(7, 2, r.bar(r.rv(2))).A(" bar /")
                       .F(7, 1, r.rv(2) / PA_PER_PSI_IN_P54).A(" psi.").str()};
        if (r.iv(1) == 1) t.push_back(blanks(18).A(" CHECK INPUT DATA CAREFULLY.").str());
        if (r.iv(1) == 2) t.push_back(blanks(18).A(" SIGNIFICANT EXTRAPOLATION ERRORS ARE LIKELY.").str());
        return t;
    }
    case 55:
        return {"", Line().A(" ** WARNING P55 ** STREAM").I(2, I1).A(" SOME PRESSURE LEVELS ARE TWO PHASE, OTHERS ARE").str(),
                blanks(18).A(" SINGLE PHASE.  INPUT TWO PHASE T-H-X DATA AT ALL PRESSURES").str()};
    case 56:
        return {"", Line().A(" ** WARNING P56 ** SET").I(2, I1)
                        .A(" OF COMPONENT DATA: SATURATION LINE TEMPS AND/OR").str(),
                blanks(18).A("VAPOUR PRESSURES HAVE BEEN RESET TO GIVE A PLAUSIBLE GRADIENT").str()};
    case BOUNDARY_AT_REACH_WARNING: {
        if (r.iv(2) != BOUNDARY_BUBBLE && r.iv(2) != BOUNDARY_DEW) return {};
        return {"", Line().A(" ** WARNING P58 ** STREAM").I(2, I1).A(" (SET").I(2, r.iv(1)).A(" OF STREAM DATA) AT")
                        .F(8, 3, r.p_bar()).A(" BAR /").F(8, 2, r.p_psia()).A(" PSIA:").str(),
                blanks(18).A(r.iv(2) == BOUNDARY_BUBBLE ? " BUBBLE" : " DEW").A(" POINT PUT AT").F(7, 1, r.T(r.rv(1)))
                    .A(r.t_label()).A("(SEARCH LIMIT); STILL TWO-PHASE").str()};
    }
    case SPLIT_OVERRULED_WARNING:
        return {"", Line().A(" ** WARNING P59 ** STREAM").I(2, I1).A(" (SET").I(2, r.iv(1)).A(" OF STREAM DATA) AT")
                        .F(8, 3, r.p_bar()).A(" BAR /").F(8, 2, r.p_psia()).A(" PSIA:").str(),
                blanks(18).A(" BUBBLE POINT").F(8, 2, r.T(r.rv(1))).A(" AND DEW POINT").F(8, 2, r.T(r.rv(2)))
                    .A(r.t_label()).A("NOT CONFIRMED; SET TAKEN AS ONE PHASE").str()};
    default:
        return {};
    }
}

// P54 (error) and P57 share the kept phase word and the two level temperatures.
Lines bubble_dew_text(const Raise& r, std::string_view phase_word) {
    const bool error = r.kind == PROPERTY_ERROR;
    Line head;
    head.A(error ? " *** ERROR P54 *** " : " ** WARNING P57 ** ").A(phase_word).A(" POINTS AT PRESSURE LEVELS")
        .I(2, r.iv(1)).A(" AND").I(2, r.iv(2)).A(" FOR STREAM ").I(2, r.I1).A(",");
    Line tail = blanks(18);
    tail.F(8, 2, r.T(r.rv(1))).A(error ? " AND" : ",").F(8, 2, r.T(r.rv(2))).A(r.t_label())
        .A(error ? ": THESE ARE IMPLAUSIBLY CLOSE" : ": LOWER TEMPERATURE AT HIGHER PRESSURE");
    return {"", head.str(), tail.str()};
}

Lines failed_point_text(const Raise& r, int64_t i) {
    const double t = r.T(r.rv(i));
    if (i == r.number)
        return {"", Line().A(" ** WARNING P61 ** ").A(r.name.view()).A("BUBBLE POINT FAILURE.").str(),
                blanks(18).A(" TEMPERATURE").F(7, 1, t).A(r.t_label()).A(" IS AN APPROXIMATION.").str()};
    if (i == r.I1)
        return {"", Line().A(" ** WARNING P62 ** ").A(r.name.view()).A("DEW POINT FAILURE.").str(),
                blanks(18).A(" TEMPERATURE").F(7, 1, t).A(r.t_label()).A(" IS AN APPROXIMATION.").str()};
    return {"", Line().A(" ** WARNING P63 ** ").A(r.name.view()).A("FLASH CALCULATION FAILURE.").str(),
            blanks(18).A(" COMPOSITIONS AT TEMPERATURE").F(7, 1, t).A(r.t_label()).A(" ARE APPROXIMATIONS.").str()};
}

std::string equals_line() { return " " + std::string(78, '='); }
std::string mixed_line() {
    std::string s = " ";
    for (int k = 0; k < 39; ++k) s += "=*";
    return s;
}
Lines star_line() { return {"", " " + std::string(78, '*')}; }

Lines package_note(Core& c, const Raise& r) {
    // Columns of the identity record: 1-6 version text, 7-14 date, 21-80 the package banner.
    const std::string_view identity = c.PROPERTY_UNIT_TABLE.PACKAGE_IDENTITY_RECORD.view();
    const std::string_view title = identity.substr(20, 30);
    switch (r.number) {
    case 1:
        return {equals_line(), "",
                Line().A(" *** ").A(30, title).A(" ENTERED: - INTERFACE TO ").A(5, r.name.view()).str(), "",
                Line().A(" ( MOD ").A(6, identity.substr(0, 6)).A(":  ").A(8, identity.substr(6, 8))
                    .A("  CONFIGURATION:-").str(),
                Line().A("   S=").I(2, r.iv(1)).A(", C=").I(2, r.iv(2)).A(", SP=").I(2, r.iv(3)).A(": NS=")
                    .I(2, r.iv(4)).A(", NC=").I(2, r.iv(5)).A(": NEL40=").I(1, r.iv(6)).A(", PPDS=").I(1, r.iv(7))
                    .A(", DIPPR=").I(1, r.iv(8)).A(":").str(),
                Line().A("   SBANK=").I(2, r.iv(9)).A(",").I(2, r.iv(10)).A(", CBANK=").I(2, r.iv(11)).A(",")
                    .I(2, r.iv(12)).A(" )").str(),
                ""};
    case 2:
        return {"", Line().A(" *** ").A(30, title).A(" SUCCESSFULLY TERMINATED ").str(), "", equals_line()};
    case 3:
        return {"", Line().A(" *** EXECUTION OF ").A(30, title).A(" TERMINATED BECAUSE OF FATAL ERRORS").str(), "",
                equals_line()};
    case 4: {
        std::string_view action;
        if (r.iv(1) == 3) action = ": REPLACE DEW / BUBBLE PT.";
        else if (r.iv(1) == 4) action = ": REPLACE HEAT LOAD.";
        else if (r.iv(1) == 5) action = ": REPLACE HEAT LOAD + QUALITY.";
        else return {};
        return {"", mixed_line(), "",
                Line().A(" *** STREAM DATA SET").I(2, r.I1).A(" HAS THX CODE =").I(2, r.iv(1)).A(action).str(),
                "     THE PROPERTIES CALCULATED BEFORE THIS MODIFICATION ARE GIVEN BELOW.", "", mixed_line()};
    }
    case 5:
        return {"", mixed_line(), "",
                Line().A(" *** STREAM DATA SET").I(2, r.I1)
                    .A(" HAS BEEN MODIFIED IN ACCORDANCE WITH THX CODE =").I(2, r.iv(1)).str(),
                "     THE CALCULATED PROPERTIES ARE NOW AS GIVEN BELOW.", "", mixed_line()};
    case 6:
        return {"", Line().A(" *** STREAM").I(2, r.iv(1)).A(" (STREAM DATA SET").I(2, r.I1)
                        .A(") HAS A FLOWRATE SPECIFED WITH THE PROPERTIES").str(),
                "     INPUT.  HEAT LOAD INPUT ASSUMED, AND CONVERTED TO SPECIFIC ENTHALPIES"};
    default:
        return {};
    }
}

// The messages that, once the check-message list has counted them under a code of their own,
// are not written here.
bool counted_with_own_code(int64_t kind, int64_t number) {
    if (kind == PROPERTY_ERROR) return number == 18 || (number >= 51 && number <= 54);
    if (kind == PROPERTY_WARNING)
        return (number >= 16 && number <= 24) || number == 38 || (number >= 52 && number <= 55) || number == 57;
    return false;
}

int64_t phase_code_of(const Raise& r) {
    if (r.kind == PROPERTY_ERROR) return r.name == "Liq." ? 0 : (r.name == "Vap." ? 1 : 2);
    return r.name == " VAP." ? 2 : 1;
}

// The check entry of a routed error or warning. Returns true when the list counted it.
bool route(Core& c, const Raise& r, PACKAGE_STATUS& status) {
    struct Entry {
        int64_t code = 0;
        int64_t i[4] = {0, 0, 0, 0};
        std::array<double, 4> v{};
        std::array<int64_t, 4> k{};
    } e;
    const int64_t n = r.number, I1 = r.I1;
    if (r.kind == PROPERTY_ERROR) {
        switch (n) {
        case 10: e = {801, {I1, phase_code_of(r)}}; break;
        case 18: e = {802, {I1, r.iv(1)}, {r.R1}}; break;
        case 51: e = {803, {I1, r.iv(1)}}; break;
        case 52: e = {804, {I1}, {r.R1}, {8}}; break;
        case 53: e = {805, {I1}}; break;
        case 54: e = {806, {r.iv(1), r.iv(2), I1}, {r.rv(1), r.rv(2)}}; break;
        default: e = {831, {n, I1, r.iv(1)}, {r.R1, r.rv(1)}}; break;
        }
    } else {
        switch (n) {
        case 16: e = {811, {I1, r.iv(1), r.iv(2)}}; break;
        case 17: e = {812, {I1, r.iv(3)}}; break;
        case 18: e = {813, {I1, phase_code_of(r)}, {r.R1, r.rv(1)}, {1, 0}}; break;
        case 19: e = {814, {I1, phase_code_of(r)}, {r.R1, r.rv(1), r.rv(2)}, {1, 0, 0}}; break;
        case 20: e = {815, {I1, r.iv(1), r.iv(2), r.iv(3)}}; break;
        case 21: e = {816, {I1}, {r.R1, r.rv(1), r.rv(2)}, {8, 0, 0}}; break;
        case 22: e = {817, {I1}, {r.R1}, {8}}; break;
        case 23: e = {818, {I1}, {r.R1}, {8}}; break;
        case 24: e = {819, {I1}, {r.R1}, {8}}; break;
        case 38: e = {821, {I1, r.iv(1)}, {r.R1}, {2}}; break;
        case 52: e = {822, {I1}}; break;
        case 53: e = {823, {I1}, {r.R1}, {7}}; break;
        case 54: e = {824, {I1}, {r.rv(1), r.rv(2)}, {8, 8}}; break;
        case 55: e = {825, {I1}}; break;
        case 57: e = {826, {I1, r.iv(1), r.iv(2)}, {r.rv(1), r.rv(2)}, {1, 1}}; break;
        default: e = {832, {n, I1, r.iv(1)}, {r.R1, r.rv(1)}}; break;
        }
    }
    ADD_CHECK_MESSAGE(c, {.severity = r.kind, .code = e.code, .record = e.i[0], .field = e.i[1], .case_index = e.i[2],
                          .label_slot = e.i[3], .values = e.v, .kinds = e.k}, status);
    return status.last_result != 0;
}

// The package's notes that reach the check list.
constexpr int64_t CHECK_HEAT_LOADS_CONVERTED = 827;
constexpr int64_t CHECK_FLASH_APPROXIMATED = 834;
constexpr int64_t CHECK_PACKAGE_TERMINATED = 835;

void add_note_entry(Core& c, int64_t code, double value, int64_t unit_kind, PACKAGE_STATUS& status) {
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = code, .values = {value}, .kinds = {unit_kind}}, status);
}

void write(Core& c, int64_t unit, const Lines& lines) {
    // A unit the caller named but did not open loses the text; the counts and the check entries
    // still carry the message.
    for (const std::string& l : lines) c.units.write_line(unit, l);
}

int64_t failed_point_count(const Raise& r) {
    int64_t n = 0;
    for (int64_t i = 1; i <= r.N; ++i)
        if (r.iv(i) != 0) ++n;
    return n;
}

}  // namespace

void PROPERTY_MESSAGE(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t kind, int64_t number, int64_t I1,
                      double R1, std::string_view name, int64_t N, std::span<const int64_t> IV,
                      std::span<const double> RV, PACKAGE_STATUS& status) {
    Raise r{kind, number, I1, R1, FixedText<5>(name), N, IV, RV};
    status.last_result = 0;
    bool routed = false;

    // The kept phase word changes only when a bubble/dew message says which point it is about.
    const bool bubble_dew = (kind == PROPERTY_ERROR && number == 54) || (kind == PROPERTY_WARNING && number == 57);
    FixedText<6>& phase_word = c.PROPERTY_MESSAGE_STATE.phase_word;
    if (bubble_dew && R1 < 0.5) phase_word = "BUBBLE";
    if (bubble_dew && R1 > 0.5) phase_word = "   DEW";

    // A full list takes no entry and counts nothing: the message is then counted and written
    // here as if routing were off, so that it is not lost.
    const bool list_has_room = c.CHECK_MESSAGE_LIST.count < CHECK_LIST_CAPACITY;
    if (c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING == 1 && list_has_room) {
        if (kind == PROPERTY_ERROR || kind == PROPERTY_WARNING) {
            routed = route(c, r, status);
        } else if (kind == PROPERTY_POINT_NOTES) {
            for (int64_t i = 1; i <= N; ++i)
                if (r.iv(i) != 0) add_note_entry(c, CHECK_FLASH_APPROXIMATED, r.rv(i), 1, status);
        } else if (kind == PROPERTY_PACKAGE_NOTE && number == 3) {
            add_note_entry(c, CHECK_PACKAGE_TERMINATED, 0.0, 0, status);
        } else if (kind == PROPERTY_PACKAGE_NOTE && number == 6) {
            ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = CHECK_HEAT_LOADS_CONVERTED, .record = I1, .field = r.iv(1)},
                              status);
            routed = true;
        }
    }

    if (!routed && kind == PROPERTY_ERROR) {
        status.errors += 1;
        status.last_result = 1;
    } else if (!routed && kind == PROPERTY_WARNING) {
        status.warnings += 1;
        status.last_result = -1;
    }
    const int64_t failed = kind == PROPERTY_POINT_NOTES ? failed_point_count(r) : 0;
    if (failed > 0) {
        status.warnings += failed;
        status.last_result = -1;
    }

    if (kind != PROPERTY_PACKAGE_NOTE) derive_unit_set(c, context, r);

    for (int which = 1; which <= 2; ++which) {
        const int64_t unit = which == 1 ? context.first_unit : context.second_unit;
        if (unit < 1) continue;
        const bool first = which == 1;

        if (kind == PROPERTY_ERROR || kind == PROPERTY_WARNING) {
            if (routed && counted_with_own_code(kind, number)) continue;
            Lines text;
            if (bubble_dew) text = bubble_dew_text(r, phase_word.view());
            else text = kind == PROPERTY_ERROR ? error_text(r) : warning_text(r);
            const bool short_frame = kind == PROPERTY_WARNING && (number == 34 || number == 35);
            if (first) RESERVE_PRINT_LINES(c, context, 7);
            write(c, unit, star_line());
            write(c, unit, text);
            if (first && short_frame) context.lines_used -= 2;
            else if (first) write(c, unit, star_line());
            if (first && kind == PROPERTY_WARNING && number == 54) context.lines_used += 1;
        } else if (kind == PROPERTY_POINT_NOTES) {
            bool any = false;
            for (int64_t i = 1; i <= N; ++i) {
                if (r.iv(i) == 0) continue;
                if (first) RESERVE_PRINT_LINES(c, context, any ? 3 : 8);
                if (!any) {
                    write(c, unit, star_line());
                    write(c, unit, {"", Line().A(" *** MESSAGES FROM V.L.E. AND PHYSICAL PROPERTY CALCULATIONS,  AT")
                                            .F(8, 2, r.pressure()).A(r.p_label()).str(), ""});
                }
                any = true;
                write(c, unit, failed_point_text(r, i));
            }
            if (first && any && context.lines_per_page >= context.lines_used + 2) {
                write(c, unit, star_line());
                context.lines_used += 2;
            }
        } else if (kind == PROPERTY_PACKAGE_NOTE) {
            if (number == 6 && routed) continue;
            if (number < 1 || number > 6) continue;
            // The lines are reserved before the text is known, so a note that comes out empty
            // (note 4 with a T-h-x code that has no action) still takes them and may start a page.
            if (first) RESERVE_PRINT_LINES(c, context, number == 1 ? -1 : (number <= 3 ? 4 : 7));
            write(c, unit, package_note(c, r));
            if (first && number == 1) context.lines_used += 8;
        }
    }
}

}  // namespace wymo
