#pragma once
// The engine as a host drives it. A host creates an Engine and calls its methods one at a time;
// each runs to its end on the caller's thread. A case run is: TransferData (or ImportZRI for an
// input deck), CheckData and/or Execute, TransferResults, Shutdown. Stop may come from another
// thread while a call runs.
//
// Each Engine owns its own calculation core: two engines in one process share nothing, and may
// run on threads of their own. Values cross in SI through the host's variable maps
// (wymo/variable_maps.h); the run's monitor lines and messages reach the host monitor
// (wymo/host_monitor.h).
//
// The verdict of a case does not come back as a return value: TransferData, CheckData and
// TransferResults answer true whenever the core ran (CheckData too when the input has fatal
// errors), Execute and ImportZRI answer nothing, and GetResultValue answers 1.0 for every name.
// A host learns it from its monitor (wymo/host_monitor.h):
//   import     the line of key KEY_FINAL: FINAL_FATAL when the deck could not be read; the error
//              messages say why.
//   check      CheckData false: the check did not run to its end, or a stop came while it ran
//              (it then sends the line of key KEY_FINAL FINAL_STOPPED). Otherwise a line of key
//              KEY_INPUT_FAILED, and error entries among the messages, when the input has fatal
//              errors; each checked item's status is written back beside its value.
//   calculate  the line of key KEY_FINAL: FINAL_SUCCESS, FINAL_CONVERGENCE (results to be read
//              with care), FINAL_STOPPED (Stop came: TransferResults then gives no result, as after
//              FINAL_FATAL) or FINAL_FATAL (no results).
// Results reach the host only through TransferResults into variables the host made for them
// (prepare_result_maps of wymo/host_case.h). A result that did not come is left as the host's
// variable was: empty in fresh maps, and an empty variable read as a real is the missing-value
// marker 1.0e-20 (wymo/missing_value.h), never a result: test isEmpty() first. The installed
// example host (examples/host in the documentation folder) does all of this in a page.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace wymo {

struct Core;
struct PlatformServices;
class ScalarMap;
class ArrayMap;
class HostMonitor;

// One element of the value EngineFunction takes: a number, a text, or something the engine does
// not read (the monostate).
using EngineElement = std::variant<std::monostate, int32_t, float, double, std::string>;

// The failure code of EngineFunction when the value holds fewer elements than it fetches.
inline constexpr long ENGINE_ELEMENT_MISSING = -2147352565;

class Engine {
public:
    // The monitor may be null (nothing is sent); it must outlive the engine.
    explicit Engine(HostMonitor* monitor = nullptr);
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Resets the core and the engine's results, then reads the host's input variables. Either map
    // may be null; the property data need both. Always true. A variable without a source (0) is
    // not taken, and cleared on the host. A number that is none (the text "nan", "inf" or "-inf")
    // is refused by the check and the calculation that follow: error 557 names each such value
    // with its place ("Temperature, stream 1, set 1, point 3: nan"), and the case is not run.
    bool TransferData(ScalarMap* scalars, ArrayMap* arrays);
    // Checks a case, then writes the checked and defaulted values and their statuses back into
    // the maps it is given. Which case, and which maps are read:
    //   - An engine that holds no case of its own (a new engine, or one whose last ImportZRI ended
    //     FINAL_FATAL) reads the maps it is given as the case, as TransferData reads them. A saved
    //     case put into maps on a new engine is checked so, and so is the host's open case after
    //     an import that failed.
    //   - So does an engine that holds a case, given maps that hold values and that it did not
    //     read or write last: another document's maps, a copy of maps (an undo copy, an element of
    //     a vector that grew), maps loaded from a case file. They are checked, and the Execute
    //     after it rates them, as a new engine given them would; the engine's case is never
    //     written over them.
    //   - An engine that holds a case (read by TransferData, or imported by an ImportZRI that read
    //     its deck) checks it. A map it read or wrote last (TransferData, ImportZRI, CheckData,
    //     TransferResults) that the host has changed since is read again first, as TransferData
    //     reads it: the check, and the Execute after it, take the case the maps now describe,
    //     edits after an ImportZRI included. Maps that hold no value (fresh maps) are only written
    //     into: they are given the case the engine holds, each value with the source it had there
    //     (none, for a value the engine never read), so that no read takes them as a case; an edit
    //     of them later is not seen either. They stay so however often they are checked and
    //     whatever maps are checked between (the case's own among them): a check never takes them
    //     for the case, and the case's own maps given next are still the case's (TransferData or
    //     ImportZRI of them makes them a case). Given other maps than those the case was read from
    //     (one of two, or one more), with edits in one, the check cannot read the case again
    //     without dropping a part of it or taking a map it never read: it checks the case as it
    //     was read and says so on a KEY_EDITS_NOT_SEEN line, as it does for edits of maps it only
    //     wrote into.
    // A value given in both spellings of one item (the bundle's TubeOD, TubeID, TubeWallThk,
    // FinType, FinFrequency, FinTipDia, FinThk and tube type 1's element of the array of the same
    // name after "ar") is one value, on every input selector (SetInputSource): an edit of either is
    // used or refused, never dropped. Two values are refused, naming each spelling with its value,
    // printed with the digits that tell them apart (8116 for the diameters, 8120 for the others);
    // lengths within 0.1 um, and other values within 1e-6 of the larger, are one (a value kept in
    // single precision and written back is the same value). The check writes neither spelling
    // back over a value the host gave: a bundle value it gave keeps its value and source, and
    // tube type 1's element filled from it is shown with the source it had (none, when the host
    // gave it none), so that clearing the bundle value clears the case of it.
    // An edit is a change made through the map's own calls (wymo/variable_maps.h): a value or a
    // source set, or value() / element_for_write() called for it after the engine's last call. A
    // HostValue reference taken before an engine call and written through after it is not seen
    // as an edit: the check takes the case as the engine last read it and writes the engine's
    // value back over the reference's. Take the reference again for each edit, or set the value
    // through the link.
    // False when the check could not run to its end (a failure inside the core, or a stop that
    // came while it ran, which it reports with the KEY_FINAL line FINAL_STOPPED); the values are
    // written back all the same. True says nothing of the input: a check that finds fatal errors
    // sends a KEY_INPUT_FAILED line and error messages to the monitor.
    bool CheckData(ScalarMap* scalars, ArrayMap* arrays);
    // Settles the run mode once, then runs the calculation (checking the input first); its
    // verdict is the monitor's KEY_FINAL line. It calculates the case as the engine last read it
    // (TransferData, ImportZRI, or a CheckData that read edited maps): an edit of the maps since
    // is not seen until a TransferData or a CheckData reads them.
    void Execute();
    // Resets the core, imports the input deck file, then gives the host's maps the case the deck
    // describes: every value that the engine set in them before (source 2: an earlier import, a
    // check's defaults) and every value of source 0 (which no read takes) is cleared, then every
    // imported value is written with source 2. A value the host set itself (any other source:
    // the user's 1, or a code of the host's own) that the deck does not give stays, and a
    // KEY_HOST_VALUE_KEPT line names its variable and source (before the verdict); one the deck
    // gives is written over, as every imported value is.
    // The verdict is the monitor's KEY_FINAL line. An import that ends FINAL_FATAL (a deck that
    // cannot be opened, one cut short, one without its EXEC line, one whose values are refused)
    // writes nothing into the maps: they keep the host's case as they were, and so does what the
    // engine knew of them. The case the engine held before is gone with the import's reset: the
    // engine then holds none, and a CheckData reads the maps it is given (a calculation without
    // one has no case and is refused). A null file name imports nothing, and leaves the engine
    // no case either. A deck that cannot be opened as a regular file (an empty name, a folder, a FIFO, a
    // device, a file that is not there) ends the import with message 17, which names it and the
    // reason, and the KEY_FINAL line FINAL_FATAL; a FIFO is never waited on, and a path longer
    // than 253 characters is refused so, with that reason. The results of any case before the
    // import are gone: TransferResults gives none of them. A failure inside the core reaches the
    // caller as an exception.
    void ImportZRI(const char* file, ScalarMap* scalars, ArrayMap* arrays);
    // Writes the results of the last calculation to the host, every value with source 2, into the
    // variables the maps hold; a result that did not come (the missing-value marker) is not
    // written. Always true.
    bool TransferResults(ScalarMap* scalars, ArrayMap* arrays);
    // Code 1: passes 20 numbers and a text (elements 0 to 19 of the value) to the tube-insert
    // component; the first element that is missing ends the call with ENGINE_ELEMENT_MISSING.
    // Any other code: 0 at once.
    long EngineFunction(int code, const std::vector<EngineElement>& value);
    // Asks a running calculation to stop at its next check; safe from another thread and from a
    // signal handler. Before the first TransferData or ImportZRI it does nothing. A stop belongs
    // to its case: every case starts with it cleared (ImportZRI; TransferData after a check or a
    // calculation), so a stop that came after an import or a transfer stops that case's
    // calculation (and a further Execute of the case), and never a later case's.
    void Stop(int);
    // Releases the tube-insert component. The destructor calls it.
    void Shutdown();
    // Kept for the hosts that call them; they do nothing else. GetResultValue answers 1.0 for
    // every name, whatever the run did: it is no result (results reach a host through
    // TransferResults). SetFileName keeps no name and ShutdownFeature releases nothing.
    double GetResultValue(const char* name);
    void SetFileName(const char* name);
    void ShutdownFeature(int feature);

    // The folder for run files and temporary files; empty: a private folder of the engine's own,
    // removed with the engine. An import is the exception: its run files are named from the deck
    // and written beside it (only the property log goes to the run folder), so a host that wants
    // them in the run folder copies the deck there first and imports the copy. A folder whose
    // path (with its closing '/') is longer than 244 characters leaves no room for the names of
    // the run files: every call is then refused (host_monitor.h says how the host hears it).
    void SetRunFolder(const std::string& folder);
    // Which databank answers the property package's requests for databank components, from the
    // next run on. NotAvailable, the default: every request is answered "not available" (status
    // 9999), so such a component is reported and gets no tables. Public: the public component
    // data of the 40 components (constants, saturation, ideal-gas and mixture values).
    enum class DatabankChoice { NotAvailable, Public };
    void UseComponentDatabank(DatabankChoice choice);
    // The material numbers below 9000 (but 2000-3999) are answered from the engine's own table
    // of public data. A host with licensed code data names a table file of the same layout
    // (data/material_library_table.cpp) to answer them instead. False, with the reason in
    // `error` and the table in use unchanged, when the file cannot be read or has a fault (a
    // folder, a FIFO or a device is refused unread).
    bool UseMaterialTable(const std::string& path, std::string& error);
    // The main routine's input-source selector, from the next run on: 3 (the default) the
    // exchange block, checked item by item and prepared for the calculation; 2 an import as
    // with 3, but a check or an execution takes the older road: the deck arrays (the engine's
    // staged ones and the exchange block) with their table defaults, the deck's report settings
    // (units of output, lines a page), the formatted input data pages, then the exchange-block
    // check; 1 the older road for imports too: the import reads the deck with that road's reader
    // into its deck arrays and puts the case into the exchange block, so that the host is given
    // it and a check or a calculation takes it back (without the exchange-block check after the
    // road; the two spellings of tube type 1's values, and a wall that does not fit the diameters,
    // are refused there as that check refuses them). False, the selector unchanged, for another
    // value.
    // The tube supports differ on selector 1. The tube-length balance takes the largest support
    // spacing (item 106.4) and the support width (106.6) as the exchange-block check leaves them,
    // and selector 1 runs no such check: the older road keeps its own 106.4 (its default 1.828 m
    // among them) in a design-search word that no routine reads. Without a spacing the supports of
    // a bundle not given (TubeSupportNum) are derived from the fans alone, the fans of a bay less
    // one: 1 for the examples' two fans a bay, where selectors 2 and 3 give 3, and the frame and
    // unit weights follow (the SI water cooler's WtFrameSupt 535.4 kg, not 712.9 kg). A host that
    // gives TubeSupportNum gets the same supports and weights on every selector.
    // The older road reads the deck's report settings (units of output, lines a page, which
    // reports, the output form, the unit sets its messages show values in) from what the last
    // import staged: no host variable carries them. They hold for the case of the maps that import
    // wrote into, through transfers, edits the check reads, checks and calculations of them; a
    // transfer of other maps drops them.
    bool SetInputSource(int selector);
    // The name the reports give the input (page headings, brief output, result sheets, message
    // file), e.g. the user's own deck when the engine reads a copy of it; empty: the file read.
    void SetReportedInputName(const std::string& name);
    // Switch 1 of the monitor switches on: the next check run writes the all-blocks trace into
    // its monitor file (the run file ending in M).
    void SetTrace(bool on);
    // Values the calculation holds between calls (powers, logarithms, states it met before): on,
    // the default, they are taken again where their arguments repeat bit for bit; off, every value
    // is worked out afresh. The results are the same either way; off, a run only takes longer.
    // From the next call on, for every case of this engine.
    void SetHeldValues(bool on);
    // The engine's core, for services a host installs (the tube-insert component, the platform)
    // and for inspection.
    Core& core();
    const Core& core() const;
    // The platform services alone (the stop moment, the private folder's report of what it could
    // not remove): no store of a case, so an engine given them is still a new one, whose first
    // reset need not fill again what its construction filled.
    PlatformServices& platform();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace wymo
