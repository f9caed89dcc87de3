// Message texts: a meaning for every number of the action table and every check code the engine
// raises, one short line each, looked up by number; spot checks that a text says what its
// raising routine reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/checks/item_check.h"
#include "core/driver/run_engine.h"
#include "core/driver/engine_init.h"
#include "core/geometry/case_geometry.h"
#include "core/input/enhancement_checks.h"
#include "core/input/option_checks.h"
#include "core/input/option_default_checks.h"
#include "core/input/property_source_checks.h"
#include "core/properties/checks/stream_item_checks.h"
#include "core/properties/checks/stream_item_completion.h"
#include "core/properties/curves/curve_regrid.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/intake/data_set_preparation.h"
#include "core/properties/intake/direct_intake.h"
#include "core/properties/levels/level_table.h"
#include "core/model/design/design_search.h"
#include "core/model/pressure/tube_side_pressure.h"
#include "core/model/xside/xside_pressure_balance.h"
#include "core/run/message_blocks.h"
#include "data/message_actions.h"
#include "data/message_ranges.h"
#include "data/message_texts.h"
#include "data/message_names.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr std::string_view NOT_IN_USE = "not in use";

TEST(MessageTexts, EveryNumberOfTheActionTableHasAText) {
    int64_t numbers = 0;
    for (const MessageRange& r : MESSAGE_RANGE_TABLE)
        for (int64_t n = r.first; n <= r.last; ++n, ++numbers) {
            SCOPED_TRACE(n);
            const std::string_view text = message_text(n);
            EXPECT_FALSE(text.empty());
            // A number in use never reads "not in use"; one out of use does, except those that
            // the engine records or counts directly whatever their action word: the run-kind
            // refusal, the count of numbers outside the ranges, the header wall that cannot be
            // sized, the tube-side pressure change without properties, the x-side pressure
            // balance that cannot be formed, the zero count of the case set-up, the three ends of a
            // design search that cannot go on or ends on a proposal it did not accept, the
            // failure that escaped a core call, a material databank word refused, a cost databank
            // that runs on past its record, and a run that ended fatal with no error among its messages.
            if (message_action_of(n) != 0) {
                EXPECT_NE(text, NOT_IN_USE);
            } else if (n != MSG_RUN_KIND_NOT_AVAILABLE && n != MSG_NUMBERS_OUTSIDE_RANGES &&
                       n != MSG_HEADER_WALL_NOT_SIZED && n != MSG_TUBE_SIDE_PROPERTIES_MISSING &&
                       n != MSG_XSIDE_BALANCE_IMPOSSIBLE && n != MSG_DESIGN_LAYOUT_FAILED &&
                       n != MSG_DESIGN_SEARCH_STALLED && n != MSG_CASE_COUNT_ZERO &&
                       n != MSG_DESIGN_SEARCH_ENDED_ON_REJECTED && n != MSG_ENGINE_FAILURE &&
                       n != MSG_MATERIAL_DATABANK_WORD_REFUSED && n != MSG_STOP_NOT_NAMED &&
                       n != MSG_COST_DATABANK_BYTES_PAST_RECORD) {
                EXPECT_EQ(text, NOT_IN_USE);
            }
        }
    EXPECT_EQ(numbers, MESSAGE_NUMBER_COUNT);
}

TEST(MessageTexts, EveryTextIsOneShortLine) {
    for (const MessageText& t : MESSAGE_TEXT_TABLE) {
        SCOPED_TRACE(t.number);
        EXPECT_LE(t.text.size(), 90u);
        EXPECT_EQ(t.text.find_first_of("\n\r\t#$"), std::string_view::npos);  // no catalogue markup
        EXPECT_NE(t.text.front(), ' ');
        EXPECT_NE(t.text.back(), ' ');
        EXPECT_NE(t.text.back(), '.');  // a clause after the number, never a sentence
    }
}

TEST(MessageTexts, NumbersOutsideTheTableReadEmpty) {
    for (int64_t n : {int64_t{0}, int64_t{-1}, int64_t{21}, int64_t{500}, int64_t{661}, int64_t{6033},
                      CHECK_LIST_NUMBER, int64_t{8005}, int64_t{8900}, int64_t{9502}})
        EXPECT_TRUE(message_text(n).empty()) << n;
}

// Check codes that reach the list through a variable rather than a literal at the call: the
// item check, the section checks and the property checks, by the names their headers give.
TEST(MessageTexts, EveryNamedCheckCodeHasAText) {
    const int64_t codes[] = {CHECK_OUTSIDE_NORMAL,       CHECK_OUTSIDE_ABSOLUTE,         CHECK_REQUIRED_MISSING,
                             CHECK_NOT_ALLOWED,          CHECK_OPTIONAL_MISSING,         CHECK_DISTRIBUTION_SHIFTED,
                             CHECK_SINGLE_PHASE_APPLICATION, CHECK_ENHANCEMENT_TYPE_REFUSED, LEVEL_TABLE_WARNING,
                             LEVEL_TEMPERATURE_MOVED,    CHECK_LIQUID_POINT_DROPPED,     CHECK_VAPOUR_POINT_DROPPED,
                             CHECK_REPEATED_POINTS,      CHECK_TOO_FEW_CURVE_POINTS,     CHECK_DATABANK_POINT,
                             CHECK_REPEATED_LEVEL,       CHECK_BOUNDARY_POINT_MOVED, CHECK_DATA_FORMAT_REFUSED,
                             CHECK_QUALITY_OVERRULED, CHECK_DATA_FORMAT_IN_PART,
                             CHECK_SCALING_REPLACES_USER_DATA, CHECK_SCALING_NOT_USED};
    for (int64_t code : codes) EXPECT_FALSE(message_text(CHECK_LIST_NUMBER + code).empty()) << code;
}

// Reads every source of the engine and collects the message numbers its calls raise, with the
// constants they name resolved: numbers passed to the raising and recording calls, check codes
// (8000 + code) given to the check list directly or through the property routines' helpers, and
// the calculation events (9500 + event). A number written at a call site without a text fails here before a user meets it.
std::set<int64_t> scan_sources_for_raised_numbers(int64_t& sites) {
    const std::filesystem::path root = std::filesystem::path(WYMO_EXAMPLES).parent_path();
    std::map<std::string, std::set<int64_t>> constants;
    std::vector<std::string> sources;
    for (const char* folder : {"core", "engine"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sources.push_back(text.str());
        }
    const std::regex definition(R"(\b([A-Z][A-Z0-9_]*)\s*=\s*(-?\d+)\s*[,;])");
    // The message names are constants to resolve, not raising sites.
    std::vector<std::string> constant_sources = sources;
    {
        std::ifstream in(root / "data" / "message_names.h");
        std::stringstream text;
        text << in.rdbuf();
        constant_sources.push_back(text.str());
    }
    for (const std::string& s : constant_sources) {
        std::istringstream lines(s);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("constexpr int64_t") == std::string::npos) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), definition), end; m != end; ++m)
                constants[(*m)[1]].insert(std::stoll((*m)[2]));
        }
    }
    struct Site {
        std::regex pattern;
        int64_t offset;  // 0 for a message number, CHECK_LIST_NUMBER for a check code, CALC_EVENTS_NUMBER
                         // for an event
        // Words every match holds: the patterns are slow in a debug build, so a line is matched
        // only against those whose words it holds.
        std::vector<std::string_view> words;
    };
    const Site site_patterns[] = {
        {std::regex(R"((?:raise_message|RECORD_MESSAGE|COUNT_MESSAGE|raise_iteration_limit|record_message_with|deck_message)\(\s*\w+\s*,\s*(\w+))"), 0,
         {"raise_message(", "RECORD_MESSAGE(", "COUNT_MESSAGE(", "raise_iteration_limit(", "record_message_with(", "deck_message("}},
        // The input routines' own wrappers, which take the number first.
        {std::regex(R"(\b(?:raise|record_directly)\(\s*(\w+))"), 0, {"raise(", "record_directly("}},
        {std::regex(R"(\.code\s*=\s*(\w+))"), CHECK_LIST_NUMBER, {".code"}},
        {std::regex(R"(add_entry\(\s*\w+\s*,\s*\w+\s*,\s*(\w+))"), CHECK_LIST_NUMBER, {"add_entry("}},
        {std::regex(R"(add_note_entry\(\s*\w+\s*,\s*(\w+))"), CHECK_LIST_NUMBER, {"add_note_entry("}},
        {std::regex(R"(drop_point\([^;]*?,\s*(CHECK_\w+))"), CHECK_LIST_NUMBER, {"drop_point("}},
        {std::regex(R"(\{(8\d\d),\s*\{)"), CHECK_LIST_NUMBER, {"{8"}},  // the property routing table
        // Calculation events, which reach the host as 9500 + event.
        {std::regex(R"((?:COUNT_CALC_EVENT|count_event|raise_event)\(\s*\w+\s*,\s*(\w+))"), CALC_EVENTS_NUMBER,
         {"COUNT_CALC_EVENT(", "count_event(", "raise_event("}}};
    const auto holds = [](const std::string& line, const std::vector<std::string_view>& words) {
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return line.find(w) != std::string::npos; });
    };
    const std::vector<std::string_view> chosen_words = {"raise", "RECORD_MESSAGE", "COUNT_MESSAGE", "record_directly",
                                                        "N", "number", "limit_message"};
    const std::regex chosen_number(
        R"((?:raise_message|RECORD_MESSAGE|COUNT_MESSAGE|raise_iteration_limit|\braise|record_directly)\(.*\?|\b(?:N|number|limit_message)\s*=\s*\w)");
    const std::regex literal(R"((?:^|[^\w.])(\d{1,4})(?![\w.]))");
    const std::regex message_name(R"(\bMSG_\w+)");
    std::set<int64_t> numbers;
    sites = 0;
    for (const std::string& s : sources) {
        std::istringstream lines(s);
        bool chosen_before = false;
        for (std::string line; std::getline(lines, line);) {
            const bool call_line = line.find('(') != std::string::npos || line.find("{8") != std::string::npos;
            for (const Site& p : call_line ? std::span<const Site>(site_patterns) : std::span<const Site>())
                for (std::sregex_iterator m = holds(line, p.words) ? std::sregex_iterator(line.begin(), line.end(), p.pattern)
                                                                   : std::sregex_iterator(),
                                          end;
                     m != end; ++m) {
                    const std::string word = (*m)[1];
                    std::set<int64_t> values;
                    if (std::isdigit(static_cast<unsigned char>(word[0])))
                        values.insert(std::stoll(word));
                    else if (auto named = constants.find(word); named != constants.end())
                        values = named->second;
                    // A code above 0 appends; 0 and below are list operations and count commands.
                    for (int64_t v : values)
                        if (v > 0) {
                            numbers.insert(v + p.offset);
                            ++sites;
                        }
                }
            // A number chosen where it is raised or just before ("inlet ? MSG_INLET_NOZZLE_EROSION :
            // MSG_OUTLET_NOZZLE_EROSION", "const int64_t N = side == 1 ? ... : ...",
            // "S.limit_message = MSG_NATURAL_CONVECTION_OPTION_LIMIT"): every message name and every
            // literal of the message ranges on such a line.
            // The second choice may stand on the next line, which then starts with the colon.
            const bool second_choice = chosen_before && line.find_first_not_of(' ') != std::string::npos &&
                                       line[line.find_first_not_of(' ')] == ':';
            chosen_before = line.find_first_of("?=") != std::string::npos && holds(line, chosen_words) &&
                            std::regex_search(line, chosen_number);
            if (chosen_before || second_choice) {
                for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m)
                    if (const int64_t v = std::stoll((*m)[1]); message_range_of(v) != 0)
                        numbers.insert(v);
                for (std::sregex_iterator m(line.begin(), line.end(), message_name), end; m != end; ++m)
                    if (auto named = constants.find(m->str()); named != constants.end())
                        numbers.insert(named->second.begin(), named->second.end());
            }
        }
    }
    numbers.erase(CHECK_LIST_NUMBER);   // the command that copies the check list, never an entry
    numbers.erase(CALC_EVENTS_NUMBER);  // the command that copies the calculation events
    return numbers;
}

struct SourceScan {
    std::set<int64_t> numbers;
    int64_t sites = 0;
};

// The scan takes seconds in a debug build: the tests that read it share one.
const SourceScan& numbers_raised_in_sources() {
    static const SourceScan scan = [] {
        SourceScan s;
        s.numbers = scan_sources_for_raised_numbers(s.sites);
        return s;
    }();
    return scan;
}

TEST(MessageTexts, EveryNumberRaisedInTheSourcesHasAText) {
    const int64_t sites = numbers_raised_in_sources().sites;
    const std::set<int64_t>& numbers = numbers_raised_in_sources().numbers;
    EXPECT_GT(sites, 40);  // the scan found the engine's sources and their calls
    for (int64_t n : {int64_t{5}, int64_t{12}, int64_t{17}, int64_t{607}, int64_t{4013}, int64_t{8082}, int64_t{8801}, int64_t{8834}})
        EXPECT_TRUE(numbers.count(n)) << n << " raised in the sources but not found by the scan";
    for (int64_t n : numbers) EXPECT_FALSE(message_text(n).empty()) << n << " is raised but has no text";
}

// The numbers of the action table in use (action 1 or 2) that no routine of this engine raises;
// their texts say so. Written out so that a raise added for one of them fails here until the
// number has a meaning of its own. (6002 to 6005 are not raised either, but their meaning is
// known: they repeat the wording of 4013 to 4016.)
constexpr int64_t UNRAISED_IN_USE[] = {
    501,  502,  516,  517,  518,  519,  520,  521,  525,  526,  527,  528,  529,  530,  531,  533,   // input
    535,  536,  538,  539,  540,  541,  542,  543,  544,  549,  578,  579,  580,  581,  582,  583,   // data
    584,  585,  586,  587,  594,  597,  601,  602,  603,  605,  618,                                 //
    3003, 3004, 3010, 3021, 3030, 3039, 3040, 3044, 3045,                                           // geometry
    3502, 3509, 3511,                                                                               // main
    4011, 4012, 4513, 4514, 5001, 5010, 5011, 5501, 5502,                                           // step to checks
    6001, 6007, 6008, 6009, 6010};                                                                  // x-side properties

TEST(MessageTexts, NumbersNoRoutineRaisesAreListedAndSaySo) {
    const std::set<int64_t>& raised = numbers_raised_in_sources().numbers;
    const std::set<int64_t> unraised(std::begin(UNRAISED_IN_USE), std::end(UNRAISED_IN_USE));
    for (const MessageRange& r : MESSAGE_RANGE_TABLE)
        for (int64_t n = r.first; n <= r.last; ++n) {
            SCOPED_TRACE(n);
            const bool says_unraised = message_text(n).ends_with("that this engine never raises");
            EXPECT_EQ(says_unraised, unraised.count(n) == 1);
            if (unraised.count(n)) {
                EXPECT_NE(message_action_of(n), 0);
                EXPECT_FALSE(raised.count(n)) << "raised in the sources: give it a meaning";
            }
        }
    // The scan sees the numbers that the input routines' wrappers and a chosen number raise.
    for (int64_t n : {int64_t{503}, int64_t{515}, int64_t{3048}, int64_t{3508}, int64_t{3506}, int64_t{4518},
                      int64_t{9521}})
        EXPECT_TRUE(raised.count(n)) << n;
}

// Each text says what its raising routine reports: the words that carry the meaning.
TEST(MessageTexts, TextsSayWhatTheRaisingRoutineReports) {
    struct Row { int64_t number; const char* words; };
    const Row rows[] = {
        {CHECK_LIST_NUMBER + CHECK_OUTSIDE_ABSOLUTE, "outside the absolute range"},
        {CHECK_LIST_NUMBER + CHECK_OUTSIDE_NORMAL, "outside the normal range"},
        {CHECK_LIST_NUMBER + CHECK_REQUIRED_MISSING, "required item missing"},
        {CHECK_LIST_NUMBER + CHECK_NOT_ALLOWED, "not an allowed integer"},
        {1, "before an EXEC or FINISH line"},
        {9, "second tube-side 202 line"},
        {614, "liquid-only stream"},
        {640, "allowed tube-side pressure drop missing"},
        {3053, "staggered bundle cannot have a 90 degree"},
        {3538, "approaches the x-side temperature"},
        {5003, "more than 10 %"},
        {6006, "did not converge"},
        {8829, "onto the bubble or dew point"},
        {8841, "liquid property point dropped"},
        {8879, "dew temperature"}};
    for (const Row& r : rows)
        EXPECT_NE(message_text(r.number).find(r.words), std::string_view::npos) << r.number;
    // The x-side property range repeats the wording of the step messages 4013 to 4016.
    for (int64_t k = 0; k < 4; ++k) EXPECT_EQ(message_text(6002 + k), message_text(4013 + k));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
