#pragma once
// The top of the core: the engine's initialisation and reset, and the close-down after a failure
// escaped a core call. These call down into every subsystem; no subsystem calls them.
#include <cstdint>
#include <string_view>
#include <vector>

namespace wymo {

struct Core;
struct STOP_FLAGS;

// Empties the property input stores, registers the property areas with the engine and fills the
// unit table. Returns logical true (-1).
int64_t ENGINE_INIT(Core& c);

// Installs the services of the higher subsystems that the case set-up calls through Core.
void INSTALL_CASE_SERVICES(Core& c);

// The reset before the import and transfer calls. Returns logical true (-1).
int64_t ENGINE_RESET(Core& c);

// ENGINE_RESET for a core that nothing has read into or calculated with since it was built: the
// property record stores still hold the marker their construction put there and are not filled
// again. Any other core takes ENGINE_RESET. Returns logical true (-1).
int64_t engine_reset_of_new_core(Core& c);

// Brings back what a new core holds in every block one case leaves behind: the result areas the
// result callback hands over, the design limits and search words, the import listing's heading
// words, the marches' state, the fan, noise and unit words, the messages and their action words,
// and every other block a case writes; only what the engine keeps for its life (the outside
// services and the host's settings, the run files, the outside libraries and databank, the
// tube-insert component's hold) stays. The core then holds what a new core holds, its property
// record stores the marker included, and takes the reset of a new core. The engine calls it
// where a reused core begins another case; a new core needs none of it.
void start_case_afresh(Core& c);

// What a deck's reader keeps of the reports beside the deck arrays: the START line's output form
// and the unit sets the deck's values were given in (messages and input pages show values in
// them). Taken after an import, put back where a transfer has reset the case, so that the older
// road reports a case read from that import as its deck says.
struct DeckReportWords {
    int64_t output_form = 0;
    std::vector<int64_t> unit_sets;
};
DeckReportWords deck_report_words(const Core& c);
void put_back_deck_report_words(Core& c, const DeckReportWords& words);

// Registers the core's stop word (the place a host's Stop writes, which never moves) in the core
// area pointers, as every engine reset does; the place registered.
STOP_FLAGS* register_stop_word(Core& c);

// Closes the run's files after a failure escaped a core call. Returns 0.
int64_t CLOSE_AFTER_EXCEPTION(Core& c, int64_t naming_mode);

// A failure that escaped a core call, the fatal message MSG_ENGINE_FAILURE that the host hears of
// it: recorded directly, whatever its action word, as an error of the calculation with the
// failure's own words as its text (the routine and what went wrong: which stream, set or item).
inline constexpr int64_t ENGINE_FAILURE_ENTRY_TYPE = 3;  // an error of the calculation

// The end of a run that a failure cut short: the reports closed with the fatal-error banners
// that a failed run's reports end with, the host sent the numbered fatal message that carries
// `what`, the failed line of the phase and, when `final_line` is set, the final line of a
// failed run; then every file of the run closed as CLOSE_AFTER_EXCEPTION closes them. Without
// this the run closed in silence and read as a success. Returns 0.
int64_t CLOSE_AFTER_FAILURE(Core& c, std::string_view what, bool final_line);

}  // namespace wymo
