#include "core/unitresults/cost_estimate.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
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
#include "core/run/messages.h"
#include "core/unitresults/cost_databank_files.h"
#include "core/unitresults/cost_elements.h"
#include "data/code_words.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr double M_TO_IN = 39.37007874015748;
constexpr double PER_M_TO_PER_IN = 0.025400050800101603;
// A unit of their own: the databanks were once read on 14, the monitor file's unit, and the first
// estimate that found them closed the monitor file for the rest of the run.
constexpr int64_t COST_UNIT = 77;
constexpr int64_t JOB_FOLDER = 4;
constexpr int64_t PROGRAM_FOLDER = 1;
// Unformatted, direct access, an existing file: the same letters the material databanks use.
constexpr const char* COST_ACCESS = "DUDFORZZ";
constexpr int64_t TUBE_FORM = 8;
constexpr int64_t PLATE_FORM = 6;

// A databank runs on past its one record: a file of another layout, two files joined, or one
// written by hand. Only the record is read, so the rest is named, never taken in silence; the
// estimate goes on with the record when its words pass.
void name_bytes_past_record(Core& c, const CostDatabank& bank, const std::string& file) {
    std::error_code ec;
    const std::uintmax_t size = file.empty() ? 0 : std::filesystem::file_size(file, ec);
    if (ec || size <= static_cast<std::uintmax_t>(bank.bytes)) return;
    const std::uintmax_t past = size - static_cast<std::uintmax_t>(bank.bytes);
    auto& named = c.STANDARD_COST_DATA.bytes_past_record;
    named.emplace_back(std::string(bank.key) + ": " + std::to_string(size) + " bytes, its record " +
                           std::to_string(bank.bytes) + "; the " + std::to_string(past) +
                           " bytes past it are not read, in ",
                       file);
    record_message_with_text(c, MSG_COST_DATABANK_BYTES_PAST_RECORD, 2, named.back().first, named.back().second);
}

// Record 1 of one databank into its words; false (after the console line) when it cannot be read,
// or (after warning 5019) when a word of it is one the word list would refuse.
bool read_cost_databank(Core& c, const CostDatabank& bank, float* words) {
    STANDARD_COST_DATA& d = c.STANDARD_COST_DATA;
    d.key = bank.key;
    // Looked for where the open below looks (the shared data folder, the job folder, the
    // program's databank folder) without opening: a bank that is not there is no failed open.
    int64_t missing_here = 0, missing_there = 0;
    SESSION_SERVICE(c, 3, missing_here, bank.key, "PDA     ", "", JOB_FOLDER, 0, 0, 0, 0);
    SESSION_SERVICE(c, 3, missing_there, bank.key, "PDA     ", "", PROGRAM_FOLDER, 0, 0, 0, 0);
    if (missing_here != 0 && missing_there != 0) {
        material_console_line(c, std::string(COST_DATABANK_ABSENT_LINE) + bank.key);
        return false;
    }
    int64_t status = 0;
    std::vector<std::byte> bytes(static_cast<std::size_t>(bank.bytes));
    OPEN_CLOSE_UNIT(c, 1, COST_UNIT, bank.key, "PDA", JOB_FOLDER, bank.bytes, 0, COST_ACCESS, status);
    const bool read = status == 0 && c.units.read_record(COST_UNIT, 1, bytes) == UnitStatus::Ok;
    const std::string file = status == 0 ? c.units.inquire(COST_UNIT).name : std::string();
    if (status == 0) OPEN_CLOSE_UNIT(c, 2, COST_UNIT, bank.key, "PDA", JOB_FOLDER, 0, 0, COST_ACCESS, status);
    if (!read) {
        material_console_line(c, std::string(COST_DATABANK_UNREAD_LINE) + bank.key);
        return false;
    }
    for (int64_t k = 0; k < bank.bytes / 4; ++k) words[k] = get_le_f32(bytes, static_cast<std::size_t>(4 * k));
    name_bytes_past_record(c, bank, file);
    const int64_t place = &bank - COST_DATABANKS;
    if (const auto problem = stored_cost_databank_problem(place, words, bank.bytes / 4)) {
        // Named once in a run, with the file; the estimate is not made.
        record_message_with_text(c, MSG_COST_DATABANK_WORD_REFUSED, 2, *problem + ", in ", file);
        return false;
    }
    return true;
}

// The four databanks, until one estimate has read them all (the price list only when it exists).
bool read_cost_databanks(Core& c) {
    STANDARD_COST_DATA& d = c.STANDARD_COST_DATA;
    if (d.databanks_read != 0) {
        for (const auto& [head, file] : d.bytes_past_record)
            record_message_with_text(c, MSG_COST_DATABANK_BYTES_PAST_RECORD, 2, head, file);
        return true;
    }
    d.bytes_past_record.clear();
    if (!read_cost_databank(c, COST_DATABANKS[0], d.operating.data())) return false;
    if (!read_cost_databank(c, COST_DATABANKS[1], d.labour.data())) return false;
    if (!read_cost_databank(c, COST_DATABANKS[2], d.machining.data())) return false;
    int64_t missing = 0;
    SESSION_SERVICE(c, 3, missing, COST_DATABANKS[3].key, "PDA     ", "", JOB_FOLDER, 0, 0, 0, 0);
    if (missing == 0 && !read_cost_databank(c, COST_DATABANKS[3], d.price_list.data())) return false;
    // A price list that is there but no file (a folder, a link to nothing) is no absent price
    // list: the estimate would end for want of its prices with nothing said.
    if (missing != 0 && databank_path_taken(c, COST_DATABANKS[3].key, "PDA     ", JOB_FOLDER)) {
        material_console_line(c, std::string(COST_DATABANK_UNREAD_LINE) + COST_DATABANKS[3].key);
        return false;
    }
    d.databanks_read = 1;
    return true;
}

double price_of(Core& c, int64_t material) {
    double p = 0;
    MATERIAL_PROPERTY(c, MATERIAL_PRICE, MATERIAL_UNITS_PURE_SI, material, 0.0, p);
    return p;
}

}  // namespace

void COST_ESTIMATE(Core& c, const CostEstimateArgs& a) {
    a.CSTOTW = a.CSLABW = a.CSTUBW = a.CSMATW = a.CSFANW = MISSING_VALUE;
    if (!read_cost_databanks(c)) return;
    const STANDARD_COST_DATA& data = c.STANDARD_COST_DATA;

    const double D = a.DITUEQ * M_TO_IN, wall = a.DDTUWQ * M_TO_IN, L = a.ZDTUTQ * M_TO_IN;
    const double B = a.bay_width * M_TO_IN, F = a.DIFAEQ * M_TO_IN;
    const double d = a.XDFNLQ * M_TO_IN, s = a.ZDFNTQ * M_TO_IN, n = a.ZDFNFQ * PER_M_TO_PER_IN;
    if (a.JSTDMQ == 0) a.JSTDMQ = 1;
    const int64_t standard = a.JSTDMQ;

    // Tubes, with the price of material index 1 in place of a missing one.
    int64_t m = 0;
    MATERIAL_STANDARD_CODE(c, standard, a.tube_material, TUBE_FORM, 0.0, m);
    double p_t = price_of(c, m);
    if (p_t <= 0) {
        MATERIAL_STANDARD_CODE(c, standard, 1, TUBE_FORM, 0.0, m);
        p_t = price_of(c, m);
        if (p_t <= 0) return;
    }
    const double C_t = (D * D - (D - 2 * wall) * (D - 2 * wall)) / 0.1781 * p_t;

    // Fins per foot of tube.
    double C_f = 0;
    if (a.JTPFNQ != FIN_TYPE_PLAIN) {
        int64_t m_f = 0;
        MATERIAL_STANDARD_CODE(c, standard, a.fin_material, PLATE_FORM, 0.0, m_f);
        double p_f = price_of(c, m_f), rho_f = 0;
        MATERIAL_PROPERTY(c, MATERIAL_DENSITY, MATERIAL_UNITS_US, m_f, 0.0, rho_f);
        if (p_f <= 0) {
            p_f = price_of(c, 1);  // the price of index 1; the fin density stays
            if (p_f <= 0) return;
        }
        double W_f = 0;
        if (a.JTPFNQ == FIN_TYPE_TUBE_IN_PLATE) {
            // Over the tubes of a bay; counts a set-up bundle makes positive.
            const int64_t tubes_of_bay = a.NBNBYQ * a.NTURMQ * a.NTURWQ;
            W_f = tubes_of_bay > 0 ? d * B * s * n * rho_f / static_cast<double>(tubes_of_bay) : 0;
        } else {
            W_f = 3.1415 * (d * d - D * D) * 0.25 * s * n * 12 * rho_f;
        }
        C_f = W_f * p_f;
    }
    const double X = a.JTPFNQ == FIN_TYPE_INTEGRAL || a.JTPFNQ == FIN_TYPE_LOW_FIN ? C_t : C_t + C_f;
    const double C = (X + 0.25 * X) * (1 + data.labour(28) / 100);

    // Header boxes and tube sheets; U-bend arrangements have no second box or sheet.
    double weight = 0, H1 = 0, H2 = 0, H3 = 0, H4 = 0, M1 = 0, M2 = 0, M3 = 0, M4 = 0;
    BOX_ELEMENT_COST(c, a.JTPHDQ, a.inlet_box_material, standard, a.DDHDLQ_inlet * M_TO_IN, a.DDHDIQ * M_TO_IN,
                     a.DDHDWQ_inlet * M_TO_IN, a.DDHLIQ * M_TO_IN, a.DDPLTQ_inlet * M_TO_IN, a.NTUBNQ, D, weight, H1,
                     M1);
    const bool two_headers = a.JBNUBQ <= 1;
    if (two_headers)
        BOX_ELEMENT_COST(c, a.JTPHDQ, a.other_box_material, standard, a.DDHDLQ_other * M_TO_IN, a.DDHDOQ * M_TO_IN,
                         a.DDHDWQ_other * M_TO_IN, a.DDHLOQ * M_TO_IN, a.DDPLTQ_other * M_TO_IN, a.NTUBNQ, D, weight,
                         H2, M2);
    PLATE_ELEMENT_COST(c, a.inlet_sheet_material, standard, a.DDHDLQ_inlet * M_TO_IN, a.DDHDWQ_other * M_TO_IN,
                       a.DDTSHQ * M_TO_IN, a.NTUBNQ, D, weight, H3, M3);
    if (two_headers)
        PLATE_ELEMENT_COST(c, a.other_sheet_material, standard, a.DDHDLQ_inlet * M_TO_IN, a.DDHDWQ_other * M_TO_IN,
                           a.DDTSOQ * M_TO_IN, a.NTUBNQ, D, weight, H4, M4);

    // Totals.
    const double N = static_cast<double>(a.NTUBNQ), b = static_cast<double>(a.NBNBYQ);
    const double y = static_cast<double>(a.NBYUNQ);
    const double A = L * B / 144;  // face area, ft2
    const double E = 5 * N * D * 3.1416 / 105 / 0.5 * 2 * b * y;
    const double hours = (H1 + H2) * b * y + (H3 + H4) * b * y + A * y + E;
    a.CSLABW = hours * data.labour(34) * (1 + data.labour(35) / 100);
    a.CSFANW = (F / 12) * (F / 12) * 3.1415 * 0.25 * static_cast<double>(a.NFABYQ) * 40 * y;
    // The two fixed items are counted once per unit.
    a.CSMATW = 0.2 * (20 * A + 5000) + 0.2 * (10 * A + 5000) + (M3 + M4 + M1 + M2) * b * y;
    a.CSTUBW = C * (L / 12) * N * b * y;
    a.CSTOTW = a.CSFANW + a.CSLABW + a.CSMATW + a.CSTUBW;
}

void COST_ESTIMATE(Core& c, double tip_speed) {
    UNIT_RESULT_WORDS& w = c.UNIT_RESULT_WORDS;
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    const QFANHW& f = c.QFANHW;
    // The plate thicknesses the geometry set-up leaves in QGUNIT.
    const auto& p = u.GUNTXQ;
    const double bay_width = w.SEARCH_BAY_WIDTH != MISSING_VALUE ? w.SEARCH_BAY_WIDTH : f.SHARED_BAY_WIDTH;
    const double unused = 0;
    const int64_t sheet_material = t.TUBESHEET_MATERIAL;  // JEXMTQ(7), the tube sheets
    COST_ESTIMATE(c, {.NBYUNQ = u.NBYUNQ, .NFABYQ = u.NFABYQ, .NBNBYQ = u.NBNBYQ, .NTUBNQ = b.NTUBNQ,
                      .NTURMQ = b.NTURMQ, .NTURWQ = b.NTURWQ, .bay_width = bay_width, .tube_material = t.JEXMTQ(1),
                      .DITUEQ = t.DITUEQ(1), .DDTUWQ = t.DDTUWQ(1), .ZDTUTQ = t.ZDTUTQ, .DIFAEQ = f.DIFAEQ,
                      .JFCLSQ = f.JFCLSQ, .tip_speed = tip_speed, .JTIPSQ = f.JTIPSQ, .NTSPSQ = b.NTSPSQ,
                      .DDHLIQ = p(qgunit_word::DDHLIQ), .DDHDIQ = u.DDHDIQ, .DDHDWQ_inlet = u.DDHDWQ,
                      .DDHDLQ_inlet = u.DDHDLQ, .JTPHDQ = u.JTPHDQ, .inlet_box_material = t.JEXMTQ(6),
                      .DDPLTQ_inlet = p(qgunit_word::DDPLTQ), .DDHLOQ = p(qgunit_word::DDHLOQ), .DDHDOQ = u.DDHDOQ,
                      .DDHDWQ_other = u.DDHDWQ, .DDHDLQ_other = u.DDHDLQ, .JBNUBQ = u.JBNUBQ,
                      .other_box_material = t.JEXMTQ(6), .DDPLTQ_other = p(qgunit_word::DDPLTQ),
                      .DDTSHQ = p(qgunit_word::DDTSHQ), .inlet_sheet_material = sheet_material,
                      .DDTSOQ = p(qgunit_word::DDTSOQ), .other_sheet_material = sheet_material, .working_word = unused,
                      .fin_material = t.JEXMTQ(2), .JTPFNQ = t.JTPFNQ(1), .XDFNLQ = t.XDFNLQ(1), .ZDFNTQ = t.ZDFNTQ(1),
                      .ZDFNFQ = t.ZDFNFQ(1), .PSDSNQ = c.QDESGN.PSDSNQ, .fan_word = unused, .working_word2 = unused,
                      .working_word3 = unused, .JSTDMQ = w.JSTDMQ, .CSTOTW = w.CSTOTW, .CSLABW = w.CSLABW,
                      .CSTUBW = w.CSTUBW, .CSMATW = w.CSMATW, .CSFANW = w.CSFANW});
}

}  // namespace wymo
