#include "data/stream_data_labels.h"

#include <array>
#include <iterator>
#include <string_view>

namespace wymo {

namespace {

struct HeaderLabels {
    int64_t record;
    std::string_view labels[6];  // positions 1-6
};
constexpr HeaderLabels HEADER_LABELS[] = {
    {302, {"Str.  Properties data", "Str.  No.of components", "Str.  Phase Indicator",
           "Str.  Data source", "Str.  Databank code", "Str.  Output code"}},
    {303, {"Str.  Pressure for Props", "Str.  Flow for heat load", "Str.  Molecular weight",
           "Str.  Temp.range limit", "Str.  Temp.range limit", "Str.  (VLE method)"}},
    {304, {"Str.  T-h-x code", "Str.  Pressure dep.flag", "Str.  Property package",
           "Str.  Stream type", "Str.  Mass/mole composn.", "Str.  No.of components"}},
    {305, {"Str.  ", "Str.  ", "Str.  ", "Str.  ", "Str.  ", "Str.  "}}};

// 24-point tables: one label whatever the point.
struct TableLabel {
    int64_t record;
    std::string_view label;
};
constexpr TableLabel TABLE_LABELS[] = {
    {310, "Str.  Heat load in Props"}, {311, "Str.  Temp.for Liq.Props"},
    {312, "Str.  Liq.density"},        {313, "Str.  Liq.specific heat"},
    {314, "Str.  Liq.viscosity"},      {315, "Str.  Liq.thermal cond."},
    {316, "Str.  Surface tension"},    {318, "Str.  NonNewtonian A"},
    {319, "Str.  NonNewtonian n"},     {321, "Str.  Temperature Point"},
    {322, "Str.  Specific enthalpy"},  {323, "Str.  Quality (vap.frac)"},
    {324, "Str.  Liq.phase sp.enth."}, {325, "Str.  Vap.phase sp.enth."},
    {326, "Str.  2ndLiq.ph.sp.enth."}, {327, "Str.  Lq.phase mol.weight"},
    {328, "Str.  Vp.phase mol.weight"}, {329, "Str.  2ndLiq.ph.mol.wt."},
    {330, "Str.  2ndLiq.ph.mass frac"}, {331, "Str.  Temp.for Vap.Props"},
    {332, "Str.  Vap.density"},        {333, "Str.  Vap.specific heat"},
    {334, "Str.  Vap.viscosity"},      {335, "Str.  Vap.thermal cond."},
    {336, "                         "}, {341, "Str.  Temp. 2ndLiq.Props"},
    {342, "Str.  2ndLiq.density"},     {343, "Str.  2ndLiq.spec.heat"},
    {344, "Str.  2ndLiq.viscosity"},   {345, "Str.  2ndLiq.therm.cond."},
    {346, "Str.  2ndLq surf.tension"}};

// Component constants by column 1-6; empty: no label text.
constexpr std::string_view RECORD_350_LABELS[6] = {
    "", "Str.  Comp.  Mol.wt", "Str.  Comp.  Crit.temp.", "Str.  Comp.  Crit.press.", "", ""};
constexpr std::string_view RECORD_351_LABELS[6] = {
    "Str.  Comp.  Mol/mass.fr", "Str.  Comp.  Acent.factor", "Str.  Comp.  DipoleMoment",
    "Str.  Comp.  Norm.boil.pt", "Str.  Comp.  Liq.mol.vol.", ""};

// The records with stored labels, in store order, and the store's own texts where they differ
// from the message labels.
constexpr int64_t STORED_RECORDS[] = {302, 303, 304, 305, 310, 311, 312, 313, 314, 315, 316, 318,
                                      319, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330, 331,
                                      332, 333, 334, 335, 336, 341, 342, 343, 344, 345, 346};
static_assert(std::size(STORED_RECORDS) * 6 == STREAM_DATA_LABEL_SLOTS);

struct StoreText {
    int64_t record;
    std::string_view text;
};
constexpr StoreText STORE_TEXTS[] = {{323, "Str.  Quality"},
                                     {327, "Str.  Liq.phase mol.weigh"},
                                     {328, "Str.  Vap.phase mol.weigh"},
                                     {329, "Str.  2ndLiq.phase mol.wt"}};

constexpr std::string_view table_label(int64_t record) {
    for (const StoreText& t : STORE_TEXTS)
        if (t.record == record) return t.text;
    for (const TableLabel& t : TABLE_LABELS)
        if (t.record == record) return t.label;
    return {};
}

constexpr std::array<FixedText<25>, STREAM_DATA_LABEL_SLOTS> build_store() {
    std::array<FixedText<25>, STREAM_DATA_LABEL_SLOTS> store{};
    std::size_t slot = 0;
    for (int64_t record : STORED_RECORDS) {
        for (int64_t position = 1; position <= 6; ++position, ++slot) {
            if (record <= 305) store[slot] = HEADER_LABELS[record - 302].labels[position - 1];
            else store[slot] = table_label(record);
        }
    }
    store[0] = "Str. ? Property Set/StrNo";
    store[1] = "Str.  (No.components)";
    return store;
}
constexpr std::array<FixedText<25>, STREAM_DATA_LABEL_SLOTS> STREAM_DATA_LABEL_STORE = build_store();
static_assert(STREAM_DATA_LABEL_STORE[204] == std::string_view("Str.  2ndLq surf.tension"));
static_assert(STREAM_DATA_LABEL_STORE[90] == std::string_view("Str.  Quality"));

// n right-justified in characters last-width+1 .. last (width 1 up to 9, 2 from 10 on), or
// '*' across the field when n is below 0 or above 99.
void write_number(FixedText<25>& label, int64_t n, std::size_t last) {
    const std::size_t width = n <= 9 ? 1 : 2;
    if (n < 0 || n > 99) {
        for (std::size_t k = 0; k < width; ++k) label(last - k) = '*';
        return;
    }
    label(last) = static_cast<char>('0' + n % 10);
    if (width == 2) label(last - 1) = static_cast<char>('0' + n / 10);
}

}  // namespace

void GET_STREAM_DATA_LABEL(int64_t stream, int64_t record, int64_t position, FixedText<25>& label) {
    if (record >= 302 && record <= 305) {
        if (position >= 1 && position <= 6) label = HEADER_LABELS[record - 302].labels[position - 1];
    } else if (record >= 310 && record <= 346) {
        for (const TableLabel& t : TABLE_LABELS)
            if (t.record == record) label = t.label;
    } else if (record == 350 || record == 351) {
        const int64_t comp = (position + 5) / 6;
        const int64_t column = position - 6 * (comp - 1);
        if (column >= 1 && column <= 6) {
            const std::string_view text = (record == 350 ? RECORD_350_LABELS : RECORD_351_LABELS)[column - 1];
            if (!text.empty()) label = text;
        }
        write_number(label, comp, 12);
    } else if (record >= 401 && record <= 550) {
        const int64_t base = record <= 450 ? 400 : (record <= 500 ? 450 : 500);
        label = record <= 450   ? "Str.  Comp.  Liq.mol.frac"
                : record <= 500 ? "Str.  Comp.  Vap.mol.frac"
                                : "Str.  Comp.  Lq2.mol.frac";
        write_number(label, record - base, 12);
    }
    write_number(label, stream, 5);
}

int64_t stream_data_label_slot(int64_t record) {
    int64_t slot = 1;
    for (int64_t r : STORED_RECORDS) {
        if (r == record) return slot;
        slot += 6;
    }
    return 0;
}

FixedText<25> stream_data_label_at(int64_t slot) {
    if (slot < 1 || slot > STREAM_DATA_LABEL_SLOTS) return FixedText<25>();
    return STREAM_DATA_LABEL_STORE[static_cast<std::size_t>(slot - 1)];
}

}  // namespace wymo
