#include "engine/host/run_summary.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "core/base/farray.h"
#include "core/base/line_format.h"
#include "core/pages/report_units.h"
#include "core/reports/result_summary.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

// Quantity kinds of the report unit tables.
constexpr int64_t KIND_TEMPERATURE = 3, KIND_HEAT_LOAD = 6, KIND_LENGTH = 1, KIND_PRESSURE_LOSS = 13;
constexpr int64_t KIND_AREA = 2, KIND_SHAFT_POWER = 24, KIND_SMALL_PRESSURE_LOSS = 26, KIND_WEIGHT = 34;

struct UnitNames {
    std::string_view heat_load, temperature, pressure_loss, area, power, small_pressure_loss, weight;
};

// The names the brief output's unit lines give these quantities in each set.
UnitNames unit_names(int64_t set) {
    if (set == 1) return {"kW", "C", "bar", "m2", "kW", "Pa", "kg"};
    if (set == 2) return {"Btu/hr", "F", "psi", "ft2", "bhp", "in H2O", "lb"};
    return {"kcal/hr", "C", "kgf/cm2", "m2", "kW", "Pa", "kg"};
}

// A value with n significant figures, without an exponent: 151.234 -> "151", 0.000912 -> "0.000912",
// 12345 -> "12300".
std::string significant(double v, int n) {
    if (v == 0.0 || !std::isfinite(v)) return v == 0.0 ? "0" : format_F(12, n - 1, v);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::max(0, n - 1 - magnitude);
    const double step = std::pow(10.0, magnitude - n + 1);
    const double rounded = decimals > 0 ? v : std::round(v / step) * step;
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << rounded;
    return out.str();
}

std::optional<double> result(const ScalarMap& results, std::string_view name) {
    const ScalarLink* link = results[name];
    if (link == nullptr || link->isEmpty()) return std::nullopt;
    double v = 0;
    link->get_szValuePureSI(v);
    return v;
}

double converted(double si, int64_t kind, int64_t set) {
    FArray<double, 1> v{si};
    FArray<int64_t, 1> k{kind};
    TO_OUTPUT_UNITS(v.flat(), k.flat(), 1, set, 1);
    return v(1);
}

// Without the field's leading blanks, and without the point a field of no decimals ends on
// ("1079." reads as 1079).
std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    if (s.size() > 1 && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string summary_status_text(int64_t run_status, int64_t warnings) {
    return summary_status(run_status, warnings).str();
}

std::string summary_status_word(int64_t run_status) {
    std::string status = summary_status_text(run_status, 0);
    if (const std::size_t count = status.find(" - WITH"); run_status == 2 && count != std::string::npos)
        status.resize(count);
    return status;
}

std::string run_summary_line(const ScalarMap& results, int64_t unit_set, std::string_view status) {
    const UnitNames u = unit_names(unit_set);
    // Each value as its field on the sheet prints it, without the field's leading blanks.
    auto field = [&](std::string_view name, int64_t kind, auto format) -> std::string {
        const std::optional<double> v = result(results, name);
        if (!v) return "-";
        return trimmed(format(converted(*v, kind, unit_set)));
    };
    // The duty as a magnitude: the sign of the tube-side balance says which side takes the heat.
    const std::string duty = field("HtLdTotalTS", KIND_HEAT_LOAD, [](double v) {
        return format_F(9, std::fabs(v) >= 1000.0 ? 0 : 3, std::fabs(v));
    });
    std::string heated;
    if (const std::optional<double> load = result(results, "HtLdTotalTS"); load && *load != 0.0)
        heated = *load > 0.0 ? " (x-side heated)" : " (tube side heated)";
    auto temperature = [](double v) { return format_F(7, 1, v); };
    const std::string t_ts = field("TempOutTS", KIND_TEMPERATURE, temperature);
    const std::string t_ot = field("TempOutOT", KIND_TEMPERATURE, temperature);
    // The sheet widens the tube-side loss when either pitch is 100 or more in the output unit.
    bool wide = false;
    for (std::string_view pitch : {"TubePitFR", "TubePitRD"})
        if (const std::optional<double> p = result(results, pitch))
            wide = wide || converted(*p, KIND_LENGTH, unit_set) >= 100.0;
    const std::string dp_ts =
        field("PresDropCalcTS", KIND_PRESSURE_LOSS, [wide](double v) { return format_F(wide ? 9 : 8, 3, v); });
    const std::string dp_ot =
        field("PresDropCalcOT", KIND_SMALL_PRESSURE_LOSS, [](double v) { return significant(v, 3); });
    auto three = [](double v) { return significant(v, 3); };
    const std::string bare = field("EffSurfTotalBare", KIND_AREA, three);
    const std::string extended = field("EffSurfTotal", KIND_AREA, three);
    // The shaft power a fan takes in the summer design case, times the unit's fans.
    std::string power = "-";
    if (const std::optional<double> per_fan = result(results, "BrakePowerSummer"))
        if (const std::optional<double> fans = result(results, "NumFans"))
            power = trimmed(significant(converted(*per_fan * *fans, KIND_SHAFT_POWER, unit_set), 3));
    const std::string weight = field("WtUnitEmpty", KIND_WEIGHT, three);
    const std::string weight_full = field("WtUnitFull", KIND_WEIGHT, three);

    auto with_unit = [](const std::string& v, std::string_view unit) {
        return v == "-" ? v : v + " " + std::string(unit);
    };
    std::string line = "duty " + with_unit(duty, u.heat_load) + heated + "; outlet " + with_unit(t_ts, u.temperature) +
                       " tube side, " + with_unit(t_ot, u.temperature) + " x-side; pressure loss " +
                       with_unit(dp_ts, u.pressure_loss) + " tube side, " + with_unit(dp_ot, u.small_pressure_loss) +
                       " x-side; area " + with_unit(bare, u.area) + " bare, " + with_unit(extended, u.area) +
                       " extended; fan shaft power " + with_unit(power, u.power) + " (unit, summer); weight " +
                       with_unit(weight, u.weight) + " empty, " + with_unit(weight_full, u.weight) + " full";
    if (!status.empty()) line += "; " + std::string(status);
    return line;
}

}  // namespace wymo
