#include "core/heat_transfer/chf_table.h"

#include <charconv>
#include <string>

#include "chf_table_text.h"
#include "core/base/error.h"

namespace wymo {

namespace {

// The next whitespace-separated token of a line.
std::string_view next_token(std::string_view& line) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const auto end = line.find_first_of(" \t\r");
    const std::string_view token = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return token;
}

bool to_int(std::string_view token, int64_t& v) {
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    return r.ec == std::errc() && r.ptr == token.data() + token.size();
}

}  // namespace

ChfLoad load_chf_table(std::string_view text, ChfValues& values) {
    int64_t count = -1, sum = -1, weighted = -1;
    int64_t n = 0, total = 0, weighted_total = 0;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.front() == '#') continue;
        std::string_view rest = line;
        const std::string_view first = next_token(rest);
        if (first.empty()) continue;
        if (first == "count" || first == "sum" || first == "weighted-sum") {
            int64_t v = 0;
            if (!to_int(next_token(rest), v) || !next_token(rest).empty()) return ChfLoad::CHF_UNREADABLE;
            (first == "count" ? count : first == "sum" ? sum : weighted) = v;
            continue;
        }
        rest = line;
        for (std::string_view token = next_token(rest); !token.empty(); token = next_token(rest)) {
            int64_t v = 0;
            if (!to_int(token, v)) return ChfLoad::CHF_UNREADABLE;
            if (++n > CHF_VALUES) return ChfLoad::CHF_WRONG_COUNT;
            if (v < 0) return ChfLoad::CHF_NEGATIVE_VALUE;
            if (n % CHF_QUALITIES == 0 && v != 0) return ChfLoad::CHF_WET_AT_DRYOUT;
            values[static_cast<std::size_t>(n - 1)] = static_cast<double>(v);
            total += v;
            weighted_total += n * v;
        }
    }
    if (count < 0 || sum < 0 || weighted < 0) return ChfLoad::CHF_UNREADABLE;
    if (n != CHF_VALUES || count != CHF_VALUES) return ChfLoad::CHF_WRONG_COUNT;
    if (total != sum || weighted_total != weighted) return ChfLoad::CHF_WRONG_CHECKSUM;
    return ChfLoad::CHF_LOADED;
}

const ChfValues& CHF_TABLE() {
    // Constant after its one initialisation; every core shares it.
    static const ChfValues table = [] {
        ChfValues v{};
        const ChfLoad status = load_chf_table(CHF_TABLE_TEXT, v);
        if (status != ChfLoad::CHF_LOADED)
            throw CoreError("CHF_TABLE", "the built-in critical-heat-flux table is refused by its loader (code " +
                                             std::to_string(static_cast<int>(status)) + ")");
        return v;
    }();
    return table;
}

}  // namespace wymo
