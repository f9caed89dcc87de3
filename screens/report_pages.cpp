// Screen print: a page's language text record merged with its values and appended to the job's
// report-page file, with an index line for each picture of the page; the break lines; the text
// export and the copies of report-page files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "core/base/output_file.h"
#include "core/base/output_lock.h"
#include "core/core.h"
#include "core/run/unit_entry.h"
#include "screens/library.h"

namespace wymo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t PICTURE_TEXT_LIMIT = 255;
constexpr std::size_t REFERENCE_LIST_LIMIT = 287;
constexpr std::size_t HEADER_AREA = 160;
constexpr std::size_t HEADER_READ_LIMIT = 160;  // the header area's size
constexpr std::size_t INDEX_LINE_MINIMUM = 10;
constexpr int32_t FIELD_MARK_CELLS = 1840;
constexpr std::size_t TITLE_LIMIT = 255;
constexpr std::size_t EXPORT_PIECE = 255;  // a line is read in pieces of at most 254 characters
constexpr std::size_t COPY_BUFFER = 65280;
constexpr std::string_view PAGE_BREAK_LINE =
    "------------------------------ Page Break ------------------------------";
constexpr std::string_view COMPONENT_BREAK_LINE =
    "------------------------- Component Break --------------------------";
constexpr std::string_view LINE_END = "\r\n";  // the report-page file's text mode

char upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

void put_line(std::string& out, std::string_view text) {
    out += text;
    out += LINE_END;
}

// Anything at the path that is no regular file (a FIFO would hold the command until someone wrote
// it, a device never ends).
bool there_but_not_regular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The whole of a file as it stands, an empty text when it is not there yet; nothing when it
// cannot be read (errno says why; EINVAL for one that is no regular file, which is not opened).
std::optional<std::string> file_text(const std::string& path) {
    if (there_but_not_regular(path)) {
        errno = EINVAL;
        return std::nullopt;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    std::string text;
    std::vector<char> buffer(COPY_BUFFER);
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) text.append(buffer.data(), n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        errno = EIO;
        return std::nullopt;
    }
    return text;
}

bool blank_row(std::string_view row79) {
    return std::all_of(row79.begin(), row79.end(), [](char ch) { return ch == ' ' || ch == '\0'; });
}

// The extension after the name's last '.', in upper case.
std::string extension_of(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    std::string e(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
    for (char& ch : e) ch = upper(ch);
    return e;
}

struct Reference {
    std::string name;
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};

// The references of a list in order: '<' with the first '>' after it, or, when the list holds
// no further '<', '{' with the first '}'.
std::vector<Reference> references_of(std::string_view list) {
    std::vector<Reference> out;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t open = list.find('<', pos), close;
        if (open != std::string_view::npos) close = list.find('>', open + 1);
        else {
            open = list.find('{', pos);
            if (open == std::string_view::npos) break;
            close = list.find('}', open + 1);
        }
        if (close == std::string_view::npos) break;
        const std::string inner(list.substr(open + 1, close - open - 1));
        Reference r;
        char name[256] = {0};
        // The name is read with a width: a reference never writes past its buffer.
        if (std::sscanf(inner.c_str(), "%255s %d %d %d %d", name, &r.c1, &r.r1, &r.c2, &r.r2) == 5) {
            r.name = name;
            out.push_back(r);
        }
        pos = close + 1;
    }
    return out;
}

}  // namespace

std::string ScreenLibrary::report_file() const { return report_file_of(output_folder_, output_base_name_); }

std::string ScreenLibrary::report_file_of(std::string_view output_folder, std::string_view output_base) {
    return std::string(output_folder) + (output_base.empty() ? std::string("OUTPUT") : std::string(output_base)) + ".QZO";
}

void ScreenLibrary::set_picture_references(std::string_view refs) {
    picture_refs_ = std::string(refs.substr(0, std::min(refs.size(), REFERENCE_LIST_LIMIT)));
}

void ScreenLibrary::screen_print_command(std::string_view command, std::string& screen_id, std::string_view values,
                                         std::string_view picture_text, std::string& answer) {
    picture_refs_.clear();
    marks_.fill(' ');
    screen_print_hook();
    auto letter = [&](std::size_t i) { return i < command.size() ? command[i] : ' '; };
    if (letter(0) == 'S') {
        const std::string prefix = screen_id.substr(0, std::min<std::size_t>(3, screen_id.size()));
        if (select_language(prefix) == 1) current_prefix_ = prefix;
        if (answer.empty()) answer.push_back(' ');
        answer[0] = 'S';
        return;
    }
    if (letter(0) != 'D' || letter(1) == 'N') return;

    free_page_pictures();
    const std::string pictures(picture_text.substr(0, std::min(picture_text.size(), PICTURE_TEXT_LIMIT)));
    std::size_t from = pictures.find('<');
    if (from == std::string::npos) from = pictures.find('{');
    if (from != std::string::npos) {
        const std::size_t last = pictures.find_last_of(">}");
        if (last != std::string::npos && last > from) set_picture_references(std::string_view(pictures).substr(from, last - from + 1));
    }
    for (std::size_t i = 0; i < 8 && i < screen_id.size(); ++i) screen_id[i] = upper(screen_id[i]);
    if (letter(1) == 'L') return;

    if (current_prefix_.find_first_not_of(' ') == std::string::npos) {
        std::string prefix;
        read_language_setting(prefix);
        select_language(prefix);
        current_prefix_ = switched_prefix_;
    }
    const std::string id = (screen_id + "        ").substr(0, 8);
    int32_t record_number = 0;
    for (std::size_t i = 4; i < 8; ++i)
        if (id[i] >= '0' && id[i] <= '9') record_number = record_number * 10 + (id[i] - '0');
    std::string prefix = current_prefix_;
    std::vector<char> record(LANGUAGE_RECORD_LIMIT, '\0');
    int32_t got = 0;
    if (read_language_record(id.substr(0, 4) + "." + prefix, record, record_number, &got) != 0) {
        // English stands in for a missing language; a missing English page is not written.
        if (!prefix.empty() && upper(prefix[0]) == 'E') return;
        prefix = "ENG";
        if (read_language_record(id.substr(0, 4) + "." + prefix, record, record_number, &got) != 0) return;
    }
    std::string body, flags, labels;
    format_field_text(command, std::string_view(record.data(), static_cast<std::size_t>(got)), body, flags, labels);
    std::copy_n(body.begin(), FIELD_MARK_CELLS, marks_.begin());
    std::string page;
    merge_screen_fields(page, body, values);
    write_report_page(page, body);
    last_page_ = page;
    last_body_ = body;
    free_page_pictures();
}

void ScreenLibrary::show_screen_page(std::string_view page, std::string_view body) {
    std::string shown_body, classes;
    classify_page_lines(shown_body, body, classes);
    std::string text(page.substr(0, std::min<std::size_t>(page.size(), PAGE_CELLS)));
    text.resize(PAGE_CELLS, ' ');
    for (int32_t r = 0; r < 24; ++r) text[static_cast<std::size_t>(r * GRID_COLUMNS + CONTROL_COLUMN)] = ' ';
    free_page_pictures();
    load_page_pictures(picture_refs_);
    load_screen_page(text, classes);
}

void ScreenLibrary::format_field_text(std::string_view command, std::string_view record, std::string& body,
                                      std::string& flags, std::string& labels) {
    std::string header(HEADER_AREA, ' ');
    std::size_t at = 0;
    int32_t line = 0, column = 0;
    // The two header lines, each into its own 80 columns of the area.
    for (; at < record.size() && at < HEADER_READ_LIMIT && line < 2; ++at) {
        const char ch = record[at];
        if (ch == '\r') continue;
        if (ch == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (column < GRID_COLUMNS) header[static_cast<std::size_t>(line * GRID_COLUMNS + column)] = ch;
        ++column;
    }
    // The picture references of the header.
    std::size_t pos = 0;
    std::string list;
    while (pos < header.size()) {
        std::size_t open = header.find('<', pos), close;
        char closing = '>';
        if (open != std::string::npos) {
            close = header.find('>', open + 1);
            set_picture_order(1);
        } else {
            open = header.find('{', pos);
            if (open == std::string::npos) break;
            close = header.find('}', open + 1);
            closing = '}';
            set_picture_order(0);
        }
        if (close == std::string::npos) break;
        list += header.substr(open, close - open) + closing;
        pos = close + 1;
    }
    set_picture_references(picture_refs_ + list);
    auto letter = [&](std::size_t i) { return i < command.size() ? command[i] : ' '; };
    if (letter(0) != 'D') load_page_pictures(picture_refs_);

    labels.assign(100, ' ');
    for (int32_t i = 0; i < 12; ++i) {
        const int32_t row = i / 6, col = 20 + 10 * (i % 6);
        labels.replace(static_cast<std::size_t>(8 * i), 8, header.substr(static_cast<std::size_t>(row * GRID_COLUMNS + col), 8));
    }
    if (letter(1) == 'N' || command.substr(0, 3) == "_PD") flags.assign(13, 'N');
    else flags = header.substr(GRID_COLUMNS, 13);

    body.assign(PAGE_CELLS, ' ');
    int32_t row = 0;
    column = 0;
    for (std::size_t k = at; k < record.size() && k < static_cast<std::size_t>(LANGUAGE_RECORD_LIMIT) && row < 24; ++k) {
        char ch = record[k];
        if (ch == '\r') continue;
        if (ch == '\n') {
            ++row;
            column = 0;
            continue;
        }
        if (ch == '_' && k > 0 && record[k - 1] == ' ' && k + 1 < record.size() && (record[k + 1] == 'F' || record[k + 1] == 'P'))
            ch = ' ';
        if (column < GRID_COLUMNS) body[static_cast<std::size_t>(row * GRID_COLUMNS + column)] = ch;
        ++column;
    }
}

std::string ScreenLibrary::value_of_list(std::string_view values, std::size_t& at) const {
    const std::size_t end = values.find(VALUE_END, at);
    if (at > values.size() || end == std::string_view::npos) {
        at = std::string_view::npos;
        return "";
    }
    std::string v(values.substr(at, end - at));
    at = end + 1;
    return v;
}

void ScreenLibrary::merge_screen_fields(std::string& page, std::string& body, std::string_view values) {
    value_index_.fill(-1);
    body.resize(PAGE_CELLS, ' ');
    std::string list(values.substr(0, std::min<std::size_t>(values.size(), SCREEN_CELLS)));
    const std::size_t end = list.find(LIST_END);
    if (end == std::string::npos || end >= SCREEN_CELLS - 1) list.clear();
    else list.resize(end);
    std::replace(list.begin(), list.end(), '\0', ' ');
    value_text_ = list;

    const std::string as_read = body;
    page = body;
    for (int32_t k = 0; k < PAGE_CELLS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        switch (as_read[i]) {
            case '\0': page[i] = body[i] = ' '; break;
            case '#': case '@': page[i] = ' '; break;
            case GRAVE: page[i] = ' '; body[i] = '#'; break;
            case '{': page[i] = ' '; body[i] = k + 1 < PAGE_CELLS ? as_read[i + 1] : ' '; break;
            case '}': page[i] = ' '; body[i] = k > 0 ? as_read[i - 1] : ' '; break;
            case '~': page[i] = body[i] = ' '; break;
            default: break;
        }
    }
    std::size_t at = 0;
    for (int32_t k = 0; k < PAGE_CELLS && at != std::string::npos; ++k) {
        const char mark = as_read[static_cast<std::size_t>(k)];
        if (mark != GRAVE && mark != '{' && mark != '}' && mark != '~') continue;
        const std::size_t offset = at;
        const std::string v = value_of_list(list, at);
        if (at == std::string::npos || v.empty()) continue;
        const auto l = static_cast<int32_t>(v.size());
        const int32_t start = mark == '{' ? k : mark == '}' ? k - l + 1 : k - l / 2;
        // A value stays on its own row, off the row's control column.
        const int32_t r0 = k - k % GRID_COLUMNS, r1 = r0 + CONTROL_COLUMN - 1;
        for (int32_t j = 0; j < l; ++j)
            if (start + j >= r0 && start + j <= r1) page[static_cast<std::size_t>(start + j)] = v[static_cast<std::size_t>(j)];
        value_index_[static_cast<std::size_t>(k)] = static_cast<int32_t>(offset);
    }
    for (int32_t k = 0; k + 1 < PAGE_CELLS; ++k) {
        if (page[static_cast<std::size_t>(k)] != '[' || page[static_cast<std::size_t>(k) + 1] != '[') continue;
        int32_t run = 0;
        std::string word;
        const int32_t len = find_bracket_field(k, page, run, word);
        for (int32_t j = 0; j < len && k + j < PAGE_CELLS; ++j) page[static_cast<std::size_t>(k + j)] = ' ';
    }
    for (int32_t r = 0; r < 24; ++r) {
        const auto c = static_cast<std::size_t>(r * GRID_COLUMNS + CONTROL_COLUMN);
        body[c] = page[c];
    }
}

void ScreenLibrary::classify_page_lines(std::string& text_out, std::string_view page, std::string& classes) const {
    text_out.assign(page.substr(0, std::min<std::size_t>(page.size(), PAGE_CELLS)));
    text_out.resize(PAGE_CELLS, ' ');
    classes.assign(PAGE_CELLS, '\0');
    auto control = [&](int32_t r) { return text_out[static_cast<std::size_t>(r * GRID_COLUMNS + CONTROL_COLUMN)]; };
    const bool panel_rr = control(21) == 'R' && control(22) == 'R';
    bool x_on_panel = false;
    for (int32_t r = 0; r < 24; ++r) {
        const char cc = control(r);
        char cls = 0;
        switch (cc) {
            case '\'': case 'G': case 'g': cls = 2; break;
            case '0': case '1': case '7': case 'W': case 'w': case 'x': cls = 1; break;
            case '2': case 'R': case 'r': cls = 3; break;
            case '9': case 'Y': case 'y': cls = 4; break;
            case 'X': cls = r == 20 || r == 21 ? 7 : 3; break;
            case 'u': case 'v': cls = cc; break;
            default: cls = 0; break;
        }
        if ((r == 21 || r == 22) && (x_on_panel || panel_rr)) cls = 7;
        if ((r == 20 || r == 21) && cc == 'X') x_on_panel = true;
        for (int32_t col = 0; col < GRID_COLUMNS; ++col) {
            const auto k = static_cast<std::size_t>(r * GRID_COLUMNS + col);
            char ccls = cls;
            if (col < CONTROL_COLUMN && (is_placeholder(text_out[k]) || text_out[k] == GRAVE)) {
                if (cc == 'X') text_out[k] = ' ';
                else ccls = 5;
            }
            classes[k] = ccls;
        }
        text_out[static_cast<std::size_t>(r * GRID_COLUMNS + CONTROL_COLUMN)] = ' ';
    }
}

std::optional<std::string> ScreenLibrary::write_job_file(const std::string& path, std::string_view text, bool append) {
    write_problem_.reset();
    auto failed = [&](const std::string& reason) {
        write_problem_ = path + ": " + reason;
        return write_problem_;
    };
    if (auto problem = output_target_problem(path)) return failed(*problem);
    if (hold_writes_) {
        auto held = std::find_if(held_writes_.begin(), held_writes_.end(), [&](const HeldWrite& w) { return w.path == path; });
        if (held == held_writes_.end()) {
            std::optional<std::string> earlier = append ? file_text(path) : std::string();
            if (!earlier) return failed(std::strerror(errno));
            held = held_writes_.insert(held_writes_.end(), HeldWrite{path, std::move(*earlier)});
        } else if (!append) {
            held->text.clear();
        }
        held->text += text;
        return std::nullopt;
    }
    // An append writes the file with the text added in the old one's place, whole: a full disk
    // or a failed write leaves the file as it was, never with part of a page or a drawing. It
    // reads, adds and renames under the file's lock, so that two commands appending to one file
    // at once both land (a caller that holds the page's writes takes the locks itself).
    std::vector<std::string> left;
    const std::optional<std::string> problem = [&]() -> std::optional<std::string> {
        const OutputLocks locked({path}, options_.stop_asked, lock_notes(left));
        if (!locked.taken())
            return failed(locked.outcome() == OutputLocks::Outcome::stopped
                              ? std::string("stopped while waiting for another command writing it")
                              : "its lock file " + locked.problem());
        std::string whole;
        if (append) {
            std::optional<std::string> earlier = file_text(path);
            if (!earlier) return failed(std::strerror(errno));
            whole = std::move(*earlier);
        }
        whole += text;
        if (auto not_written = replace_file(path, whole)) return failed(*not_written);
        return std::nullopt;
    }();
    name_leftovers(left);
    return problem;
}

int32_t ScreenLibrary::write_report_page(std::string_view page, std::string_view body) {
    write_problem_.reset();
    const std::string report = report_file();
    // A report that cannot take the page is found before a drawing is appended for it.
    if (auto problem = output_target_problem(report)) {
        write_problem_ = report + ": " + *problem;
        return -1;
    }
    std::string f;
    std::string p(page.substr(0, std::min<std::size_t>(page.size(), PAGE_CELLS)));
    p.resize(PAGE_CELLS, ' ');
    std::string b(body.substr(0, std::min<std::size_t>(body.size(), PAGE_CELLS)));
    b.resize(PAGE_CELLS, ' ');
    auto row_text = [&](int32_t r) { return std::string_view(p).substr(static_cast<std::size_t>(r * GRID_COLUMNS), CONTROL_COLUMN); };
    auto control = [&](int32_t r) { return b[static_cast<std::size_t>(r * GRID_COLUMNS + CONTROL_COLUMN)]; };
    auto ends_page = [&](int32_t r) { return control(r) == 'X' || (control(r) == '*' && blank_row(row_text(r))); };
    auto left_out = [&](int32_t r) {
        const char cc = control(r);
        return cc == 'x' || ((cc == 'U' || cc == '-') && blank_row(row_text(r)));
    };

    if (picture_refs_.size() > INDEX_LINE_MINIMUM) {
        for (Reference ref : references_of(picture_refs_)) {
            int32_t gone = 0;
            for (int32_t r = 1; r <= std::min(ref.r1, 24); ++r) {
                if (ends_page(r - 1)) break;
                if (left_out(r - 1)) ++gone;
                if (control(r - 1) == '0') --gone;
            }
            ref.r1 -= gone;
            ref.r2 -= gone;
            std::string name = ref.name;
            if (extension_of(name) == "ZFD") {
                // A page names a drawing file beside the job's reports by its bare name; any
                // other name is not appended to the job's drawings.
                if (name.find('/') != std::string::npos || name == "." || name == "..") continue;
                const std::string base = output_base_name_.empty() ? std::string("OUTPUT") : output_base_name_;
                // A drawing that cannot be added stops the page: its index line would address
                // another drawing.
                if (copy_file(output_folder_ + name, output_folder_ + base + ".ZFD", 3) != 0) return -1;
                name = base + ".ZFD";
            }
            char line[320];
            std::snprintf(line, sizeof line, "$$$%s %2d %2d %2d %2d", name.c_str(), ref.c1, ref.r1, ref.c2, ref.r2);
            put_line(f, line);
        }
    }
    for (int32_t r = 0; r < 24; ++r) {
        std::string text(row_text(r));
        std::replace(text.begin(), text.end(), '\0', ' ');
        if (ends_page(r)) break;
        if (left_out(r)) continue;
        const char cc = control(r) == '\0' ? ' ' : control(r);
        if (cc == '0') put_line(f, std::string(GRID_COLUMNS, ' ') + "\t ");
        std::string marks;
        for (int32_t col = 0; col < CONTROL_COLUMN; ++col) {
            const char m = marks_[static_cast<std::size_t>(r * GRID_COLUMNS + col)];
            if (m == '\0') break;
            marks += m == '{' || m == '}' || m == '~' ? m : ' ';
        }
        marks.erase(marks.find_last_not_of(' ') + 1);
        put_line(f, text + " \t" + cc + marks);
    }
    return write_job_file(report, f, true) ? -1 : 0;
}

int32_t ScreenLibrary::append_report_line(std::string_view line) {
    // As a page is appended: under the file's lock, whole or not at all, and a line that could not
    // be written (the lock refused, a stop while waiting for it, a report that cannot be opened or
    // written) is -1 with the file and the reason kept (write_problem), never 0.
    std::string text;
    put_line(text, line);
    return write_job_file(report_file(), text, true) ? -1 : 0;
}

LockNotes ScreenLibrary::lock_notes(std::vector<std::string>& left) {
    return LockNotes{[this](const std::string& file) {
                         show_message("waiting for another command writing the same names (" + file + ")", "");
                     },
                     &left};
}

void ScreenLibrary::name_leftovers(const std::vector<std::string>& left) {
    for (const std::string& path : left)
        show_message("could not remove " + path + "; it may be removed while no command runs", "");
}

int32_t ScreenLibrary::report_page_break() { return append_report_line(PAGE_BREAK_LINE); }
int32_t ScreenLibrary::report_component_break() { return append_report_line(COMPONENT_BREAK_LINE); }
int32_t ScreenLibrary::report_section_end() { return append_report_line("[Section End]"); }
int32_t ScreenLibrary::report_section_start(std::string_view title, int32_t length) {
    const std::size_t n = std::min({title.size(), static_cast<std::size_t>(std::max(length, 0)), TITLE_LIMIT});
    return append_report_line("[Section Start] " + std::string(title.substr(0, n)));
}

int32_t ScreenLibrary::copy_file(const std::string& source, const std::string& target, int32_t mode) {
    write_problem_.reset();
    if (there_but_not_regular(source)) {
        write_problem_ = target + ": " + source + " cannot be read: it is not a regular file";
        return -1;
    }
    // A drawing file that is not there yet stands as one empty drawing (mode 3), which keeps the
    // numbers of the drawings behind it.
    std::optional<std::string> text = mode == 3 && !file_exists(source) ? std::string(DRAWING_HEADER_BYTES, '\0')
                                                                       : file_text(source);
    if (!text || (mode != 3 && !file_exists(source))) {
        write_problem_ = target + ": " + source + " cannot be read: " + std::strerror(text ? ENOENT : errno);
        return -1;
    }
    // Mode 1 puts the copy in the target's place; the others add it after what the target holds.
    if (auto problem = write_job_file(target, *text, mode != 1)) {
        show_message("Can not copy file " + *problem, "Q-LAM");
        return -1;
    }
    return 0;
}

std::optional<std::string> ScreenLibrary::report_export_text(const std::string& source) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string out;
    char piece[EXPORT_PIECE];
    while (std::fgets(piece, sizeof piece, in) != nullptr) {
        std::string line(piece, strnlen(piece, sizeof piece));
        if (const std::size_t lf = line.find('\n'); lf != std::string::npos) line.resize(lf);
        // Read as text: the line end is carriage return and line feed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos) line.resize(tab);
        if (line.starts_with("$$$") || line.starts_with("[Page break]")) continue;
        put_line(out, line);
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        errno = EIO;
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> ScreenLibrary::export_report_text(const std::string& source, const std::string& target,
                                                             std::string* written) {
    // Written only when whole: a source that cannot be read, a full disk or a target that may
    // not be written leaves an earlier export as it was.
    std::error_code ec;
    if (fs::equivalent(source, target, ec)) return std::string("it is the report it would be made from");
    if (auto problem = output_target_problem(target)) return problem;
    const std::optional<std::string> text = report_export_text(source);
    if (!text) return source + ": " + std::strerror(errno);
    if (auto problem = replace_file(target, *text)) return problem;
    if (written != nullptr) *written = *text;
    return std::nullopt;
}

void ScreenLibrary::export_run_report_text() {
    export_report_text(report_file(), output_folder_ + export_base_name_ + ".QZX");
}

void ScreenLibrary::export_named_report_text(std::string_view target_base, std::string_view source_base) {
    // The target is a path, not a unit: no unit is closed for it.
    if (target_base.empty() || source_base.empty()) return;
    const std::string source = std::string(source_base) + ".QZO";
    if (file_exists(source)) export_report_text(source, std::string(target_base) + ".QZX");
}

void ScreenLibrary::copy_report(int32_t unit, std::string_view new_base, std::string_view old_base, int32_t flag) {
    UNIT_CLOSE(c_, unit);
    if (new_base.empty() || old_base.empty()) return;
    const std::string old_report = std::string(old_base) + ".QZO";
    if (!file_exists(old_report)) return;
    if (flag != 0) copy_report_drawings(old_report, std::string(new_base) + ".QZO");
}

void ScreenLibrary::copy_report_drawings(const std::string& old_report, const std::string& new_report) {
    if (same_ignoring_case(old_report, new_report)) return;
    auto drawings_of = [](const std::string& report) {
        const std::size_t dot = report.rfind('.');
        const std::size_t slash = report.rfind('/');
        const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        return (has_ext ? report.substr(0, dot) : report) + ".ZFD";
    };
    const std::string old_drawings = drawings_of(old_report), new_drawings = drawings_of(new_report);
    // The copy's drawings follow its own, in the order of its index lines. A drawing file
    // without its report may be another job's: it is kept, and nothing is added to it.
    const bool stale = !file_exists(new_report) && file_exists(new_drawings);
    if (copy_file(old_report, new_report, 2) != 0) return;
    if (!file_exists(old_drawings)) return;
    if (stale) {
        show_message("Drawings not copied: " + new_drawings + " exists without its report", "Q-LAM");
        return;
    }
    copy_file(old_drawings, new_drawings, 2);
}

}  // namespace wymo
