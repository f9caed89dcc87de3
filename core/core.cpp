#include "core/core.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core/exchange/exchange_blocks.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/heat_transfer/insert_data_blocks.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/input/input_blocks.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/materials/material_blocks.h"
#include "core/model/design/design_equations_blocks.h"
#include "core/model/modes/main_calculation_blocks.h"
#include "core/model/pressure/pressure_blocks.h"
#include "core/model/step/model_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/component_service_blocks.h"
#include "core/properties/blocks/generated_level_blocks.h"
#include "core/properties/blocks/kvalue_hold_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_report_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/blocks/stream_curve_blocks.h"
#include "core/results/output_phase_blocks.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/held_value_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/case_services_blocks.h"
#include "core/geometry/case_geometry_blocks.h"
#include "core/model/design/design_search_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/step_geometry_blocks.h"
#include "core/run/zero_start_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core/run/user_curve_blocks.h"
#include "core/run/calculation_control_blocks.h"

namespace wymo {

// The blocks of every subsystem whose starting state is all zero bytes (the list and why it
// exists: core/run/zero_start_blocks.h), made from storage that the allocator hands over zeroed.
struct ZeroStartBlocks {
#define WYMO_ZERO_START_MEMBER(T, NAME) T NAME{};
    WYMO_ZERO_START_BLOCKS(WYMO_ZERO_START_MEMBER)
#undef WYMO_ZERO_START_MEMBER
};
static_assert(std::is_aggregate_v<ZeroStartBlocks> && std::is_trivially_destructible_v<ZeroStartBlocks>,
              "zeroed storage creates the blocks without a constructor and ends them without a destructor");

// Frees the zero-start blocks: they end without a destructor.
struct FreeZeroStart {
    void operator()(ZeroStartBlocks* blocks) const { std::free(blocks); }
};

// The zero-start blocks from calloc, which hands over zeroed storage (without a clearing pass
// where the pages come fresh from the system) and so creates the plain blocks in it.
std::unique_ptr<ZeroStartBlocks, FreeZeroStart> make_zero_start_blocks() {
    static_assert(alignof(ZeroStartBlocks) <= alignof(std::max_align_t));
    void* zeroed = std::calloc(1, sizeof(ZeroStartBlocks));
    if (zeroed == nullptr) throw std::bad_alloc();
    return std::unique_ptr<ZeroStartBlocks, FreeZeroStart>(static_cast<ZeroStartBlocks*>(zeroed));
}

// What the engine keeps for its whole life: the outside services and the host's settings, the
// run files, the stop flags, the registered areas, the outside material libraries, the component
// databank, the hold on the tube-insert component, the held values' switch, and the storage of the
// zero-start blocks.
// Every other group holds what a case writes: a core that has run begins another case by renewing
// those groups whole (renew_case_state), so a block added to one of them starts every case as it
// starts a new core without a list of its own.
struct EngineBlocks {
    // First, so that it is made first and freed last; its blocks are case state, renewed in place.
    std::unique_ptr<ZeroStartBlocks, FreeZeroStart> zero_start = make_zero_start_blocks();
    // Before the run files, so that it goes after them: the private work folder is removed only
    // after every unit in it is closed.
    PlatformServices platform;
    CaseServices case_services;
    UnitTable units;
    wymo::STOP_FLAGS STOP_FLAGS;
    CoreAreaPointers core_area_pointers;
    MaterialLibraries material_libraries;
    ComponentDatabankService component_databank;
    wymo::INSERT_COMPONENT_STATE INSERT_COMPONENT_STATE{};
    // The host's switch of the held values lasts for every case of the engine.
    wymo::HELD_VALUE_CONTROL HELD_VALUE_CONTROL{};
    // The values the last accepted import vouched for. A host that transfers them again after a
    // calculation (which begins another case) sends what the import checked: they are vouched for
    // still, and a point a deck left out on purpose stays accepted on every later call.
    DeckCheckedValues deck_checked_values{};
};

struct RunBlocks {
    wymo::DESIGN_SEARCH_MEMORY DESIGN_SEARCH_MEMORY;  // its tables start undefined
    wymo::TUBE_ARRANGEMENT_MAPS TUBE_ARRANGEMENT_MAPS;  // its big maps start undefined
    wymo::RUN_FOLDERS RUN_FOLDERS;
    wymo::SESSION_SETTINGS SESSION_SETTINGS;
    wymo::REPORT_HEADING_TEXTS REPORT_HEADING_TEXTS;
    wymo::PROPERTY_FILE_UNITS PROPERTY_FILE_UNITS;
    wymo::PROPERTY_UNIT_TABLE PROPERTY_UNIT_TABLE;
    // These three give every member its own starting value: value-initialisation would only
    // clear them first.
    MessageTables MESSAGE_TABLES;
    MessageStore MESSAGE_STORE;
    CalcEventTable CALC_EVENT_TABLE;
    wymo::DESIGN_CANDIDATE_TABLE DESIGN_CANDIDATE_TABLE{};
    wymo::UNIT_RESULT_WORDS UNIT_RESULT_WORDS{};
    wymo::MATERIAL_RECORD_CACHE MATERIAL_RECORD_CACHE{};
    wymo::STANDARD_COST_DATA STANDARD_COST_DATA{};
};

struct ExchangeBlocks {
    wymo::EXCHANGE_BLOCK EXCHANGE_BLOCK{};
};

struct CheckBlocks {
    wymo::CHECKED_INPUT CHECKED_INPUT{};
};

struct PageBlocks {
    wymo::REPORT_PAGE_STATE REPORT_PAGE_STATE{};
};

struct DeckBlocks {
    DeckArrays deck_arrays;  // every member has its own starting value
    DeckTexts DECK_TEXTS{};
    DeckReaderState deck_reader{};
};

struct InputBlocks {
    wymo::DECK_IMPORT DECK_IMPORT{};
    wymo::LEGACY_WORK_ARRAYS LEGACY_WORK_ARRAYS;  // every member has its own starting value
};

struct PropertyBlocks {
    wymo::COMPONENT_CURVE_STORE COMPONENT_CURVE_STORE;  // undefined until the intake clears it
    PropertyMessageState PROPERTY_MESSAGE_STATE{};
    wymo::POINT_RECORD_STORE POINT_RECORD_STORE;
    wymo::SET_INPUT_THX_TABLES SET_INPUT_THX_TABLES;
    ComponentLineStore COMPONENT_LINE_STORE;
    PropertySetRecords PROPERTY_SET_RECORDS;
    wymo::PROPERTY_EXCHANGE_CONTROL PROPERTY_EXCHANGE_CONTROL;
    StreamPropertyRecords STREAM_PROPERTY_RECORDS;
    ComponentConstantRecords COMPONENT_CONSTANT_RECORDS;
    SetPhaseCompositions SET_PHASE_COMPOSITIONS;
    wymo::PROPERTY_NAME_STORE PROPERTY_NAME_STORE;
    int64_t PROPERTY_LINE_FORMAT = PROPERTY_LINE_FORMAT_FREE;
    wymo::PROPERTY_WORK_TABLES PROPERTY_WORK_TABLES;  // undefined until its reset
    wymo::KVALUE_HOLDS KVALUE_HOLDS;

    // The record stores start as their reset leaves them: every value the marker.
    PropertyBlocks() {
        COMPONENT_LINE_STORE.fill(MISSING_VALUE);
        PROPERTY_SET_RECORDS.fill(MISSING_VALUE);
        STREAM_PROPERTY_RECORDS.fill(MISSING_VALUE);
        COMPONENT_CONSTANT_RECORDS.fill(MISSING_VALUE);
        SET_PHASE_COMPOSITIONS.fill(MISSING_VALUE);
    }
};

struct ResultBlocks {
    wymo::FINAL_RESULT_ARRAYS FINAL_RESULT_ARRAYS{};
    wymo::PASS_PRESSURE_DROP_ARRAYS PASS_PRESSURE_DROP_ARRAYS{};
    wymo::MATERIAL_NAME_TEXTS MATERIAL_NAME_TEXTS{};
    wymo::TUBE_WALL_TEMPERATURE_TABLE TUBE_WALL_TEMPERATURE_TABLE;  // every column starts at its marker
    // Every member has its own starting value: value-initialisation would only clear it first.
    wymo::STREAM_COMPOSITION_RESULTS STREAM_COMPOSITION_RESULTS;
    wymo::POINT_RESULT_TABLES POINT_RESULT_TABLES;  // every table starts at its marker
    wymo::OUTPUT_PHASE_VALUES OUTPUT_PHASE_VALUES{};
};

struct HeatTransferBlocks {
    wymo::INSERT_COMPONENT_BLOCK INSERT_COMPONENT_BLOCK{};
    wymo::INSERT_DATA INSERT_DATA{};
    wymo::TUBE_END_HOLDS TUBE_END_HOLDS{};
    wymo::MAIN_CALCULATION_FIELDS MAIN_CALCULATION_FIELDS;  // undefined until a level clears them
    wymo::STEP_DRIVER_STATE STEP_DRIVER_STATE{};
};

namespace {

// The groups in the order of their storage slots: the one list that sizes the slots and numbers
// them.
template <class... Groups>
struct GroupList {
    static constexpr std::size_t sizes[] = {sizeof(Groups)...};
    static constexpr std::size_t alignments[] = {alignof(Groups)...};
    template <class Group>
    static constexpr int slot() {
        int k = 0;
        const bool found = ((std::is_same_v<Group, Groups> ? true : (++k, false)) || ...);
        return found ? k : -1;
    }
};
using CoreGroups = GroupList<EngineBlocks, RunBlocks, ExchangeBlocks, CheckBlocks, PageBlocks, DeckBlocks, InputBlocks,
                             PropertyBlocks, ResultBlocks, HeatTransferBlocks>;
static_assert(std::size(CoreGroups::sizes) == CoreStorage::GROUPS);

// Each group is default-initialised (new G, not new G()): a member starts as its own initialiser
// says, and a store that its reset fills before any read is not zeroed first; a zeroing pass over
// every group would touch every page of several MB at each start.
template <class Group>
std::unique_ptr<Group, GroupRelease> make_group(CoreStorage* storage) {
    constexpr int k = CoreGroups::slot<Group>();
    static_assert(k >= 0, "a group without a storage slot");
    if (storage == nullptr) return {new Group, GroupRelease{false}};
    return {::new (storage->group(k)) Group, GroupRelease{true}};
}

}  // namespace

template <class Group>
void GroupRelease::operator()(Group* group) const {
    if (in_place) {
        group->~Group();
    } else {
        delete group;
    }
}

CoreStorage::CoreStorage() {
    for (int k = 0; k < GROUPS; ++k)
        groups_[k] = ::operator new(CoreGroups::sizes[k], std::align_val_t{CoreGroups::alignments[k]});
}

CoreStorage::~CoreStorage() {
    for (int k = 0; k < GROUPS; ++k) ::operator delete(groups_[k], std::align_val_t{CoreGroups::alignments[k]});
}

Core::Core() : Core(static_cast<CoreStorage*>(nullptr)) {}

Core::Core(CoreStorage& storage) : Core(&storage) {}

Core::Core(CoreStorage* storage)
    : engine_blocks(make_group<EngineBlocks>(storage)),
      run_blocks(make_group<RunBlocks>(storage)),
      exchange_blocks(make_group<ExchangeBlocks>(storage)),
      check_blocks(make_group<CheckBlocks>(storage)),
      page_blocks(make_group<PageBlocks>(storage)),
      deck_blocks(make_group<DeckBlocks>(storage)),
      input_blocks(make_group<InputBlocks>(storage)),
      property_blocks(make_group<PropertyBlocks>(storage)),
      result_blocks(make_group<ResultBlocks>(storage)),
      heat_transfer_blocks(make_group<HeatTransferBlocks>(storage)),
      platform(engine_blocks->platform),
      case_services(engine_blocks->case_services),
      CASE_GEOMETRY_INPUT(engine_blocks->zero_start->CASE_GEOMETRY_INPUT),
      DESIGN_SEARCH_MEMORY(run_blocks->DESIGN_SEARCH_MEMORY),
      units(engine_blocks->units),
      QCNTRL(engine_blocks->zero_start->QCNTRL),
      QDVICE(engine_blocks->zero_start->QDVICE),
      QMONTR(engine_blocks->zero_start->QMONTR),
      QGTUBE(engine_blocks->zero_start->QGTUBE),
      QGBUND(engine_blocks->zero_start->QGBUND),
      QGUNIT(engine_blocks->zero_start->QGUNIT),
      QXFOUL(engine_blocks->zero_start->QXFOUL),
      QTFOUL(engine_blocks->zero_start->QTFOUL),
      QPBUND(engine_blocks->zero_start->QPBUND),
      QAIRDV(engine_blocks->zero_start->QAIRDV),
      QTHEAT(engine_blocks->zero_start->QTHEAT),
      QHUNIT(engine_blocks->zero_start->QHUNIT),
      QDESGN(engine_blocks->zero_start->QDESGN),
      QFANCH(engine_blocks->zero_start->QFANCH),
      QFANHW(engine_blocks->zero_start->QFANHW),
      UARINL(engine_blocks->zero_start->UARINL),
      UAROUT(engine_blocks->zero_start->UAROUT),
      UPUNIT(engine_blocks->zero_start->UPUNIT),
      UTSINL(engine_blocks->zero_start->UTSINL),
      UTSOUT(engine_blocks->zero_start->UTSOUT),
      UDESGN(engine_blocks->zero_start->UDESGN),
      WHUNIT(engine_blocks->zero_start->WHUNIT),
      WSTPRP(engine_blocks->zero_start->WSTPRP),
      WPDTSX(engine_blocks->zero_start->WPDTSX),
      WPDARX(engine_blocks->zero_start->WPDARX),
      WGFTSX(engine_blocks->zero_start->WGFTSX),
      WEIGHT(engine_blocks->zero_start->WEIGHT),
      WNOISE(engine_blocks->zero_start->WNOISE),
      WTTTUX(engine_blocks->zero_start->WTTTUX),
      TUBE_ARRANGEMENT_MAPS(run_blocks->TUBE_ARRANGEMENT_MAPS),
      RUN_FOLDERS(run_blocks->RUN_FOLDERS),
      SESSION_SETTINGS(run_blocks->SESSION_SETTINGS),
      REPORT_HEADING_TEXTS(run_blocks->REPORT_HEADING_TEXTS),
      PROPERTY_FILE_UNITS(run_blocks->PROPERTY_FILE_UNITS),
      PROPERTY_UNIT_TABLE(run_blocks->PROPERTY_UNIT_TABLE),
      STOP_FLAGS(engine_blocks->STOP_FLAGS),
      core_area_pointers(engine_blocks->core_area_pointers),
      MESSAGE_TABLES(run_blocks->MESSAGE_TABLES),
      MESSAGE_STORE(run_blocks->MESSAGE_STORE),
      OCCURRENCE_COUNTS(engine_blocks->zero_start->OCCURRENCE_COUNTS),
      CALC_EVENT_TABLE(run_blocks->CALC_EVENT_TABLE),
      MESSAGE_CATEGORY_LIST(engine_blocks->zero_start->MESSAGE_CATEGORY_LIST),
      CHECK_MESSAGE_LIST(engine_blocks->zero_start->CHECK_MESSAGE_LIST),
      DESIGN_CANDIDATE_TABLE(run_blocks->DESIGN_CANDIDATE_TABLE),
      UNIT_RESULT_WORDS(run_blocks->UNIT_RESULT_WORDS),
      CALCULATION_CONTROL_WORDS(engine_blocks->zero_start->CALCULATION_CONTROL_WORDS),
      material_libraries(engine_blocks->material_libraries),
      MATERIAL_RECORD_CACHE(run_blocks->MATERIAL_RECORD_CACHE),
      MATERIAL_STANDARD_TABLE(engine_blocks->zero_start->MATERIAL_STANDARD_TABLE),
      STANDARD_COST_DATA(run_blocks->STANDARD_COST_DATA),
      HELD_VALUE_CONTROL(engine_blocks->HELD_VALUE_CONTROL),
      deck_checked_values(engine_blocks->deck_checked_values),
      EXCHANGE_BLOCK(exchange_blocks->EXCHANGE_BLOCK),
      EXCHANGE_STATUS(engine_blocks->zero_start->EXCHANGE_STATUS),
      CHECKED_INPUT(check_blocks->CHECKED_INPUT),
      CHECK_COUNTERS(engine_blocks->zero_start->CHECK_COUNTERS),
      REPORT_PAGE_STATE(page_blocks->REPORT_PAGE_STATE),
      deck_arrays(deck_blocks->deck_arrays),
      DECK_TEXTS(deck_blocks->DECK_TEXTS),
      deck_reader(deck_blocks->deck_reader),
      DECK_IMPORT(input_blocks->DECK_IMPORT),
      LEGACY_WORK_ARRAYS(input_blocks->LEGACY_WORK_ARRAYS),
      COMPONENT_DATA_POINTS(engine_blocks->zero_start->COMPONENT_DATA_POINTS),
      PROPERTY_PACKAGE_CONTROL(engine_blocks->zero_start->PROPERTY_PACKAGE_CONTROL),
      LEVEL_PROPERTY_TABLES(engine_blocks->zero_start->LEVEL_PROPERTY_TABLES),
      STREAM_COMPONENT_DEFINITIONS(engine_blocks->zero_start->STREAM_COMPONENT_DEFINITIONS),
      DATA_SET_CURVES(engine_blocks->zero_start->DATA_SET_CURVES),
      STREAM_SET_INDEX(engine_blocks->zero_start->STREAM_SET_INDEX),
      SECOND_LIQUID_TABLES(engine_blocks->zero_start->SECOND_LIQUID_TABLES),
      STREAM_LINKS(engine_blocks->zero_start->STREAM_LINKS),
      PACKAGE_SET_WORDS(engine_blocks->zero_start->PACKAGE_SET_WORDS),
      COMPONENT_CURVE_STORE(property_blocks->COMPONENT_CURVE_STORE),
      DIFFUSIVITY_WORK(engine_blocks->zero_start->DIFFUSIVITY_WORK),
      WORKING_CURVE_SLOTS(engine_blocks->zero_start->WORKING_CURVE_SLOTS),
      PROPERTY_MESSAGE_STATE(property_blocks->PROPERTY_MESSAGE_STATE),
      POINT_RECORD_STORE(property_blocks->POINT_RECORD_STORE),
      SET_INPUT_THX_TABLES(property_blocks->SET_INPUT_THX_TABLES),
      component_databank(engine_blocks->component_databank),
      DATABANK_SWITCHES(engine_blocks->zero_start->DATABANK_SWITCHES),
      COMPONENT_LINE_STORE(property_blocks->COMPONENT_LINE_STORE),
      PROPERTY_SET_RECORDS(property_blocks->PROPERTY_SET_RECORDS),
      PROPERTY_EXCHANGE_CONTROL(property_blocks->PROPERTY_EXCHANGE_CONTROL),
      STREAM_PROPERTY_RECORDS(property_blocks->STREAM_PROPERTY_RECORDS),
      COMPONENT_CONSTANT_RECORDS(property_blocks->COMPONENT_CONSTANT_RECORDS),
      SET_PHASE_COMPOSITIONS(property_blocks->SET_PHASE_COMPOSITIONS),
      COMPONENT_CONSTANT_LINE_COUNT(engine_blocks->zero_start->COMPONENT_CONSTANT_LINE_COUNT),
      PROPERTY_NAME_STORE(property_blocks->PROPERTY_NAME_STORE),
      PROPERTY_LINE_FORMAT(property_blocks->PROPERTY_LINE_FORMAT),
      property_line_state(engine_blocks->zero_start->property_line_state),
      PROPERTY_WORK_TABLES(property_blocks->PROPERTY_WORK_TABLES),
      KVALUE_HOLDS(property_blocks->KVALUE_HOLDS),
      FINAL_RESULT_ARRAYS(result_blocks->FINAL_RESULT_ARRAYS),
      PASS_PRESSURE_DROP_ARRAYS(result_blocks->PASS_PRESSURE_DROP_ARRAYS),
      MATERIAL_NAME_TEXTS(result_blocks->MATERIAL_NAME_TEXTS),
      TUBE_WALL_TEMPERATURE_TABLE(result_blocks->TUBE_WALL_TEMPERATURE_TABLE),
      STREAM_COMPOSITION_RESULTS(result_blocks->STREAM_COMPOSITION_RESULTS),
      POINT_RESULT_TABLES(result_blocks->POINT_RESULT_TABLES),
      OUTPUT_PHASE_VALUES(result_blocks->OUTPUT_PHASE_VALUES),
      INSERT_COMPONENT_STATE(engine_blocks->INSERT_COMPONENT_STATE),
      INSERT_COMPONENT_BLOCK(heat_transfer_blocks->INSERT_COMPONENT_BLOCK),
      INSERT_DATA(heat_transfer_blocks->INSERT_DATA),
      STEP_GEOMETRY(engine_blocks->zero_start->STEP_GEOMETRY),
      USER_CURVE_SELECT(engine_blocks->zero_start->USER_CURVE_SELECT),
      STEP_COEFF_OVERRIDES(engine_blocks->zero_start->STEP_COEFF_OVERRIDES),
      TUBESIDE_ENHANCEMENT_STATE(engine_blocks->zero_start->TUBESIDE_ENHANCEMENT_STATE),
      FOULING_STEP_STATE(engine_blocks->zero_start->FOULING_STEP_STATE),
      STEP_BALANCE_STATE(engine_blocks->zero_start->STEP_BALANCE_STATE),
      TUBE_END_HOLDS(heat_transfer_blocks->TUBE_END_HOLDS),
      MAIN_CALCULATION_FIELDS(heat_transfer_blocks->MAIN_CALCULATION_FIELDS),
      STEP_DRIVER_STATE(heat_transfer_blocks->STEP_DRIVER_STATE),
      DESIGN_MARCH_STATE(engine_blocks->zero_start->DESIGN_MARCH_STATE),
      DESIGN_EQUATIONS_STATE(engine_blocks->zero_start->DESIGN_EQUATIONS_STATE) {}

Core::~Core() = default;

std::unique_ptr<Core> make_core() { return std::make_unique<Core>(); }

namespace {

// A group made afresh where it stands, default-initialised as make_group makes it. A case group
// allocates nothing when it is made (its functions and vectors start empty), so its making cannot
// fail; were it to, the program ends here rather than leave the group destroyed.
template <class Group>
void renew_group(const std::unique_ptr<Group, GroupRelease>& group) noexcept {
    Group* g = group.get();
    g->~Group();
    ::new (static_cast<void*>(g)) Group;
}

}  // namespace

void renew_case_state(Core& c) {
    // Every group in the order of CoreGroups but the engine's first one.
    renew_group(c.run_blocks);
    renew_group(c.exchange_blocks);
    renew_group(c.check_blocks);
    renew_group(c.page_blocks);
    renew_group(c.deck_blocks);
    renew_group(c.input_blocks);
    renew_group(c.property_blocks);
    renew_group(c.result_blocks);
    renew_group(c.heat_transfer_blocks);
    static_assert(CoreStorage::GROUPS == 10, "a new group is renewed above, or belongs to the engine");
    // Zero bytes, as calloc handed them to a new core.
    std::memset(static_cast<void*>(c.engine_blocks->zero_start.get()), 0, sizeof(ZeroStartBlocks));
}

void renew_input_check_state(Core& c) {
    renew_group(c.exchange_blocks);
    renew_group(c.check_blocks);
    std::memset(static_cast<void*>(c.engine_blocks->zero_start.get()), 0, sizeof(ZeroStartBlocks));
}

}  // namespace wymo
