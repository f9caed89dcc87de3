#pragma once
// The report unit tables: per quantity kind (1-50) and output unit set, the 14-character unit
// label and the factor that turns an SI value into the set's unit (output = SI value x 1/factor).
// Sets: 0 pure SI (factors only, no labels), 1 SI, 2 British, 3 metric. Kinds 41-50 are spare:
// blank labels and factor 1 in every set, as is the whole of set 0.
//
// The factors are the rounded decimals the reports have always printed with (0.55556 for the
// degree Fahrenheit, 6894.76 for the psi): printed values depend on these digits, so they are kept
// as they stand and are not merged with the property package's own unit table, which rounds
// differently. The British kind-21 label "(1/FT" lacks its closing parenthesis; no report prints
// kind 21, and the text is kept as the reports have always held it.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

inline constexpr int64_t QUANTITY_KIND_COUNT = 50;
inline constexpr int64_t OUTPUT_UNIT_SET_COUNT = 3;  // labelled sets 1-3; set 0 has factors only
inline constexpr int64_t LAST_TABLED_KIND = 40;      // kinds 41-50 are spare

inline constexpr int64_t OUTPUT_SET_PURE_SI = 0;
inline constexpr int64_t OUTPUT_SET_SI = 1;
inline constexpr int64_t OUTPUT_SET_BRITISH = 2;
inline constexpr int64_t OUTPUT_SET_METRIC = 3;

// Quantity kinds with a rule of their own in the conversion.
inline constexpr int64_t KIND_TEMPERATURE = 3;              // absolute: offset from 273.15 K
inline constexpr int64_t KIND_TEMPERATURE_DIFFERENCE = 40;  // factor alone

using UnitLabel = FixedText<14>;

// One kind in the three labelled sets, as the reports' unit table lists it.
struct ReportUnitRow {
    int64_t kind;
    const char* si_label;
    double si_factor;
    const char* british_label;
    double british_factor;
    const char* metric_label;
    double metric_factor;
};

inline constexpr ReportUnitRow REPORT_UNIT_ROWS[LAST_TABLED_KIND] = {
    // kind  SI                   British                       metric
    { 1, "(MM)",         0.001,       "(IN)",          0.0254,     "(MM)",          0.001},
    { 2, "(M2)",         1.0,         "(FT2)",         0.092903,   "(M2)",          1.0},
    { 3, "(C)",          1.0,         "(F)",           0.55556,    "(C)",           1.0},
    { 4, "(KG/H)",       0.000277778, "(LB/H)",        0.000126,   "(KG/H)",        0.000277778},
    { 5, "(KG/S M2)",    1.0,         "(LB/H FT2)",    0.00135623, "(KG/S M2)",     1.0},
    { 6, "(KW)",         1000.0,      "(BTU/H)",       0.293071,   "(KCAL/H)",      1.163},
    { 7, "(W/M2 K)",     1.0,         "(BTU/H FT2 F)", 5.67826,    "(KCAL/H M2 C)", 1.163},
    { 8, "(M2 K/W)",     1.0,         "(H FT2 F/BTU)", 0.1761103,  "(H M2 C/KCAL)", 0.859845},
    { 9, "(KW/M2)",      1000.0,      "(BTU/H FT2)",   3.15459,    "(KCAL/H M2)",   1.163},
    {10, "(M/S)",        1.0,         "(FT/S)",        0.3048,     "(M/S)",         1.0},
    {11, "(KG M/S)",     1.0,         "(LB FT/S)",     0.138255,   "(KG M/S)",      1.0},
    {12, "(BAR ABS)",    100000.0,    "(PSIA)",        6894.76,    "(KGF/CM2 ABS)", 98066.5},
    {13, "(BAR)",        100000.0,    "(PSI)",         6894.76,    "(KGF/CM2)",     98066.5},
    {14, "(MM H2O)",     9.80665,     "(IN H2O)",      249.089,    "(MM H2O)",      9.80665},
    {15, "(KG/M3)",      1.0,         "(LB/FT3)",      16.0185,    "(KG/M3)",       1.0},
    {16, "(KJ/KG C)",    1000.0,      "(BTU/LB F)",    4186.8,     "(KCAL/KG C)",   4186.8},
    {17, "(CENTIPOISE)", 0.001,       "(CENTIPOISE)",  0.001,      "(CENTIPOISE)",  0.001},
    {18, "(W/M K)",      1.0,         "(BTU/H FT F)",  1.73073,    "(KCAL/H M C)",  1.163},
    {19, "(DYN/CM)",     0.001,       "(DYN/CM)",      0.001,      "(DYN/CM)",      0.001},
    {20, "(KJ/KG)",      1000.0,      "(BTU/LB)",      2326.0,     "(KCAL/KG)",     4186.8},
    {21, "(1/M)",        1.0,         "(1/FT",         3.28084,    "(1/M)",         1.0},
    {22, "(M2/S)",       1.0,         "(FT2/S)",       0.092903,   "(M2/S)",        1.0},
    {23, "(MJ/KG)",      1000000.0,   "(MBTU/LB)",     2.326e9,    "(MCAL/KG)",     4.1868e6},
    {24, "(KW)",         1000.0,      "(BHP)",         745.7,      "(KW)",          1000.0},
    {25, "(/M)",         1.0,         "(/IN)",         39.37,      "(/M)",          1.0},
    {26, "(PA)",         1.0,         "(INS H2O)",     249.089,    "(PA)",          1.0},
    {27, "(PA)",         1.0,         "(INS H2O)",     249.089,    "(MM H2O)",      9.80665},
    {28, "(M)",          1.0,         "(FT)",          0.3048,     "(M)",           1.0},
    {29, "(CENTISTOKE)", 0.000001,    "(CENTISTOKE)",  0.000001,   "(CENTISTOKE)",  0.000001},
    {30, "(M3/S)",       1.0,         "(FT3/MIN)",     0.00047195, "(M3/S)",        1.0},
    {31, "(REV/M)",      1.0,         "(REV/M)",       1.0,        "(REV/M)",       1.0},
    {32, "(1/M2)",       1.0,         "(1/FT2)",       10.763915,  "(1/M2)",        1.0},
    {33, "(M/S2)",       1.0,         "(FT/S2)",       0.3048,     "(M/S2)",        1.0},
    {34, "(KG)",         1.0,         "(LB)",          0.4535923,  "(KG)",          1.0},
    {35, "(KG/M2)",      1.0,         "(LB/FT2)",      4.88243,    "(KG/M2)",       1.0},
    {36, "(M3/KG)",      1.0,         "(FT3/LB)",      0.062428,   "(M3/KG)",       1.0},
    {37, "(MN/M2)",      1000000.0,   "(MPSI)",        6.89476e9,  "(MKGF/CM2)",    9.80665e10},
    {38, "(M3)",         1.0,         "(FT3)",         0.028317,   "(M3)",          1.0},
    {39, "(KG/M S2)",    1.0,         "(LB/FT S2)",    1.4882,     "(KG/M S2)",     1.0},
    {40, "(K)",          1.0,         "(F)",           0.55556,    "(C)",           1.0}};

namespace report_units_detail {
constexpr bool fits_label(const char* s) {
    int64_t n = 0;
    while (s[n] != '\0') ++n;
    return n <= 14;
}
// Row k holds kind k, and every label fits its 14 characters.
constexpr bool rows_in_kind_order() {
    for (int64_t k = 1; k <= LAST_TABLED_KIND; ++k) {
        const ReportUnitRow& r = REPORT_UNIT_ROWS[k - 1];
        if (r.kind != k) return false;
        if (!fits_label(r.si_label) || !fits_label(r.british_label) || !fits_label(r.metric_label)) return false;
    }
    return true;
}
static_assert(rows_in_kind_order());

constexpr FArrayB<UnitLabel, Dim<1, QUANTITY_KIND_COUNT>, Dim<1, OUTPUT_UNIT_SET_COUNT>> make_labels() {
    FArrayB<UnitLabel, Dim<1, QUANTITY_KIND_COUNT>, Dim<1, OUTPUT_UNIT_SET_COUNT>> t{};
    for (const ReportUnitRow& r : REPORT_UNIT_ROWS) {
        t(r.kind, OUTPUT_SET_SI) = r.si_label;
        t(r.kind, OUTPUT_SET_BRITISH) = r.british_label;
        t(r.kind, OUTPUT_SET_METRIC) = r.metric_label;
    }
    return t;
}

constexpr FArrayB<double, Dim<1, QUANTITY_KIND_COUNT>, Dim<0, OUTPUT_UNIT_SET_COUNT>> make_factors() {
    FArrayB<double, Dim<1, QUANTITY_KIND_COUNT>, Dim<0, OUTPUT_UNIT_SET_COUNT>> t{};
    t.fill(1.0);
    for (const ReportUnitRow& r : REPORT_UNIT_ROWS) {
        t(r.kind, OUTPUT_SET_SI) = r.si_factor;
        t(r.kind, OUTPUT_SET_BRITISH) = r.british_factor;
        t(r.kind, OUTPUT_SET_METRIC) = r.metric_factor;
    }
    return t;
}
}  // namespace report_units_detail

// Indexed (kind, set 1-3); stored set after set, as the writers that read it directly expect.
inline constexpr FArrayB<UnitLabel, Dim<1, QUANTITY_KIND_COUNT>, Dim<1, OUTPUT_UNIT_SET_COUNT>> UNIT_LABEL_TABLE =
    report_units_detail::make_labels();
// Indexed (kind, set 0-3); the size of one output unit in SI units.
inline constexpr FArrayB<double, Dim<1, QUANTITY_KIND_COUNT>, Dim<0, OUTPUT_UNIT_SET_COUNT>> OUTPUT_UNIT_FACTORS =
    report_units_detail::make_factors();

// A shifted column or row fails here, not in a report.
static_assert(UNIT_LABEL_TABLE(7, OUTPUT_SET_BRITISH) == "(BTU/H FT2 F)");
static_assert(UNIT_LABEL_TABLE(12, OUTPUT_SET_METRIC) == "(KGF/CM2 ABS)");
static_assert(UNIT_LABEL_TABLE(45, OUTPUT_SET_SI) == "");
static_assert(OUTPUT_UNIT_FACTORS(13, OUTPUT_SET_BRITISH) == 6894.76);
static_assert(OUTPUT_UNIT_FACTORS(30, OUTPUT_SET_BRITISH) == 0.00047195);
static_assert(OUTPUT_UNIT_FACTORS(8, OUTPUT_SET_METRIC) == 0.859845);
static_assert(OUTPUT_UNIT_FACTORS(1, OUTPUT_SET_PURE_SI) == 1.0 && OUTPUT_UNIT_FACTORS(41, OUTPUT_SET_BRITISH) == 1.0);

}  // namespace wymo
