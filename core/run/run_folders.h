#pragma once
// The folders and file names of a run, written by the main routine at the start of every call;
// the file-path service and the run files read them. Every folder text ends in '/', so names are
// appended to it without a separator.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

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
};

// The texts of a session. Nothing in a run writes them, so they are blank during every run.
struct SESSION_SETTINGS {
    FixedText<2> session_code;
    FixedText<256> job_name;
    FixedText<256> option_string;
    FixedText<6> temp_file_prefix;
    FixedText<3> language_code;
};

}  // namespace wymo
