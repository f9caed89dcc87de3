#pragma once
// The few outside services that the run files, paths and databanks need, behind one narrow
// interface that the engine installs in Core and tests replace with fakes: the shared data folder,
// the report of a file that failed to open, the process id, the engine folder, a clock and the work
// folder for run and temporary files. Each member has a working default, so a fresh Core runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <string_view>

#include "core/base/output_file.h"

namespace wymo {

struct ResultCallbackArgs;

// A local calendar time, as the run headings print it.
struct LocalTime {
    int64_t year = 0;
    int64_t month = 0;   // 1..12
    int64_t day = 0;     // 1..31
    int64_t hour = 0;    // 0..23
    int64_t minute = 0;  // 0..59
    int64_t second = 0;  // 0..60
};

// A private folder made on first use (mode 0700, a name nobody can predict) and removed with
// everything in it when its owner goes, or by a program that a signal ends at once. Moving hands
// the folder on.
class PrivateFolder {
public:
    PrivateFolder() = default;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    PrivateFolder(PrivateFolder&& o) noexcept;
    PrivateFolder& operator=(PrivateFolder&& o) noexcept;
    ~PrivateFolder();

    // The folder's path ending in '/', made now when it does not exist yet; empty when it cannot
    // be made.
    const std::string& path();
    bool made() const { return !path_.empty(); }
    // Who is told of the folder when the system would not let it go (name_left_behind_on_stderr
    // unless set): named, without its closing '/', with the system's reason.
    void report_left_behind(LeftBehindReport report) { left_behind_ = std::move(report); }

private:
    void remove();
    std::string path_;
    int held_slot_ = -1;  // its hold for removal at a sudden end
    LeftBehindReport left_behind_ = name_left_behind_on_stderr;
};

// The screen and print library's services that the core's session wrappers call. The library
// installs them when it starts and removes them when it goes; an empty hook answers blank texts
// and 0, as a core without the library must.
struct ScreenLibraryHooks {
    // The language code from the settings file; the first three letters of its name go to prefix.
    std::function<int32_t(std::string& prefix)> read_language_setting;
    // Local date "%m/%d/%y", local time "%H:%M:%S" and whole seconds since the previous stamp.
    std::function<void(std::string& date, std::string& time, int32_t& seconds)> date_time_stamp;
    std::function<int32_t(std::string_view command_line)> run_program;
    std::function<int32_t(std::string_view text)> pass_pointer_to_loader;
    // Converts a drawing command file (relative to the library's output folder) to a drawing file.
    std::function<void(std::string_view name)> convert_drawing_file;
    // Writes drawing 1 of a drawing file as a picture file of the given extents.
    std::function<void(std::string_view drawing_file, std::string_view picture_file, int32_t x_extent,
                       int32_t y_extent)>
        export_drawing_metafile;
    // A screen print command: the command (4 characters), the screen id (8 characters), the
    // field values and the picture text as the caller holds them; the answer field (6
    // characters, blanks on entry) comes back.
    std::function<void(std::string_view command, std::string_view screen_id, std::string_view values,
                       std::string_view picture_text, std::string& answer)>
        screen_print_command;
    // 1 when the report library writes rich text, else 0.
    std::function<int32_t()> rtf_enabled;
    std::function<void()> noop_screen_hook;
};

struct PlatformServices {
    // The folder of the system databanks, ending in '/', or empty when none is set. The default
    // reads the setting WYMO_DATA_DIR from the environment at each call; a host may install its own.
    std::function<std::string()> shared_data_folder;
    // Told the full path of a file that failed to open. The default writes one line to standard
    // error; the engine routes it to the host monitor.
    std::function<void(std::string_view path)> report_failed_open;
    std::function<int64_t()> process_id;
    // The folder that holds the engine, without a trailing '/'.
    std::function<std::string()> engine_folder;
    std::function<LocalTime()> clock;
    // A monitor line to the host: a 3-character key and the whole text, trailing blanks
    // included. The default discards it: without a host there is no monitor.
    std::function<void(std::string_view key, std::string_view line)> monitor_line;
    // A stored message to the host: its number, entry type and the whole 165-character text. The
    // default discards it.
    std::function<void(int64_t number, int64_t entry_type, std::string_view text)> monitor_coded_message;
    // The engine's result callback of an executed run, with word 2 of the context record (word 3,
    // the engine, right after it) and the result areas. None installed: the results stay in the core.
    std::function<void(const int64_t* context_words, const ResultCallbackArgs& args)> result_callback;
    // Told each moment at which a run reads its stop (the STOP_MOMENT_ names of run_blocks.h),
    // just before it reads it: a test's hook that acts there (a stop, a signal). Empty in the
    // programs.
    std::function<void(std::string_view moment)> stop_moment;

    // A folder the host names for run and temporary files, ending in '/'; when empty they go to
    // the private folder below.
    std::string host_work_folder;
    PrivateFolder private_work_folder;
    // The host asks for the all-blocks trace: every check run turns monitor switch 1 on after its
    // input preparation and ends with the trace in its monitor file.
    bool all_blocks_trace = false;
    // The name the reports give the input (page headings, brief output, terminal sheet, message
    // file): the user's deck or case, which the engine may read from a staged copy whose name
    // means nothing to the user. Empty: the input file name itself. Run files are still named
    // from the input file.
    std::string reported_input_name;
    // Which road the main routine takes from the input to the calculation blocks: 3 the exchange
    // block (checked item by item, then prepared), 2 the import for an import run and the older
    // deck-array road followed by the exchange-block check for a check or an execution, 1 the
    // older road for every run kind.
    int64_t input_source_selector = 3;
    // The numbers of the host's last transfer that are none (not a number, an infinity), each
    // named with its place and value ("TubeOD: nan"): a check or a calculation refuses the case
    // while any is listed. Set by the engine's transfer, emptied by an import.
    std::vector<std::string> host_values_not_finite;
    ScreenLibraryHooks screen_library;

    PlatformServices();
};

// The input-source selector of the main routine (PlatformServices::input_source_selector).
inline constexpr int64_t INPUT_SOURCE_DECK_ONLY = 1;        // the older road for every run kind
inline constexpr int64_t INPUT_SOURCE_DECK_THEN_CHECK = 2;  // the import; the older road, then the check
inline constexpr int64_t INPUT_SOURCE_EXCHANGE = 3;         // the exchange block, checked and prepared

}  // namespace wymo
