#include "core/run/session_wrappers.h"

#include <algorithm>

#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

constexpr std::size_t LIBRARY_TEXT_LIMIT = 80;

// Copies the text into a blank-padded field of the given length.
void put_padded(char* field, int64_t length, std::string_view text) {
    if (field == nullptr || length <= 0) return;
    const std::size_t n = static_cast<std::size_t>(length);
    std::fill(field, field + n, ' ');
    std::copy_n(text.data(), std::min(n, text.size()), field);
}

int32_t saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string library_text(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A NUL inside the field ends the text, as it would for the library.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    return std::string(text.substr(0, LIBRARY_TEXT_LIMIT));
}

void LANGUAGE_CODE(Core& c, char* text, int64_t text_length) {
    std::string prefix;
    int32_t code = 0;
    if (c.platform.screen_library.read_language_setting)
        code = c.platform.screen_library.read_language_setting(prefix);
    c.SESSION_SETTINGS.language_number = code;
    put_padded(text, text_length, std::string_view(prefix).substr(0, 3));
}

void REFRESH_LANGUAGE_CODE(Core& c) {
    char field[3];
    LANGUAGE_CODE(c, field, 3);
    c.SESSION_SETTINGS.language_code = std::string_view(field, 3);
}

void DATE_TIME_TEXT(Core& c, char* date, int64_t date_length, char* time, int64_t time_length,
                    int64_t& seconds) {
    std::string d, t;
    int32_t s = 0;
    if (c.platform.screen_library.date_time_stamp) c.platform.screen_library.date_time_stamp(d, t, s);
    put_padded(date, date_length, std::string_view(d).substr(0, 8));
    put_padded(time, time_length, std::string_view(t).substr(0, 8));
    seconds = s;
    c.SESSION_SETTINGS.elapsed_seconds = s;
}

void LOAD_DATA_FILE(Core& c, std::string_view file_name) {
    if (c.platform.screen_library.convert_drawing_file)
        c.platform.screen_library.convert_drawing_file(library_text(file_name));
}

void RUN_COMMAND_LINE(Core& c, std::string_view command_line) {
    if (c.platform.screen_library.run_program) c.platform.screen_library.run_program(library_text(command_line));
}

int64_t LOADER_SERVICE_41(Core& c, std::string_view text) {
    if (!c.platform.screen_library.pass_pointer_to_loader) return 0;
    return c.platform.screen_library.pass_pointer_to_loader(library_text(text));
}

void DRAW_STORED_DRAWING(Core& c, std::string_view drawing_file, std::string_view picture_file,
                         int64_t x_extent, int64_t y_extent) {
    if (c.platform.screen_library.export_drawing_metafile)
        c.platform.screen_library.export_drawing_metafile(library_text(drawing_file), library_text(picture_file),
                                                          saturate(x_extent), saturate(y_extent));
}

void LIBRARY_COMMAND(Core& c, std::string_view command, std::string_view argument, std::string_view values,
                     std::string_view picture_text, char* answer, int64_t answer_length) {
    std::string reply(6, ' ');
    if (c.platform.screen_library.screen_print_command) {
        std::string cmd(command.substr(0, std::min<std::size_t>(command.size(), 4)));
        cmd.resize(4, ' ');
        std::string id(argument.substr(0, std::min<std::size_t>(argument.size(), 8)));
        id.resize(8, ' ');
        c.platform.screen_library.screen_print_command(cmd, id, values, picture_text, reply);
    }
    reply.resize(6, ' ');
    put_padded(answer, answer_length, std::string_view(reply).substr(0, 5));
}

void IS_RTF_ENABLED(Core& c, int64_t& flag) {
    flag = c.platform.screen_library.rtf_enabled ? c.platform.screen_library.rtf_enabled() : 0;
}

void EMPTY_SESSION_HOOK(Core& c) {
    if (c.platform.screen_library.noop_screen_hook) c.platform.screen_library.noop_screen_hook();
}

}  // namespace wymo
