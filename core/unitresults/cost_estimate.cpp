#include "core/unitresults/cost_estimate.h"

#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/materials/material_blocks.h"
#include "core/materials/material_names.h"
#include "core/materials/material_property.h"
#include "core/run/blocks_q.h"
#include "core/run/file_paths.h"
#include "core/run/unit_words_blocks.h"
#include "core/unitresults/cost_elements.h"

namespace wymo {

namespace {

constexpr double M_TO_IN = 39.37007874015748;
constexpr double PER_M_TO_PER_IN = 0.025400050800101603;
constexpr int64_t COST_UNIT = 14;
constexpr int64_t JOB_FOLDER = 4;
// Unformatted, direct access, an existing file: the same letters the material databanks use.
constexpr const char* COST_ACCESS = "DUDFORZZ";
constexpr int64_t TUBE_FORM = 8;
constexpr int64_t PLATE_FORM = 6;
constexpr int64_t PLATE_FIN = 7;
constexpr int64_t PLAIN_TUBE = 8;

// Record 1 of one databank into its words; false (after the console line) when it cannot be read.
bool read_cost_databank(Core& c, const CostDatabank& bank, float* words) {
    STANDARD_COST_DATA& d = c.STANDARD_COST_DATA;
    d.key = bank.key;
    int64_t status = 0;
    std::vector<std::byte> bytes(static_cast<std::size_t>(bank.bytes));
    OPEN_CLOSE_UNIT(c, 1, COST_UNIT, bank.key, "PDA", JOB_FOLDER, bank.bytes, 0, COST_ACCESS, status);
    const bool read = status == 0 && c.units.read_record(COST_UNIT, 1, bytes) == UnitStatus::Ok;
    if (status == 0) OPEN_CLOSE_UNIT(c, 2, COST_UNIT, bank.key, "PDA", JOB_FOLDER, 0, 0, COST_ACCESS, status);
    if (!read) {
        material_console_line(c, std::string("0EXECUTION TERMINATED READING T-ROVAL DATA FILE:") + bank.key);
        return false;
    }
    for (int64_t k = 0; k < bank.bytes / 4; ++k) words[k] = get_le_f32(bytes, static_cast<std::size_t>(4 * k));
    return true;
}

// The four databanks, until one estimate has read them all (the price list only when it exists).
bool read_cost_databanks(Core& c) {
    STANDARD_COST_DATA& d = c.STANDARD_COST_DATA;
    if (d.databanks_read != 0) return true;
    if (!read_cost_databank(c, COST_DATABANKS[0], d.operating.data())) return false;
    if (!read_cost_databank(c, COST_DATABANKS[1], d.labour.data())) return false;
    if (!read_cost_databank(c, COST_DATABANKS[2], d.machining.data())) return false;
    int64_t missing = 0;
    SESSION_SERVICE(c, 3, missing, COST_DATABANKS[3].key, "PDA     ", "", JOB_FOLDER, 0, 0, 0, 0);
    if (missing == 0 && !read_cost_databank(c, COST_DATABANKS[3], d.price_list.data())) return false;
    d.databanks_read = 1;
    return true;
}

double price_of(Core& c, int64_t material) {
    double p = 0;
    MATERIAL_PROPERTY(c, MATERIAL_PRICE, MATERIAL_UNITS_PURE_SI, material, 0.0, p);
    return p;
}

}  // namespace

void COST_ESTIMATE(Core& c) {
    UNIT_RESULT_WORDS& w = c.UNIT_RESULT_WORDS;
    w.CSTOTW = w.CSLABW = w.CSTUBW = w.CSMATW = w.CSFANW = MISSING_VALUE;
    if (!read_cost_databanks(c)) return;
    const STANDARD_COST_DATA& data = c.STANDARD_COST_DATA;
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;

    const double D = t.DITUEQ(1) * M_TO_IN, wall = t.DDTUWQ(1) * M_TO_IN, L = t.ZDTUTQ * M_TO_IN;
    // The bay width of the design limits, else the one given with the input.
    const double bay_width = w.SEARCH_BAY_WIDTH != MISSING_VALUE ? w.SEARCH_BAY_WIDTH : c.QFANHW.unnamed_after_TTFAWQ(2);
    const double B = bay_width * M_TO_IN, F = c.QFANHW.DIFAEQ * M_TO_IN;
    const double d = t.XDFNLQ(1) * M_TO_IN, s = t.ZDFNTQ(1) * M_TO_IN, n = t.ZDFNFQ(1) * PER_M_TO_PER_IN;
    if (w.JSTDMQ == 0) w.JSTDMQ = 1;
    const int64_t standard = w.JSTDMQ;

    // Tubes, with the price of material index 1 in place of a missing one.
    int64_t m = 0;
    MATERIAL_STANDARD_CODE(c, standard, t.JEXMTQ(1), TUBE_FORM, 0.0, m);
    double p_t = price_of(c, m);
    if (p_t <= 0) {
        MATERIAL_STANDARD_CODE(c, standard, 1, TUBE_FORM, 0.0, m);
        p_t = price_of(c, m);
        if (p_t <= 0) return;
    }
    const double C_t = (D * D - (D - 2 * wall) * (D - 2 * wall)) / 0.1781 * p_t;

    // Fins per foot of tube.
    const int64_t fin = t.JTPFNQ(1);
    double C_f = 0;
    if (fin != PLAIN_TUBE) {
        int64_t m_f = 0;
        MATERIAL_STANDARD_CODE(c, standard, t.JEXMTQ(2), PLATE_FORM, 0.0, m_f);
        double p_f = price_of(c, m_f), rho_f = 0;
        MATERIAL_PROPERTY(c, MATERIAL_DENSITY, MATERIAL_UNITS_US, m_f, 0.0, rho_f);
        if (p_f <= 0) {
            p_f = price_of(c, 1);  // the price of index 1; the fin density stays
            if (p_f <= 0) return;
        }
        double W_f = 0;
        if (fin == PLATE_FIN) {
            const int64_t tubes_of_bay = u.NBNBYQ * b.NTURMQ * b.NTURWQ;
            W_f = tubes_of_bay > 0 ? d * B * s * n * rho_f / static_cast<double>(tubes_of_bay) : 0;
        } else {
            W_f = 3.1415 * (d * d - D * D) * 0.25 * s * n * 12 * rho_f;
        }
        C_f = W_f * p_f;
    }
    const double X = fin == 1 || fin == 10 ? C_t : C_t + C_f;
    const double C = (X + 0.25 * X) * (1 + data.labour(28) / 100);

    // Header boxes and tube sheets.
    const UNIT_RESULT_WORDS& pl = w;
    const double HL = u.DDHDLQ * M_TO_IN, HW = u.DDHDWQ * M_TO_IN;
    const int64_t N = b.NTUBNQ;
    double weight = 0, H1 = 0, H2 = 0, H3 = 0, H4 = 0, M1 = 0, M2 = 0, M3 = 0, M4 = 0;
    BOX_ELEMENT_COST(c, u.JTPHDQ, t.JEXMTQ(6), standard, HL, u.DDHDIQ * M_TO_IN, HW, pl.DDHLIQ * M_TO_IN,
                     pl.DDPLTQ * M_TO_IN, N, D, weight, H1, M1);
    const bool two_headers = u.JBNUBQ <= 1;
    if (two_headers)
        BOX_ELEMENT_COST(c, u.JTPHDQ, t.JEXMTQ(6), standard, HL, u.DDHDOQ * M_TO_IN, HW, pl.DDHLOQ * M_TO_IN,
                         pl.DDPLTQ * M_TO_IN, N, D, weight, H2, M2);
    const int64_t sheet_material = t.unnamed_after_JEXMTQ(1);  // the tube-sheet material
    PLATE_ELEMENT_COST(c, sheet_material, standard, HL, HW, pl.DDTSHQ * M_TO_IN, N, D, weight, H3, M3);
    if (two_headers) PLATE_ELEMENT_COST(c, sheet_material, standard, HL, HW, pl.DDTSOQ * M_TO_IN, N, D, weight, H4, M4);

    // Totals.
    const double Nr = static_cast<double>(N), bay = static_cast<double>(u.NBNBYQ), y = static_cast<double>(u.NBYUNQ);
    const double A = L * B / 144;  // face area, ft2
    const double E = 5 * Nr * D * 3.1416 / 105 / 0.5 * 2 * bay * y;
    const double hours = (H1 + H2) * bay * y + (H3 + H4) * bay * y + A * y + E;
    w.CSLABW = hours * data.labour(34) * (1 + data.labour(35) / 100);
    w.CSFANW = (F / 12) * (F / 12) * 3.1415 * 0.25 * static_cast<double>(u.NFABYQ) * 40 * y;
    // The two fixed items are counted once per unit.
    w.CSMATW = 0.2 * (20 * A + 5000) + 0.2 * (10 * A + 5000) + (M3 + M4 + M1 + M2) * bay * y;
    w.CSTUBW = C * (L / 12) * Nr * bay * y;
    w.CSTOTW = w.CSFANW + w.CSLABW + w.CSMATW + w.CSTUBW;
}

}  // namespace wymo
