#pragma once
// The input subsystem's own block: what the import road keeps. The check-message list is with
// the messages (core/run/message_blocks.h), the counter record and the checked input with the
// item checks (core/checks/check_blocks.h), the deck arrays and texts with the deck
// (core/deck/deck_blocks.h). Data only; the routines are in the headers of their topics.
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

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
