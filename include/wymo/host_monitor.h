#pragma once
// The host's monitor as the engine reaches it: monitor lines, numbered and coded messages, and
// the host's run mode. A host implements it and hands it to the engine; without one the engine
// sends nothing. Every text is passed at exactly the length the core gave it, trailing blanks
// included, and the characters after it are a terminating zero.
//
// How a host learns how a call ended (the calls of wymo/engine.h keep their return values: only
// CheckData's tells anything, and that only whether the check ran to its end):
//   - ImportZRI and Execute end with one monitor line of key KEY_FINAL ("WY9"), the verdict: one
//     of the four FINAL_ texts below, sent whole (35 characters, blank-padded).
//   - A check or a calculation whose input has fatal errors sends a line of key KEY_INPUT_FAILED
//     ("WY1"); a check sends no KEY_FINAL line, unless a stop came while it ran (FINAL_STOPPED). "WY2" to "WY5" lines name the phase of a
//     calculation that failed ("WY4" also carries the design search's candidate lines), "KX4"
//     lines come from the tube-insert selection, KEY_FAILED_OPEN names a file that could not be
//     opened, and a one-blank key carries a run's closing line.
//   - Every call ends (before its KEY_FINAL line) with one KEY_FILE_NOT_WRITTEN line for each
//     file of the run that the engine could not write in full: the run files and reports
//     (FNAME.WYL, FNAME.WYT, ...) and its temporary files. Such a file is cut short or missing
//     whatever the verdict says; a host keeps none of them as a report. A call whose run folder
//     is too long for the names of its run files (more than 244 characters with its closing
//     '/'), or has none, is not run: its one KEY_FILE_NOT_WRITTEN line names the folder and the
//     reason, and an import or a calculation ends with FINAL_FATAL. So is every call of an engine
//     whose own folder's path is longer than the 255 characters a run takes for it.
//   - Every call that ran the core sends the run's stored messages through QTVWinMsg: the number,
//     the entry type (is_error_entry, is_warning_entry) and the text, which describe_message of
//     wymo/messages.h turns into a line a person can act on. Every call that ends with an input
//     that fails its check sends at least one error entry (an Execute after a CheckData sends the
//     input's errors again; its warnings and notes it leaves out), and so does every call that
//     ran the core and ends with FINAL_FATAL (error 5506 when nothing else named the error).
#include <cstdint>
#include <string_view>

namespace wymo {

// The key of the monitor line with which the engine names a file it could not open.
inline constexpr std::string_view KEY_FAILED_OPEN = "WYF";

// The key of the monitor line that names a file of the run that could not be written in full
// (a full disk, a file-size limit), with the system's reason: "name: reason".
inline constexpr std::string_view KEY_FILE_NOT_WRITTEN = "WYW";

// The key of the lines with which an import names each input variable it leaves as the host set
// it (any source but 0 and 2: the user's 1 or a code of the host's own), the deck imported giving
// no value for it: "NAME: kept as the host set it (source 1); ...", an array with the count of
// such values and their sources ("LiquidDensity (7 values): kept as the host set it (sources 1
// and 3); ..."). The case is then the deck's with these values of the host's.
inline constexpr std::string_view KEY_HOST_VALUE_KEPT = "WYK";

// The key of the line with which a check says that the host's edits since the case was read are
// not seen: it was not given the maps the case was read from (one of two, or one more), and could
// not read the case again without dropping a part of it or taking a map it never read.
inline constexpr std::string_view KEY_EDITS_NOT_SEEN = "WYE";

// The key of the verdict of an import or a calculation, and its four texts.
inline constexpr std::string_view KEY_FINAL = "WY9";
inline constexpr std::string_view FINAL_SUCCESS = "-- successfully completed          ";
// Results came, from a calculation that did not converge everywhere: read them with care.
inline constexpr std::string_view FINAL_CONVERGENCE = "-- convergence problems            ";
// The run saw Engine::Stop and ended early: what results came are those of an unfinished run.
inline constexpr std::string_view FINAL_STOPPED = "-- execution interrupted by user   ";
// The import or the calculation failed: its error messages say why; there are no results to use.
inline constexpr std::string_view FINAL_FATAL = "-- completed with a fatal error    ";
// The key of the line that a check or a calculation sends when its input has fatal errors.
inline constexpr std::string_view KEY_INPUT_FAILED = "WY1";

// Entry types of QTVWinMsg: 1 and 3 errors, 2 and 4 warnings, 6 to 8 notes.
constexpr bool is_error_entry(int32_t entry_type) { return entry_type == 1 || entry_type == 3; }
constexpr bool is_warning_entry(int32_t entry_type) { return entry_type == 2 || entry_type == 4; }

class HostMonitor {
public:
    virtual ~HostMonitor() = default;
    // A monitor line: a 3-character key ("WY1".."WY9", "KX4", ...) or one blank for the closing
    // line of a run, and its text.
    virtual void WinMon(std::string_view key, std::string_view line) = 0;
    // A numbered message with a text. The engine has no caller of it.
    virtual void WinMsg(int32_t number, std::string_view text) {
        (void)number;
        (void)text;
    }
    // A stored message of a run: message number (8000 + code for an input-check finding), entry
    // type (1 or 3 an error, 2 or 4 a warning, 6 to 8 a note) and its 165-character text.
    virtual void QTVWinMsg(int32_t number, int32_t type, std::string_view text) = 0;
    // The host's run mode, asked at the first calculation; -1 when the host has none yet.
    virtual int32_t GetMode() { return -1; }
};

}  // namespace wymo
