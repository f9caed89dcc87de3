#pragma once
// The core's small file service: a full path from a file name and a three-letter file kind,
// opening and closing numbered units on such paths, the existence query, and the session folders.
// The material and cost look-ups reach their databank files (kind "PDA") through these only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/fixed_text.h"

namespace wymo {

struct Core;

// The databanks that are looked for in the shared data folder first, in the order tested. The
// comparison is exact and case-sensitive on the name without trailing blanks.
inline constexpr std::array<std::string_view, 21> SYSTEM_DATABANK_NAMES{
    "D_FXPRIV", "D_IDPRIV", "D_VAPRIV", "G_COMPNA", "G_PROFIL", "N_MTLDEF", "N_MTLDIN",
    "N_MTLCDP", "N_MTLJIS", "N_MTLEN",  "N_PARTNO", "N_PRIVI",  "N_PRIVP",  "N_KovelI",
    "N_KovelP", "N_STDLAB", "N_STDMTL", "N_STDOPR", "N_STDWLD", "N_STDPRC", "N_HORSUP"};
static_assert(SYSTEM_DATABANK_NAMES[9] == "N_MTLEN");

// Sub-folders of the program folder.
inline constexpr std::string_view DATABANK_SUBFOLDER = "DAT/PDA/";
inline constexpr std::string_view LANGUAGE_SUBFOLDER = "DAT/LAN/";
inline constexpr std::string_view PROGRAM_SUBFOLDER = "XEQ/";

// The path of a file of a kind ("TMP", "PDA", "RPD", a language kind, any other kind) by the
// location flag (1 the program folder's databank folder, other values the job folder; a system
// databank present in the shared data folder is taken from there). A path that would rest on an
// unset folder, or that does not fit 256 characters, names no file: the path comes back blank.
void BUILD_FILE_PATH(Core& c,
                     FixedText<256>& path,   // out
                     std::string_view name,  // in: file name without extension, blank-padded
                     std::string_view kind,  // in: its first three characters select the rule
                     int64_t location);      // in: location flag

// Opens (any action but 2) or closes (action 2) a unit on the path of a file. The attribute code
// gives form, access and status: position 2 "F" formatted (on close, "D" deletes), 3 "D" direct,
// 5 "O" old / "S" scratch / other unknown, 7 "A" append. Status 0 on success; a failed open is
// reported to the platform with its path, leaves the unit closed and gives a non-zero status.
void OPEN_CLOSE_UNIT(Core& c,
                     int64_t action,          // in: 2 close, other open
                     int64_t unit,            // in
                     std::string_view name,   // in
                     std::string_view kind,   // in
                     int64_t location,        // in: 1 program folder, 4 job folder else program folder
                     int64_t record_length,   // in: bytes; 0 means 32000, negative none
                     int64_t spare,           // not read
                     std::string_view attribute_code,  // in: eight letters, e.g. "DUDFORZZ"
                     int64_t& status);        // out: 0 done, non-zero the open failed

// Session requests. Served: 3, the existence query (text 1 the name, text 2 the kind; result 0
// when the file exists, 1 when not), and 2, the date and time (text 1 receives the date, text 2
// the time, each blank-padded or cut to the text's length, through DATE_TIME_TEXT). Every other
// code changes nothing but the result, 0.
void SESSION_SERVICE(Core& c,
                     int64_t code,            // in: request code
                     int64_t& result,         // out
                     std::string& text1,      // in/out: a field; its length is the string's size
                     std::string& text2,      // in/out: likewise
                     std::string& text3,      // not read by the served requests
                     int64_t location,        // in: location flag
                     int64_t, int64_t, int64_t, int64_t);  // not read
// The same for callers whose texts are only read (the date and time are then dropped).
void SESSION_SERVICE(Core& c, int64_t code, int64_t& result, std::string_view text1,
                     std::string_view text2, std::string_view text3, int64_t location, int64_t,
                     int64_t, int64_t, int64_t);

// True when the path the existence query (code 3) tests holds something that query does not take
// for a file: a folder, or a link that leads nowhere. Such a databank is there but cannot be read,
// which its owner should learn; one with nothing at its path is simply absent.
bool databank_path_taken(Core& c,
                         std::string_view name,  // in: the databank key
                         std::string_view kind,  // in: its kind, e.g. "PDA     "
                         int64_t location);      // in: location flag, as for the query


// Stores the three folders and the session texts (each cut to its field), then fills the shared
// data folder from the platform.
void SET_SESSION_FOLDERS(Core& c,
                         std::string_view program_folder,
                         std::string_view temp_folder,
                         std::string_view job_folder,
                         std::string_view session_code,
                         std::string_view job_name,
                         std::string_view option_string,
                         std::string_view temp_file_prefix);

// The character whose code is the low 8 bits of the integer.
char CHAR_OF(int64_t code);

// The shared data folder of RUN_FOLDERS from the platform: the folder text, blank when the
// platform has none. Run at the start of every main-routine call and by SET_SESSION_FOLDERS.
void fill_shared_data_folder(Core& c);

}  // namespace wymo
