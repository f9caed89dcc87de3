// What ends or bends a run is named where the user typed it, on every road a deck takes: `wymo
// check`, `wymo run` on the default road and on the older deck road (--deck-route), and the case
// that `wymo import` writes, checked. An x-side data-format code that gives drop data in no form
// the calculation reads is refused by the check with its line (the run used to end with status 1
// and no error listed); one that rated with its user data read in part rates as before, named; and a given tube-side quality that the components' one phase overrules is
// named beside P51 (the run used to rate the other phase in silence).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

std::string propane_condenser() {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/propane_condenser/propane_condenser_si.wyi");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class Road { check, run, older_road, imported_case };

const char* road_name(Road r) {
    switch (r) {
        case Road::check: return "check";
        case Road::run: return "run";
        case Road::older_road: return "run --deck-route";
        case Road::imported_case: return "import, then check of the case";
    }
    return "";
}

// The deck on one road; what the command printed and its exit status.
Result on_road(TempFolder& folder, const std::string& deck, const std::string& name, Road road) {
    folder.write(name, deck);
    const std::string path = folder.file(name);
    switch (road) {
        case Road::check: return run({"check", path});
        case Road::run: return run({"run", path});
        case Road::older_road: return run({"run", path, "--deck-route"});
        case Road::imported_case: {
            const Result imported = run({"import", path, "-o", path + ".case"});
            if (imported.status != 0) return imported;
            return run({"check", path + ".case"});
        }
    }
    return {};
}

constexpr Road EVERY_ROAD[] = {Road::check, Road::run, Road::older_road, Road::imported_case};

TEST(NamedFindings, EachMutationIsNamedOnEveryRoad) {
    constexpr int ACCEPTED = 0, REFUSED = 1;
    struct Row {
        const char* what;
        bool condenser;            // the propane condenser fixture, else the SI water cooler example
        std::vector<Edit> edits;
        int status;                // every road's exit status
        std::string message;       // listed on every road ("" none)
        const char* not_listed;    // listed on no road
        int default_run_status = -1;  // `wymo run` on the default road, where it differs from status
        int older_status = -1;        // the older road (--deck-route), where it differs from status
        std::string older_message{};  // listed on the older road in place of message
    };
    // The cooler's x-side line, and the refusal of a code as it names the item.
    const char* XSIDE = "250 1";
    const auto refused = [](const char* code) {
        return std::string("error 8112 x-side data format names no form the calculation reads (digits 0-3, 0-3, "
                           "1-3, then 1 or 2): Format of input data (x-side line 250 field 3, fin 1) ") + code + "\n";
    };
    const auto in_part = [](const char* code) {
        return std::string("warning 8115 x-side data format read in part: its user data (lines 254, 256) "
                           "left aside or unconverted: Format of input data (x-side line 250 field 3, fin 1) ") + code + "\n";
    };
    // The older road reads a form digit of 0 as points: without them it names the first one missing.
    const std::string no_points = "error 8003 required item missing: X-side flow parameter (1) (x-side line 254 field 1, fin 1)";
    const Row rows[] = {
        // Drop data asked for with no points-or-curve digit: the run stopped with no error.
        {"drop data, form digit 0", false, {{XSIDE, "250 1 * 100"}}, REFUSED,
         refused("100"), "5506", -1, -1, no_points},
        {"rounded to 100", false, {{XSIDE, "250 1 * 99.9"}}, REFUSED, refused("100"), "", -1, -1, no_points},
        {"flow digit 5", false, {{XSIDE, "250 1 * 150"}}, REFUSED, refused("150"), ""},
        {"flow 7, form 6", false, {{XSIDE, "250 1 * 176"}}, REFUSED, refused("176"), ""},
        {"friction-factor drop, form 0", false, {{XSIDE, "250 1 * 200"}}, REFUSED,
         refused("200"), "", -1, -1, no_points},
        {"drop form 9", false, {{XSIDE, "250 1 * 999"}}, REFUSED, refused("999"), ""},
        // The curve's flow range is never set: the check refuses it as both roads' runs do.
        {"a curve on flow digit 0", false, {{XSIDE, "250 1 * 1102\n256 20 0.5 30 1.8"}}, REFUSED, refused("1102"), ""},
        // Drop data the older road reads by their digits, with their points or curve: they rate
        // there, named as read in part; the default road has no reading for them.
        {"form digit 0 with its points", false, {{XSIDE, "250 1 * 1100\n254 1 40 50 6 60 200"}}, REFUSED,
         refused("1100"), "", -1, ACCEPTED, in_part("1100")},
        {"drop digit 4 on a curve", false, {{XSIDE, "250 1 * 1412\n256 20 0.5 30 1.8"}}, REFUSED,
         refused("1412"), "", -1, ACCEPTED, in_part("1412")},
        {"drop digit 9 on a curve", false, {{XSIDE, "250 1 * 932\n256 * * 0.05 -0.2"}}, REFUSED,
         refused("932"), "", -1, ACCEPTED, in_part("932")},
        // A heat-transfer scaling factor beside a user curve: each road rates by its own rule, named.
        {"scaling factor beside a curve", false, {{XSIDE, "250 1 * 1112\n256 20 0.5 30 1.8 * 1.2"}}, ACCEPTED,
         "warning 8118 heat-transfer scaling factor not used: only data format 5 scales the built-in correlation",
         "", -1, -1,
         "warning 8117 heat-transfer scaling factor with data format not 5: the scaled built-in correlation rated"},
        {"scaling factor with format 5", false, {{XSIDE, "250 1 * 5\n256 * * * * * 1.2"}}, ACCEPTED, "", "heat-transfer scaling factor"},
        // Codes that rated with their user data read in part: they rate as before, named.
        {"heat-transfer data, form 0", false, {{XSIDE, "250 1 * 1000"}}, ACCEPTED, in_part("1000"), "8112"},
        {"heat-transfer data, form 3", false, {{XSIDE, "250 1 * 2013"}}, ACCEPTED, in_part("2013"), "8112"},
        // Flow parameter 0 with its two points: the older road rates them; the default road's
        // check reads no points for it, and its run stops on the drop as it did.
        {"flow parameter 0", false, {{XSIDE, "250 1 * 1101\n254 1 40 50 6 60 200"}}, ACCEPTED, in_part("1101"),
         "8112", REFUSED},
        // No user data: the built-in correlations, or their scaling factors.
        {"17: no user data", false, {{XSIDE, "250 1 * 17"}}, ACCEPTED, "", "8112"},
        {"5: scaling factors", false, {{XSIDE, "250 1 * 5"}}, ACCEPTED, "", "8112"},
        // Two points asked for and not given: each point named, not the code.
        {"1111 without its points", false, {{XSIDE, "250 1 * 1111"}}, REFUSED,
         "error 8003 required item missing: X-side flow parameter (1) (x-side line 254 field 1, fin 1)", "8112"},
        // Propane and n-butane all declared liquid, entering as vapour (202 field 3 = 1).
        {"components liquid, inlet quality 1", true,
         {{"302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"},
          {"402 1 1 2 3 17 -1.0", "402 1 1 0 3 17 -0.6\n401 C    1 N-BUTANE\n402 1 2 0 3 18 -0.4"}},
         ACCEPTED,
         "warning 8113 given quality overruled: the package rates the stream's generated data as one phase: "
         "T-side inlet quality (tube side line 202 field 3) 1 given; rated at 0",
         "(tube side line 202 field 4)"},
        // Declared vapour, leaving as liquid (202 field 4 = 0).
        {"component vapour, outlet quality 0", true, {{"402 1 1 2 3 17 -1.0", "402 1 1 1 3 17 -1.0"}}, ACCEPTED,
         "T-side outlet quality (tube side line 202 field 4) 0 given; rated at 1", "(tube side line 202 field 3)"},
        // The component's own two-phase code condenses as given: nothing overruled.
        {"component two-phase", true, {}, ACCEPTED, "", "8113"},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        std::string deck = row.condenser ? propane_condenser() : example_text(COOLER);
        for (const Edit& e : row.edits) ASSERT_TRUE(edit_line(deck, e.from, e.to)) << row.what << ": " << e.from;
        for (const Road road : EVERY_ROAD) {
            SCOPED_TRACE(std::string(row.what) + ", " + road_name(road));
            const Result r = on_road(folder, deck, "d" + std::to_string(n++) + ".wyi", road);
            const bool own_status = road == Road::run && row.default_run_status >= 0;
            const bool older = road == Road::older_road;
            const int status = older && row.older_status >= 0 ? row.older_status
                               : own_status                    ? row.default_run_status
                                                               : row.status;
            EXPECT_EQ(r.status, status) << r.out << r.err;
            const std::string& message = older && !row.older_message.empty() ? row.older_message : row.message;
            if (!message.empty()) {
                EXPECT_TRUE(has(r.out, message)) << r.out;
            }
            if (*row.not_listed != '\0') {
                EXPECT_FALSE(has(r.out, row.not_listed)) << r.out;
            }
            // Every refusal lists the error that ended it.
            if (r.status == REFUSED) {
                EXPECT_TRUE(has(r.out, "\nerror ")) << r.out;
            }
        }
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
