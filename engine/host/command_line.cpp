#include "engine/host/command_line.h"

#include <csignal>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/core.h"
#include "core/driver/engine_init.h"
#include "core/driver/run_engine.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_files.h"
#include "engine/host/message_listing.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"
#include "wymo/version.h"

namespace wymo {

namespace fs = std::filesystem;

namespace {

void print_usage(std::ostream& out) {
    out << "usage: wymo import DECK [-o CASE] [options]\n"
           "       wymo check DECK|CASE [-o CASE] [--trace] [options]\n"
           "       wymo --help | --version\n"
           "\n"
           "Rates, checks and designs air-cooled crossflow heat exchangers.\n"
           "\n"
           "  import DECK    read an input deck, convert it to SI and write the case as named SI\n"
           "                 variables with their source and status (DECK.case, or CASE)\n"
           "  check INPUT    check a case: INPUT is an input deck (imported first) or a case file\n"
           "                 (a name ending in .case); writes the checked case with every status\n"
           "                 (DECK.case for a deck, the case file itself for a case, or CASE)\n"
           "\n"
           "options:\n"
           "  -o CASE           the case file to write\n"
           "  --run-files DIR   keep the run files (report, monitor and message files) in DIR;\n"
           "                    without it they go to a private folder removed at the end\n"
           "  --trace           check: write the all-blocks trace into the monitor file (the run\n"
           "                    file ending in M); the run files are then kept, in the case file's\n"
           "                    folder unless --run-files says otherwise\n"
           "  --public-databank answer databank components from the public component data\n"
           "                    (without it every databank component is \"not available\")\n"
           "  --material-table FILE  answer the ASME material numbers from this table (the layout\n"
           "                    of the built-in public-data table) instead of the built-in one\n"
           "  --quiet           no monitor lines on standard error\n"
           "  --raw             list each message as it came: number, entry type, 165 columns\n"
           "  --help            show this text\n"
           "  --version         print the engine version\n"
           "\n"
           "Messages are listed on standard output, one a line: error, warning or note, the\n"
           "number (8000 + code for an input-check finding), the item, its values in SI.\n"
           "Ctrl-C asks the running engine to stop.\n"
           "\n"
           "exit status: 0 the run ended without a fatal error, 1 the input has fatal errors,\n"
           "             2 a usage or file problem\n";
}

struct Options {
    std::string command;
    std::string input;
    std::string output;
    std::string run_files;
    bool trace = false;
    bool quiet = false;
    bool raw = false;
    bool public_databank = false;
    std::string material_table;
};

// Parses the arguments after the program name; a problem is reported and gives nullopt.
std::optional<Options> parse(int argc, const char* const* argv, std::ostream& err) {
    Options o;
    std::vector<std::string_view> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                err << "wymo: " << a << " needs a value\n";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "-o") {
            if (!value(o.output)) return std::nullopt;
        } else if (a == "--run-files") {
            if (!value(o.run_files)) return std::nullopt;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--raw") {
            o.raw = true;
        } else if (a == "--public-databank") {
            o.public_databank = true;
        } else if (a == "--material-table") {
            if (!value(o.material_table)) return std::nullopt;
        } else if (a.size() > 1 && a[0] == '-') {
            err << "wymo: unknown option '" << a << "'\n";
            return std::nullopt;
        } else {
            plain.push_back(a);
        }
    }
    if (plain.size() != 2 || (plain[0] != "import" && plain[0] != "check")) {
        err << "wymo: expected 'import DECK' or 'check DECK|CASE'\n";
        return std::nullopt;
    }
    o.command = plain[0];
    o.input = plain[1];
    if (o.trace && o.command != "check") {
        err << "wymo: --trace belongs to check\n";
        return std::nullopt;
    }
    return o;
}

// A file to read: present, not a folder, readable. The problem, when there is one.
std::optional<std::string> unreadable(const std::string& path, std::string_view what) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return "no " + std::string(what) + " '" + path + "': no such file";
    if (fs::is_directory(st)) return "'" + path + "' is a folder, not " + std::string(what == "case file" ? "a " : "an ") + std::string(what);
    std::ifstream in(path);
    if (!in) return "cannot read " + std::string(what) + " '" + path + "': " + std::strerror(errno);
    return std::nullopt;
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::absolute(a, ec) == fs::absolute(b, ec) || fs::equivalent(a, b, ec);
}

bool is_case_file(std::string_view path) { return path.size() > 5 && path.substr(path.size() - 5) == ".case"; }

// The host monitor of the program: monitor lines to standard error as they come, messages kept
// for the listing, and the outcome that the lines tell.
class ProgramMonitor : public HostMonitor {
public:
    ProgramMonitor(std::ostream& err, bool quiet) : err_(err), quiet_(quiet) {}

    void WinMon(std::string_view key, std::string_view line) override {
        if (key == KEY_FINAL) final_line_ = line;
        if (key == KEY_INPUT_FAILED) input_failed_ = true;
        if (quiet_) return;
        std::string l(line);
        l.erase(l.find_last_not_of(' ') + 1);
        err_ << (key == " " ? "" : std::string(key) + " ") << l << "\n";
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        messages_.push_back({number, type, std::string(text)});
    }

    struct Message {
        int64_t number, type;
        std::string text;
    };
    const std::vector<Message>& messages() const { return messages_; }
    bool fatal() const { return final_line_ == FINAL_FATAL || input_failed_; }
    void clear() {
        messages_.clear();
        final_line_.clear();
        input_failed_ = false;
    }

private:
    std::ostream& err_;
    bool quiet_;
    std::vector<Message> messages_;
    std::string final_line_;
    bool input_failed_ = false;
};

// The engine that Ctrl-C stops. Stop only stores into atomics, so the handler may call it.
std::atomic<Engine*> engine_to_stop{nullptr};

extern "C" void stop_on_interrupt(int) {
    if (Engine* e = engine_to_stop.load()) e->Stop(0);
    constexpr char note[] = "wymo: stopping (Ctrl-C again ends the program)\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, note, sizeof note - 1);
    std::signal(SIGINT, SIG_DFL);
}

class InterruptStopsEngine {
public:
    explicit InterruptStopsEngine(Engine& e) {
        engine_to_stop.store(&e);
        previous_ = std::signal(SIGINT, stop_on_interrupt);
    }
    ~InterruptStopsEngine() {
        std::signal(SIGINT, previous_);
        engine_to_stop.store(nullptr);
    }

private:
    void (*previous_)(int) = SIG_DFL;
};

void list_messages(const ProgramMonitor& m, bool raw, std::ostream& out) {
    for (const ProgramMonitor::Message& msg : m.messages())
        out << (raw ? raw_message(msg.number, msg.type, msg.text) : readable_message(msg.number, msg.type, msg.text))
            << "\n";
}

int64_t count_values(const ScalarMap& s, const ArrayMap& a) {
    int64_t n = 0;
    for (const auto& [name, link] : s.entries()) n += link.isEmpty() ? 0 : 1;  // with a value
    for (const auto& [name, link] : a.entries()) n += link.nonEmptySize() > 0 ? 1 : 0;
    return n;
}

class Run {
public:
    Run(const Options& o, std::ostream& out, std::ostream& err)
        : o_(o), out_(out), err_(err), monitor_(err, o.quiet), engine_(&monitor_) {
        prepare_host_maps(scalars_, arrays_);
        if (o.public_databank) engine_.UseComponentDatabank(Engine::DatabankChoice::Public);
    }

    int main() {
        if (!prepare_run_folder()) return EXIT_USAGE;
        if (!o_.material_table.empty()) {
            std::string error;
            if (!engine_.UseMaterialTable(o_.material_table, error)) {
                err_ << "wymo: " << error << "\n";
                return EXIT_USAGE;
            }
        }
        if (o_.command == "import") return import();
        return check();
    }

private:
    bool prepare_run_folder() {
        std::string folder = o_.run_files;
        if (folder.empty() && o_.trace) {
            const fs::path parent = fs::path(output_path()).parent_path();
            folder = parent.empty() ? "." : parent.string();
        }
        if (folder.empty()) return true;
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            err_ << "wymo: cannot use '" << folder << "' for the run files: " << (ec ? ec.message() : "not a folder")
                 << "\n";
            return false;
        }
        if (folder.back() != '/') folder += '/';
        engine_.SetRunFolder(folder);
        return true;
    }

    std::string output_path() const {
        if (!o_.output.empty()) return o_.output;
        if (o_.command == "check" && is_case_file(o_.input)) return o_.input;
        return o_.input + ".case";
    }

    // The deck is imported from a copy in the run folder, so that the run files named from it
    // land there and never beside the user's deck.
    std::string deck_in_run_folder(const std::string& deck) {
        const std::string folder = work_folder(engine_.core().platform);
        if (folder.empty()) return deck;
        const std::string copy = folder + fs::path(deck).filename().string();
        if (same_file(copy, deck)) return deck;
        std::error_code ec;
        fs::copy_file(deck, copy, fs::copy_options::overwrite_existing, ec);
        return ec ? deck : copy;
    }

    // Imports the deck into the maps; the exit status of the import.
    int import_deck(const std::string& deck) {
        InterruptStopsEngine interrupt(engine_);
        const std::string path = deck_in_run_folder(deck);
        if (path.size() > LONGEST_INPUT_NAME) {
            err_ << "wymo: the deck's path '" << path << "' is longer than the engine's " << LONGEST_INPUT_NAME
                 << " characters; --run-files with a shorter folder helps\n";
            return EXIT_USAGE;
        }
        engine_.ImportZRI(path.c_str(), &scalars_, &arrays_);
        out_ << "import " << deck << "\n";
        list_messages(monitor_, o_.raw, out_);
        return monitor_.fatal() ? EXIT_INPUT_FATAL : EXIT_RUN_OK;
    }

    bool write_case() {
        const CaseFileStatus w = write_case_file(output_path(), scalars_, arrays_, true);
        if (!w.ok) {
            err_ << "wymo: " << w.message << "\n";
            return false;
        }
        out_ << "case " << output_path() << ": " << count_values(scalars_, arrays_) << " variables\n";
        return true;
    }

    // The input can be read and, when it is a deck, the case would not be written over it; a
    // problem is reported.
    bool input_usable(bool deck) {
        if (auto problem = unreadable(o_.input, deck ? "input deck" : "case file")) {
            err_ << "wymo: " << *problem << "\n";
            return false;
        }
        if (deck && same_file(output_path(), o_.input)) {
            err_ << "wymo: the case would be written over the input deck '" << o_.input << "'\n";
            return false;
        }
        return true;
    }

    int import() {
        if (!input_usable(true)) return EXIT_USAGE;
        const int imported = import_deck(o_.input);
        if (imported == EXIT_USAGE) return EXIT_USAGE;
        const bool ok = imported == EXIT_RUN_OK;
        if (!write_case()) return EXIT_USAGE;
        out_ << (ok ? "-- import completed" : "-- import ended with a fatal error") << "\n";
        return ok ? EXIT_RUN_OK : EXIT_INPUT_FATAL;
    }

    int check() {
        const bool from_case = is_case_file(o_.input);
        if (!input_usable(!from_case)) return EXIT_USAGE;
        if (from_case) {
            const CaseFileStatus r = read_case_file(o_.input, scalars_, arrays_);
            if (!r.ok) {
                err_ << "wymo: " << o_.input << ": " << r.message << "\n";
                return EXIT_USAGE;
            }
        } else if (const int imported = import_deck(o_.input); imported != EXIT_RUN_OK) {
            if (imported == EXIT_INPUT_FATAL) out_ << "-- import ended with a fatal error; nothing checked\n";
            return imported;
        }

        monitor_.clear();
        engine_.SetTrace(o_.trace);
        bool completed = false;
        {
            InterruptStopsEngine interrupt(engine_);
            engine_.TransferData(&scalars_, &arrays_);
            completed = engine_.CheckData(&scalars_, &arrays_);
        }
        out_ << "check " << o_.input << "\n";
        list_messages(monitor_, o_.raw, out_);
        if (!write_case()) return EXIT_USAGE;
        if (o_.trace) out_ << "trace " << work_folder(engine_.core().platform) << "FNAME.WYM\n";
        if (!completed) {
            out_ << "-- the check did not run to its end\n";
            return EXIT_INPUT_FATAL;
        }
        const bool fatal = monitor_.fatal();
        out_ << (fatal ? "-- fatal errors in the input" : "-- input accepted") << "\n";
        return fatal ? EXIT_INPUT_FATAL : EXIT_RUN_OK;
    }

    const Options& o_;
    std::ostream& out_;
    std::ostream& err_;
    ProgramMonitor monitor_;
    Engine engine_;
    ScalarMap scalars_;
    ArrayMap arrays_;
};

}  // namespace

int import_deck(Core& c, const std::string& path, std::ostream& out, std::ostream& err) {
    if (auto problem = unreadable(path, "input deck")) {
        err << "wymo: " << *problem << "\n";
        return EXIT_USAGE;
    }
    ProgramMonitor monitor(err, true);
    c.platform.monitor_line = [&monitor](std::string_view key, std::string_view line) { monitor.WinMon(key, line); };
    c.platform.monitor_coded_message = [&monitor](int64_t number, int64_t type, std::string_view text) {
        monitor.QTVWinMsg(static_cast<int32_t>(number), static_cast<int32_t>(type), text);
    };
    ENGINE_RESET(c);
    const std::string folder = work_folder(c.platform);
    RunContext context{};
    context(1) = RUN_KIND_IMPORT;
    context(4) = -1;
    int64_t level = 0, out_1 = 0, out_2 = 0;
    RUN_ENGINE(c, level, context, path, "", folder, folder, folder + "SBANKI.TMP", folder + "CBANKI.TMP", folder, 3,
               out_1, out_2);
    out << "import " << path << "\n";
    list_messages(monitor, false, out);
    out << (monitor.fatal() ? "-- import ended with a fatal error" : "-- import completed") << "\n";
    return monitor.fatal() ? EXIT_INPUT_FATAL : EXIT_RUN_OK;
}

int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    if (argc < 2) {
        print_usage(err);
        return EXIT_USAGE;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
        print_usage(out);
        return EXIT_RUN_OK;
    }
    if (first == "--version") {
        out << "wymo " << wymo_version() << "\n";
        return EXIT_RUN_OK;
    }
    const std::optional<Options> o = parse(argc, argv, err);
    if (!o) {
        err << "(wymo --help shows the usage)\n";
        return EXIT_USAGE;
    }
    return Run(*o, out, err).main();
}

}  // namespace wymo
