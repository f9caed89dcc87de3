#pragma once
// The run's own blocks: the folders and file names of a run, the session texts, the heading
// texts of the run files, the property package's file units and unit table, the stop flags the
// host sets and the areas the core registers with the engine. Data only.
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

// The folders and file names of a run, written by the main routine at the start of every call;
// the file-path service and the run files read them. Every folder text ends in '/', so names are
// appended to it without a separator.
struct RUN_FOLDERS {
    FixedText<256> program_folder;       // holds DAT/PDA/ (databanks), DAT/LAN/, XEQ/
    FixedText<256> temp_folder;          // run and temporary files of the run
    FixedText<256> job_folder;           // set by the session folders only; unset in every run
    FixedText<256> shared_data_folder;   // the system databanks, from the platform
    FixedText<255> input_file_name;      // the input deck; run files are named from it
    FixedText<255> temp_folder_copy;
    FixedText<255> stream_bank_path;
    FixedText<255> component_bank_path;
    FixedText<255> engine_folder_text;
    FixedText<255> second_temp_folder_copy;  // read by nothing
    FixedText<60> short_temp_folder;         // read by nothing
    FArray<int64_t, 50> unit_slots{};        // slot i holds unit number i during a run
    // The deck of an import could not be opened: no run file is named from it (none is made
    // beside a deck that is not there). Set by each opening of the run files.
    bool deck_unopened = false;
};

// The texts of a session. Nothing in a run writes them, so they are blank during every run.
struct SESSION_SETTINGS {
    FixedText<2> session_code;
    FixedText<256> job_name;
    FixedText<256> option_string;
    FixedText<6> temp_file_prefix;
    FixedText<3> language_code;
    int64_t language_number = 0;   // the numeric language code that came with the three letters
    int64_t elapsed_seconds = 0;   // whole seconds between the last two date and time stamps
};

// The run's stop, decided once. A stop changes a run's outcome only until the calculation has
// finished: from that moment on the run is either stopped or finishes, and every report reads
// that one decision, never the stop word at its own moment (a stop that came between two reports
// would have them disagree). Read and written by the core's own thread only.
struct STOP_DECISION {
    bool decided = false;  // the moment has passed; cleared at the start of each run
    bool stopped = false;  // the decision: the stop word was set by then
};

// The stop flags shared with the engine: ten 32-bit words. The host's Stop sets word 1 from
// another thread while the core runs, so every word is atomic. The core reads words 1 and 2
// together as one 64-bit integer (word 1 the low half) and stops when it equals 1. The run's
// decision on the stop follows the words.
struct STOP_FLAGS {
    std::array<std::atomic<int32_t>, 10> words{};
    STOP_DECISION decision;
};

// The stop word: words 1 and 2 read together equal 1.
inline bool stop_word_set(const STOP_FLAGS& f) {
    const uint64_t low = static_cast<uint32_t>(f.words[0].load(std::memory_order_acquire));
    const uint64_t high = static_cast<uint32_t>(f.words[1].load(std::memory_order_acquire));
    return ((high << 32) | low) == 1;
}

// Takes the run's decision on its stop at the moment it is called, unless it is taken already.
inline void decide_stop(STOP_FLAGS& f) {
    if (f.decision.decided) return;
    f.decision.stopped = stop_word_set(f);
    f.decision.decided = true;
}

// The run's stop as its reports give it: the decision once taken, before that the stop word.
inline bool run_stopped(const STOP_FLAGS& f) { return f.decision.decided ? f.decision.stopped : stop_word_set(f); }

// The moments at which a run reads its stop, as a test's hook is told them.
inline constexpr std::string_view STOP_MOMENT_DECISION = "calculation finished";  // the decision
inline constexpr std::string_view STOP_MOMENT_FINAL_SHEET = "final results sheet";
inline constexpr std::string_view STOP_MOMENT_STATUS_BANNER = "run-status banner";  // message file
inline constexpr std::string_view STOP_MOMENT_SUMMARY = "summary sheet";           // brief output
inline constexpr std::string_view STOP_MOMENT_CLOSING_BANNER = "closing banner";   // reports' last lines
inline constexpr std::string_view STOP_MOMENT_FINAL_LINE = "final line";           // the host's verdict

struct PROPERTY_EXCHANGE_CONTROL;
struct STREAM_COMPOSITION_RESULTS;

// The areas the core registers with the engine at its reset; the engine reads them. Null until
// the first engine reset. The property input is reached from the exchange control; the two
// further places inside it that the engine was once given are read by nothing and not kept.
struct CoreAreaPointers {
    STOP_FLAGS* stop_flags = nullptr;
    PROPERTY_EXCHANGE_CONTROL* property_input = nullptr;
    double* stream_property_records = nullptr;  // first value of the stream property records
    STREAM_COMPOSITION_RESULTS* stream_compositions = nullptr;
};

// Blank-padded texts of the message-file header and the report page headings.
struct REPORT_HEADING_TEXTS {
    FixedText<10> program_date;   // " 1-10-2007": day, month (leading blank), year
    FixedText<11> run_date;       // "05-MAR-2024"
    FixedText<4> run_time;        // "1407"
    FixedText<5> program_tag;     // "(EXE)"
    FixedText<1> status_letter;   // "T"
    // Stream identifications of the final results sheets: 1 the tube side, 2 the x-side; the
    // output phase writes the first 20 characters of each, centred.
    FArray<FixedText<40>, 2> stream_identifications{};
};

// Unit slots of the property package's files. Slot 1 its output file (31), slot 2 its log (32).
struct PROPERTY_FILE_UNITS {
    FArray<int64_t, 9> slots{};
    // Units of the stream bank, component bank, stream property report and component report.
    FArray<int64_t, 4> bank_file_units{};
    // 1 after every call of the property file service (the package's NEL40 switch).
    int64_t control_word = 0;
};

// Quantities and unit sets (1 SI, 2 British, 3 metric) of the property package's unit table.
inline constexpr int64_t UNIT_QUANTITY_COUNT = 25;
inline constexpr int64_t UNIT_SET_COUNT = 3;

// The property package's unit and identity block. Only these members are written here; the
// property input keeps its own members beside them.
struct PROPERTY_UNIT_TABLE {
    FArray<double, UNIT_QUANTITY_COUNT, UNIT_SET_COUNT> UNIT_FACTOR_TABLE{};
    FArray<FixedText<10>, UNIT_QUANTITY_COUNT, UNIT_SET_COUNT> PROPERTY_UNIT_LABELS{};
    // 1-5 version (F5.2), 6 status letter, 7-14 date, 15-20 package code, 21-80 banner.
    FixedText<80> PACKAGE_IDENTITY_RECORD{};
};

}  // namespace wymo
