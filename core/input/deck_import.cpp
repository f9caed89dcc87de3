#include "core/input/deck_import.h"

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_units.h"
#include "core/exchange/exchange_block.h"
#include "core/input/deck_writer.h"
#include "core/input/input_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/records/property_work_tables.h"
#include "core/run/blocks_q.h"
#include "core/run/message_counting.h"

namespace wymo {

void IMPORT_INPUT_DECK(Core& c, int64_t& run_status, int64_t& data_set_word, int64_t& restart_word,
                       DeckLineSource& source) {
    DECK_IMPORT& im = c.DECK_IMPORT;
    DeckArrays& deck = c.deck_arrays;

    RESET_EXCHANGE_BLOCK(c);
    RESET_EXCHANGE_TEXTS(c);
    for (int64_t k = 1; k <= 4; ++k) im.fin_identity_texts(k).fill_blank();
    im.listing_units = PROPERTY_REPORT_CONTEXT{c.QDVICE.MLNPRQ, c.QDVICE.MVDUSQ, c.QDVICE.MLNMXQ, 0, 0, 0, 1};
    COUNT_MESSAGE(c, COUNT_RESET_ALL);
    deck.WymoInput.fill(MISSING_VALUE);

    int64_t control_kind = 0;
    READ_INPUT_DECK(c, control_kind, im.deck_status, im.listing_units, im.fin_identity_texts, deck, data_set_word,
                    restart_word, run_status, source);
    if (im.deck_status.errors > 0) run_status = 1;
    // Without a START line in this call (FINISH alone, a wrong program word, a deck already
    // finished) the deck arrays hold an earlier import: converted and copied, they would reach
    // the host as this import's values. After a fatal format fault the arrays hold what this
    // deck gave up to the fault: that is converted and copied as far as it was read (without the
    // end-of-reading derivations), so that the host sees, with the message, where reading stopped.
    if (!c.deck_reader.data_set_started) return;

    // Into pure SI in place: a blank name writes no file.
    WRITE_INPUT_DECK(c, im.start_selector, UNIT_SET_PURE_SI, "", deck.DTDS, deck.DTGM, deck.DTOP, deck.DTPF,
                     deck.DTPR);

    // The property records read from the deck's property lines are in each data set's own unit
    // set: the working tables bring them into SI, complete each set's tables, and write them back.
    im.property_status = PACKAGE_STATUS{};
    COPY_PROPERTY_EXCHANGE_TABLES(c, 1);
    CONVERT_PROPERTY_TABLES(c, 2, UNIT_SET_PURE_SI, im.property_status);
    // A set refused here (its curve enthalpies with no temperatures to read them at) has no case.
    if (im.property_status.errors > 0) run_status = 1;
    // The host holds a data set's curves table by table: one given a point a line goes back so.
    SET_POINT_LAYOUT_SETS_TO_TABLES(c);
    COPY_PROPERTY_EXCHANGE_TABLES(c, 2);
    DECK_TO_EXCHANGE(c, 0, deck.DTOP, deck.DTGM, deck.DTPR, deck.DTDS, deck.DTPF, deck.WymoInput, im.program_mode);
}

void IMPORT_INPUT_DECK(Core& c, int64_t& run_status, int64_t& data_set_word, int64_t& restart_word) {
    UnitDeckSource source(c, c.QDVICE.MREADQ);
    IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word, source);
}

}  // namespace wymo
