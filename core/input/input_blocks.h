#pragma once
// The input subsystem's own block: what the import road keeps. The check-message list is with
// the messages (core/run/message_blocks.h), the counter record and the checked input with the
// item checks (core/checks/check_blocks.h), the deck arrays and texts with the deck
// (core/deck/deck_blocks.h). Data only; the routines are in the headers of their topics.
#include <cstdint>
#include <vector>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"

namespace wymo {

// The values of a case that the deck reader checks as it reads them, as an accepted import
// handed them to the host: the stream and fraction of every component line 402, which of the
// property tables give each point a value and of which phase the point is, and the geometry
// counts. The case checks of the same values, which would say again what the reader said (or,
// for a point a deck left out on purpose, refuse what the reader accepted), skip them only while
// the case still holds exactly these; what a host changed after the import they check. The
// engine keeps them (Core::deck_checked_values) from one accepted import to the next import.
struct DeckCheckedValues {
    bool kept = false;  // an accepted import kept them; nothing else does
    // The data sets in use; the words of the sets beyond them are left as they were.
    int64_t component_sets = 0;
    FArray<double, 20, MAX_COMPONENT_SETS> component_streams{};    // field 1 of each line 402
    FArray<double, 20, MAX_COMPONENT_SETS> component_fractions{};  // field 6 of each line 402
    int64_t property_sets = 0;
    // At each point, which tables give it a value and what its vapour fraction makes it (the
    // bits of table_point_code).
    FArray<int64_t, SET_TABLE_POINTS, MAX_PROPERTY_SETS> table_points{};
    // Each point's curve temperature as handed over, K, point by point of each set in use (point
    // p of set s at (s - 1) * SET_TABLE_POINTS + p - 1): a point left out on purpose is accepted
    // against this temperature, so a point whose temperature the host moved is checked anew.
    // Sized to the sets in use when kept, as a whole table zeroed with every engine would cost
    // more than a check's keeping and comparing it.
    std::vector<double> curve_temperatures;
    FArray<double, static_cast<int64_t>(GEOMETRY_COUNT_FIELDS.size())> geometry_counts{};  // in that order
    // The points of the property rows that the host's maps give as left out on purpose, as the
    // bits of CASE_CHECKED_TABLES (bit t - 1 for table t) at each point of each data set: the
    // host holds the element, without value and with source 0 (nothing for the engine to take),
    // as an import writes a deck's "*". Set by each reading of the maps, for the case it read;
    // a case file written from a deck thus rates as the deck does, in a fresh engine too. Point p
    // of set s at (s - 1) * SET_TABLE_POINTS + p - 1, up to the last set with such a point (the
    // rest hold none): a whole table zeroed with every engine would cost more than the notes.
    std::vector<int64_t> host_left_out;
};

// What the import road keeps: it lives on after the call in the program's storage.
struct DECK_IMPORT {
    // The deck status block: input warnings of the reader and the property lines' warnings and
    // errors. The reader's START line clears it.
    PACKAGE_STATUS deck_status{};
    // The status block of the property tables' conversion.
    PACKAGE_STATUS property_status{};
    // Listing units of the reader: line-printer and terminal report, lines per page, two words
    // of 0, the START count, and 1. On this road the report units are not open.
    PROPERTY_REPORT_CONTEXT listing_units{};
    FinIdentityTexts fin_identity_texts{};
    // The START line selector handed to the deck writer; it matters only when a file is written,
    // which the import never does.
    int64_t start_selector = 0;
    // The program mode that the copy into the exchange block derives from records 020.5-6.
    int64_t program_mode = 0;
};

}  // namespace wymo
