// Writes the saturation table of the reference equations (the header named by its one argument):
// for each equation with a saturation curve, the saturated states on the grid of
// saturation_table_layout.h, from its lowest saturation temperature to 0.99 Tc, each as the
// equation's own solution. The build runs it, so the table is always that of the equations and evaluator it
// is built with; nothing here is kept in the source tree.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/properties/eos/helmholtz.h"
#include "data/saturation_table_layout.h"

namespace {

using namespace wymo;

// The row of one saturated state, in the order of SaturationTableColumn; false where the
// equation has no such state.
bool row_at(const HelmholtzEquation& e, double T, double (&row)[SATURATION_TABLE_COLUMNS]) {
    HelmholtzSaturation s{};
    if (!helmholtz_saturation_at_T(e, T, s)) return false;
    HelmholtzPoint L{}, V{};
    helmholtz_point(e, T, s.rho_liquid, L);
    helmholtz_point(e, T, s.rho_vapour, V);
    row[SATURATION_T_LN_P] = T * std::log(s.p);
    row[SATURATION_RHO_LIQUID] = s.rho_liquid;
    row[SATURATION_T_LN_RHO_VAPOUR] = T * std::log(s.rho_vapour);
    row[SATURATION_HR_LIQUID] = L.h - L.h0;
    row[SATURATION_HR_VAPOUR] = V.h - V.h0;
    row[SATURATION_CPR_LIQUID] = L.cp - L.cp0;
    row[SATURATION_CPR_VAPOUR] = V.cp - V.cp0;
    for (double v : row)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <header to write>\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const std::string partial = path + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (out == nullptr) {
        std::perror(partial.c_str());
        return 1;
    }
    std::fprintf(out,
                 "#pragma once\n// Written by the build (scripts/saturation_table.cpp): the saturated states of each\n"
                 "// reference equation on its grid. Not to be edited.\n#include <cstdint>\n\n"
                 "#include \"data/saturation_table_layout.h\"\n\nnamespace wymo {\n\n");
    SaturationTableEntry entries[41] = {};
    for (int64_t code = 1; code <= 40; ++code) {
        const HelmholtzEquation* e = reference_equation(code);
        if (e == nullptr || e->pseudo_pure) continue;
        const double T_low = helmholtz_saturation_low_end(*e);
        const double tr_low = T_low / e->T_critical;
        const double w_low = std::log(tr_low / (1.0 - tr_low));
        const double w_high = std::log(SATURATION_TABLE_TOP / (1.0 - SATURATION_TABLE_TOP));
        const double step = (w_high - w_low) / static_cast<double>(SATURATION_TABLE_NODES - 1);
        double rows[SATURATION_TABLE_NODES][SATURATION_TABLE_COLUMNS];
        bool whole = w_high > w_low;
        for (int64_t k = 0; k < SATURATION_TABLE_NODES && whole; ++k) {
            // The ends are the range's own temperatures, not sums of steps that may round past them.
            const double w = w_low + step * static_cast<double>(k);
            const double T = (k == 0)                            ? T_low
                             : (k == SATURATION_TABLE_NODES - 1) ? SATURATION_TABLE_TOP * e->T_critical
                                                                 : e->T_critical / (1.0 + std::exp(-w));
            whole = row_at(*e, T, rows[k]);
        }
        if (!whole) {
            // The equation keeps its solved saturation: a table with a gap would be worse than none.
            std::fprintf(stderr, "saturation table: %s has no whole saturation curve; it is left out\n",
                         std::string(e->name).c_str());
            continue;
        }
        std::fprintf(out, "inline constexpr double SATURATION_ROWS_%lld[%lld][%lld] = {\n", static_cast<long long>(code),
                     static_cast<long long>(SATURATION_TABLE_NODES), static_cast<long long>(SATURATION_TABLE_COLUMNS));
        for (const auto& row : rows) {
            std::fprintf(out, "    {");
            for (int64_t c = 0; c < SATURATION_TABLE_COLUMNS; ++c)
                std::fprintf(out, "%s%.17g", c == 0 ? "" : ", ", row[c]);
            std::fprintf(out, "},\n");
        }
        std::fprintf(out, "};\n\n");
        entries[code] = {w_low, step, SATURATION_TABLE_NODES, nullptr};
    }
    std::fprintf(out, "inline constexpr SaturationTableEntry SATURATION_TABLES[41] = {\n    {},\n");
    for (int64_t code = 1; code <= 40; ++code) {
        const SaturationTableEntry& t = entries[code];
        if (t.nodes == 0)
            std::fprintf(out, "    {},\n");
        else
            std::fprintf(out, "    {%.17g, %.17g, %lld, SATURATION_ROWS_%lld},\n", t.w_low, t.w_step,
                         static_cast<long long>(t.nodes), static_cast<long long>(code));
    }
    std::fprintf(out, "};\n\n}  // namespace wymo\n");
    // Written whole or not at all: a failed write leaves no table for the build to take.
    const bool written = !std::ferror(out);
    if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
