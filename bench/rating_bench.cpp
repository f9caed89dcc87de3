// Times the rating of the example water cooler by the combined main calculation level. The deck
// is imported, checked and set up as a run would do it; then the level is called again and again
// on the same case, and each rating prints its time, its sweeps (forward and backward), the
// evaluations of the step heat transfer and the step balances of the marches, and the time per
// evaluation. Usage: wymo_rating_bench [deck [ratings]]. The component databank is the one a host
// installs by default, so a deck whose stream comes from the databank rates as it runs.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/core.h"
#include "core/driver/run_engine.h"
#include "core/geometry/case_geometry.h"
#include "core/model/modes/main_calculation.h"
#include "core/model/step/model_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_files.h"
#include "data/message_ranges.h"

using namespace wymo;

int main(int argc, char** argv) {
    const std::string deck_path = argc > 1 ? argv[1] : WYMO_EXAMPLE_DECK;
    const int ratings = argc > 2 ? std::atoi(argv[2]) : 10;
    // A work folder of its own named by digits of fixed width (the process id and a try count):
    // the random letters of mkdtemp's names would move the instruction counts from run to run.
    std::string folder;
    for (int attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "wymo_bench_%010lld%02d", static_cast<long long>(::getpid()), attempt);
        const std::string candidate = (std::filesystem::temp_directory_path() / name).string();
        if (::mkdir(candidate.c_str(), 0700) == 0) folder = candidate;
    }
    if (folder.empty()) {
        std::fprintf(stderr, "cannot make a work folder\n");
        return 1;
    }
    const std::string root = folder + "/";
    {
        std::ifstream in(deck_path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", deck_path.c_str());
            return 1;
        }
        std::ofstream out(root + "CASE.WYI", std::ios::binary);
        out << std::string(std::istreambuf_iterator<char>(in), {});
    }
    int status = 0;
    {
        auto owner = std::make_unique<Core>();
        Core& c = *owner;
        c.platform.monitor_line = [](std::string_view, std::string_view) {};
        c.platform.monitor_coded_message = [](int64_t, int64_t, std::string_view) {};
        c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
        int64_t output_level = 0, out_1 = 0, out_2 = 0;
        auto run = [&](int64_t kind, const std::string& deck) {
            RunContext context{};
            context(1) = kind;
            context(4) = -1;
            RUN_ENGINE(c, output_level, context, deck, "bin", root, root, root + "SBANKI.TMP", root + "CBANKI.TMP",
                       root, 3, out_1, out_2);
        };
        run(RUN_KIND_IMPORT, root + "CASE.WYI");
        run(RUN_KIND_CHECK, root + "FNAME.WYI");
        if (CALCULATE_CASE(c, 1, 0) == 1) {
            std::fprintf(stderr, "the case geometry stopped\n");
            status = 1;
        }
        STEP_BALANCE_STATE& s = c.STEP_BALANCE_STATE;
        // The tube-side outlet as the case gives it. The combined level starts its backward sweep
        // from it and holds the tube stream's enthalpy within its enthalpy (SHTSOU) for the first
        // sweeps, then writes its result over it: rated again as left, the case would start from
        // its last answer and take another path (17 forward sweeps in place of 15 for the water
        // cooler). A host's cases set it afresh each time; here each rating gets it back.
        const UTSOUT given_outlet = c.UTSOUT;
        for (int r = 1; r <= ratings && status == 0; ++r) {
            c.UTSOUT = given_outlet;
            s.node_evaluations = s.step_balances = 0;
            const auto start = std::chrono::steady_clock::now();
            const int64_t result = MCITAA(c, 2);
            const auto stop = std::chrono::steady_clock::now();
            if (result != 2) {
                std::fprintf(stderr, "rating %d stopped with status %lld\n", r, static_cast<long long>(result));
                status = 1;
                break;
            }
            const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
            const double per = s.node_evaluations > 0 ? 1.0e6 * ms / static_cast<double>(s.node_evaluations) : 0.0;
            std::printf("rating %d: %.3f ms, sweeps %lld forward %lld backward, QACALC %lld, step balances %lld, "
                        "%.1f ns/evaluation, outlet %.4f K, 3503 %lld\n",
                        r, ms, static_cast<long long>(s.forward_iteration.IIT),
                        static_cast<long long>(s.backward_iteration.IIT), static_cast<long long>(s.node_evaluations),
                        static_cast<long long>(s.step_balances), per, c.UTSOUT.TTTSOU,
                        static_cast<long long>(c.OCCURRENCE_COUNTS.count(message_ordinal(3503))));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return status;
}
