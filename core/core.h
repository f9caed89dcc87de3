#pragma once
// The one aggregate of the calculation core's state: every named block, store and table that the
// core keeps between calls. Each subsystem's blocks are one group, held here behind a forward
// declaration and made by make_core(); the names below refer into the groups, so a routine reads
// c.QCNTRL.JOPTNQ and includes the block header it uses. This header includes no data header:
// touching one block header rebuilds only the files that use that block. A test builds a fresh
// core, so nothing survives from one engine object or one test to the next.
#include <cstdint>
#include <memory>

namespace wymo {

// The blocks, each defined in its subsystem's data header.
struct CHECKED_INPUT;
struct CHECK_COUNTERS;
struct COMPONENT_CURVE_STORE;
struct COMPONENT_DATA_POINTS;
struct CalcEventTable;
struct CheckMessageList;
struct ComponentConstantLineCounts;
struct ComponentConstantRecords;
struct ComponentDatabankService;
struct ComponentLineStore;
struct CoreAreaPointers;
struct DATABANK_SWITCHES;
struct DATA_SET_CURVES;
struct DECK_IMPORT;
struct DESIGN_CANDIDATE_TABLE;
struct DIFFUSIVITY_WORK;
struct DeckArrays;
struct DeckCheckedValues;
struct DeckReaderState;
struct DeckTexts;
struct EXCHANGE_BLOCK;
struct EXCHANGE_STATUS;
struct FINAL_RESULT_ARRAYS;
struct INSERT_COMPONENT_BLOCK;
struct INSERT_COMPONENT_STATE;
struct INSERT_DATA;
struct LEGACY_WORK_ARRAYS;
struct STEP_BALANCE_STATE;
struct MAIN_CALCULATION_FIELDS;
struct LEVEL_PROPERTY_TABLES;
struct MATERIAL_RECORD_CACHE;
struct MATERIAL_STANDARD_TABLE;
struct MATERIAL_NAME_TEXTS;
struct MaterialLibraries;
struct MessageCategoryList;
struct MessageStore;
struct MessageTables;
struct OUTPUT_PHASE_VALUES;
struct OccurrenceCounts;
struct PACKAGE_SET_WORDS;
struct PASS_PRESSURE_DROP_ARRAYS;
struct POINT_RECORD_STORE;
struct POINT_RESULT_TABLES;
struct PROPERTY_EXCHANGE_CONTROL;
struct PROPERTY_FILE_UNITS;
struct PROPERTY_LINE_STATE;
struct PROPERTY_NAME_STORE;
struct PROPERTY_PACKAGE_CONTROL;
struct PROPERTY_UNIT_TABLE;
struct PROPERTY_WORK_TABLES;
struct PlatformServices;
struct CaseServices;
struct CASE_GEOMETRY_INPUT;
struct DESIGN_SEARCH_MEMORY;
struct PropertyMessageState;
struct PropertySetRecords;
struct QAIRDV;
struct QCNTRL;
struct QDESGN;
struct QDVICE;
struct QFANCH;
struct QFANHW;
struct QGBUND;
struct QGTUBE;
struct QGUNIT;
struct QHUNIT;
struct QMONTR;
struct QPBUND;
struct QTFOUL;
struct QTHEAT;
struct QXFOUL;
struct REPORT_HEADING_TEXTS;
struct REPORT_PAGE_STATE;
struct RUN_FOLDERS;
struct SECOND_LIQUID_TABLES;
struct SESSION_SETTINGS;
struct SET_INPUT_THX_TABLES;
struct STEP_COEFF_OVERRIDES;
struct STEP_DRIVER_STATE;
struct DESIGN_MARCH_STATE;
struct DESIGN_EQUATIONS_STATE;
struct STEP_GEOMETRY;
struct FOULING_STEP_STATE;
struct HELD_VALUE_CONTROL;
struct KVALUE_HOLDS;
struct STOP_FLAGS;
struct STANDARD_COST_DATA;
struct STREAM_COMPONENT_DEFINITIONS;
struct STREAM_COMPOSITION_RESULTS;
struct STREAM_LINKS;
struct STREAM_SET_INDEX;
struct SetPhaseCompositions;
struct StreamPropertyRecords;
struct TUBE_ARRANGEMENT_MAPS;
struct TUBE_END_HOLDS;
struct TUBESIDE_ENHANCEMENT_STATE;
struct TUBE_WALL_TEMPERATURE_TABLE;
struct UARINL;
struct UAROUT;
struct UDESGN;
struct UNIT_RESULT_WORDS;
struct CALCULATION_CONTROL_WORDS;
struct UPUNIT;
struct USER_CURVE_SELECT;
struct UTSINL;
struct UTSOUT;
class UnitTable;
struct WEIGHT;
struct WGFTSX;
struct WHUNIT;
struct WNOISE;
struct WORKING_CURVE_SLOTS;
struct WPDARX;
struct WPDTSX;
struct WSTPRP;
struct WTTTUX;

// The groups, defined where the core is made (core.cpp).
struct EngineBlocks;
struct RunBlocks;
struct ExchangeBlocks;
struct CheckBlocks;
struct PageBlocks;
struct DeckBlocks;
struct InputBlocks;
struct PropertyBlocks;
struct ResultBlocks;
struct HeatTransferBlocks;

// Storage for the groups of one core at a time, kept by a caller that makes core after core (the
// fuzz driver): a core made in it builds its groups in place, so each new core writes pages that
// are already mapped instead of mapping several MB afresh. It outlives every core made in it.
class CoreStorage {
public:
    static constexpr int GROUPS = 10;
    CoreStorage();
    ~CoreStorage();
    CoreStorage(const CoreStorage&) = delete;
    CoreStorage& operator=(const CoreStorage&) = delete;
    void* group(int k) const { return groups_[k]; }

private:
    void* groups_[GROUPS];
};

// Ends a group: deletes it, or only destroys it when it was made in a CoreStorage.
struct GroupRelease {
    bool in_place = false;
    template <class Group>
    void operator()(Group* group) const;
};

struct Core {
    Core();
    // A core whose groups live in the storage, which holds no other core meanwhile.
    explicit Core(CoreStorage& storage);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // The groups own the blocks, in this order; the engine's group is made first and goes last.
    // The engine's own: outside services and the host's settings, run files, stop flags, the
    // outside libraries and databank, the tube-insert component's hold, and the storage of the
    // zero-start blocks (the Q, U and W blocks and many more). It lasts as long as the engine;
    // every other group, and every zero-start block, is what a case writes and is renewed whole
    // when a core that has run begins another case (renew_case_state).
    std::unique_ptr<EngineBlocks, GroupRelease> engine_blocks;
    // The run: folders, heading texts, messages, the design search's memory and candidate table,
    // the material look-up's kept data.
    std::unique_ptr<RunBlocks, GroupRelease> run_blocks;
    // The host exchange: the host's input variables and their check codes.
    std::unique_ptr<ExchangeBlocks, GroupRelease> exchange_blocks;
    // The item checks: the checked input and the counter record, zeroed by every check.
    std::unique_ptr<CheckBlocks, GroupRelease> check_blocks;
    // The page state of the line-printer report.
    std::unique_ptr<PageBlocks, GroupRelease> page_blocks;
    // The input deck: the records of the deck last read, their flags, the input vector, its
    // texts and the reader's state (reset at the start of every read).
    std::unique_ptr<DeckBlocks, GroupRelease> deck_blocks;
    // The import road's status blocks and words.
    std::unique_ptr<InputBlocks, GroupRelease> input_blocks;
    // The property package: its working blocks (every word starts at zero; each package run
    // starts with INIT_PROPERTY_COMMONS), the databank behind its interface, and the
    // property input records (every value the marker until filled).
    std::unique_ptr<PropertyBlocks, GroupRelease> property_blocks;
    // The result areas handed to the engine; they start as the result resets leave them.
    std::unique_ptr<ResultBlocks, GroupRelease> result_blocks;
    // Step heat transfer: the outside tube-insert component and the client's hold on it, its
    // result block, the step geometry and the user curve selection.
    std::unique_ptr<HeatTransferBlocks, GroupRelease> heat_transfer_blocks;

    // EngineBlocks and RunBlocks, with zero-start blocks among them
    // Outside services of the run files and paths; it goes after the run files: the private
    // work folder is removed only after every unit in it is closed.
    PlatformServices& platform;
    // Higher subsystems' services that the case set-up calls, installed by the engine.
    CaseServices& case_services;
    // The input's support count and header depths, kept for every design candidate.
    wymo::CASE_GEOMETRY_INPUT& CASE_GEOMETRY_INPUT;
    // The design search's next candidate and what it has learnt, for the run.
    wymo::DESIGN_SEARCH_MEMORY& DESIGN_SEARCH_MEMORY;
    UnitTable& units;  // numbered run files: unit number to open file
    wymo::QCNTRL& QCNTRL;
    wymo::QDVICE& QDVICE;
    wymo::QMONTR& QMONTR;
    wymo::QGTUBE& QGTUBE;
    wymo::QGBUND& QGBUND;
    wymo::QGUNIT& QGUNIT;
    wymo::QXFOUL& QXFOUL;
    wymo::QTFOUL& QTFOUL;
    wymo::QPBUND& QPBUND;
    wymo::QAIRDV& QAIRDV;
    wymo::QTHEAT& QTHEAT;
    wymo::QHUNIT& QHUNIT;
    wymo::QDESGN& QDESGN;
    wymo::QFANCH& QFANCH;
    wymo::QFANHW& QFANHW;
    wymo::UARINL& UARINL;
    wymo::UAROUT& UAROUT;
    wymo::UPUNIT& UPUNIT;
    wymo::UTSINL& UTSINL;
    wymo::UTSOUT& UTSOUT;
    wymo::UDESGN& UDESGN;
    wymo::WHUNIT& WHUNIT;
    wymo::WSTPRP& WSTPRP;
    wymo::WPDTSX& WPDTSX;
    wymo::WPDARX& WPDARX;
    wymo::WGFTSX& WGFTSX;
    wymo::WEIGHT& WEIGHT;
    wymo::WNOISE& WNOISE;
    wymo::WTTTUX& WTTTUX;
    // The bundle's tube-pass map, representative tube groups and calculation sequence.
    wymo::TUBE_ARRANGEMENT_MAPS& TUBE_ARRANGEMENT_MAPS;
    wymo::RUN_FOLDERS& RUN_FOLDERS;
    wymo::SESSION_SETTINGS& SESSION_SETTINGS;
    wymo::REPORT_HEADING_TEXTS& REPORT_HEADING_TEXTS;
    wymo::PROPERTY_FILE_UNITS& PROPERTY_FILE_UNITS;
    wymo::PROPERTY_UNIT_TABLE& PROPERTY_UNIT_TABLE;
    wymo::STOP_FLAGS& STOP_FLAGS;
    CoreAreaPointers& core_area_pointers;
    MessageTables& MESSAGE_TABLES;
    MessageStore& MESSAGE_STORE;
    OccurrenceCounts& OCCURRENCE_COUNTS;
    CalcEventTable& CALC_EVENT_TABLE;
    MessageCategoryList& MESSAGE_CATEGORY_LIST;
    // The run's check findings that the host shows beside the input items.
    CheckMessageList& CHECK_MESSAGE_LIST;
    wymo::DESIGN_CANDIDATE_TABLE& DESIGN_CANDIDATE_TABLE;
    // Words of a case beside the blocks, and the fan selection's kept diameter and count.
    wymo::UNIT_RESULT_WORDS& UNIT_RESULT_WORDS;
    wymo::CALCULATION_CONTROL_WORDS& CALCULATION_CONTROL_WORDS;
    // The outside material libraries and the material look-up's kept data: the record cache, the
    // standard table read last and the standard cost data with the price list.
    MaterialLibraries& material_libraries;
    wymo::MATERIAL_RECORD_CACHE& MATERIAL_RECORD_CACHE;
    wymo::MATERIAL_STANDARD_TABLE& MATERIAL_STANDARD_TABLE;
    wymo::STANDARD_COST_DATA& STANDARD_COST_DATA;
    // Whether values are held between calls at all: set by the engine, kept through its cases.
    wymo::HELD_VALUE_CONTROL& HELD_VALUE_CONTROL;
    // What the last accepted import vouched for: kept until the next import, through the cases a
    // host's transfers begin after a calculation.
    DeckCheckedValues& deck_checked_values;

    // ExchangeBlocks
    wymo::EXCHANGE_BLOCK& EXCHANGE_BLOCK;
    wymo::EXCHANGE_STATUS& EXCHANGE_STATUS;

    // CheckBlocks
    wymo::CHECKED_INPUT& CHECKED_INPUT;
    wymo::CHECK_COUNTERS& CHECK_COUNTERS;

    // PageBlocks
    wymo::REPORT_PAGE_STATE& REPORT_PAGE_STATE;

    // DeckBlocks
    DeckArrays& deck_arrays;
    DeckTexts& DECK_TEXTS;
    DeckReaderState& deck_reader;

    // InputBlocks
    wymo::DECK_IMPORT& DECK_IMPORT;
    wymo::LEGACY_WORK_ARRAYS& LEGACY_WORK_ARRAYS;

    // PropertyBlocks
    wymo::COMPONENT_DATA_POINTS& COMPONENT_DATA_POINTS;
    wymo::PROPERTY_PACKAGE_CONTROL& PROPERTY_PACKAGE_CONTROL;
    wymo::LEVEL_PROPERTY_TABLES& LEVEL_PROPERTY_TABLES;
    wymo::STREAM_COMPONENT_DEFINITIONS& STREAM_COMPONENT_DEFINITIONS;
    wymo::DATA_SET_CURVES& DATA_SET_CURVES;
    wymo::STREAM_SET_INDEX& STREAM_SET_INDEX;
    wymo::SECOND_LIQUID_TABLES& SECOND_LIQUID_TABLES;
    wymo::STREAM_LINKS& STREAM_LINKS;
    wymo::PACKAGE_SET_WORDS& PACKAGE_SET_WORDS;
    wymo::COMPONENT_CURVE_STORE& COMPONENT_CURVE_STORE;
    wymo::DIFFUSIVITY_WORK& DIFFUSIVITY_WORK;
    wymo::WORKING_CURVE_SLOTS& WORKING_CURVE_SLOTS;
    PropertyMessageState& PROPERTY_MESSAGE_STATE;  // the kept bubble/dew word of the messages
    wymo::POINT_RECORD_STORE& POINT_RECORD_STORE;  // the direct intake's point records
    wymo::SET_INPUT_THX_TABLES& SET_INPUT_THX_TABLES;  // each set's input T-h-x table for the regrid
    // The NEL40 component databank behind its interface (the engine's group: the host chooses it).
    ComponentDatabankService& component_databank;
    wymo::DATABANK_SWITCHES& DATABANK_SWITCHES;  // which outside databanks a run may use
    ComponentLineStore& COMPONENT_LINE_STORE;
    PropertySetRecords& PROPERTY_SET_RECORDS;
    wymo::PROPERTY_EXCHANGE_CONTROL& PROPERTY_EXCHANGE_CONTROL;
    StreamPropertyRecords& STREAM_PROPERTY_RECORDS;
    ComponentConstantRecords& COMPONENT_CONSTANT_RECORDS;
    SetPhaseCompositions& SET_PHASE_COMPOSITIONS;
    ComponentConstantLineCounts& COMPONENT_CONSTANT_LINE_COUNT;  // lines 350 stored, per set
    wymo::PROPERTY_NAME_STORE& PROPERTY_NAME_STORE;
    int64_t& PROPERTY_LINE_FORMAT;  // 72 free format, 2 fixed fields
    PROPERTY_LINE_STATE& property_line_state;
    // Every header and point the marker until the records are copied in.
    wymo::PROPERTY_WORK_TABLES& PROPERTY_WORK_TABLES;
    wymo::KVALUE_HOLDS& KVALUE_HOLDS;  // what the K-values hold between evaluations

    // ResultBlocks
    wymo::FINAL_RESULT_ARRAYS& FINAL_RESULT_ARRAYS;
    wymo::PASS_PRESSURE_DROP_ARRAYS& PASS_PRESSURE_DROP_ARRAYS;
    wymo::MATERIAL_NAME_TEXTS& MATERIAL_NAME_TEXTS;
    wymo::TUBE_WALL_TEMPERATURE_TABLE& TUBE_WALL_TEMPERATURE_TABLE;
    wymo::STREAM_COMPOSITION_RESULTS& STREAM_COMPOSITION_RESULTS;  // read by the engine in place
    wymo::POINT_RESULT_TABLES& POINT_RESULT_TABLES;
    wymo::OUTPUT_PHASE_VALUES& OUTPUT_PHASE_VALUES;  // kept between cases

    // HeatTransferBlocks
    wymo::INSERT_COMPONENT_STATE& INSERT_COMPONENT_STATE;  // the engine's group: the hold on the component
    wymo::INSERT_COMPONENT_BLOCK& INSERT_COMPONENT_BLOCK;
    wymo::INSERT_DATA& INSERT_DATA;
    wymo::STEP_GEOMETRY& STEP_GEOMETRY;
    wymo::USER_CURVE_SELECT& USER_CURVE_SELECT;
    wymo::STEP_COEFF_OVERRIDES& STEP_COEFF_OVERRIDES;
    wymo::TUBESIDE_ENHANCEMENT_STATE& TUBESIDE_ENHANCEMENT_STATE;
    wymo::FOULING_STEP_STATE& FOULING_STEP_STATE;
    wymo::STEP_BALANCE_STATE& STEP_BALANCE_STATE;
    wymo::TUBE_END_HOLDS& TUBE_END_HOLDS;  // the tube ends' held densities, dropped where a level starts
    // The march's field arrays, one set for the three main calculation levels.
    wymo::MAIN_CALCULATION_FIELDS& MAIN_CALCULATION_FIELDS;
    wymo::STEP_DRIVER_STATE& STEP_DRIVER_STATE;  // the step driver's working values
    wymo::DESIGN_MARCH_STATE& DESIGN_MARCH_STATE;  // the design march's tables
    wymo::DESIGN_EQUATIONS_STATE& DESIGN_EQUATIONS_STATE;  // what the design equations keep

private:
    explicit Core(CoreStorage* storage);
};

// A fresh core on the heap, every block at its starting values.
std::unique_ptr<Core> make_core();

// Brings every block a case writes back to what a new core holds, in place (the references of
// Core stay valid): every group but the engine's is made afresh as make_core makes it, and the
// zero-start blocks are zeroed as their allocation zeroes them. What the engine keeps for its life
// (its group) is left as it is.
void renew_case_state(Core& c);

// Brings back, as renew_case_state does, only what an input check (CHECK_INPUT_ITEMS) writes: the
// host exchange, the item checks and the zero-start blocks. A caller that runs the input check
// alone over and over on one core (the input reference's sweep) renews the whole case state once
// and this between checks; every other group stays as fresh as that left it.
void renew_input_check_state(Core& c);

}  // namespace wymo
