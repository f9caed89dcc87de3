#pragma once
// The deck reader: reads one data set of an input deck (deck_format.h) into the deck arrays and
// their flags, the deck texts and a few run-control words, hands the property lines to the
// property input, reports format faults as numbered messages 1-11 and input warnings I2 and I3,
// and at the end turns a few deck values into the codes and units the rest of the program uses.
//
// Lines come from a DeckLineSource: the input deck unit through the unit layer, or a text held
// in memory. Both feed the same parse; a CR before the line end is dropped, so a deck saved with
// CRLF line ends reads exactly as one saved with LF.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/checks/check_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/input/input_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

struct Core;
struct DeckArrays;

// The next line of a deck, without its line end; false at the end of the deck.
class DeckLineSource {
public:
    virtual ~DeckLineSource() = default;
    virtual bool next_line(std::string& line) = 0;
};

// The lines of a numbered unit of the core. A read that fails ends the deck.
class UnitDeckSource : public DeckLineSource {
public:
    UnitDeckSource(Core& c, int64_t unit) : c_(c), unit_(unit) {}
    bool next_line(std::string& line) override;

private:
    Core& c_;
    int64_t unit_;
};

// The lines of a text held in memory, split at each LF; a final LF ends the last line.
class TextDeckSource : public DeckLineSource {
public:
    explicit TextDeckSource(std::string text) : text_(std::move(text)) {}
    bool next_line(std::string& line) override;

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// Reads one data set, from the current line of the source to an EXEC or FINISH line or to a
// fatal format fault. The caller passes reader_status as 2; it becomes 1 when a fatal message
// (1, 3, 4, 6-11) is recorded. Reading goes on only while restart_word is 2. On return:
//   control_kind    the last control line: CONTROL_NONE, _START, _EXEC or _FINISH;
//   data_set_word   2 when a data set was read, 1 when the deck ended with FINISH and no START
//                   line came in this call;
//   restart_word    2 after EXEC (another data set may follow), 1 after FINISH.
// The end-of-reading derivations are made when a START line was read in this call and no fatal
// fault stopped the reading.
void READ_INPUT_DECK(Core& c,
                     int64_t& control_kind,                     // out
                     PACKAGE_STATUS& status,                    // in/out: deck status block
                     PROPERTY_REPORT_CONTEXT& LISTING_UNITS,    // in/out: units; word 6 START count
                     FinIdentityTexts& FIN_IDENTITY_TEXTS,      // out
                     DeckArrays& deck,                          // out: DTOP..DTPF, flags, WymoInput
                     int64_t& data_set_word,                    // out
                     int64_t& restart_word,                     // in/out
                     int64_t& reader_status,                    // in/out
                     DeckLineSource& source);                   // in: the deck's lines

// The same, reading the input deck unit MREADQ through the unit layer.
void READ_INPUT_DECK(Core& c,
                     int64_t& control_kind,
                     PACKAGE_STATUS& status,
                     PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                     FinIdentityTexts& FIN_IDENTITY_TEXTS,
                     DeckArrays& deck,
                     int64_t& data_set_word,
                     int64_t& restart_word,
                     int64_t& reader_status);

// One classified line. kind: 0-9 the first digit of an item line, KIND_START..KIND_COMMENT, or
// KIND_OTHER. item_number 0 unless the line is an item line with three digits; letter 0 or 1-26.
struct ParsedDeckLine {
    DeckLine line{};
    int64_t kind = KIND_OTHER;
    int64_t item_number = 0;
    int64_t letter = 0;
    DeckValues values{};
    // Fields read neither as a number nor as a code word (each taken as not given), and their
    // text as it stands; a tab anywhere in the line.
    std::array<bool, 7> unreadable{};
    std::array<std::string, 7> unreadable_text{};
    // Fields read as a number but not as the user may have meant (FIELD_ABOVE_GIVEN_LIMIT,
    // FIELD_TEXT_AFTER_NUMBER; FIELD_NOT_A_NUMBER for none); their text is kept as well.
    std::array<int64_t, 7> read_problem{};
    bool tab = false;
    // Free form: the fields standing after the sixth, which are not read, and the first values
    // among them (0 for one that is no number).
    int64_t fields_past_sixth = 0;
    std::array<double, 4> values_past_sixth{};
    // A value that runs across the last column read (64, 65 on a shifted line): its field (1 on,
    // counted as the reader counts them; 0 when the line holds none) and the value read from the
    // part before the cut, the missing marker for none. What stands past that column after a
    // blank is not read and is not counted here.
    int64_t cut_field = 0;
    double cut_value = 0.0;
    // Fixed form: the first column past the last one read that holds text in the eight columns
    // after it (a value typed twice on a full line pushes the sixth there, whole), 0 for none.
    // Columns 73-80, where old decks keep sequence numbers, are not looked at.
    int64_t text_past_width = 0;
};

// Reads the next line from the source (none: parses parsed.line as it stands) and classifies it;
// an item line gets its six values, with code words read in place of numbers. Fields 4 and 6 of
// line 250 and 2 and 4 of line 258 also give the fin identities. Returns 100 at the end of the
// deck, else -1 for a line with column 1 blank and 0 otherwise.
int64_t PARSE_DECK_LINE(DeckLineSource* source,
                        int64_t form_word,
                        ParsedDeckLine& parsed,
                        FinIdentityTexts& FIN_IDENTITY_TEXTS);

// Adds the line's unreadable fields and its tab, if any, to the reader's record of them; with
// `only`, just the fields with that read problem.
void keep_unreadable_fields(DeckReaderState& r, const ParsedDeckLine& parsed,
                            std::optional<int64_t> only = std::nullopt);

// Clears the deck at a START line: every value missing, every flag 0 but the unused fields' 5,
// the data-set word 2, the block unit sets SI, the deck texts but the headings blank, and the
// report page state 0.
void RESET_DECK_ARRAYS(Core& c, DeckArrays& deck, int64_t& data_set_word);

// Writes input warning I2 (code 2: a misspelt word or an unknown character at `column`) or I3
// (code 3: too many blocks) to the listing units, counts it in the status block, and records it
// as deck-format warning 12 (a misspelt word), 14 (a header's unit-set letter) or 13 (I3) with
// the line's number, the column and the line's place in the deck.
void INPUT_WARNING(Core& c,
                   const PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                   int64_t warning_code,
                   int64_t item_number,
                   int64_t column,
                   const DeckLine& line,
                   PACKAGE_STATUS& status);

}  // namespace wymo
