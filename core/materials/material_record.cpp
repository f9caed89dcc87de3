#include "core/materials/material_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/base/whole_number.h"

namespace wymo {

namespace {

// Unit factors from the record's unit set to the asked one. Column: 0 US to US, 1 SI to SI,
// 2 US to SI, 3 SI to US, 4 US to metric, 5 SI to metric. The metric set is the SI set with
// stresses and moduli in kgf/mm2 (x 0.101972).
using FactorRow = std::array<double, 6>;
constexpr FactorRow ONE{1, 1, 1, 1, 1, 1};
constexpr FactorRow DENSITY{1, 1, 27680, 0.000036127, 27680, 1};  // lb/in3, kg/m3
constexpr FactorRow LENGTH{1, 1, 25.4, 0.03937, 25.4, 1};          // in, mm
constexpr FactorRow STRESS{1000, 1, 6.894757, 145.037, 0.70307, 0.101972};  // ksi (psi out), MPa
constexpr FactorRow PER_LENGTH{1, 1, 1, 0.03937, 1, 1};            // words 26, 27
constexpr FactorRow CONDUCTIVITY{1, 1, 1.730735, 0.577789, 1.730735, 1};  // Btu/(h ft F), W/(m K)
constexpr FactorRow EXPANSION{0.000001, 0.000001, 0.0000018, 0.0000005555, 0.0000018, 0.000001};
constexpr FactorRow MODULUS{1, 0.001, 0.006894757, 0.145037, 0.00070307, 0.000101972};

// A held or record unit set of 2 or more counts as SI.
bool si_set(int64_t set) { return set >= 2; }

// The unit-set word of a record as the factors read it: 2 (SI) or 1. A word that is no number (a
// damaged bank) counts as not SI instead of reaching an integer conversion.
int64_t record_unit_set(float word) { return word >= 2.0f ? 2 : 1; }

int factor_column(int64_t held, int64_t asked) {
    const bool si = si_set(held);
    if (asked == 1) return si ? 3 : 0;
    if (asked == 2) return si ? 1 : 2;
    return si ? 5 : 4;
}

const FactorRow& word_factors(int64_t word) {
    switch (word) {
        case 11: return DENSITY;
        case 12: case 13: case 24: case 33: return LENGTH;
        case 20: case 21: case 32: return STRESS;
        case 26: case 27: return PER_LENGTH;
        default: return ONE;
    }
}

// A temperature table of the record: its words and unit factors.
struct TableSpan {
    int64_t first = 0;
    int64_t last = 0;
    const FactorRow* factors = &ONE;
};


TableSpan table_of(int64_t word) {
    if (word <= 145) return {CONDUCTIVITY_TABLE, 145, &CONDUCTIVITY};
    if (word <= 180) return {ALLOWABLE_TABLE, 180, &STRESS};
    if (word <= 205) return {YIELD_TABLE, 205, &STRESS};
    if (word <= 230) return {EXPANSION_TABLE, 230, &EXPANSION};
    if (word <= 250) return {MODULUS_TABLE, 250, &MODULUS};
    if (word <= 280) return {FURTHER_STRESS_TABLE, 280, &STRESS};
    return {TENSILE_TABLE, MATERIAL_RECORD_WORDS, &STRESS};
}

// Price factors by (held, asked) unit set: per weight, per length.
double price_unit_factor(int64_t held, int64_t asked, bool per_length) {
    const bool from_si = si_set(held), to_si = si_set(asked);
    if (from_si == to_si) return 1.0;
    if (per_length) return to_si ? 3.281 : 0.3048;
    return to_si ? 2.2046 : 0.45359;
}


// The value of a temperature table starting at word k, as the record holds it, brought to the
// asked set. Gaps (zero values) are bridged inside the table's own words only; without a non-zero
// value on either side there is no value (error code 1).
void table_answer(const MATERIAL_RECORD& r, int64_t k, int64_t mode, int64_t asked, double t,
                  MaterialAnswerWords& result, int64_t& error_code) {
    const TableSpan span = table_of(k);
    const FArray<float, MATERIAL_RECORD_WORDS>& w = r.words;
    const int64_t first_value = k + 4;
    const double T1 = w(k + 1), D = w(k + 2), TH = w(k + 3);
    // A negative step is treated as a zero one: no value. A temperature that is no number (from a
    // geometry or state that could not be formed) finds no node either: the table is not read.
    if (first_value > span.last || !(D > 0.0) || !std::isfinite(t) || !std::isfinite(T1)) {
        error_code = MATERIAL_NO_TABLE_VALUE;
        return;
    }
    const bool record_si = si_set(record_unit_set(w(2)));
    if (record_si && asked == 1) t = (t - 32.0) / 1.8;
    if (!record_si && asked >= 2) t = t * 1.8 + 32.0;

    double value = 0.0;
    if (t <= T1) {
        value = w(first_value);
    } else {
        if (t > TH) {
            error_code = MATERIAL_NO_TABLE_VALUE;
            const bool strength = k == ALLOWABLE_TABLE || k == YIELD_TABLE || k == TENSILE_TABLE;
            if (strength && mode != 4) return;
            t = TH;
        }
        if (t <= T1) {
            value = w(first_value);
        } else {
            auto node = [&](int64_t j) { return T1 + static_cast<double>(j - first_value) * D; };
            // The least n >= 0 with T1 + n D <= t <= T1 + (n + 1) D.
            const double steps = std::ceil((t - T1) / D) - 1.0;
            // A temperature of no number gives steps of no number: the first node, never a cast of it.
            const int64_t n = clamped_whole(steps, 0, 1000, 0);
            int64_t a = first_value + n;
            int64_t b = a + 1;
            while (a >= first_value && (a > span.last || w(a) == 0.0f)) --a;
            while (b <= span.last && w(b) == 0.0f) ++b;
            if (a < first_value) {
                error_code = MATERIAL_NO_TABLE_VALUE;
                return;
            }
            const double TA = node(a);
            if (b > span.last) {
                // Nothing to the right: only a temperature right on the last value answers.
                if (t != TA) {
                    error_code = MATERIAL_NO_TABLE_VALUE;
                    return;
                }
                value = w(a);
            } else {
                value = w(a) + (static_cast<double>(w(b)) - w(a)) / (node(b) - TA) * (t - TA);
            }
        }
    }
    result(1) = static_cast<float>(value * (*span.factors)[static_cast<std::size_t>(
                                               factor_column(record_unit_set(w(2)), asked))]);
}

}  // namespace

bool material_priced_per_length(float kind) { return kind == 2.0f || kind == 26.0f; }

void convert_material_words(MATERIAL_RECORD& record, int64_t held_set, int64_t held_currency, int64_t asked_set,
                            int64_t asked_currency, const FArray<float, MATERIAL_CURRENCIES>& rates) {
    FArray<float, MATERIAL_RECORD_WORDS>& w = record.words;
    const int col = factor_column(held_set, asked_set);
    for (int64_t i = 1; i <= MATERIAL_ANSWER_WORDS; ++i) {
        if (i != 10) w(i) = static_cast<float>(w(i) * word_factors(i)[static_cast<std::size_t>(col)]);
    }
    w(10) = static_cast<float>(w(10) * rates(asked_currency) / rates(held_currency) *
                               price_unit_factor(held_set, asked_set, material_priced_per_length(w(4))));
}

void answer_material_item(const MATERIAL_RECORD& r, const MaterialItemCall& a, MaterialAnswerWords& result,
                          int64_t& error_code, MaterialAnswerText& text) {
    if (a.item < 1 || a.item > MATERIAL_RECORD_WORDS) return;
    if (a.item <= MATERIAL_ANSWER_WORDS) {
        for (int64_t i = 1; i <= MATERIAL_ANSWER_WORDS; ++i) result(i) = r.words(a.item + i - 1);
        if ((a.mode == 0 || a.mode == 4) && a.unit_set >= 2) result(11) = static_cast<float>(result(11) / 1.0e9);
    } else if (a.item <= 60) {
        const int col = factor_column(record_unit_set(r.words(2)), a.unit_set);
        for (int64_t i = 1; a.item + i - 1 <= 60; ++i) {
            const int64_t w = a.item + i - 1;
            result(i) = static_cast<float>(r.words(w) * word_factors(w)[static_cast<std::size_t>(col)]);
        }
    } else if (a.item <= 120) {
        int64_t p = a.item - 60;
        if (a.text_set == 2) {
            if (p == 1) p = 31;
            if (p == 21) p = 51;
        } else if (p == 51) {
            p = 21;
        }
        const int64_t count = (p == 21 || p == 51) ? 40 : 80;
        // A span running past character 240 gives what lies within; the rest of the text stays.
        const int64_t first = 4 * (p - 1) + 1;
        for (int64_t i = 0; i < count && first + i <= MATERIAL_TEXT_LENGTH; ++i)
            text(static_cast<std::size_t>(1 + i)) = r.text(static_cast<std::size_t>(first + i));
    } else {
        int64_t k = a.item;
        if (k == 191 && a.code_group) k = YIELD_TABLE;
        table_answer(r, k, a.mode, a.unit_set, a.temperature, result, error_code);
    }
}

}  // namespace wymo
