// Folders of a job, the settings file, the language of screens and reports, language text
// records, the date and time stamp and the clearing of a run's files.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/core.h"
#include "core/run/file_paths.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "core/run/session_wrappers.h"
#include "core/run/unit_entry.h"
#include "screens/library.h"
#include "screens/settings_file.h"

namespace wymo {

namespace fs = std::filesystem;

namespace {

// A steady clock isn't moved by changes of the system date, so differences between two readings
// can't run backwards.
int64_t steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Linux gives the path of the running program through this link. If it can't be read, the result
// is an empty string.
std::string executable_of_process() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

// Copied at once, because a later change of the environment may invalidate the pointer. An unset
// variable gives no value, while one set to nothing gives an empty string.
std::optional<std::string> environment_value(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

// toupper is defined only for unsigned char values and EOF, so a negative char has to be converted
// first.
char upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// Only the argument is turned to upper case, so the letters in LANGUAGES must be capitals. The
// result points into that table, or is null when no row fits.
const LanguageRow* row_of_letter(char letter) {
    for (const LanguageRow& r : LANGUAGES)
        if (r.letter == upper(letter)) return &r;
    return nullptr;
}

// English is the fallback wherever no row is found, so it must stay the first row of LANGUAGES.
const LanguageRow& english() { return LANGUAGES[0]; }

// The bytes of a whole file, or none when it cannot be read.
std::optional<std::string> read_file_bytes(const std::string& path) {
    // Only a regular file is opened: a FIFO would hold the command until someone wrote it.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The path of a language file: the language folder first, then the bare name as the process
// finds it.
std::optional<std::string> language_file(const std::string& folder, const std::string& name) {
    for (const std::string& p : {folder + name, name})
        if (ScreenLibrary::file_exists(p)) return p;
    return std::nullopt;
}

// Brackets and the question mark count as well as the star; delete_matching_files and
// delete_run_files refuse names that contain them.
bool has_wildcard(std::string_view s) { return s.find_first_of("*?[]") != std::string_view::npos; }

}  // namespace

// Works in place and puts one byte for one byte, so the length of a record stays the same. The
// length argument sets the end; a zero byte doesn't.
void box_chars_to_ascii(char* buffer, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        switch (static_cast<unsigned char>(buffer[i])) {
            case 0xB3: case 0xB4: case 0xBF: case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC5:
            case 0xD9: case 0xDA:
                buffer[i] = '|';
                break;
            case 0xC4: buffer[i] = '-'; break;
            case 0xFD: buffer[i] = '2'; break;
            default: break;
        }
    }
}

ScreenLibrary::ScreenLibrary(Core& c, ScreenLibraryOptions options) : c_(c), options_(std::move(options)) {
    // Each service the caller didn't supply gets a default here. The default clock starts at 0
    // when the library is created, and its start is captured by value so that the function doesn't
    // depend on this object.
    if (!options_.process_clock_ms) {
        clock_start_ms_ = steady_ms();
        const int64_t start = clock_start_ms_;
        options_.process_clock_ms = [start] { return steady_ms() - start; };
    }
    if (!options_.calendar_time) options_.calendar_time = [] { return std::time(nullptr); };
    if (!options_.executable_path) options_.executable_path = executable_of_process;
    if (!options_.environment) options_.environment = environment_value;
    // The lookup uses options_.environment, so that default must be set first. XDG_CONFIG_HOME
    // counts only as an absolute path, then HOME is tried. With neither, the folder stays empty
    // and no settings are read or stored.
    if (options_.settings_folder.empty()) {
        const auto xdg = options_.environment("XDG_CONFIG_HOME");
        const auto home = options_.environment("HOME");
        if (xdg && !xdg->empty() && xdg->front() == '/') options_.settings_folder = *xdg + "/wymo/";
        else if (home && !home->empty()) options_.settings_folder = *home + "/.config/wymo/";
    } else if (options_.settings_folder.back() != '/') {
        // File names are joined to the folder directly, so it has to end in a slash.
        options_.settings_folder += '/';
    }
    chars_.fill(' ');
    marks_.fill(' ');
    value_index_.fill(-1);
    set_screen_size(800, 500);
    // Installed last, once the members are set. The hooks capture this, so the object must stay at
    // its address while they are in place.
    install_hooks();
}

ScreenLibrary::~ScreenLibrary() {
    // The hooks point to this object and are emptied first, so the core can't call into a library
    // that is gone.
    c_.platform.screen_library = ScreenLibraryHooks{};
    // A command file may still be open if its reader stopped partway without a closing call.
    if (plot_file_ != nullptr) std::fclose(plot_file_);
}

void ScreenLibrary::install_hooks() {
    ScreenLibraryHooks& h = c_.platform.screen_library;
    h.read_language_setting = [this](std::string& prefix) { return read_language_setting(prefix); };
    h.date_time_stamp = [this](std::string& d, std::string& t, int32_t& s) { date_time_stamp(d, t, s); };
    h.run_program = [this](std::string_view line) { return run_program(line); };
    h.pass_pointer_to_loader = [this](std::string_view text) { return pass_pointer_to_loader(text); };
    // The hook returns nothing, so the code from convert_drawing_file is dropped; a failure shows
    // only in the messages it prints.
    h.convert_drawing_file = [this](std::string_view name) { convert_drawing_file(name); };
    h.screen_print_command = [this](std::string_view command, std::string_view id, std::string_view values,
                                    std::string_view pictures, std::string& answer) {
        // screen_print_command works on a string of its own, so what it does to the identifier
        // never reaches the caller.
        std::string screen_id(id);
        screen_print_command(command, screen_id, values, pictures, answer);
    };
    h.rtf_enabled = [this] {
        int32_t flag = 0;
        return rtf_enabled(flag);
    };
    h.noop_screen_hook = [this] { noop_screen_hook(); };
    install_render_hooks();
}

void ScreenLibrary::show_message(std::string_view text, std::string_view title) {
    // Messages go to the monitor as a line such as "Open Error: Can not open file". Without a
    // title only the text is written.
    c_.platform.monitor_line(" ", title.empty() ? std::string(text) : std::string(title) + ": " + std::string(text));
}

// ---- Folders ----

void ScreenLibrary::start_library(std::string_view program_folder, std::string_view report_path,
                                  std::string_view session_code, std::string_view option_text,
                                  std::string_view output_base) {
    // Subfolder names are later joined to this folder without adding a slash. find_program_folder
    // returns it with one at the end.
    program_folder_ = std::string(program_folder);
    const std::size_t slash = report_path.rfind('/');
    std::string_view file_part = report_path;
    if (slash == std::string_view::npos) {
        output_folder_.clear();
    } else {
        // "/jobs/run/beam.out" gives the output folder "/jobs/run/" and the export name "beam".
        // Without a slash the folder stays empty, which means the current folder.
        output_folder_ = std::string(report_path.substr(0, slash)) + "/";
        file_part = report_path.substr(slash + 1);
    }
    // Searched in the file part alone, so a dot in a folder name does no harm. Only the last
    // extension goes: "a.b.txt" gives "a.b".
    const std::size_t dot = file_part.rfind('.');
    export_base_name_ = std::string(dot == std::string_view::npos ? file_part : file_part.substr(0, dot));
    work_folder_ = wymo::work_folder(c_.platform);
    // Needs output_folder_ to be set already, as that folder stands in when the platform names no
    // work folder.
    if (work_folder_.empty()) work_folder_ = output_folder_;
    output_base_name_ = std::string(output_base);
    // Passes on the finished names, so it must come after all the members above are set.
    SET_SESSION_FOLDERS(c_, program_folder_, work_folder_, output_folder_, session_code, export_base_name_,
                        option_text, output_base_name_);
}

void ScreenLibrary::get_output_names(std::string& export_base, std::string& output_base) const {
    export_base = export_base_name_;
    output_base = output_base_name_;
}

// The module path is tried first, then the QLAM variable. Returns 0 with a folder that ends in a
// slash, or -1 with folder unchanged.
int32_t ScreenLibrary::find_program_folder(std::optional<std::string_view> module_path, std::string& folder) const {
    // Only an absolute path names the folder wherever the process runs.
    if (module_path && !module_path->empty() && module_path->front() == '/') {
        // The folder named XEQ in any letter case; the path keeps its own case, as the files
        // under it are found by it.
        std::string up(*module_path);
        std::transform(up.begin(), up.end(), up.begin(), upper);
        const std::size_t at = up.find("/XEQ/");
        if (at != std::string::npos) {
            // Changing the case keeps the length, so a position in the upper-case copy fits the
            // original. "/opt/App/Xeq/tool" is found at 8, and the first 9 characters give
            // "/opt/App/".
            folder = std::string(module_path->substr(0, at + 1));
            return 0;
        }
    }
    // The variable picks the databank and language files: only an absolute folder is taken.
    const auto v = options_.environment("QLAM");
    if (!v || v->empty() || v->front() != '/') return -1;
    folder = *v;
    if (folder.back() != '/') folder += '/';
    return 0;
}

// If the variable isn't set, the buffer keeps what it held and the length of that is returned. The
// caller can thus put a default there, and must have filled the buffer before the call.
int32_t ScreenLibrary::env_value(const char* name, char* buffer, std::size_t buffer_size) const {
    if (buffer == nullptr || buffer_size == 0) return 0;
    if (const auto v = options_.environment(name)) {
        // One byte is left for the closing zero. A buffer of 8 takes "/home/user" as "/home/u",
        // and 7 is returned.
        const std::size_t n = std::min(v->size(), buffer_size - 1);
        std::memcpy(buffer, v->data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int32_t>(strnlen(buffer, buffer_size));
}

std::string ScreenLibrary::databank_folder() const { return program_folder_ + std::string(DATABANK_SUBFOLDER); }
std::string ScreenLibrary::language_folder() const { return program_folder_ + std::string(LANGUAGE_SUBFOLDER); }
// An empty result means that there is no place for settings; callers test for it before reading or
// writing.
std::string ScreenLibrary::settings_file() const {
    return options_.settings_folder.empty() ? std::string() : options_.settings_folder + std::string(SETTINGS_FILE_NAME);
}

// ---- Language ----

int32_t ScreenLibrary::read_language_setting(std::string& prefix) {
    // Stays in force when there is no settings file or no entry in it, and then leads to English.
    std::string name = "Default";
    if (const std::string f = settings_file(); !f.empty())
        if (auto v = read_setting(f, "Setting", "Language")) name = *v;
    if (name == "Default") name = "ENGLISH";
    // A name that selects no language (an empty one, or "default" in lower case) is English.
    const LanguageRow* row = name.empty() ? nullptr : row_of_letter(name.front());
    if (row == nullptr) row = &english();
    prefix = std::string(row->prefix);
    return row->code;
}

// Returns 1 only when the choice was stored. All checks come before the write, so a refused
// language changes nothing.
int32_t ScreenLibrary::select_language(std::string_view name) {
    if (name.empty()) return 0;
    const LanguageRow* row = row_of_letter(name.front());
    if (row == nullptr) return 0;
    // A language can be chosen only if its check file is present in the databank folder.
    if (!file_exists(databank_folder() + std::string(row->check_file))) return 0;
    const std::string f = settings_file();
    if (f.empty()) return 0;
    std::error_code ec;
    // The error code isn't looked at here; if the folder could not be made, write_setting reports
    // the problem.
    fs::create_directories(options_.settings_folder, ec);
    if (auto problem = write_setting(f, "Setting", "Language", row->name)) {
        show_message("Can not write to file " + f + ": " + *problem, "Q-LAM");
        return 0;
    }
    // Changed only after the setting is stored, so a failed write leaves the language in memory as
    // it was.
    current_prefix_ = switched_prefix_ = std::string(row->prefix);
    REFRESH_LANGUAGE_CODE(c_);
    return 1;
}

void ScreenLibrary::select_language_by_code(int32_t code) {
    if (code < 1 || code > 6) return;
    // The code is used as a position, so the row for code n must stand at n - 1 in LANGUAGES, and
    // the table needs at least six rows.
    const LanguageRow& row = LANGUAGES[code - 1];
    // Choosing the language already in use writes nothing. switched_prefix_ must not be empty
    // here, as its first character is read.
    if (switched_prefix_.front() == row.letter) return;
    select_language(row.name);
}

// Sets the code in memory only and leaves the stored setting alone. The letter must be a capital
// as in the table; an unknown one keeps the old code.
void ScreenLibrary::set_language_code(std::string_view text) {
    if (text.empty()) return;
    for (const LanguageRow& r : LANGUAGES)
        if (r.letter == text.front()) language_code_ = r.code;
}

// Returns 0 when read, -1 for a bad name or an unreadable index, -2 for an index shorter than one
// entry, -3 for k outside the index and -4 for a problem with the data file. No closing zero is
// added, so the caller needs bytes_read.
int32_t ScreenLibrary::read_language_record(std::string_view data_file, std::span<char> buffer, int32_t k,
                                            int32_t* bytes_read) {
    if (bytes_read != nullptr) *bytes_read = 0;
    const std::string name(data_file.substr(0, 8));
    // A language file lives in the language folder: a name that leaves it names none.
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return -1;
    // The index of the last file is kept, so further records of the same file don't read it again.
    if (name != index_name_) {
        const std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
        // The index name is the first four characters, "INDX" and the last four: "ABCD.GER" leads
        // to "ABCDINDX.GER".
        const std::string index_file = name.substr(0, 4) + "INDX" + tail;
        const auto path = language_file(language_folder(), index_file);
        if (!path) return -1;
        const auto bytes = read_file_bytes(*path);
        if (!bytes) return -1;
        if (bytes->size() < 4) return -2;
        // Entries are four bytes long and leftover bytes are ignored, so 10 bytes give 2 entries.
        const std::size_t n = std::min<std::size_t>(bytes->size() / 4, LANGUAGE_INDEX_LIMIT);
        index_offsets_.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes->data()) + 4 * i;
            // Put together lowest byte first, whatever the machine's own order. The bytes 10 01 00
            // 00 in hexadecimal give 272. The shifts are done unsigned, so a high top byte can't
            // overflow a signed value.
            index_offsets_[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                                     static_cast<uint32_t>(b[2]) << 16 |
                                                     static_cast<uint32_t>(b[3]) << 24);
        }
        // Stored only once the offsets are complete. After a failed load, the old name still goes
        // with the old offsets.
        index_name_ = name;
    }
    const int32_t n = static_cast<int32_t>(index_offsets_.size());
    if (k < 1 || k > n) return -3;

    const auto path = language_file(language_folder(), name);
    std::error_code regular_ec;
    if (!path || !fs::is_regular_file(*path, regular_ec)) return -4;
    std::ifstream in(*path, std::ios::binary);
    std::error_code ec;
    const auto size = static_cast<int64_t>(fs::file_size(*path, ec));
    if (!in || ec) return -4;
    // Offsets that do not rise inside the data file would read before or past a record.
    for (int32_t i = 0; i < n; ++i) {
        if (index_offsets_[i] < 0 || index_offsets_[i] >= size) return -4;
        if (i > 0 && index_offsets_[i] <= index_offsets_[i - 1]) return -4;
    }
    // Record 1 starts at the top of the file, and each later one starts a byte after its index
    // offset: offset 100 means byte 101.
    const int64_t start = k == 1 ? 0 : int64_t{index_offsets_[k - 1]} + 1;
    // The last record has no following offset, so only the limits of the next line bound it.
    int64_t length = k < n ? int64_t{index_offsets_[k]} - index_offsets_[k - 1] + 1 : LANGUAGE_RECORD_LIMIT;
    length = std::min<int64_t>({length, LANGUAGE_RECORD_LIMIT, static_cast<int64_t>(buffer.size()), size - start});
    if (length < 0) length = 0;
    in.seekg(start);
    in.read(buffer.data(), length);
    const auto got = static_cast<std::size_t>(in.gcount());

    const std::size_t dot = name.rfind('.');
    // The letter after the last dot tells the language of the file; a space stands for a name
    // without one.
    const char language_letter = dot == std::string::npos || dot + 1 >= name.size() ? ' ' : name[dot + 1];
    // Only the bytes really read are converted, and a file whose letter is C keeps its bytes
    // unchanged.
    if (language_code_ == CHINESE && language_letter != 'C') box_chars_to_ascii(buffer.data(), got);
    if (bytes_read != nullptr) *bytes_read = static_cast<int32_t>(got);
    return 0;
}

// ---- Time stamp ----

void ScreenLibrary::date_time_stamp(std::string& date, std::string& time, int32_t& seconds) {
    const std::time_t now = options_.calendar_time();
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m/%d/%y", &tm);
    // Both stamps are exactly 8 characters, such as "03/09/24" and "07:05:30".
    date.assign(buf, strnlen(buf, 8));
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    time.assign(buf, strnlen(buf, 8));

    const int64_t clock_s = options_.process_clock_ms() / 1000;
    // A reference of 0 stands for no stamp so far, so the first stamp reports 0. Each call then
    // moves the reference: stamps at 12 and 47 seconds give 0 and 35.
    if (stamp_reference_s_ == 0) {
        seconds = 0;
    } else {
        seconds = static_cast<int32_t>(clock_s - stamp_reference_s_);
    }
    stamp_reference_s_ = clock_s;
}

std::string ScreenLibrary::time_identifier() const {
    char buf[8];
    // The low 24 bits of the time in seconds as six hexadecimal digits: 1000 gives "0003E8". Two
    // calls in the same second give the same text, and the values repeat after 16777216 seconds.
    std::snprintf(buf, sizeof buf, "%6.6X", static_cast<unsigned>(options_.calendar_time() & 0xFFFFFF));
    return buf;
}

// ---- Files of a run ----

int32_t ScreenLibrary::delete_matching_files(std::string_view folder, std::string_view pattern) {
    // Only the library's own folders are cleared: a run's files live nowhere else.
    const std::string dir(folder);
    // The folder must match the stored text exactly, including its closing slash.
    if (dir.empty() || (dir != work_folder_ && dir != output_folder_)) return -1;
    std::string pat(pattern);
    // A pattern without a dot stands for temporary files: "RUN7" becomes "RUN7*.TMP".
    if (pat.find('.') == std::string::npos) pat += "*.TMP";
    // A star in first place is refused, since the ending alone would then choose the files.
    const std::size_t star = pat.find('*');
    if (star == std::string::npos || star == 0) return -1;
    const std::string stem = pat.substr(0, star), tail = pat.substr(star + 1);
    if (has_wildcard(stem) || has_wildcard(tail) || pat.find('/') != std::string::npos) return -1;

    int32_t deleted = 0;
    std::error_code ec;
    // If the folder can't be opened, the loop doesn't run and the result is 0, not an error.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps start and end from sharing characters: "AB*BC" doesn't match
        // "ABC". It also keeps the subtraction in the second compare from going below zero.
        if (name.size() < stem.size() + tail.size() || name.compare(0, stem.size(), stem) != 0 ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        std::error_code e2;
        // Looks at the entry itself and doesn't follow a link, so a link to a folder isn't taken
        // for a folder.
        const fs::file_status st = entry.symlink_status(e2);
        if (e2 || fs::is_directory(st)) continue;
        // A link is removed itself, never what it points to.
        if (fs::remove(entry.path(), e2)) ++deleted;
    }
    return deleted;
}

int32_t ScreenLibrary::delete_run_files(int32_t unit) {
    // The unit is closed before its files are deleted, and also when the name test below refuses
    // the deletion.
    UNIT_CLOSE(c_, unit);
    // An empty base would match every file of its kind, another program's as well.
    if (output_base_name_.empty() || has_wildcard(output_base_name_) ||
        output_base_name_.find('/') != std::string::npos)
        return -1;
    int32_t deleted = 0;
    for (const char* kind : {"*.TMP", "*.ZEX", "*.QZB"})
        deleted += std::max(0, delete_matching_files(work_folder_, output_base_name_ + kind));
    deleted += std::max(0, delete_matching_files(output_folder_, output_base_name_ + "*.XML"));
    return deleted;
}

// Follows links, so a link to a missing file gives 0. Anything but a folder counts, including a
// FIFO, which is why readers test for a regular file themselves.
int32_t ScreenLibrary::file_exists(std::string_view name) {
    if (name.empty()) return 0;
    std::error_code ec;
    const fs::file_status st = fs::status(std::string(name), ec);
    return !ec && fs::exists(st) && !fs::is_directory(st) ? 1 : 0;
}

// Counts from the first dot and looks at just the three characters after it, in either case.
// "a.qzi" gives 1, "a.b.qzi" gives 0.
int32_t ScreenLibrary::has_input_extension(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || name.size() < dot + 4) return 0;
    return upper(name[dot + 1]) == 'Q' && upper(name[dot + 2]) == 'Z' && upper(name[dot + 3]) == 'I' ? 1 : 0;
}

// None of these three starts anything: they ignore their arguments and return -1, and the hooks
// for the last two hand that on to the core.
int32_t ScreenLibrary::spawn_program(int32_t, std::string_view, std::span<const std::string_view>) { return -1; }
int32_t ScreenLibrary::run_program(std::string_view) { return -1; }
int32_t ScreenLibrary::pass_pointer_to_loader(std::string_view) { return -1; }

}  // namespace wymo
