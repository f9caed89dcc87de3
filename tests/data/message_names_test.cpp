// Message names: every name of data/message_names.h stands for a number of the message table that
// the engine raises, one name a number, in ascending order, and no raise in the engine spells its
// number, nor any check-list entry its code. Read from the sources' text, so a name added with a
// wrong or unused number, or a raise by number, fails here rather than in a user's listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/message_ranges.h"
#include "data/message_texts.h"

namespace wymo {
namespace {

struct Named {
    std::string name;
    int64_t number;
};

std::filesystem::path source_root() { return std::filesystem::path(WYMO_EXAMPLES).parent_path(); }

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Named> names_in_header() {
    const std::string s = file_text(source_root() / "data" / "message_names.h");
    const std::regex definition(R"(inline constexpr int64_t (MSG_\w+) = (\d+);)");
    std::vector<Named> out;
    for (std::sregex_iterator m(s.begin(), s.end(), definition), end; m != end; ++m)
        out.push_back({(*m)[1], std::stoll((*m)[2])});
    return out;
}

TEST(MessageNames, EachNamesARaisedNumberOfTheTableOnceInOrder) {
    const std::vector<Named> names = names_in_header();
    ASSERT_GT(names.size(), 100u);  // the header was found and read
    std::set<std::string> seen;
    int64_t previous = 0;
    for (const Named& n : names) {
        SCOPED_TRACE(n.name);
        const std::string_view text = message_text(n.number);
        EXPECT_FALSE(text.empty()) << n.number << " is not in the message table";
        EXPECT_NE(text, "not in use");
        EXPECT_FALSE(text.ends_with("that this engine never raises"));
        EXPECT_GT(n.number, previous) << "numbers ascend, one name each";
        EXPECT_TRUE(seen.insert(n.name).second) << "a name twice";
        previous = n.number;
    }
}

// The integer literals of an expression that fall in a message range ("1e6" and "0.5" are no
// integers, an identifier's digits no literal). With `from_input` only from the input data range
// on: the deck-format numbers 1 to 20 are also every small count and index.
std::vector<int64_t> message_literals(const std::string& expression, bool from_input = false) {
    static const std::regex literal(R"((?:^|[^\w.])(\d+)(?![\w.]))");
    std::vector<int64_t> out;
    for (std::sregex_iterator m(expression.begin(), expression.end(), literal), end; m != end; ++m)
        if (const int64_t v = std::stoll((*m)[1]); message_range_of(v) > (from_input ? 1 : 0)) out.push_back(v);
    return out;
}

// The argument of a call that starts at `from`, up to its comma or closing parenthesis at the
// call's own level (a choice "p < 1e6 ? 3064 : 3048" is one argument).
std::string argument_at(const std::string& line, std::size_t from) {
    int depth = 0;
    std::size_t k = from;
    for (; k < line.size(); ++k) {
        const char ch = line[k];
        if (ch == '(' || ch == '{' || ch == '[') ++depth;
        if (ch == ')' || ch == '}' || ch == ']') {
            if (depth == 0) break;
            --depth;
        }
        if (ch == ',' && depth == 0) break;
    }
    return line.substr(from, k - from);
}

// What of a number argument can be a number: the branches of a choice (not its condition), with
// any index in brackets left out ("TIP_MESSAGES[n - 1]" picks a named number).
std::string number_part(const std::string& argument) {
    std::string kept;
    int depth = 0;
    for (const char ch : argument) {
        if (ch == '[') ++depth;
        if (depth == 0) kept += ch;
        if (ch == ']' && depth > 0) --depth;
    }
    const std::size_t question = kept.find('?');
    return question == std::string::npos ? kept : kept.substr(question + 1);
}

// Where a line of the engine spells a message number: the number argument of a raising, counting
// or recording call (the core's calls take it after the core, the input routines' wrappers and
// lambdas first), the value given to a variable that holds a message number, or a choice between
// two numbers of the message ranges. The number argument may be any expression: a literal inside
// it ("inlet ? 4515 : 4518", "4527 + status") counts as spelt.
std::vector<int64_t> numbers_spelt(const std::string& line) {
    static const std::regex after_core(
        R"(\b(?:raise_message|raise_message_as_stop|COUNT_MESSAGE|RECORD_MESSAGE|raise_iteration_limit|)"
        R"(record_message_with|deck_message|message_slot)\(\s*(?:\w+\s*,\s*)?)");
    static const std::regex first(R"(\b(?:raise|fatal|stop|record_directly|correct)\(\s*)");
    static const std::regex held(R"(\b(?:N|number|\w*message\w*)\s*=\s*([^;]*))");
    static const std::regex choice(R"(\?\s*(\d+)\s*:\s*(\d+)\b)");
    std::vector<int64_t> out;
    auto add = [&](const std::vector<int64_t>& v) { out.insert(out.end(), v.begin(), v.end()); };
    // The patterns are slow in a debug build: a line is matched only against those whose words it
    // holds, which every match of the pattern must.
    auto holds = [&](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return line.find(w) != std::string::npos; });
    };
    std::vector<const std::regex*> calls;
    if (holds({"raise_message", "COUNT_MESSAGE", "RECORD_MESSAGE", "raise_iteration_limit", "record_message_with",
               "deck_message", "message_slot"}))
        calls.push_back(&after_core);
    if (holds({"raise(", "fatal(", "stop(", "record_directly(", "correct("})) calls.push_back(&first);
    for (const std::regex* call : calls)
        for (std::sregex_iterator m(line.begin(), line.end(), *call), end; m != end; ++m) {
            // message_slot(N, k) names the number first; the others after the core.
            const bool slot = m->str().starts_with("message_slot");
            const std::size_t at = slot ? line.find('(', m->position()) + 1 : m->position() + m->length();
            add(message_literals(number_part(argument_at(line, at))));
        }
    if (line.find('=') != std::string::npos && holds({"N", "number", "message"}))
        for (std::sregex_iterator m(line.begin(), line.end(), held), end; m != end; ++m) add(message_literals((*m)[1], true));
    if (line.find('?') != std::string::npos)
        for (std::sregex_iterator m(line.begin(), line.end(), choice), end; m != end; ++m) {
            const std::vector<int64_t> both = message_literals(m->str(), true);
            if (both.size() == 2) add(both);
        }
    // A check-list entry's code, which reaches the host as 8000 + code: the code given to an entry
    // (".code = 101") or to the package's note maker. Check codes lie in no message range, so
    // every literal but the list's own operation 0 counts.
    static const std::regex check_code(R"((?:(?:^|[{,])\s*\.code\s*=|\badd_note_entry\(\s*\w+\s*,)\s*)");
    static const std::regex assigned_code(R"(\w\.code\s*=\s*(\d+)\s*;)");
    static const std::regex any_literal(R"((?:^|[^\w.])(\d+)(?![\w.]))");
    if (holds({"code", "add_note_entry"}))
        for (std::sregex_iterator m(line.begin(), line.end(), check_code), end; m != end; ++m) {
            const std::string code = number_part(argument_at(line, m->position() + m->length()));
            for (std::sregex_iterator v(code.begin(), code.end(), any_literal), none; v != none; ++v)
                if (const int64_t n = std::stoll((*v)[1]); n > 0) out.push_back(n);
        }
    // A code given to an entry's member: a literal alone (other records have codes of their own).
    if (holds({".code"}))
        for (std::sregex_iterator m(line.begin(), line.end(), assigned_code), end; m != end; ++m)
            if (const int64_t n = std::stoll((*m)[1]); n > 0) out.push_back(n);
    return out;
}

// The forms a spelt number takes, each seen by the scan; a named number and other numbers pass.
TEST(MessageNames, TheScanSeesEveryFormOfASpeltNumber) {
    struct Row {
        const char* line;
        bool spelt;
    };
    const Row rows[] = {
        {"IERFTL = raise_message(c, 3523, {{1, Ma, UK_NONE}});", true},
        {"raise_message(c, k.JOPTNQ == MODE_XSIDE_FLOW ? 3524 : 3523, {{1, Ma, UK_NONE}}, {}, layout);", true},
        {"COUNT_MESSAGE(c, c.QCNTRL.JEXCHQ == EQUIPMENT_TYPE_2 ? 4533 : 3539);", true},
        {"return raise_iteration_limit(c, forward ? 3503 : 3508, W.IIT, IERFTL);", true},
        {"raise(in.PSTSIU < 1e6 ? 3064 : 3048,", true},
        {"if (passes > 2 && th.JFDTSQ <= 0) raise(3060, {}, 0);", true},
        {"if (tip <= OD) fatal(513, OD);", true},
        {"if (!started) return stop(3);", true},
        {"if (given == 1 && F == 8) correct(553, 4);", true},
        {"const int64_t N = side == 1 ? 4024 : 4025;", true},
        {"const int64_t number = 4527 + status;", true},
        {"S.limit_message = 3506;", true},
        {"m.real_parameters(message_slot(4001, 1)) = x;", true},
        {"    ? 3064 : 3048,", true},
        {"IERFTL = raise_message(c, k.JOPTNQ == MODE_XSIDE_FLOW ? MSG_MACH_ABOVE_0_9_XSIDE_FLOW : MSG_MACH_ABOVE_0_9,", false},
        {"raise(MSG_TUBE_PASSES_MISSING, &gm(105, 1).f, {}, {{1, passes}, {2, 50}}, MessageLayout{2, 0});", false},
        {"raise(in.PSTSIU < 1e6 ? MSG_A : MSG_B, {{1, T0, UK_TEMPERATURE}}, 7);", false},
        {"raise(c, context, PROPERTY_ERROR, P16_NO_PRESSURE, I, 0.0, {}, status);", false},
        {"const int64_t unit_set = c.MESSAGE_TABLES.action_words(message_slot(N, 4));", false},
        {"for (int64_t N = 1; N <= NTUSP; ++N) {", false},
        {"IERFTL = raise_message_as_stop(c, TIP_MESSAGES[n - 1],", false},
        {"IERFTL = raise_message(c, k == 1 ? MSG_XSIDE_INLET_NEAR_SONIC : MSG_XSIDE_OUTLET_NEAR_SONIC,", false},
        {"IERFTL = raise_message(c, k == 1 ? 5005 : 5006,", true},
        {"if (rows() > 100 && sized) raise(MSG_MORE_THAN_100_ROWS, &gm(105, 2).f);", false},
        {"CheckEntry note{.severity = 3, .code = 101, .record = a.IFNT};", true},
        {"ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = 827, .record = I1, .field = r.iv(1)}, status);", true},
        {"ADD_CHECK_MESSAGE(c, {.severity = 3, .code = 102, .values = {calculated, given, 0.0, 0.0}},", true},
        {"entry.code = 876;", true},
        {"                          .code = 877, .record = s,", true},
        {"if (r.iv(i) != 0) add_note_entry(c, 834, r.rv(i), 1, status);", true},
        {"ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = CHECK_XSIDE_OUTLET_NOT_REACHED, .record = 244,", false},
        {"ADD_CHECK_MESSAGE(c_, {.severity = CHECK_WARNING, .code = code, .record = n_, .values = {t, p},", false},
        {"ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR}, counters);", false},
        {"add_note_entry(c, CHECK_PACKAGE_TERMINATED, 0.0, 0, status);", false},
        {"call.code = truncated(v(1), GENERAL_CODE_OFFSET) + GENERAL_CODE_OFFSET;", false},
        {"e.code = std::string_view(line).substr(11, 10);", false},
    };
    for (const Row& r : rows) EXPECT_EQ(!numbers_spelt(r.line).empty(), r.spelt) << r.line;
}

// A raise, count or record of a message, or a check-list entry, by a number literal leaves the
// number without its name.
TEST(MessageNames, NoRaiseInTheEngineSpellsItsNumber) {
    std::vector<std::string> found;
    int64_t files = 0;
    for (const char* folder : {"core", "engine"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(source_root() / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::istringstream lines(file_text(e.path()));
            std::string line;
            for (int64_t n = 1; std::getline(lines, line); ++n) {
                const std::size_t comment = line.find("//");
                const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
                for (const int64_t v : numbers_spelt(code))
                    found.push_back(e.path().lexically_relative(source_root()).string() + ":" + std::to_string(n) +
                                    " " + std::to_string(v));
            }
        }
    EXPECT_GT(files, 100);  // the sources were found
    EXPECT_EQ(found, std::vector<std::string>{}) << "name the message in data/message_names.h";
}

}  // namespace
}  // namespace wymo
