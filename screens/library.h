#pragma once
// The screen and print library on this platform: folders and settings of a job, the language of
// screens and reports, language text records, the date and time stamp, drawing files and their
// rendering, and page pictures. It stands on the core and reaches it through the core's session
// routines; the core reaches it only through the hooks the library installs in the platform
// services while it lives.
//
// Where the older library showed message boxes, this one returns a result code and sends the
// message text as a monitor line to the host.
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/device.h"
#include "screens/drawing_files.h"
#include "screens/screen_grid.h"

namespace wymo {

struct Core;
struct LockNotes;

// What the library takes from its surroundings; each has a working default.
struct ScreenLibraryOptions {
    // The folder of the settings file, ending in '/'. Empty: $XDG_CONFIG_HOME/wymo/, else
    // $HOME/.config/wymo/.
    std::string settings_folder;
    // Milliseconds of the process clock (default: since the library started).
    std::function<int64_t()> process_clock_ms;
    // The calendar time in seconds (default: the system clock).
    std::function<std::time_t()> calendar_time;
    // The full path of the running program (default: the process's own executable).
    std::function<std::string()> executable_path;
    // An environment variable's value, or none (default: the process environment).
    std::function<std::optional<std::string>(const char* name)> environment;
    // Asked while an append waits for another command writing the same file (the file's lock):
    // true ends the wait, and the append is not made. Empty: the wait lasts until the lock is
    // let go.
    bool (*stop_asked)() = nullptr;
};

inline constexpr std::string_view SETTINGS_FILE_NAME = "QLAMSCRN.INI";
inline constexpr int32_t LANGUAGE_RECORD_LIMIT = 2050;   // bytes of one language text record
inline constexpr int32_t LANGUAGE_INDEX_LIMIT = 200;     // index entries held

struct LanguageRow {
    int32_t code;
    std::string_view name;
    char letter;
    std::string_view prefix;
    std::string_view check_file;
};
inline constexpr LanguageRow LANGUAGES[] = {
    {1, "ENGLISH", 'E', "ENG", "G_ENGLIS.PDA"}, {2, "FRENCH", 'F', "FRE", "G_FRENCH.PDA"},
    {3, "GERMAN", 'G', "GER", "G_GERMAN.PDA"},  {4, "SPANISH", 'S', "SPA", "G_SPANIS.PDA"},
    {5, "ITALIAN", 'I', "ITA", "G_ITALIA.PDA"}, {6, "CHINESE", 'C', "CHI", "G_CHINES.PDA"},
};
inline constexpr int32_t CHINESE = 6;

// Replaces the code page 437 box-drawing characters (and the superscript two) of the first
// length bytes by '|', '-' and '2'.
void box_chars_to_ascii(char* buffer, std::size_t length);

inline constexpr int32_t PICTURE_LIST_LIMIT = 10;
inline constexpr std::size_t PLACEABLE_HEADER_BYTES = 22;
inline constexpr uint32_t PLACEABLE_KEY = 0x9AC6CDD7u;

// A picture of a page: its kind (0 empty, 1 enhanced metafile, 2 metafile of a placeable
// metafile file, 3 plain metafile, 4 drawing), the cells of its area (row x 80 + column, from 0),
// for a drawing the part shown (thousandths of a drawing unit; a right edge of 0 is not set yet)
// and where it was last drawn (device units), the placeable header of a metafile file, and the
// drawing.
struct PictureEntry {
    int32_t kind = 0;
    int32_t start_cell = 0, end_cell = 0;
    DeviceRect window, device;
    std::array<unsigned char, PLACEABLE_HEADER_BYTES> placeable_header{};
    LoadedDrawing drawing;
};

// The exclusive or of the ten 16-bit words of the first 20 bytes of a placeable header.
uint16_t placeable_checksum(const unsigned char* first_20_bytes);
// The placeable header of a picture of that bounding box at 1000 units per inch.
std::array<unsigned char, PLACEABLE_HEADER_BYTES> placeable_header(int32_t left, int32_t top, int32_t right,
                                                                   int32_t bottom);

// The colours of an attribute class of the text screen.
struct ClassColours {
    uint32_t background = COLOUR_WHITE;
    uint32_t text = COLOUR_BLACK;
};
struct RgbColour {
    int32_t red = 0, green = 0, blue = 0;
};
RgbColour unpack_colour(uint32_t colour);

// A report page as the printing reads it: up to 62 rows of 80 text cells and 80 mark cells
// (column 79 of both the row's control character), and the pictures attached to it.
inline constexpr int32_t REPORT_PAGE_ROWS = 62;
inline constexpr int32_t REPORT_ROW_LIMIT = 61;       // the last row a page holds
inline constexpr int32_t PAGE_REFERENCE_LIMIT = 10;
inline constexpr std::size_t PAGE_REFERENCE_WIDTH = 29;
inline constexpr int32_t STORED_PAGE_LIMIT = 100;
struct ReportPage {
    std::array<char, REPORT_PAGE_ROWS * GRID_COLUMNS> text{};
    std::array<char, REPORT_PAGE_ROWS * GRID_COLUMNS> marks{};
    int32_t rows = 0;
    std::vector<std::string> references;      // at most 10, each at most 29 characters
    std::vector<int32_t> reference_rows;      // the row count when each was attached
    std::vector<int32_t> drawing_numbers;     // the drawing's number in the report's drawing file, 0 for none
    ReportPage() { clear(); }
    void clear() {
        text.fill(' ');
        marks.fill(' ');
        rows = 0;
        references.clear();
        reference_rows.clear();
        drawing_numbers.clear();
    }
};

// The most pages one print takes, every copy counted: a print that asks for more is refused
// whole, never cut short.
inline constexpr int32_t PRINT_PAGE_LIMIT = 1000;

// What the caller of a print gives in place of a print dialog: copies, the page range, and a
// cancel flag that the print looks at after every step. Sheets are written as SVG files into
// the folder, named base + "_" + the sheet number from 1 in 3 digits + ".svg". The range is the
// whole report unless the caller chooses one.
struct PrintRequest {
    int32_t copies = 1;
    int32_t from_page = 1, to_page = INT32_MAX;
    const bool* cancel = nullptr;
    bool (*stop_asked)() = nullptr;  // looked at with the cancel flag: true cancels the print
    std::string folder;      // ending in '/' or empty (the current folder)
    std::string base;        // the sheets' base name
    // Asked before each sheet is written, with its path: false refuses the sheet (the caller has
    // said why) and ends the print. Empty: every sheet may be written.
    std::function<bool(const std::string&)> may_write_sheet;
};

class ScreenLibrary {
public:
    explicit ScreenLibrary(Core& c, ScreenLibraryOptions options = {});
    ~ScreenLibrary();
    ScreenLibrary(const ScreenLibrary&) = delete;
    ScreenLibrary& operator=(const ScreenLibrary&) = delete;

    // ---- Folders, settings, language and time stamp ----

    // Sets the job's folders: the output folder is the report path up to its last '/', the
    // export base name its file part cut at the last '.', the work folder the engine's private
    // work folder. Hands them to the core's session folders.
    void start_library(std::string_view program_folder, std::string_view report_path,
                       std::string_view session_code, std::string_view option_text,
                       std::string_view output_base);
    const std::string& program_folder() const { return program_folder_; }
    const std::string& work_folder() const { return work_folder_; }
    const std::string& output_folder() const { return output_folder_; }
    const std::string& export_base_name() const { return export_base_name_; }
    const std::string& output_base_name() const { return output_base_name_; }
    void get_output_names(std::string& export_base, std::string& output_base) const;

    // The program folder, ending in '/': the part of the module path before its folder "XEQ/"
    // (any letter case), else the variable QLAM when it holds an absolute path. 0 when found,
    // -1 when not (the folder is then left as it was).
    int32_t find_program_folder(std::optional<std::string_view> module_path, std::string& folder) const;
    // Copies the variable's value, cut to fit, into the buffer of the given size when it is set;
    // returns the length of the buffer's text either way.
    int32_t env_value(const char* name, char* buffer, std::size_t buffer_size) const;
    std::string databank_folder() const;
    std::string language_folder() const;
    std::string settings_file() const;

    int32_t read_language_setting(std::string& prefix);
    int32_t select_language(std::string_view name);
    void select_language_by_code(int32_t code);
    void set_language_code(std::string_view text);
    int32_t language_code() const { return language_code_; }
    const std::string& current_language_prefix() const { return current_prefix_; }
    const std::string& switched_language_prefix() const { return switched_prefix_; }

    // Record k of a language text file (data file name of 8 characters, such as ABCD.ENG) into
    // the buffer (up to 2050 bytes, fewer when the buffer is smaller). 0 read; -1 no index file;
    // -2 index shorter than 4 bytes; -3 no such record; -4 no data file, or an index whose
    // offsets do not rise inside the data file.
    int32_t read_language_record(std::string_view data_file, std::span<char> buffer, int32_t k,
                                 int32_t* bytes_read = nullptr);

    void date_time_stamp(std::string& date, std::string& time, int32_t& seconds);
    std::string time_identifier() const;
    std::string make_time_identifier() const { return time_identifier(); }

    // Deletes the files of the folder whose names are the pattern's text before its '*' followed
    // by anything and the text after it ("*.TMP" is added to a pattern without '.'). Only the
    // library's work and output folders are cleared, and only for a pattern with a non-empty
    // stem free of wildcards and '/'. Returns the number deleted, -1 when refused.
    int32_t delete_matching_files(std::string_view folder, std::string_view pattern);
    // Closes the core's unit, then deletes the run's files: output base + "*.TMP", "*.ZEX",
    // "*.QZB" of the work folder and + "*.XML" of the output folder. -1 (after the close) when
    // the output base name is empty or holds a wildcard.
    int32_t delete_run_files(int32_t unit);
    static int32_t file_exists(std::string_view name);
    static int32_t has_input_extension(std::string_view name);

    // Starting programs and the loader do not exist here: -1.
    int32_t spawn_program(int32_t mode, std::string_view program, std::span<const std::string_view> arguments);
    int32_t run_program(std::string_view command_line);
    int32_t pass_pointer_to_loader(std::string_view text);
    // No registry here: the simulator is not installed (1) and no setting is read (0).
    void flowsheet_simulator_installed(int32_t& not_installed) const { not_installed = 1; }
    int32_t read_legacy_registry_setting(std::string_view, std::string_view, std::string&) const { return 0; }
    void set_kept_value(int32_t v) { kept_value_ = v; }
    int32_t kept_value() const { return kept_value_; }

    // ---- Drawing files and drawing command files ----

    // Results of the writers: 0 written, 1 nothing to write, -1 "Can not create file",
    // -2 "Can not write to file", -3 "Sorry, not enough memory to open more file.".
    int32_t convert_drawing_file(std::string_view name);
    int32_t write_drawing_file(std::string_view source, std::string_view target, std::string_view title);
    int32_t wrap_file_as_drawing(std::string_view source, std::string_view target, std::string_view title);
    int32_t load_drawing(LoadedDrawing& drawing, const std::string& file, int32_t number);
    void free_drawing(LoadedDrawing& drawing);

    void count_drawing_records(const std::string& file, int32_t& record_count, int32_t& pool_size, int32_t number);
    void read_drawing_records(const std::string& file, int32_t& record_count, std::vector<DrawingRecord>& records,
                              std::vector<char>& pool, float& extent_x, float& extent_y, int32_t number);
    void count_plot_commands(const std::string& file, int32_t& record_count, int32_t& pool_size);
    void read_plot_commands(const std::string& file, int32_t& record_count, std::vector<DrawingRecord>& records,
                            std::vector<char>& pool, float& extent_x, float& extent_y);
    // N and T of a drawing; false when the file cannot be read or its headers claim more than it
    // holds (the outputs are then untouched).
    bool read_drawing_header(const std::string& file, int32_t& record_count, int32_t& pool_size, int32_t number);
    bool read_drawing_file(const std::string& file, int32_t& record_count, std::vector<DrawingRecord>& records,
                           std::vector<char>& pool, float& extent_x, float& extent_y, int32_t number);
    // One line of a command file (at most 255 characters, without its line end) into the
    // buffer; false at the end, with no file, or with the close flag.
    bool read_plot_line(std::string& line, const std::string& file, bool close);

    // ---- Drawing rendering ----

    // Draws the entry's drawing into the target rectangle with its proportions kept.
    void render_drawing(PictureEntry& entry, DrawingDevice& dc, DeviceRect target);
    void render_drawing_default(DrawingDevice& dc, const std::vector<DrawingRecord>& records, int32_t count,
                                const std::vector<char>& pool);
    // Draws the records with base height base[1], origin and scale: a drawing point (x, y)
    // lands at (trunc(x s) + ox, B - trunc(y s) + oy).
    void render_drawing_records(DrawingDevice& dc, const std::vector<DrawingRecord>& records, int32_t count,
                                const std::vector<char>& pool, std::array<int32_t, 2> base,
                                std::array<int32_t, 2> origin, float scale);
    void plot_move_to(DrawingDevice& dc, float x, float y);
    void plot_draw_line(DrawingDevice& dc, float x, float y);
    void plot_circle_arc(DrawingDevice& dc, float cx, float cy, float rx, float ry, float start, float sweep);
    void plot_text(DrawingDevice& dc, float x, float y, std::string_view text, float height, float angle,
                   int32_t count);
    void plot_font(DrawingDevice& dc, int32_t height, int32_t angle);
    void plot_trace(std::string_view, int32_t, int32_t) {}
    // Drawing 1 of the drawing file as an SVG picture at 1000 units per inch: the drawing's width
    // spans 9800 units from x 80; the picture's box is (0, 0, 9800, B) widened to everything
    // drawn (the frame's far sides, texts above the extent). Both names are relative to the output folder;
    // the extents are those the older picture recorded and change nothing here. 0 written,
    // 1 nothing to draw, -1 the picture cannot be written.
    int32_t export_drawing_metafile(std::string_view drawing_file, std::string_view picture_file, int32_t x_extent,
                                    int32_t y_extent);
    void set_printing(bool on) { printing_ = on; }
    bool printing() const { return printing_; }
    const DeviceRect& last_fitted() const { return fitted_; }

    // ---- Pictures ----

    void load_page_pictures(std::string_view page_text);
    void free_page_pictures();
    void free_picture(PictureEntry& entry);
    // 1 when the picture a reference names was loaded; else 0, with why in `why` when given.
    int32_t load_picture_reference(PictureEntry& entry, std::string_view reference, int32_t base_cell,
                                   int32_t number, std::string* why = nullptr);
    int32_t load_picture_file(PictureEntry& entry, const std::string& file, int32_t number);
    // Reads the placeable header and the metafile bits behind it into the library's buffer (the
    // sizes checked against the file first). True when both were read; the entry's kind is 2, or
    // 3 for a file without the placeable key (whose bits are not read).
    bool load_placeable_metafile(const std::string& file, std::array<unsigned char, PLACEABLE_HEADER_BYTES>& header,
                                 PictureEntry& entry);
    void play_picture(PictureEntry& entry, DrawingDevice& dc, DeviceRect rect);
    void set_picture_mapping(DrawingDevice& dc, const std::array<unsigned char, PLACEABLE_HEADER_BYTES>& header,
                             DeviceRect rect);
    // The first drawing of the page whose device rectangle holds the point (x in the low 16 bits,
    // y in the high 16 bits), edges included: 1 and its index (from 0), else 0.
    int32_t picture_at_point(uint32_t point, int32_t& index) const;
    int32_t picture_count() const { return picture_count_; }
    PictureEntry& picture(int32_t i) { return pictures_[static_cast<std::size_t>(i)]; }
    int32_t picture_order() const { return picture_order_; }
    const std::vector<unsigned char>& metafile_bits() const { return metafile_bits_; }

    // The library's message as a monitor line.
    void show_message(std::string_view text, std::string_view title);

    // ---- Text screen ----
    // The screen of 25 rows by 80 cells draws into a device the caller gives as its window:
    // SVG here, or a recorder. There is no caret, beep or system colour on this platform; the
    // title row keeps the caption colours the library starts with.

    void set_screen_window(DrawingDevice* window) { window_ = window; }
    DrawingDevice* get_screen_window() const { return window_; }
    void set_screen_metrics(const DeviceFont& bold, const DeviceFont& normal, int32_t width, int32_t height);
    // A normal and a bold sans-serif font one cell high, for a client area of W x H.
    void set_screen_size(int32_t width, int32_t height);
    void load_screen_page(std::string_view chars, std::string_view classes);
    void redraw_screen();
    void refresh_screen() { redraw_screen(); }
    void paint_screen_window();
    void paint_screen_span(const char* chars, const char* classes, int32_t count, int32_t first);
    void render_screen_cells(DrawingDevice& dc, const char* chars, const char* classes, int32_t count, int32_t first);
    void render_full_screen();
    void render_box_lines(int32_t first_row, int32_t rows);
    void render_field_frames();
    void render_text_run(DrawingDevice& dc, std::string_view text, int32_t first_cell, int32_t length);
    void render_screen_lines(char ch, char cls, int32_t cell);
    std::string screen_field_text(int32_t cell) const;
    ClassColours attribute_colours(int32_t cls) const;
    void load_screen_colours(int32_t active);
    void draw_title_active();
    void draw_title_inactive();
    void draw_text_at(int32_t x, int32_t y, std::string_view text);
    DevicePoint point_from_cell(int32_t cell) const;
    int32_t cell_from_point(DevicePoint p) const;
    void set_caret_cell(int32_t cell);
    DevicePoint caret_point() const { return caret_; }
    void invalidate_screen_cells(int32_t first, int32_t count);
    void screen_beep() {}
    TextGrid screen_grid() const;
    // The 25 rows of the character layer as UTF-8 lines (code page 437), trailing blanks cut.
    std::string screen_text() const;
    int32_t cell_width() const { return screen_w_ / GRID_COLUMNS; }
    int32_t cell_height() const { return screen_h_ / SCREEN_ROWS; }
    const std::array<char, SCREEN_CELLS>& screen_chars() const { return chars_; }
    const std::array<char, SCREEN_CELLS>& screen_classes() const { return classes_; }
    std::array<char, SCREEN_CELLS>& field_marks() { return marks_; }
    std::array<int32_t, SCREEN_CELLS>& field_value_index() { return value_index_; }
    std::string& field_value_text() { return value_text_; }
    void set_picture_order(int32_t order) { picture_order_ = order; }

    // ---- Screen fields and function keys ----

    // A click on the cell: 1 to 13 a function key, -1 a value placed into a field, 0 nothing.
    int32_t resolve_field_at(std::string_view command, std::string_view key_flags, std::string_view body,
                             std::span<char> text, std::string_view classes, int32_t cell);
    int32_t match_field_keyword(std::string_view body, std::string_view text, int32_t cell) const;
    // The field values of the page as a value list; its length before the end mark, or the
    // command's second letter when it is 'N' or 'F'.
    int32_t fill_field_placeholders(std::string_view command, std::string_view body, std::string_view text,
                                    std::string& values) const;
    int32_t pad_screen_line(std::string& text, int32_t row);

    // ---- Report-page file and screen print ----

    // Carries out a screen print command: 'S' switches the language, 'D' merges the values into
    // the page of the screen id and appends it to the report-page file. The answer's first
    // character becomes 'S' after a language command.
    void screen_print_command(std::string_view command, std::string& screen_id, std::string_view values,
                              std::string_view picture_text, std::string& answer);
    // Reads a page's language text record into the page body (1920 characters), the key flags
    // (13) and the key labels (twelve of 8 characters); the picture references go to the list.
    void format_field_text(std::string_view command, std::string_view record, std::string& body,
                           std::string& key_flags, std::string& key_labels);
    void merge_screen_fields(std::string& page, std::string& body, std::string_view values);
    void classify_page_lines(std::string& text_out, std::string_view page, std::string& classes) const;
    // Appends the page to the report-page file whole or not at all: 0, or -1 with the file and
    // the system's reason kept (write_problem).
    int32_t write_report_page(std::string_view page, std::string_view body);
    // The file and the system's reason of the last of the library's writes that failed (a page,
    // a drawing, a copy), or nothing; each such write clears it first.
    const std::optional<std::string>& write_problem() const { return write_problem_; }
    // While held, the appends a page makes (its drawings to the job's drawing file, the page to
    // the report) are not written: each file's whole new text is kept instead, in the order the
    // files were first touched, for a caller that writes the page's other outputs first and these
    // last. Holding or letting go forgets what was kept.
    struct HeldWrite {
        std::string path, text;
    };
    void hold_page_writes(bool on) {
        hold_writes_ = on;
        held_writes_.clear();
    }
    const std::vector<HeldWrite>& held_writes() const { return held_writes_; }
    // The break lines, appended to the report-page file as a page is: 0, or -1 with the file and
    // the reason kept (write_problem) when the line was not written.
    int32_t report_page_break();
    int32_t report_component_break();
    int32_t report_section_start(std::string_view title, int32_t length);
    int32_t report_section_end();
    int32_t report_toc_break() { return 0; }
    // No rich-text report library on this platform: disabled.
    int32_t rtf_enabled(int32_t& flag) const {
        flag = 0;
        return flag;
    }
    // Copies the source into the target's place (mode 1) or after what the target holds (2, and
    // 3, where a missing source adds one empty drawing), whole or not at all: 0, or -1 with the
    // file and the reason kept (write_problem).
    int32_t copy_file(const std::string& source, const std::string& target, int32_t mode);
    // The text export of a report-page file; nothing when it cannot be read (errno says why).
    static std::optional<std::string> report_export_text(const std::string& source);
    // Writes the text export through the safe writer, never cut short; the text written, or the
    // reason it was not.
    std::optional<std::string> export_report_text(const std::string& source, const std::string& target,
                                                  std::string* written = nullptr);
    void export_run_report_text();
    void export_named_report_text(std::string_view target_base, std::string_view source_base);
    void copy_report(int32_t unit, std::string_view new_base, std::string_view old_base, int32_t flag);
    void copy_report_drawings(const std::string& old_report, const std::string& new_report);
    int32_t screen_print_hook() { return 0; }
    void noop_screen_hook() {}
    void set_screen_print_value(int32_t v) { screen_print_value_ = v; }
    int32_t screen_print_value() const { return screen_print_value_; }
    // The report-page file the job's pages go to: the output folder, the output base name (OUTPUT
    // when it is empty) and ".QZO".
    std::string report_file() const;
    static std::string report_file_of(std::string_view output_folder, std::string_view output_base);
    // The page text and body of the last page a 'D' command wrote.
    const std::string& last_page() const { return last_page_; }
    const std::string& last_body() const { return last_body_; }
    // Shows a merged page on the text screen: its rows' classes from the body, the page's
    // pictures loaded from the reference list, and the screen drawn.
    void show_screen_page(std::string_view page, std::string_view body);
    const std::string& picture_references() const { return picture_refs_; }
    void set_picture_references(std::string_view refs);

    // ---- Report page drawing ----

    void select_report_font(int32_t number);
    int32_t fixed_pitch() const { return fixed_pitch_; }
    DevicePoint create_print_font(DrawingDevice& dc);
    DevicePoint create_page_font(DrawingDevice& dc) { return create_print_font(dc); }
    void print_page(DrawingDevice& dc, int32_t rows, DevicePoint cell);
    void print_page_text(DrawingDevice& dc, int32_t rows, DevicePoint cell);
    void print_page_lines(DrawingDevice& dc, int32_t rows, DevicePoint cell);
    void print_text_run(DrawingDevice& dc, std::string_view text, int32_t first_cell, int32_t length, DevicePoint cell);
    DevicePoint print_cell_point(int32_t cell, DevicePoint size) const;
    int32_t is_double_byte_lead(unsigned char b) const { return language_code_ == CHINESE && b >= 160 ? 1 : 0; }
    static int32_t is_number_char(char ch) { return (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' ? 1 : 0; }
    void set_placement(int32_t columns, int32_t rows) { placement_ = {columns, rows}; }
    ReportPage& page_buffers() { return page_; }
    TextGrid page_grid(int32_t rows) const;

    // ---- Report printing and display ----
    // No print dialog, spooler or window here: printing writes one SVG file a sheet, showing
    // draws a stored sheet into an SVG device.

    inline static constexpr int32_t SHEET_WIDTH = 2100, SHEET_HEIGHT = 2970;  // portrait, device units
    int32_t read_pages_per_sheet();
    int32_t pages_per_sheet() const { return pages_per_sheet_; }
    void set_pages_per_sheet(int32_t n) { pages_per_sheet_ = n == 2 || n == 4 ? n : 1; }
    // Prints the report-page file: 0 done, -1 the file can't be read, -2 a sheet can't be
    // written, -3 cancelled, -4 no copies or a range that ends before it begins, -5 more pages
    // than a print takes (PRINT_PAGE_LIMIT, every copy counted: the whole report when no range is
    // chosen), refused before a sheet is written and said, -6 a page of the range that cannot be
    // printed whole (rows past REPORT_ROW_LIMIT or wider than the page: print_losses), refused so
    // and said. The names of the sheets written are kept (printed_sheets).
    int32_t print_report_file(const std::string& report, const PrintRequest& request);
    // What a print of the request's pages would leave out: the first such page (0 when every
    // row prints whole), its rows past the last a page holds and its rows wider than the page;
    // the number of pages the whole report holds; and the pages the print asks for (those of the
    // range the report holds, times the copies).
    struct PrintLoss {
        int32_t page = 0, rows_past = 0, rows_cut = 0;
        int32_t pages = 0;
        int64_t asked = 0;
    };
    PrintLoss print_losses(const std::string& report, const PrintRequest& request);
    // What such a loss leaves out, in words: "REPORT cannot be printed whole: page 3 has 9 rows
    // past row 61".
    static std::string print_loss_text(const std::string& report, const PrintLoss& loss);
    const std::vector<std::string>& printed_sheets() const { return sheets_written_; }
    // The report pages the last print put on its sheets (of every copy).
    int32_t printed_page_count() const { return pages_printed_; }
    void set_print_mapping(DrawingDevice& dc, DevicePoint cell, int32_t slot, DevicePoint area) const;
    void print_page_frame(DrawingDevice& dc, int32_t pages, DevicePoint area) const;
    void print_page_pictures(PictureEntry& entry, DrawingDevice& dc, DevicePoint cell, int32_t slot, DevicePoint area);
    int32_t open_report_for_print(const std::string& report);
    int32_t load_report_file(const std::string& report);
    int32_t load_report_pages(const std::string& report);
    int32_t alloc_report_page(const ReportPage& page);
    int32_t stored_page_count() const { return static_cast<int32_t>(stored_.size()); }
    const ReportPage& stored_page(int32_t i) const { return stored_[static_cast<std::size_t>(i)]; }
    int32_t sheet_count() const;
    void render_page_set(DrawingDevice& dc, int32_t sheet, DevicePoint area);
    void render_report_page(DrawingDevice& dc, int32_t slot, int32_t rows, DevicePoint area);
    // The sheet as an SVG document (a landscape sheet for two pages a sheet).
    std::string paint_report_window(int32_t sheet);

private:
    void install_hooks();
    std::string output_path(std::string_view name) const;
    int32_t write_drawing_to(const std::string& source, const std::string& target, bool append,
                             std::string_view title);
    // Writes the text as the file's whole new text, or after what it holds (append), through the
    // safe writer, or into the held writes while they are held. The file and the system's reason
    // when it cannot (kept in write_problem).
    std::optional<std::string> write_job_file(const std::string& path, std::string_view text, bool append);
    // Appends one line to the report-page file under its lock: 0, or -1 (write_problem says why).
    int32_t append_report_line(std::string_view line);
    // The notes of the library's own locks: a wait for another command is said once, and a lock
    // file that could not be removed is named (name_leftovers) once the write is done.
    LockNotes lock_notes(std::vector<std::string>& left);
    void name_leftovers(const std::vector<std::string>& left);
    // Deletes the shared pens and drawing font, so that the next drawing makes them again.
    void forget_drawing_objects();
    void install_render_hooks();
    void plot_arrow(DrawingDevice& dc, const DrawingRecord& r);
    DevicePoint map_point(float x, float y) const;

    Core& c_;
    ScreenLibraryOptions options_;
    int64_t clock_start_ms_ = 0;

    std::string program_folder_, work_folder_, output_folder_, export_base_name_, output_base_name_;

    int32_t language_code_ = 0;
    std::string current_prefix_ = "   ";
    std::string switched_prefix_ = "   ";
    std::string index_name_ = "        ";
    std::vector<int32_t> index_offsets_;
    int64_t stamp_reference_s_ = 0;
    int32_t kept_value_ = 0;

    // The command file read_plot_line keeps open between calls.
    std::FILE* plot_file_ = nullptr;
    std::string plot_file_name_;

    bool drawing_objects_made_ = false;
    // Render parameters of the drawing being drawn.
    int32_t base_height_ = 0, origin_x_ = 0, origin_y_ = 0;
    float scale_ = 1;
    int32_t last_text_height_ = -1, last_text_angle_ = -1;
    int32_t drawing_extent_y_ = 0;
    DeviceRect fitted_;
    bool printing_ = false;

    // Text screen.
    void draw_run_text(DrawingDevice& dc, DevicePoint at, std::string_view text, uint32_t background);
    void render_word_groups(DrawingDevice& dc, const TextGrid& g, const std::string& blanked, int32_t first,
                            int32_t end, uint32_t background);
    void select_screen_font(DrawingDevice& dc, int32_t which);
    int32_t measure(DrawingDevice& dc, std::string_view text, int32_t unit) const;
    void draw_screen_line(DrawingDevice& dc, DevicePoint a, DevicePoint b);
    // Report pages.
    std::string value_of_list(std::string_view values, std::size_t& at) const;
    // Printing and showing.
    struct ReportReader;
    DevicePoint sheet_area() const;
    // Draws the page's pictures; with `told_page` (a page's number, 0: none) each picture that
    // cannot be drawn is named in a message with the page and why.
    void play_page_pictures(DrawingDevice& dc, const ReportPage& page, DevicePoint cell, int32_t slot, DevicePoint area,
                            int32_t told_page = 0);
    DevicePoint placement_for(int32_t slot) const;

    DrawingDevice* window_ = nullptr;
    DeviceFont screen_bold_, screen_normal_;
    int32_t screen_w_ = 800, screen_h_ = 500;
    int32_t font_in_use_ = 0;
    DevicePoint caret_{0, 0};
    DevicePoint caret_size_{0, 0};
    uint32_t caption_colour_ = colour_word(0, 0, 125), caption_text_colour_ = colour_word(255, 255, 255);
    std::array<char, SCREEN_CELLS> chars_{};
    std::array<char, SCREEN_CELLS> classes_{};
    std::array<char, SCREEN_CELLS> marks_{};
    std::array<int32_t, SCREEN_CELLS> value_index_{};
    std::string value_text_;
    std::string picture_refs_;
    std::string last_page_, last_body_;
    std::optional<std::string> write_problem_;
    bool hold_writes_ = false;
    std::vector<HeldWrite> held_writes_;
    int32_t screen_print_value_ = 0;

    int32_t fixed_pitch_ = 0;
    DevicePoint placement_{0, 0};
    ReportPage page_;
    int32_t pages_per_sheet_ = 1;
    int32_t output_mode_ = 0;
    std::vector<ReportPage> stored_;
    std::vector<std::string> sheets_written_;
    int32_t pages_printed_ = 0;

    std::array<PictureEntry, PICTURE_LIST_LIMIT> pictures_;
    int32_t picture_count_ = 0;
    int32_t picture_order_ = 1;
    std::vector<unsigned char> metafile_bits_;
};

}  // namespace wymo
