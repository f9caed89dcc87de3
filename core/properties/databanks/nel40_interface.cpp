/*
 * Passes databank requests to the service installed in Core and turns a flagged point into printed
 * lines and a check entry. call_nel40 clears the caller's result areas, nel40_arguments binds them
 * into one record, and NEL40_INTERFACE hands that record to the databank, whose answers land
 * directly in the caller's areas. report_databank_point takes the status of such a call, classes
 * it, and drives the P message, the range line and the check entry in that order. The page words
 * in the report context and the caller's series class carry over from point to point, so one
 * series must keep using the same two.
 */
#include "core/properties/databanks/nel40_interface.h"

#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/records/property_messages.h"
#include "core/run/message_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

// The databank this system ships: none. Every call is told so, and nothing else is written.
class DatabankNotAvailable final : public ComponentDatabank {
public:
    void NEL40(Nel40Arguments& call) override { call.status = NEL40_NOT_AVAILABLE; }
};

// Rows of UNIT_FACTOR_TABLE, whose column is the temperature unit 1-3: kelvin = shown value *
// scale + offset.
constexpr int64_t ROW_TEMPERATURE_SCALE = 1;
constexpr int64_t ROW_TEMPERATURE_OFFSET = 2;

// The debug codes a long-form line prints for each point kind: (area, entry), area 1 the liquid
// codes and 2 the gas codes. Kinds 2 and 4 end on the sixth liquid code, not the sixth gas code.
struct CodeRef {
    int area;
    int64_t entry;
};
// Only the first `count` entries of `codes` are printed; the rest stay zero and must not be read,
// since area 0 would be taken for the gas codes.
struct KindText {
    std::string_view short_head;
    std::string_view short_tail;
    std::string_view long_head;
    int count;
    CodeRef codes[8];
};
constexpr std::string_view BEYOND_RANGE = " BEYOND RANGE OF DATA: DEFAULT VALUES USED";
constexpr std::string_view USE_DEFAULTS = " USE DEFAULT VALUES FOR ONE OR MORE COMPONENTS";
// Indexed by point kind - 1, so the order must follow the POINT_ constants of the header.
constexpr KindText KIND_TEXTS[4] = {
    {" ** SATURATION LINE AT", BEYOND_RANGE, " *** SATURATION LINE AT", 8,
     {{1, 1}, {1, 2}, {1, 5}, {1, 6}, {1, 7}, {1, 10}, {1, 8}, {2, 3}}},
    {" ** IDEAL GAS AT", BEYOND_RANGE, " *** IDEAL GAS AT", 4, {{2, 3}, {2, 2}, {2, 5}, {1, 6}}},
    {" ** LIQUID PROPERTIES AT", USE_DEFAULTS, " *** LIQUID PROPERTIES AT", 5,
     {{1, 1}, {1, 2}, {1, 5}, {1, 6}, {1, 7}}},
    {" ** VAPOUR PROPERTIES AT", USE_DEFAULTS, " *** VAPOUR PROPERTIES AT", 4, {{2, 1}, {2, 2}, {2, 5}, {1, 6}}},
};

// 200 itself is still a warning and 201 an error, so the 9999 of an absent databank counts as an
// error.
bool is_error_status(int64_t status) { return status == 104 || status == 105 || status > 200; }

}  // namespace

// The pointer is set from construction on; the null tests below are for a host that empties it
// later.
ComponentDatabankService::ComponentDatabankService() : databank(std::make_unique<DatabankNotAvailable>()) {}

// The record is passed by value, but its members stand for the caller's own words, so the status
// written here reaches the caller.
void NEL40_INTERFACE(Core& c, Nel40Arguments call) {
    // A host that took the databank out without putting another in has none.
    if (!c.component_databank.databank) {
        call.status = NEL40_NOT_AVAILABLE;
        return;
    }
    c.component_databank.databank->NEL40(call);
}

void start_databank_run(Core& c, bool streams_set_up_again) {
    if (!c.component_databank.databank) return;
    c.component_databank.databank->forget_held_values();
    c.component_databank.databank->hold_set_up_samples(streams_set_up_again);
}

// A false answer from equation_liquid falls through to the ordinary call with the same record, so
// the caller gets its answer in the same areas either way.
void nel40_equation_liquid(Core& c, Nel40Arguments call) {
    if (c.component_databank.databank && c.component_databank.databank->equation_liquid(call)) return;
    NEL40_INTERFACE(c, call);
}

// Everything comes in by reference because the record points back at it: the areas and the five
// words must outlive the call made with the record.
Nel40Arguments nel40_arguments(Nel40Areas& areas, int64_t& method, int64_t& option, double& temperature,
                               int64_t& component_count, int64_t& status) {
    return {.method = method,
            .option = option,
            .temperature = temperature,
            .pressure = areas.pressure,
            .component_count = component_count,
            .component_codes = areas.component_codes,
            .composition = areas.composition,
            .work_cell = areas.work_cell,
            .NEL40_NAMES = areas.names,
            .general_results = areas.general,
            .NEL40_CONSTANTS = areas.constants,
            .NEL40_LIQUID_VALUES = areas.liquid,
            .NEL40_GAS_VALUES = areas.gas,
            .further_results_1 = areas.further_1,
            .further_results_2 = areas.further_2,
            .further_results_3 = areas.further_3,
            .further_results_4 = areas.further_4,
            .NEL40_LIQUID_CODES = areas.liquid_codes,
            .NEL40_GAS_CODES = areas.gas_codes,
            .status = status};
}

void call_nel40(Core& c, int64_t method, double temperature, int64_t component_count, Nel40Areas& a,
                int64_t& status) {
    // Pressure, component codes and composition are inputs and are not cleared; the caller must
    // have filled them.
    a.names.fill(FixedText<NEL40_NAME_LENGTH>{});
    a.general.fill(MISSING_VALUE);
    a.constants.fill(MISSING_VALUE);
    for (Nel40Values* v : {&a.liquid, &a.gas, &a.further_1, &a.further_2, &a.further_3, &a.further_4})
        v->fill(MISSING_VALUE);
    a.liquid_codes.fill(0);
    a.gas_codes.fill(0);
    status = NEL40_NOT_AVAILABLE;
    // The record needs a variable to refer to, so the option is a local that lives until the call
    // returns.
    int64_t option = 1;
    NEL40_INTERFACE(c, nel40_arguments(a, method, option, temperature, component_count, status));
}

// Meant for a status above 0 only: 0 would come out as a warning, so callers test for it first.
int64_t nel40_status_class(int64_t status) { return is_error_status(status) ? CHECK_ERROR : CHECK_WARNING; }

void REPORT_PROPERTY_RANGE_WARNING(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t kind, double temperature,
                                   const Nel40DebugCodes& liquid_codes, const Nel40DebugCodes& gas_codes,
                                   int64_t status) {
    // The unit set must be 1-6; another code has no label or factor and prints as SI.
    const int64_t u = context.unit_set >= 1 && context.unit_set <= 6 ? context.unit_set : 1;
    // Sets 4-6 share the scales of sets 1-3 but print absolute temperatures: set 5 uses column 2
    // without its offset.
    const int64_t p = u <= 3 ? u : u - 3;
    // Set 5 prints its absolute temperature with " F", not with a Rankine letter.
    const std::string_view label = p == 2 ? " F" : (u > 3 ? " K" : " C");
    const auto& f = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE;
    // With scale 1 and offset 273.15 in column 1, 300 K prints as 26.85 in set 1 and as 300.00 in
    // set 4.
    const double offset = u > 3 ? 0.0 : f(ROW_TEMPERATURE_OFFSET, p);
    const double shown = (temperature - offset) / f(ROW_TEMPERATURE_SCALE, p);

    std::string text;
    if (kind >= 1 && kind <= 4) {
        const KindText& k = KIND_TEXTS[kind - 1];
        Line line;
        if (is_error_status(status)) {
            line.A(k.long_head).F(7, 2, shown).A(label).A(": NEL40 DEBUG CODE =").I(4, status).A(" (");
            for (int i = 0; i < k.count; ++i) {
                const CodeRef r = k.codes[i];
                line.I(2, r.area == 1 ? liquid_codes(r.entry) : gas_codes(r.entry));
            }
            line.A(" )");
        } else {
            line.A(k.short_head).F(7, 2, shown).A(label).A(k.short_tail);
        }
        text = line.str();
    }

    // The reservation comes before the write because it may have to turn the page. The second unit
    // has no page control.
    if (context.first_unit >= 1) {
        RESERVE_PRINT_LINES(c, context, 1);
        if (!text.empty()) c.units.write_line(context.first_unit, text);
    }
    if (context.second_unit >= 1 && !text.empty()) c.units.write_line(context.second_unit, text);
}

void report_databank_point(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t message, int64_t I1, int64_t IV1,
                           int64_t kind, double temperature, const Nel40DebugCodes& liquid_codes,
                           const Nel40DebugCodes& gas_codes, int64_t point_status, int64_t& series_class,
                           PACKAGE_STATUS& status) {
    const int64_t k = nel40_status_class(point_status);
    // Points of class 1, 1, 2, 1 on one page raise three messages but print four range lines. The
    // caller must set series_class to 0 at the start of a series, or its first message can be
    // lost.
    if (k != series_class || context.lines_used >= context.lines_per_page) {
        const int64_t IV[] = {IV1};
        PROPERTY_MESSAGE(c, context, k, message, I1, 0.0, "NEL40", 0, IV, {}, status);
        series_class = k;
    }
    REPORT_PROPERTY_RANGE_WARNING(c, context, kind, temperature, liquid_codes, gas_codes, point_status);
    const Nel40DebugCodes& codes = kind == POINT_IDEAL_GAS || kind == POINT_VAPOUR ? gas_codes : liquid_codes;
    // Entered for each flagged point, also where the message above was held back, so the check
    // list has them all.
    ADD_CHECK_MESSAGE(c, {.severity = k, .code = CHECK_DATABANK_POINT, .record = kind, .field = codes(1),
                          .case_index = codes(2), .label_slot = codes(5),
                          .values = {temperature, static_cast<double>(I1), static_cast<double>(IV1)}, .kinds = {1, 0, 0}},
                      status);
}

}  // namespace wymo
