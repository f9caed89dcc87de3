#pragma once
// The client of the outside tube-insert calculation component: the instance's reset, creation
// and release, the designation every call carries (padded with 'X' after its first blank for the
// component only), the sixteen counted result slots and their messages, the calls that the insert
// data, selection and step routines make, and the host's general call passed through.
//
// Every call first makes sure an instance exists; when it cannot be made (slot 1, message 625)
// no method runs and the call's outputs stay as they came. A component code below 50 rejects the
// call's result (the caller keeps its value); 50 and above is counted and the result is used.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/heat_transfer/insert_component_blocks.h"

namespace wymo {

struct Core;

// No instance, count 0, last result -1; an instance that exists is not released.
void RESET_INSERT_COMPONENT(Core& c);

// Makes the instance when none exists; the last result takes the creation's status, and a failed
// creation sets the count of result slot 1 (message 625) to 1. Returns the status (0 also when an
// instance existed already).
int32_t CREATE_INSERT_COMPONENT(Core& c);

// Releases the instance when one exists; a second call does nothing.
void RELEASE_INSERT_COMPONENT(Core& c);

// The host's general call: values 1, 3 and 5 taken as integers, value 18 not used. When an earlier
// call failed its code is returned again and nothing is called; when the instance cannot be made,
// the creation's status is returned. Otherwise the component's result code, kept and returned.
int32_t INSERT_PASS_THROUGH(Core& c,
                            const FArray<double, 20>& values,  // in: the host's 20 numbers
                            std::string_view text);            // in: cut or blank-padded to 50

// Result slots counted directly, not by a component code.
inline constexpr int64_t INSERT_SLOT_NOT_CREATED = 1;     // 625
inline constexpr int64_t INSERT_SLOT_CALL_FAILED = 2;     // 3073
inline constexpr int64_t INSERT_SLOT_TWO_PHASE = 3;       // 3074
inline constexpr int64_t INSERT_SLOT_CHECK_FAILED = 10;   // 631
inline constexpr int64_t INSERT_SLOT_NO_SELECTION = 12;   // 633
inline constexpr int64_t INSERT_SLOT_NO_DESIGNATION = 13; // 634

// Results of the check call besides 1 (the designation passed).
inline constexpr int32_t INSERT_CHECK_NO_COMPONENT = -2;
inline constexpr int32_t INSERT_CHECK_REJECTED = -4;
inline constexpr int32_t INSERT_CHECK_CALL_FAILED = -5;
inline constexpr int32_t INSERT_CHECK_NO_DESIGNATION = -6;

// The message of each result slot, and its class (1 an error, 4 a warning).
int64_t insert_slot_message(int64_t slot);
int64_t insert_slot_class(int64_t slot);

// All sixteen counts to 0.
void CLEAR_INSERT_CODES(Core& c);

// Classifies a call's outcome: a failure word counts slot 2 and rejects; a component code of the
// table counts its slot and rejects when below 50; any other code (0 included) is neither counted
// nor rejected by itself, but a given value of exactly 0 or a given text that is no valid
// designation rejects. Returns 1 (accept) or -1 (reject).
int32_t RECORD_INSERT_CODE(Core& c,
                           int32_t code,                           // in: the component's code
                           int32_t failure,                        // in: the call's result, 0 none
                           std::optional<double> value = {},       // in: the call's result value
                           std::optional<std::string_view> text = {});  // in: a returned designation

// Slots of class 1 whose count is above 0.
int64_t COUNT_INSERT_ERRORS(Core& c);

// Raises the message of every counted slot by its action word (recorded at once and the flag
// set to 1, or counted); the counts stay.
void REPORT_INSERT_ERRORS(Core& c, int64_t& fatal);

// 1 when the text (taken as 50 characters, blank-padded) is neither all blanks nor 'X' alone.
int64_t INSERT_NAME_VALID(std::string_view text);

// The text padded as the component takes it: cut at its first blank or zero character, the rest
// of the 50 characters 'X'.
FixedText<INSERT_NAME_LENGTH> pad_insert_name(std::string_view text);
// A designation as the host sees it: the text without its trailing blanks and then without its
// trailing run of 'X', blank-padded. A designation that ends in 'X' of its own loses that 'X'.
FixedText<INSERT_NAME_LENGTH> unpad_insert_name(std::string_view text);

// Pads the text into the designation buffer.
void SET_INSERT_NAME(Core& c, std::string_view text);
// The designation buffer without its padding.
FixedText<INSERT_NAME_LENGTH> GET_INSERT_NAME(Core& c);

// The phase set of a stream property record: phase 0 liquid (quality at most 1e-6), 1 vapour (at
// least 0.999999), 2 two-phase (counts slot 3); the vapour's density, viscosity, conductivity and
// specific heat for phase 1, the liquid's otherwise.
struct InsertPhaseSet {
    int64_t phase = 0;
    double density = 0.0, viscosity = 0.0, conductivity = 0.0, specific_heat = 0.0;
};
InsertPhaseSet PICK_PHASE_SET(Core& c, ArrayRef<const double> record);  // in: slots 1 to 30

// The plausibility call for the designation in the buffer (water at Re 20000 through 1 m of a
// tube of bore `bore`). Returns 1 when it passed, else one of the INSERT_CHECK_ results; the last
// result takes the call's failure word.
int32_t INSERT_CHECK_CALL(Core& c,
                          int64_t type,       // in: the entry's calculation type
                          double bore,        // in: m
                          int32_t& status,    // out: the component's code
                          int32_t& failure);  // out: the call's result

// The tube-side coefficient through the component, for the designation in the buffer. The wall
// state is the record's pressure at `wall_temperature`, filled for `stream`. Returns true when
// the coefficient took the component's value; a two-phase bulk or wall state makes no call.
bool INSERT_HTC_CALL(Core& c,
                     int64_t type, int64_t sub_code, int64_t pass,
                     double mass_flow,             // in: kg/s per tube
                     double bore, double length,   // in: m
                     int64_t stream,
                     ArrayRef<const double> record,  // in: the bulk state, slots 1 to 30
                     double wall_temperature,      // in: K
                     int32_t& status,              // out
                     double& coefficient);         // in/out: W/(m2 K)

// The pressure gradient through the component, with the bulk record and a second record for the
// wall viscosity. The pressure change starts as gradient x length. Returns true when both took the
// component's value (change = -result, gradient = -result / length).
bool INSERT_DP_CALL(Core& c,
                    int64_t type, int64_t sub_code, int64_t pass,
                    double mass_flow, double bore, double length,
                    ArrayRef<const double> record,
                    ArrayRef<const double> second_record,
                    int32_t& status,
                    double& pressure_change,  // out: Pa
                    double& gradient);        // in/out: Pa/m
// The same with the second record made here at the wall temperature, as the coefficient call does.
bool INSERT_STEP_DP_CALL(Core& c,
                         int64_t type, int64_t sub_code, int64_t pass,
                         double mass_flow, double bore, double length,
                         int64_t stream,
                         ArrayRef<const double> record,
                         double wall_temperature,
                         int32_t& status,
                         double& pressure_change,
                         double& gradient);

// The four states of a selection call, each a stream property record.
struct InsertSelectionStates {
    ArrayRef<const double> inlet, inlet_wall, outlet, outlet_wall;
};
// The designation for a duty: on acceptance the buffer and `designation` take the component's
// text; otherwise slot 12 counts. A status of 0 with a fouling resistance above 0.004 is taken as
// code 54. Returns true on acceptance.
bool INSERT_SELECT_CALL(Core& c,
                        int64_t tubes, int64_t passes,
                        double length, double bore, double maximum_pressure_drop, double mass_flow,
                        const InsertSelectionStates& states,
                        double fouling_resistance,
                        int32_t& status,
                        FixedText<INSERT_NAME_LENGTH>& designation);  // out

// The component's acceptance of the designation in the buffer; returns the classification.
int32_t INSERT_GEOMETRY_CALL(Core& c, double allowed, double rated, int32_t& status, int16_t& flag);

// The component's next designation; on acceptance it replaces the buffer and `designation`.
// Returns the classification.
int32_t INSERT_RENAME_CALL(Core& c,
                           double allowed, double rated,
                           FixedText<INSERT_NAME_LENGTH>& designation,  // out
                           int32_t& status);
}  // namespace wymo
