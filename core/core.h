#pragma once
// The one aggregate of the calculation core's state: every named block, store and table that the
// core keeps between calls is a member here, defined in its subsystem's own header. The owner
// allocates it on the heap (it is several MB); a test builds a fresh one, so nothing survives
// from one engine object or one test to the next.

#include <cstdint>
#include <memory>

#include "core/base/farray.h"
#include "core/base/units.h"
#include "core/exchange/exchange_blocks.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/heat_transfer/step_geometry_blocks.h"
#include "core/heat_transfer/user_curve_blocks.h"
#include "core/input/input_blocks.h"
#include "core/model/point_result_blocks.h"
#include "core/properties/component_databank_blocks.h"
#include "core/properties/component_service_blocks.h"
#include "core/properties/generated_level_blocks.h"
#include "core/properties/package_blocks.h"
#include "core/properties/package_report_blocks.h"
#include "core/properties/property_record_blocks.h"
#include "core/properties/stream_curve_blocks.h"
#include "core/reports/report_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

struct Core {
    // Defined in core.cpp, so that the starting fills of the large stores are compiled once and
    // not in every file that reads a block.
    Core();
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Outside services of the run files and paths. First, so that it goes last: the private work
    // folder is removed only after every unit in it is closed.
    PlatformServices platform;

    UnitTable units;  // numbered run files: unit number to open file
    // The outside tube-insert component that the engine installs, and the client's hold on it
    // (core/heat_transfer/insert_component_blocks.h).
    wymo::INSERT_COMPONENT_STATE INSERT_COMPONENT_STATE{};

    // Named blocks of the Q, U and W families (core/run/blocks_*.h); every word starts at zero.
    // The type is named with wymo:: because the member has the block's own name.
    wymo::QCNTRL QCNTRL{};
    wymo::QDVICE QDVICE{};
    wymo::QMONTR QMONTR{};
    wymo::QGTUBE QGTUBE{};
    wymo::QGBUND QGBUND{};
    wymo::QGUNIT QGUNIT{};
    wymo::QXFOUL QXFOUL{};
    wymo::QTFOUL QTFOUL{};
    wymo::QPBUND QPBUND{};
    wymo::QAIRDV QAIRDV{};
    wymo::QTHEAT QTHEAT{};
    wymo::QHUNIT QHUNIT{};
    wymo::QDESGN QDESGN{};
    wymo::QFANCH QFANCH{};
    wymo::QFANHW QFANHW{};
    wymo::UARINL UARINL{};
    wymo::UAROUT UAROUT{};
    wymo::UPUNIT UPUNIT{};
    wymo::UTSINL UTSINL{};
    wymo::UTSOUT UTSOUT{};
    wymo::UDESGN UDESGN{};
    wymo::WHUNIT WHUNIT{};
    wymo::WSTPRP WSTPRP{};
    wymo::WPDTSX WPDTSX{};
    wymo::WPDARX WPDARX{};
    wymo::WGFTSX WGFTSX{};
    wymo::WEIGHT WEIGHT{};
    wymo::WNOISE WNOISE{};
    wymo::WTTTUX WTTTUX{};

    // Run files, folders and unit factors.
    wymo::RUN_FOLDERS RUN_FOLDERS;
    wymo::SESSION_SETTINGS SESSION_SETTINGS;
    wymo::REPORT_HEADING_TEXTS REPORT_HEADING_TEXTS;
    wymo::PROPERTY_FILE_UNITS PROPERTY_FILE_UNITS;
    wymo::PROPERTY_UNIT_TABLE PROPERTY_UNIT_TABLE;
    wymo::STOP_FLAGS STOP_FLAGS;
    CoreAreaPointers core_area_pointers;

    // Numbered messages (core/run/message_blocks.h).
    MessageTables MESSAGE_TABLES{};
    MessageStore MESSAGE_STORE{};
    OccurrenceCounts OCCURRENCE_COUNTS{};
    CalcEventTable CALC_EVENT_TABLE{};
    MessageCategoryList MESSAGE_CATEGORY_LIST{};

    // Input checking (core/input/input_blocks.h).
    CheckMessageList CHECK_MESSAGE_LIST{};
    wymo::CHECKED_INPUT CHECKED_INPUT{};
    wymo::CHECK_COUNTERS CHECK_COUNTERS{};  // the input check's counter record, zeroed by every check

    // Host exchange (core/exchange/exchange_blocks.h): the host's input variables and their check codes.
    wymo::EXCHANGE_BLOCK EXCHANGE_BLOCK{};
    wymo::EXCHANGE_STATUS EXCHANGE_STATUS{};

    // Input deck (core/input/input_blocks.h): the records of the deck last read, their flags and
    // the input vector.
    DeckArrays deck_arrays{};
    DeckTexts DECK_TEXTS{};
    DeckReaderState deck_reader{};  // reset at the start of every read
    wymo::DECK_IMPORT DECK_IMPORT{};     // the import road's status blocks and words

    // Page state of the line-printer report (core/reports/report_blocks.h).
    wymo::REPORT_PAGE_STATE REPORT_PAGE_STATE{};

    // Property package working blocks (core/properties/package_blocks.h); every word starts at
    // zero, and each package run starts with INIT_PROPERTY_COMMONS.
    wymo::COMPONENT_DATA_POINTS COMPONENT_DATA_POINTS{};
    wymo::PROPERTY_PACKAGE_CONTROL PROPERTY_PACKAGE_CONTROL{};
    wymo::LEVEL_PROPERTY_TABLES LEVEL_PROPERTY_TABLES{};
    wymo::STREAM_COMPONENT_DEFINITIONS STREAM_COMPONENT_DEFINITIONS{};
    wymo::DATA_SET_CURVES DATA_SET_CURVES{};
    wymo::STREAM_SET_INDEX STREAM_SET_INDEX{};
    wymo::SECOND_LIQUID_TABLES SECOND_LIQUID_TABLES{};
    wymo::STREAM_LINKS STREAM_LINKS{};
    wymo::PACKAGE_SET_WORDS PACKAGE_SET_WORDS{};  // core/properties/package_report_blocks.h
    wymo::COMPONENT_CURVE_STORE COMPONENT_CURVE_STORE{};
    wymo::DIFFUSIVITY_WORK DIFFUSIVITY_WORK{};  // core/properties/component_service_blocks.h
    wymo::WORKING_CURVE_SLOTS WORKING_CURVE_SLOTS{};  // core/properties/generated_level_blocks.h
    PropertyMessageState PROPERTY_MESSAGE_STATE{};  // the kept bubble/dew word of the messages
    // The direct intake's point records and each set's input T-h-x table for the regrid
    // (core/properties/stream_curve_blocks.h).
    wymo::POINT_RECORD_STORE POINT_RECORD_STORE;
    wymo::SET_INPUT_THX_TABLES SET_INPUT_THX_TABLES;
    // The NEL40 component databank behind its interface, and which outside databanks a run may
    // use (core/properties/component_databank_blocks.h).
    ComponentDatabankService component_databank;
    wymo::DATABANK_SWITCHES DATABANK_SWITCHES{};

    // Property input (core/properties/property_record_blocks.h): the records that the property
    // lines, the bank files and the host's property transfer fill, each starting as its reset
    // leaves it (the marker, filled by the constructor).
    ComponentLineStore COMPONENT_LINE_STORE;
    PropertySetRecords PROPERTY_SET_RECORDS;
    wymo::PROPERTY_EXCHANGE_CONTROL PROPERTY_EXCHANGE_CONTROL;
    StreamPropertyRecords STREAM_PROPERTY_RECORDS;
    ComponentConstantRecords COMPONENT_CONSTANT_RECORDS;
    SetPhaseCompositions SET_PHASE_COMPOSITIONS;
    FArray<int64_t, MAX_PROPERTY_SETS> COMPONENT_CONSTANT_LINE_COUNT{};  // lines 350 stored, per set
    wymo::PROPERTY_NAME_STORE PROPERTY_NAME_STORE;
    int64_t PROPERTY_LINE_FORMAT = PROPERTY_LINE_FORMAT_FREE;  // 72 free format, 2 fixed fields
    // Property line storing (core/properties/property_record_blocks.h).
    PROPERTY_LINE_STATE property_line_state{};
    // Working property tables (core/properties/property_record_blocks.h): every header and point
    // the marker until the records are copied in.
    wymo::PROPERTY_WORK_TABLES PROPERTY_WORK_TABLES{};

    // Result areas handed to the engine, with the property profile curves of WSTPRP and the
    // message category list. They start as the result resets leave them.
    wymo::FINAL_RESULT_ARRAYS FINAL_RESULT_ARRAYS{};               // core/reports/report_blocks.h
    wymo::PASS_PRESSURE_DROP_ARRAYS PASS_PRESSURE_DROP_ARRAYS{};
    wymo::MATERIAL_NAME_TEXTS MATERIAL_NAME_TEXTS{};
    wymo::TUBE_WALL_TEMPERATURE_TABLE TUBE_WALL_TEMPERATURE_TABLE{};
    wymo::STREAM_COMPOSITION_RESULTS STREAM_COMPOSITION_RESULTS{};  // read by the engine in place
    wymo::POINT_RESULT_TABLES POINT_RESULT_TABLES{};               // core/model/point_result_blocks.h
    wymo::DESIGN_CANDIDATE_TABLE DESIGN_CANDIDATE_TABLE{};         // core/run/design_candidate_blocks.h
    wymo::INSERT_COMPONENT_BLOCK INSERT_COMPONENT_BLOCK{};         // core/heat_transfer/insert_component_blocks.h
    wymo::STEP_GEOMETRY STEP_GEOMETRY{};                           // core/heat_transfer/step_geometry_blocks.h
    wymo::USER_CURVE_SELECT USER_CURVE_SELECT{};                   // core/heat_transfer/user_curve_blocks.h
};

// A fresh core on the heap, every block at its starting values.
std::unique_ptr<Core> make_core();

}  // namespace wymo
