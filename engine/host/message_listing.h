#pragma once
// The host program's readable form of the messages a run sends: one line a message, with
// "error", "warning" or "note", the number, what the number means, the item a check finding
// concerns and where the deck gives it, and the entry's values with their units.
//
//   error 8002 value outside the absolute range: Tube outside diameter (line 110 field 2)
//       -1 in, allowed 0.19685 .. 3.93701 in
//   note 5510 <meaning>: 3
//
// Values arrive in SI, each with the host's unit code. Where the deck block an item came from
// had a unit set (S, B or M on its header), the value is shown in that set's units, as the user
// typed it; otherwise in SI. Fields that the deck reads in SI in every unit set stay in SI. The
// meanings are the message catalogue's, not the host program's own. --raw gives the entry as it
// came: number, entry type, the 165 columns.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

struct Core;

// How values are shown: the unit set of each deck block (0 pure SI, 1 the deck's SI, 2 British,
// 3 Metric; indexed by the deck's block unit words 1-48), or SI throughout.
struct ListingUnits {
    bool si = false;
    std::array<int64_t, 49> block_set{};  // 0 for every block: SI
    // The angles that the deck reader turns into radians, as the deck gave them (105.4, 109.5,
    // 160.2; missing: not given). The input check takes an angle above 3.2 as degrees, so that a
    // deck's 200 degrees reaches its message as 3.49066; these let the listing show the 200 that
    // the user typed.
    std::array<double, 3> deck_angles{};
    bool from_deck = false;
    // Streams 1-20: the side whose line 202 takes the stream (1 the tube side, 2 the x-side, 0
    // neither).
    std::array<int64_t, 21> stream_side{};
    // Streams 1-20: the unit set (1-6) the deck typed the stream's property lines in, as their
    // line 301 gave it; 0 where no deck said (a case file's data are SI).
    std::array<int64_t, 21> stream_line_set{};
};

// The unit sets of the deck last read into the core (after an import), for the listing.
ListingUnits deck_listing_units(Core& c);

// What an entry type means to a reader: 1 and 3 "error", 2 and 4 "warning", any other "note".
std::string_view message_severity(int64_t entry_type);

// The SI unit of a host unit code, empty for code 0 and for a code whose quantity is not known.
std::string_view si_unit_label(int64_t unit_code);

// The readable line of one stored message.
std::string readable_message(int64_t number, int64_t entry_type, std::string_view text,
                             const ListingUnits& units = {});

// A readable line of the listing and the number of its message.
struct ListedLine {
    int64_t number;
    std::string text;
};

// A finding of the property package (its errors and warnings, 8831 and 8832) or of the component
// databank (8833).
bool is_package_finding(int64_t number);

// A message of the deck reader on the deck's own form (1 to 20): a line, block name or field it
// could not read as written. It names the deck line, not an item.
bool is_deck_format_message(int64_t number);

// The listing's lines with repeated property-package findings listed once. The package reports
// per call: its errors and warnings (8831, 8832) and the component databank's (8833) come in one
// unbroken run of findings, in which the same line may come many times over. Within each such run,
// a line identical to an earlier one of the run is left out, and the first carries
// " (repeated N times)", N the times it came; every other line, and the order, stay as they came.
std::vector<std::string> fold_repeated_package_findings(std::span<const ListedLine> lines);

// Where the deck gives an input item (record, field and case as the item check names them): the
// deck line (x-side lines 202-299 apart from the tube side's), its letter (0 none, 1-26 A-Z) and
// field, and the deck block whose unit set its values are typed in (0 none).
struct ItemDeckPlace {
    int64_t unit_word = 0;
    bool x_side = false;
    int64_t line = 0;
    int64_t field = 0;
    int64_t letter = 0;
};
ItemDeckPlace item_deck_place(int64_t record, int64_t field, int64_t case_index);

// "line 109 field 5", "x-side line 204 field 3", "line 120 field 1, tube type 2": the place the
// messages name, without their parentheses; empty for record 0.
std::string item_place_text(int64_t record, int64_t field, int64_t case_index);

// A number as the listing shows it: the fewest significant digits (up to six) that give it back
// to one part in a million.
std::string listing_number_text(double value);

// The SI unit of an input unit kind 1-25 ("m", "K", "rad", ...), empty for another kind.
std::string_view input_kind_si_unit(int64_t kind);

// Points an error of the calculation at the inputs that the listing showed outside their normal
// range before it: a value typed in the wrong unit (metres in a millimetre block) passes the
// check with a warning and fails the calculation, whose error alone does not say where to look.
//   error 3523 Mach number above 0.9 between the tubes: 15.5172; see line 109 field 2, outside
//   its normal range
class InputsOutsideNormalRange {
public:
    // Takes the input of a finding outside the normal range (8001); any other message changes nothing.
    void note(int64_t number, std::string_view text);
    // "; see line 109 field 2, outside its normal range" for an error of the calculation (geometry
    // set-up to final calculation, x-side properties) after such inputs, else empty.
    std::string pointer(int64_t number, int64_t entry_type) const;

private:
    std::vector<std::string> places_;
};

// The raw line: number, entry type and the 165 columns as they came.
std::string raw_message(int64_t number, int64_t entry_type, std::string_view text);

}  // namespace wymo
