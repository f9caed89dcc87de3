#include "engine/host/command_line.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/input/deck_import.h"
#include "engine/version.h"

namespace wymo {

namespace {

// The unit the main routine reads the input deck from.
constexpr int64_t DECK_UNIT = 15;

void print_usage(std::ostream& out) {
    out << "usage: wymo [--help] [--version] [import DECK]\n"
           "\n"
           "Rates, checks and designs air-cooled crossflow heat exchangers.\n"
           "\n"
           "  import DECK   read an input deck, convert it to SI and take it into the engine's\n"
           "                input store; lists the numbered messages the deck gave\n"
           "  --help        show this text\n"
           "  --version     print the engine version\n";
}

}  // namespace

int import_deck(Core& c, const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "wymo: no input deck '" << path << "'\n";
        return 2;
    }
    c.QDVICE.MREADQ = DECK_UNIT;
    UnitOpenRequest request;
    request.name = path;
    request.status = UnitOpenStatus::Old;
    request.action = UnitAction::Read;
    if (c.units.open(DECK_UNIT, request) != UnitStatus::Ok) {
        err << "wymo: cannot open the input deck '" << path << "'\n";
        return 2;
    }
    int64_t run_status = 2;
    int64_t data_set_word = 0;
    int64_t restart_word = 2;
    IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word);
    c.units.close(DECK_UNIT);

    const DECK_IMPORT& im = c.DECK_IMPORT;
    out << "deck " << path << "\n";
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) {
        out << Line()
                   .A("  message ")
                   .I(5, c.MESSAGE_STORE.number(i))
                   .A("  type ")
                   .I(1, c.MESSAGE_STORE.entry_type(i))
                   .A("  ")
                   .A(c.MESSAGE_STORE.text(i).trimmed())
                   .str()
            << "\n";
    }
    int64_t given = 0;
    for (double v : c.EXCHANGE_BLOCK.EXCH_OPTIONS) given += IS_GIVEN(v);
    for (double v : c.EXCHANGE_BLOCK.EXCH_GEOMETRY) given += IS_GIVEN(v);
    for (double v : c.EXCHANGE_BLOCK.EXCH_PROCESS) given += IS_GIVEN(v);
    for (double v : c.EXCHANGE_BLOCK.EXCH_TUBE_TYPES) given += IS_GIVEN(v);
    out << "  " << given << " option, geometry, process and tube values imported; "
        << c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT << " property data set(s)\n";
    out << "  deck warnings " << im.deck_status.warnings << ", errors " << im.deck_status.errors << "\n";
    out << (run_status == 2 ? "-- import completed" : "-- import ended with a fatal error") << "\n";
    return run_status == 2 ? 0 : 1;
}

int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    if (argc < 2) {
        print_usage(err);
        return 2;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
        print_usage(out);
        return 0;
    }
    if (first == "--version") {
        out << "wymo " << wymo_version() << "\n";
        return 0;
    }
    if (first == "import" && argc == 3) return import_deck(*make_core(), argv[2], out, err);
    err << "wymo: unknown command line";
    for (int i = 1; i < argc; ++i) err << " '" << argv[i] << "'";
    err << "\n";
    print_usage(err);
    return 2;
}

}  // namespace wymo
