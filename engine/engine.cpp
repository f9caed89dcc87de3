#include "wymo/engine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/error.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/driver/engine_init.h"
#include "core/driver/run_engine.h"
#include "core/exchange/exchange_block.h"
#include "core/heat_transfer/insert_component.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/heat_transfer/insert_data.h"
#include "core/materials/material_table.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/results/result_blocks.h"
#include "core/results/result_callback.h"
#include "core/run/held_value_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/run_files.h"
#include "engine/deck_callbacks.h"
#include "engine/deck_property_transfer.h"
#include "engine/host_inputs.h"
#include "engine/input_names.h"
#include "engine/monitor_bridge.h"
#include "engine/property_transfer.h"
#include "engine/result_block.h"
#include "engine/result_names.h"
#include "engine/transfer.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

constexpr int64_t FROM_HOST = 1;
constexpr int64_t TO_HOST = 0;
constexpr int64_t NAMING_FROM_INPUT = 3;   // run files named from the input deck
constexpr int64_t OUTPUT_FULL = 2;
constexpr int64_t OUTPUT_NONE = 0;
constexpr std::size_t PATH_BUFFER = 512;
// The engine's folder is handed to the run in a field of this size: cut to it, it would name
// another folder, where the run looks for its program folder and the user's x-side databank.
constexpr std::size_t LONGEST_ENGINE_FOLDER = decltype(RUN_FOLDERS::engine_folder_text)::size();
constexpr int64_t FUNCTION_ELEMENTS = 20;
constexpr int16_t SOURCE_SET_BY_ENGINE = 2;
constexpr std::size_t FUNCTION_TEXT = 50;

// The file names of one core call, built in the run folder.
struct CallNames {
    std::string engine_folder;
    std::string temp_folder;
    std::string input_deck;
    std::string stream_bank;
    std::string component_bank;
};

// What failed, in the words of the failure: a core failure names its routine after what went
// wrong, so that the message reads as the engineer's problem first.
std::string failure_text(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const CoreError& e) {
        std::string what = e.what();
        const std::string head = e.routine_name + ": ";
        if (what.starts_with(head)) what = what.substr(head.size()) + " (" + e.routine_name + ")";
        return what;
    } catch (const std::bad_alloc&) {
        return "the engine ran out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown failure";
    }
}

// The deck's title, item (run identifier) and START run word, which the report headings print.
// The exchange block has no place for them, so they cross as texts of the host's own names: an
// import writes them, a transfer of the host's data reads them back, and a case imported from a
// deck heads its pages as the deck would. A host without these names is not affected.
template <std::size_t N>
void transfer_deck_text(ScalarMap& scalars, std::string_view name, FixedText<N>& text, int64_t direction) {
    ScalarLink* link = scalars[name];
    if (link == nullptr) return;
    std::array<char, N + 1> buffer{};
    if (direction == TO_HOST) {
        if (text.blank()) return;
        const std::string_view value = text.trimmed();
        std::copy(value.begin(), value.end(), buffer.begin());
        TransferScalarText(scalars, name, buffer, TO_HOST);
        link->set_source(SOURCE_SET_BY_ENGINE);
    } else {
        TransferScalarText(scalars, name, buffer, FROM_HOST);
        if (buffer[0] != '\0') text = std::string_view(buffer.data());
    }
}

void transfer_deck_texts(Core& c, ScalarMap& scalars, int64_t direction) {
    DeckTexts& t = c.DECK_TEXTS;
    transfer_deck_text(scalars, DECK_TITLE_NAME, t.title, direction);
    transfer_deck_text(scalars, DECK_ITEM_NAME, t.run_identifier, direction);
    transfer_deck_text(scalars, DECK_RUN_NAME, t.run_number, direction);
}

// The lines of the deck's report settings among its option rows: 010 (units of output, lines a
// page) and 011 (which reports).
constexpr int64_t REPORT_SETTING_ROWS = 2;

// True for the verdict line `verdict`, trailing blanks aside.
bool final_is(std::string_view line, std::string_view verdict) {
    const auto trimmed = [](std::string_view t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
    return trimmed(line) == trimmed(verdict);
}
bool final_is_fatal(std::string_view line) { return final_is(line, FINAL_FATAL); }

// True where a host input name carries the option cell (field, row): the host's maps hold it.
bool option_cell_named(int64_t field, int64_t row) {
    for (const InputScalarName& n : input_scalar_names())
        if (n.table == 1 && n.row == row && n.field == field) return true;
    return false;
}

}  // namespace

struct Engine::State {
    explicit State(HostMonitor* m) : core(make_core()), results(unfilled_block()), monitor(m) {
        target.result_block = results.get();
        target.staged_deck_arrays = &staged;
    }

    std::unique_ptr<Core> core;
    // The staged deck arrays: an import stages the options of its deck here (DTOP), so that the
    // older road reports a case read from the import's maps as the deck says, also once a
    // transfer of those maps has reset the exchange block (which holds the report settings only
    // as the import left them: no host variable carries them).
    StagedDeckArrays staged;
    // Beside them, what the deck's reader kept of the reports: the START line's output form and
    // the unit sets the deck's values were given in (messages and input pages show values in
    // them). Meaningful while `import_staged`: from an import that read its deck, as long as the
    // host transfers the maps it gave that import (edited or not).
    DeckReportWords staged_report_words;
    bool import_staged = false;
    int64_t integer_after_enthalpies = 0;  // cleared with the staged deck arrays; read by nothing
    // The result block starts unfilled: the result callback writes it whole (1 MB), and a
    // transfer before that fills it with the markers of a fresh block first.
    static std::unique_ptr<ResultBlock> unfilled_block() {
        return std::make_unique<ResultBlock>(ResultBlock::Unfilled{});
    }
    std::unique_ptr<ResultBlock> results;
    bool results_filled = false;  // results holds the markers of a fresh block
    // The last verdict sent (the monitor line of key KEY_FINAL) was a fatal error: what the core
    // sent of such a case is no result.
    bool ended_fatally = false;
    // The last verdict sent was a stop: a calculation stopped part way is no result either.
    bool ended_stopped = false;
    EngineCallbackTarget target;
    PropertyTransferState property_state;
    HostMonitor* monitor;
    int32_t run_mode = -1;
    // The input-check findings (8001-8999) that CheckData sent to the host. The Execute that
    // follows checks the same input again and would send each a second time: it leaves out
    // every finding already sent once, identical in number, type and text, and then forgets
    // them, so a later Execute sends its own in full.
    struct SentFinding {
        int64_t number, type;
        std::string text;
    };
    enum class FindingEcho { send, keep_sent, skip_sent } echo = FindingEcho::send;
    std::vector<SentFinding> sent_findings;

    // False when the finding was sent by the CheckData just before and is not to go again. An
    // error always goes again: a calculation that its input's errors end sends the host at least
    // one error entry, whatever the check before it sent.
    bool pass_finding(int64_t number, int64_t type, std::string_view text) {
        if (number <= CHECK_LIST_NUMBER || number > CHECK_LIST_NUMBER + 999) return true;
        if (echo == FindingEcho::skip_sent && is_error_entry(static_cast<int32_t>(type))) return true;
        if (echo == FindingEcho::keep_sent) sent_findings.push_back({number, type, std::string(text)});
        if (echo != FindingEcho::skip_sent) return true;
        const auto same = std::find_if(sent_findings.begin(), sent_findings.end(), [&](const SentFinding& f) {
            return f.number == number && f.type == type && f.text == text;
        });
        if (same == sent_findings.end()) return true;
        sent_findings.erase(same);
        return false;
    }
    // The core's stop flags once an engine reset has registered them: read by Stop from any
    // thread, so it is atomic.
    std::atomic<STOP_FLAGS*> stop_flags{nullptr};

    ContextRecord context(int64_t run_kind) const {
        ContextRecord r;
        r.words(1) = run_kind;
        r.words(2) = 0;
        r.words(3) = static_cast<int64_t>(reinterpret_cast<uintptr_t>(&target));
        r.words(4) = run_mode;
        return r;
    }

    CallNames names() {
        CallNames n;
        // Room for any path the system resolves, so that a deep folder is known by its length
        // and refused as too long, not taken as no folder.
        std::array<char, PATH_MAX> buffer{};
        const int64_t folder = GetEngineFolder(buffer);
        n.engine_folder.assign(buffer.data(), static_cast<std::size_t>(folder));
        n.temp_folder = work_folder(core->platform);
        n.input_deck = n.temp_folder + std::string(RUN_DECK_NAME);
        n.stream_bank = n.temp_folder + "SBANKI.TMP";
        n.component_bank = n.temp_folder + "CBANKI.TMP";
        return n;
    }

    // One pass through the main routine. The run files need a folder: without one the core is
    // not called, so that nothing lands in the current folder. An import of a blank name runs,
    // so that it ends as any deck that cannot be opened does: with its message and final line.
    // A failure that escapes the core ends the run as a fatal error that the host hears of,
    // with what failed (false).
    bool run(int64_t run_kind, int64_t output_level, const std::string& input_deck, const CallNames& n) {
        const bool blank = input_deck.find_first_not_of(' ') == std::string::npos;
        if (blank && run_kind != RUN_KIND_IMPORT) return false;
        if (n.temp_folder.empty()) return refused_for_run_folder("", "no private run folder could be made in the temporary folder", run_kind);
        if (n.temp_folder.size() > LONGEST_RUN_FOLDER)
            return refused_for_run_folder(n.temp_folder,
                                          too_long("the run folder's path", n.temp_folder.size(), LONGEST_RUN_FOLDER,
                                                   "that the names of its run files allow"),
                                          run_kind);
        // Named with its closing '/', as a folder, not as a file, is named.
        if (n.engine_folder.size() > LONGEST_ENGINE_FOLDER)
            return refused_for_run_folder(n.engine_folder + "/",
                                          too_long("the engine's folder path", n.engine_folder.size(),
                                                   LONGEST_ENGINE_FOLDER, "that a run takes for it"),
                                          run_kind);
        if (run_kind != RUN_KIND_IMPORT) put_back_import_report_settings();
        const ContextRecord r = context(run_kind);
        ran = true;
        if (run_kind != RUN_KIND_IMPORT) calculated = true;
        int64_t level = output_level;
        int64_t out_1 = 0, out_2 = 0;
        try {
            return RUN_ENGINE(*core, level, r.words, input_deck, n.engine_folder, n.temp_folder, n.temp_folder,
                              n.stream_bank, n.component_bank, n.temp_folder, NAMING_FROM_INPUT, out_1, out_2) == -1;
        } catch (...) {
            // A check run sends no final line; an import and an execution end with one.
            CLOSE_AFTER_FAILURE(*core, failure_text(std::current_exception()), run_kind != RUN_KIND_CHECK);
            return false;
        }
    }

    // What the import's deck said of the reports: after the import it is what the core holds; after
    // a transfer of the import's maps, which resets the exchange block (and, after a check or a
    // calculation, renews the core's case state), it is put back from what the import staged, so
    // that the older road reports the case as the deck says, edits or not. The default road takes
    // none of it.
    void stage_import_report_settings() {
        Core& c = *core;
        int64_t program_mode = 0;
        EXCHANGE_TO_DECK(c, 1, staged.DTOP, staged.DTGM, staged.DTPR, staged.DTDS, staged.DTPF, staged.WymoInput,
                         program_mode);
        staged_report_words = deck_report_words(c);
        import_staged = true;
    }
    void put_back_import_report_settings() {
        Core& c = *core;
        if (!import_staged || c.platform.input_source_selector == INPUT_SOURCE_EXCHANGE) return;
        for (int64_t row = 1; row <= REPORT_SETTING_ROWS; ++row)
            for (int64_t field = 1; field <= 6; ++field)
                if (!option_cell_named(field, row)) c.EXCHANGE_BLOCK.EXCH_OPTIONS(field, row) = staged.DTOP(field, row);
        put_back_deck_report_words(c, staged_report_words);
    }

    // Why a folder's path is refused: its length over the limit, and what the limit is for.
    static std::string too_long(const std::string& what, std::size_t length, std::size_t limit, const std::string& of) {
        return what + " is " + std::to_string(length) + " characters, longer than the " + std::to_string(limit) + " " +
               of + "; no run file was written";
    }

    // A call whose run files have no folder to go in is not run: cut to its field, a folder's
    // name would put them beside it or nowhere. Nor is one whose engine folder is too long for
    // its field: cut, it would have the run look for its files in another folder. The host hears
    // which folder and why, as of any file of a run that was not written, and an import or a
    // calculation ends as failed (false).
    bool refused_for_run_folder(const std::string& folder, const std::string& why, int64_t run_kind) {
        const PlatformServices& p = core->platform;
        p.monitor_line(KEY_FILE_NOT_WRITTEN, folder + ": " + why);
        if (run_kind != RUN_KIND_CHECK) p.monitor_line(KEY_FINAL, FINAL_FATAL);
        return false;
    }

    // True until the core has been handed out, has run or has been reset: its property record
    // stores still hold the marker of their construction, so the first reset need not fill
    // them again.
    bool core_new = true;

    // The runs since the current case began: any run (an import leaves its listing's heading
    // words), and a check or calculation.
    bool ran = false;
    bool calculated = false;

    // A stop belongs to its case: each case starts with the stop word clear (an import, a
    // transfer after a check or a calculation), so that a stop that ended one case never stops
    // the next, and a stop that came after a case's import or transfer still stops its
    // calculation. A further calculation of the same case finds it set.
    void clear_stop() {
        for (auto& w : core->STOP_FLAGS.words) w.store(0, std::memory_order_release);
    }

    // The reset before an import or a transfer. A case that begins on a core an earlier case has
    // run with starts from what a new core holds, so that a reused engine answers as a new one:
    // the core's case blocks are renewed (the core is then new again) and so is what the engine
    // kept of the case (its staged deck arrays, the component counts of the property transfer).
    void reset(bool new_case, bool keep_staged = false) {
        // The stop word is registered as the reset begins (its place never moves): a Stop that
        // comes while a new engine's first call resets the core is heard, not lost.
        stop_flags.store(register_stop_word(*core), std::memory_order_release);
        if (new_case) {
            start_case_afresh(*core);
            core_new = true;
            if (!keep_staged) staged = StagedDeckArrays{};
            property_state.component_count_ts = property_state.component_count_ot = 0;
            ran = calculated = false;
        }
        if (core_new)
            engine_reset_of_new_core(*core);
        else
            ENGINE_RESET(*core);
        core_new = false;
    }

    // Every result of an earlier calculation is cleared, not only the arrays a calculation always
    // rewrites, so that a host never collects a value that this case did not compute (a case
    // that fails sends none). A block the callback has not written since its construction is
    // still as fresh as a new one.
    void renew_results() {
        if (!target.results_written) return;
        results = unfilled_block();
        results_filled = false;
        target.result_block = results.get();
        target.results_written = false;
    }

    // Every input name of a case (made when first needed), and what the engine last saw of each
    // of the host's maps: which map, and its count of changes once the engine had read or written
    // it, so that a check given a map that the host has changed since reads it again.
    HostInputNames input_names;
    struct SeenMap {
        const void* map = nullptr;  // null: none known
        uint64_t changes = 0;
        bool known() const { return map != nullptr; }
    };
    SeenMap seen_scalars, seen_arrays;
    // The engine holds a case of its own: one a transfer read from the host's maps, or one an
    // import read from its deck and wrote into them. Not on a new engine, nor after an import
    // that could not read its deck (its reset left the core empty): a check then reads the maps it
    // is given as the case, and never writes an empty case's defaults over the host's values.
    bool holds_case = false;
    template <class Map>
    static SeenMap seen(const Map* map) {
        return map != nullptr ? SeenMap{map, map->changes()} : SeenMap{};
    }
    // Every map a check only wrote into (it held no value when given), as the check left it:
    // whichever maps the engine sees later, such a map holds the engine's values without a source
    // a read takes, so it is never read as a case, however often it is checked; a transfer or an
    // import of it makes it a case again. Kept by map, the latest few; a map dropped from the list
    // is read as a new engine reads it.
    static constexpr std::size_t WRITTEN_ONLY_KEPT = 64;
    std::vector<SeenMap> written_scalars, written_arrays;
    static const SeenMap* written_entry(const std::vector<SeenMap>& list, const void* map) {
        if (map == nullptr) return nullptr;
        const auto at = std::find_if(list.begin(), list.end(), [map](const SeenMap& m) { return m.map == map; });
        return at == list.end() ? nullptr : &*at;
    }
    static void forget_written(std::vector<SeenMap>& list, const void* map) {
        std::erase_if(list, [map](const SeenMap& m) { return m.map == map; });
    }
    static void note_written(std::vector<SeenMap>& list, const SeenMap& entry) {
        forget_written(list, entry.map);
        if (list.size() == WRITTEN_ONLY_KEPT) list.erase(list.begin());
        list.push_back(entry);
    }
    // The maps given as the engine leaves them; a map not given is no longer known.
    void saw_maps(const ScalarMap* scalars, const ArrayMap* arrays) {
        seen_scalars = seen(scalars);
        seen_arrays = seen(arrays);
        forget_written(written_scalars, scalars);
        forget_written(written_arrays, arrays);
    }
    template <class Map>
    static bool changed(const SeenMap& seen_map, const Map* map) {
        return seen_map.map != map || seen_map.changes != map->changes();
    }

    // An import holds back its verdict line until it has written the case to the host, so that
    // what it says of the host's own values comes before it, as every line of a call does.
    bool hold_final = false;
    std::string held_final;

    // The host's input variables in either direction; the property data need both maps.
    void transfer(ScalarMap* scalars, ArrayMap* arrays, int64_t direction, int64_t force) {
        if (scalars != nullptr) TransferInputScalars(*core, *scalars, direction, force);
        if (arrays != nullptr) {
            TransferInputArrays(*core, *arrays, direction, force);
            if (scalars != nullptr) {
                TransferPropertyData(*core, property_state, *arrays, *scalars, direction, force);
                TransferComponentSets(*core, property_state, *arrays, *scalars, direction, force);
            }
        }
    }
};

Engine::Engine(HostMonitor* monitor) : s_(std::make_unique<State>(monitor)) {
    Core& c = *s_->core;
    PlatformServices& p = c.platform;
    p.monitor_line = [m = monitor, st = s_.get()](std::string_view key, std::string_view line) {
        if (key == KEY_FINAL) {
            st->ended_fatally = final_is_fatal(line);
            st->ended_stopped = final_is(line, FINAL_STOPPED);
        }
        if (key == KEY_FINAL && st->hold_final) {
            st->held_final = line;
            return;
        }
        if (key == " ")
            MonitorStatusLine(m, line);
        else
            MonitorMessage(m, key, line);
    };
    p.monitor_coded_message = [m = monitor, st = s_.get()](int64_t number, int64_t type, std::string_view text) {
        if (st->pass_finding(number, type, text)) MonitorCodedMessage(m, number, type, text);
    };
    p.report_failed_open = [m = monitor](std::string_view path) {
        MonitorMessage(m, KEY_FAILED_OPEN, "cannot open file " + std::string(path));
    };
    p.result_callback = EngineStoreResults;
    s_->property_state.monitor = [m = monitor](std::string_view key, std::string_view text) {
        MonitorMessage(m, key, text);
    };
    RESET_INSERT_COMPONENT(c);
}

Engine::~Engine() { Shutdown(); }

bool Engine::TransferData(ScalarMap* scalars, ArrayMap* arrays) {
    State& s = *s_;
    Core& c = *s.core;
    // A transfer after an import belongs to the imported case, and so does a stop that came
    // since the import; after a check or a calculation it begins another.
    if (s.calculated) s.clear_stop();
    // The maps the engine knows, which an import wrote its case into: what that import staged of
    // its deck stays, for the case they still describe. Other maps describe another case.
    const bool import_maps = (scalars != nullptr || arrays != nullptr) &&
                             (scalars == nullptr || s.seen_scalars.map == scalars) &&
                             (arrays == nullptr || s.seen_arrays.map == arrays);
    const bool keep_staged = s.import_staged && import_maps;
    s.reset(s.calculated, keep_staged);

    constexpr int64_t HOST_SETS = 15;
    constexpr int64_t HOST_SET_FLAGS = 25;
    for (int64_t set = 1; set <= HOST_SETS; ++set)
        for (int64_t value = 1; value <= 4; ++value) c.PROPERTY_SET_RECORDS(value, 1, set) = MISSING_VALUE;
    for (int64_t k = 1; k <= HOST_SET_FLAGS; ++k) c.core_area_pointers.property_input->SET_UNIT_SET(k) = 0;

    if (!keep_staged) {
        StagedDeckArrays& d = s.staged;
        d.DTDS.fill(MISSING_VALUE);
        d.DTGM.fill(MISSING_VALUE);
        d.DTOP.fill(MISSING_VALUE);
        d.DTPF.fill(MISSING_VALUE);
        d.DTPR.fill(MISSING_VALUE);
        d.WymoInput.fill(MISSING_VALUE);
        d.integer = 0;
        s.import_staged = false;
    }
    s.integer_after_enthalpies = 0;
    RESET_EXCHANGE_TEXTS(c);
    s.renew_results();
    RESET_INSERT_DATA(c);

    s.transfer(scalars, arrays, FROM_HOST, 0);
    if (scalars != nullptr) transfer_deck_texts(c, *scalars, FROM_HOST);
    // A number that is not one has no meaning any check or default could give it: the check
    // refuses the case while the host holds one, named where it stands.
    c.platform.host_values_not_finite = values_not_finite(s.input_names, scalars, arrays);
    s.saw_maps(scalars, arrays);
    s.holds_case = scalars != nullptr || arrays != nullptr;
    return true;
}

bool Engine::CheckData(ScalarMap* scalars, ArrayMap* arrays) {
    State& s = *s_;
    // An engine that holds no case of its own (a new one, or one whose last import could not read
    // its deck) reads the maps it is given as the case, as TransferData reads them: there is no
    // other case to check, and an empty one would write its defaults over the host's values. So
    // does one given maps that hold values and that it did not read or write last (another
    // document, a copy, maps moved or loaded from a case file): they are the host's case, and
    // the engine's case written over them would lose it. A map the engine read or wrote last that
    // the host has changed since is read again, as TransferData reads it. Maps that hold no value
    // are given the case the engine holds. Given other maps than the two (or the one) the case
    // was read from, with edits in one, or edits in maps the check only wrote into (whose values
    // carry no source a read takes), the check cannot read the case again: the host hears that
    // its edits are not seen.
    const auto edited = [](const State::SeenMap& seen_map, const auto* map) {
        return map != nullptr && seen_map.map == map && seen_map.changes != map->changes();
    };
    // A map an earlier check only wrote into is no case, whichever maps came between: its values
    // carry no source a read takes, and read as a case they would leave it without them. It is
    // written into again, and an edit of it since is not seen.
    const State::SeenMap* scalars_written = State::written_entry(s.written_scalars, scalars);
    const State::SeenMap* arrays_written = State::written_entry(s.written_arrays, arrays);
    const auto other_values = [](const State::SeenMap& seen_map, const auto* map, const State::SeenMap* written) {
        return map != nullptr && seen_map.map != map && map->values_set() && written == nullptr;
    };
    const auto written_only = [](const State::SeenMap& seen_map, const auto* map, const State::SeenMap* written) {
        return map != nullptr && seen_map.map != map && (!map->values_set() || written != nullptr);
    };
    const auto written_edited = [](const auto* map, const State::SeenMap* written) {
        return written != nullptr && written->changes != map->changes();
    };
    const bool scalars_changed = edited(s.seen_scalars, scalars);
    const bool arrays_changed = edited(s.seen_arrays, arrays);
    const bool other_case = other_values(s.seen_scalars, scalars, scalars_written) ||
                            other_values(s.seen_arrays, arrays, arrays_written);
    const bool scalars_written_only = written_only(s.seen_scalars, scalars, scalars_written);
    const bool arrays_written_only = written_only(s.seen_arrays, arrays, arrays_written);
    const bool scalars_written_edit = written_edited(scalars, scalars_written);
    const bool arrays_written_edit = written_edited(arrays, arrays_written);
    bool read = false;
    if (!s.holds_case || other_case) {
        read = scalars != nullptr || arrays != nullptr;
        if (read) TransferData(scalars, arrays);
    } else if (scalars_changed || arrays_changed || scalars_written_edit || arrays_written_edit) {
        // Only the maps the case was read from, both given, are read again: a map the check only
        // wrote into, read beside an edited one, would drop the part of the case it carries
        // without a source.
        const bool whole = s.seen_scalars.map == scalars && s.seen_arrays.map == arrays;
        read = whole;
        if (read)
            TransferData(scalars, arrays);
        else if (scalars_written_edit || arrays_written_edit)
            s.core->platform.monitor_line(KEY_EDITS_NOT_SEEN,
                                          std::string(scalars_written_edit ? "the scalar map" : "the array map") +
                                              " changed since the check wrote the engine's case into it: its values "
                                              "carry no source a read takes, and the edits are not seen; "
                                              "TransferData of it would read only the values the host set, "
                                              "not the case");
        else
            s.core->platform.monitor_line(KEY_EDITS_NOT_SEEN,
                                          std::string(scalars_changed ? "the scalar map" : "the array map") +
                                              " changed since the case was read, and the check was not given the "
                                              "maps the case was read from: the edits are not seen; TransferData "
                                              "reads them");
    }
    // What the engine knows of the maps after the check. The maps the case was read from, unchanged
    // since (or read again just now), stay so: the check's own writes are no edit of the host's.
    // Maps the check only wrote into stay apart from them, so that the case's own maps given next
    // are still the case's, and are noted as written; one whose edits were not seen stays as the
    // engine knew it, so that a later check compares against what it really wrote.
    const bool scalars_held = scalars != nullptr && s.seen_scalars.map == scalars && !State::changed(s.seen_scalars, scalars);
    const bool arrays_held = arrays != nullptr && s.seen_arrays.map == arrays && !State::changed(s.seen_arrays, arrays);
    s.core_new = false;
    const CallNames n = s.names();
    bool completed = false;
    s.sent_findings.clear();
    s.echo = State::FindingEcho::keep_sent;
    completed = s.run(RUN_KIND_CHECK, OUTPUT_FULL, n.input_deck, n);
    s.echo = State::FindingEcho::send;
    s.transfer(scalars, arrays, TO_HOST, 0);
    if (scalars_held) s.seen_scalars = State::seen(scalars);
    if (arrays_held) s.seen_arrays = State::seen(arrays);
    if (!read && scalars_written_only && !scalars_written_edit) State::note_written(s.written_scalars, State::seen(scalars));
    if (!read && arrays_written_only && !arrays_written_edit) State::note_written(s.written_arrays, State::seen(arrays));
    // A check reads no stop word while it runs. A stop that came meanwhile is not dropped: the
    // check is not reported as completed, and the host hears that it was stopped.
    if (stop_word_set(s.core->STOP_FLAGS)) {
        s.core->platform.monitor_line(KEY_FINAL, FINAL_STOPPED);
        return false;
    }
    return completed;
}

void Engine::Execute() {
    State& s = *s_;
    s.core_new = false;
    if (s.run_mode == -1) {
        const int32_t host_mode = s.monitor != nullptr ? s.monitor->GetMode() : -1;
        std::array<char, PATH_BUFFER> buffer{};
        s.run_mode = settle_run_mode(host_mode, DetectHostKind(main_program_path(buffer)));
    }
    // The host collects only what this calculation sends: on the older road no transfer comes
    // before it to drop an earlier calculation's results, and a calculation that fails early
    // sends few.
    s.renew_results();
    const CallNames n = s.names();
    s.echo = State::FindingEcho::skip_sent;
    s.ended_stopped = false;
    s.run(RUN_KIND_CALCULATE, OUTPUT_FULL, n.input_deck, n);
    s.echo = State::FindingEcho::send;
    s.sent_findings.clear();
    // A stopped calculation hands the host nothing: what it sent is the state of a search cut
    // short (its last candidate), which the verdict says is no finished case, and the command
    // line writes no results file for it either.
    if (s.ended_stopped) s.renew_results();
}

void Engine::ImportZRI(const char* file, ScalarMap* scalars, ArrayMap* arrays) {
    State& s = *s_;
    // An import always begins a case.
    const bool new_case = s.ran;
    // A core nothing has touched, or one renewed for this case, holds the marker in its property
    // record stores still: the deck's first data set need not fill them again.
    const bool untouched = s.core_new || new_case;
    // What an earlier import staged of its deck for the maps it wrote into: an import that cannot
    // read its deck leaves those maps, and so what they carry of that deck, as they were.
    struct Staged {
        StagedDeckArrays arrays;
        DeckReportWords words;
    };
    std::unique_ptr<Staged> staged_before;
    if (s.import_staged) staged_before = std::make_unique<Staged>(Staged{s.staged, s.staged_report_words});
    s.clear_stop();
    s.reset(new_case);
    // The case before the import is gone: a host that collects results now gets none of it.
    s.renew_results();
    const CallNames n = s.names();
    s.core->platform.host_values_not_finite.clear();
    bool ran = false;  // the core ran the import to its end: its count of lines read is this deck's
    if (file != nullptr) {
        s.core->property_line_state.stores_hold_marker = untouched ? -1 : 0;
        s.hold_final = true;
        ran = s.run(RUN_KIND_IMPORT, OUTPUT_NONE, file, n);
        s.hold_final = false;
        s.core->property_line_state.stores_hold_marker = 0;
    }
    // The maps are given the case the deck describes, not that case over an earlier one: what the
    // engine set before (an earlier import, a check's defaults) goes, and the deck's values come.
    // An import that ends as a fatal error (a deck that cannot be opened, one cut short or
    // without its EXEC line, one whose values are refused) gives the maps nothing: they keep the
    // host's case, and what the engine knew of them stays as it was. Its reset has left the
    // engine no case of its own, so a check then reads the maps it is given.
    const bool deck_read = ran && s.core->deck_reader.lines_read > 0 && !final_is_fatal(s.held_final);
    s.holds_case = deck_read;
    s.import_staged = false;
    if (deck_read) {
        s.stage_import_report_settings();
        const VariablesSetByHost host_values = clear_values_set_by_engine(s.input_names, scalars, arrays);
        s.transfer(scalars, arrays, TO_HOST, 1);
        if (scalars != nullptr) transfer_deck_texts(*s.core, *scalars, TO_HOST);
        // What the host set itself stays, and the host hears which: the case is the deck's with
        // them.
        for (const KeptVariable& kept : variables_set_by_host(host_values, scalars, arrays))
            s.core->platform.monitor_line(KEY_HOST_VALUE_KEPT, kept.variable + ": kept as the host set it (" +
                                                                   kept.sources +
                                                                   "); the deck imported does not give it");
        s.saw_maps(scalars, arrays);
    } else if (staged_before) {
        s.staged = staged_before->arrays;
        s.staged_report_words = std::move(staged_before->words);
        s.import_staged = true;
    }
    if (!s.held_final.empty()) s.core->platform.monitor_line(KEY_FINAL, s.held_final);
    s.held_final.clear();
}

bool Engine::TransferResults(ScalarMap* scalars, ArrayMap* arrays) {
    State& s = *s_;
    Core& c = *s.core;
    if (!s.target.results_written && !s.results_filled) {
        s.results->fill_markers();
        s.results_filled = true;
    }
    // A result of the same name as an input (TubeMtl) is no edit of the host's: maps the engine
    // knew before stay known after, and maps the host changed stay changed.
    const bool scalars_known = scalars != nullptr && !State::changed(s.seen_scalars, scalars);
    const bool arrays_known = arrays != nullptr && !State::changed(s.seen_arrays, arrays);
    const State::SeenMap* scalars_written = State::written_entry(s.written_scalars, scalars);
    const State::SeenMap* arrays_written = State::written_entry(s.written_arrays, arrays);
    const bool scalars_written_known = scalars_written != nullptr && scalars_written->changes == scalars->changes();
    const bool arrays_written_known = arrays_written != nullptr && arrays_written->changes == arrays->changes();
    // A case that ended in a fatal error sends its texts blank: they are no results.
    const bool came = s.target.results_written && !s.ended_fatally;
    const bool done = wymo::TransferResults(*s.results, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS,
                                            scalars, arrays, came);
    if (scalars_known) s.seen_scalars = State::seen(scalars);
    if (arrays_known) s.seen_arrays = State::seen(arrays);
    if (scalars_written_known) State::note_written(s.written_scalars, State::seen(scalars));
    if (arrays_written_known) State::note_written(s.written_arrays, State::seen(arrays));
    return done;
}

long Engine::EngineFunction(int code, const std::vector<EngineElement>& value) {
    s_->core_new = false;
    if (code != 1) return 0;
    FArray<double, FUNCTION_ELEMENTS> numbers{};
    std::string text(FUNCTION_TEXT, ' ');
    for (int64_t i = 0; i < FUNCTION_ELEMENTS; ++i) {
        if (static_cast<std::size_t>(i) >= value.size()) return ENGINE_ELEMENT_MISSING;
        const EngineElement& e = value[static_cast<std::size_t>(i)];
        if (const auto* v = std::get_if<int32_t>(&e)) numbers(i + 1) = *v;
        else if (const auto* f = std::get_if<float>(&e)) numbers(i + 1) = *f;
        else if (const auto* d = std::get_if<double>(&e)) numbers(i + 1) = *d;
        else if (const auto* t = std::get_if<std::string>(&e)) {
            text.assign(FUNCTION_TEXT, ' ');
            text.replace(0, std::min(t->size(), FUNCTION_TEXT), *t, 0, FUNCTION_TEXT);
        }
    }
    INSERT_PASS_THROUGH(*s_->core, numbers, text);
    return 0;
}

void Engine::Stop(int) {
    STOP_FLAGS* flags = s_->stop_flags.load(std::memory_order_acquire);
    if (flags != nullptr) flags->words[0].store(1, std::memory_order_release);
}

void Engine::Shutdown() { RELEASE_INSERT_COMPONENT(*s_->core); }

double Engine::GetResultValue(const char*) { return 1.0; }

void Engine::SetFileName(const char*) {}

void Engine::ShutdownFeature(int) {}

void Engine::SetRunFolder(const std::string& folder) { s_->core->platform.host_work_folder = folder; }

void Engine::UseComponentDatabank(DatabankChoice choice) {
    ComponentDatabankService& service = s_->core->component_databank;
    if (choice == DatabankChoice::Public) {
        service.databank = std::make_unique<PublicComponentDatabank>();
    } else {
        service = ComponentDatabankService{};
    }
}

bool Engine::UseMaterialTable(const std::string& path, std::string& error) {
    return use_material_table_file(*s_->core, path, error);
}

bool Engine::SetInputSource(int selector) {
    if (selector < INPUT_SOURCE_DECK_ONLY || selector > INPUT_SOURCE_EXCHANGE) return false;
    s_->core->platform.input_source_selector = selector;
    return true;
}

void Engine::SetReportedInputName(const std::string& name) { s_->core->platform.reported_input_name = name; }

void Engine::SetTrace(bool on) { s_->core->platform.all_blocks_trace = on; }

void Engine::SetHeldValues(bool on) { s_->core->HELD_VALUE_CONTROL.on = on; }

Core& Engine::core() {
    s_->core_new = false;  // the caller may write into any store
    return *s_->core;
}

const Core& Engine::core() const { return *s_->core; }

PlatformServices& Engine::platform() { return s_->core->platform; }

}  // namespace wymo
