#pragma once
// The core's small wrappers around the screen and print library. The library is reached through
// the hooks it installs in the platform services; without it each wrapper answers blank texts
// and 0 and does nothing else.
#include <cstdint>
#include <string>
#include <string_view>


namespace wymo {

struct Core;

// The first three letters of the language name from the library's settings, blank-padded into
// the text; the numeric code that comes with them is kept in the session settings.
void LANGUAGE_CODE(Core& c,
                   char* text,            // out: blank-padded
                   int64_t text_length);  // in: the text's length

// LANGUAGE_CODE into the session's language code, so that the core follows a language switch.
void REFRESH_LANGUAGE_CODE(Core& c);

// The library's date and time stamp: date "%m/%d/%y" and time "%H:%M:%S", each blank-padded or
// cut to its text, and the whole seconds since the previous stamp (0 on the first), which the
// session settings keep as well.
void DATE_TIME_TEXT(Core& c,
                    char* date, int64_t date_length,  // out
                    char* time, int64_t time_length,  // out
                    int64_t& seconds);                // out

// Hands a NUL-terminated copy of the name (cut to 80 characters, trailing blanks removed) to the
// library's conversion of a drawing command file into a drawing file.
void LOAD_DATA_FILE(Core& c, std::string_view file_name);

// Hands a NUL-terminated copy of the command line to the library, which starts nothing here.
void RUN_COMMAND_LINE(Core& c, std::string_view command_line);

// Hands the text, cut to 80 characters, to the library's loader service and returns its answer
// (0 without the library).
int64_t LOADER_SERVICE_41(Core& c, std::string_view text);

// Both names (cut to 80 characters) and the two extents to the library's picture export of a
// drawing.
void DRAW_STORED_DRAWING(Core& c,
                         std::string_view drawing_file,  // in: relative to the library's output folder
                         std::string_view picture_file,  // in: likewise
                         int64_t x_extent,               // in
                         int64_t y_extent);              // in

// The first 4 characters of the command and the first 8 of the argument (blank-padded) to the
// library's screen print command, with the two further texts as they are and an answer field
// of 6 blanks; the answer receives at most the field's first 5 characters, blank-padded to its
// length. Without the library the answer is blank.
void LIBRARY_COMMAND(Core& c,
                     std::string_view command,       // in
                     std::string_view argument,      // in: the screen id
                     std::string_view values,        // in: passed on as it is
                     std::string_view picture_text,  // in: passed on as it is
                     char* answer,                   // out: blank-padded
                     int64_t answer_length);         // in

// 1 when the library's report library writes rich text, else 0 (and 0 without the library).
void IS_RTF_ENABLED(Core& c, int64_t& flag);

// Does nothing but call the library's empty routine.
void EMPTY_SESSION_HOOK(Core& c);

// The NUL-terminated copy the wrappers hand on: the text without trailing blanks, cut to 80
// characters.
std::string library_text(std::string_view text);

}  // namespace wymo
