#pragma once
// The check of one input item of the exchange block, and the four accessors by which it reads and
// writes one cell of the twelve exchange tables and their status tables.
//
// One call of CHECK_ITEM_VALUE reads the item and its stored status, decides whether the value is
// given, supplies the caller's default or reports the missing item, tests a given value against a
// real range or a set of allowed integers, hands the checked value back in the caller's variables,
// counts in the caller's counter record, adds a check entry for every problem and writes the value
// and its status code back for the host. A section check is a sequence of such calls:
//
//   int64_t klass = 2;              // default 2: the caller's real default is taken when missing
//   double tube_od = 0.0254;        // m
//   int64_t tube_od_int = 0;
//   CHECK_ITEM_VALUE(c, EXCH_CODE_TUBE_TYPES, 110, 2, t, 0, IK_LENGTH, klass, tube_od, tube_od_int,
//                    0.001, 0.005, 0.2, 1.0, counters);
//
// Type codes: 0 or more a real range test whose number is the item's unit kind (16 an angle: the
// table holds radians, the limits and the caller's variables are in degrees); -3 an integer range
// test; any other negative code an integer list test against the four limits.
//
// Class codes, a sum: the units digit is the kind of item (0 required, 7 optional, 1-3 the three
// default rules); +10 silent (no entry, no write-back); +100, +200, +300 the host source offset
// added to the status written back; +1000 the input is ignored, a given value counts as missing.
//
// Status codes written back (before the source offset): 1-3 missing, that default rule applied;
// 4 accepted; 5 accepted with a warning (outside the normal range); 6 rejected; 7 optional and
// missing; 9 required and missing.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// Unit kinds of input items and of check-entry values (IK_; the UK_ kinds of the message
// tables are another numbering).
inline constexpr int64_t IK_NONE = 0;  // counts, ratios, percentages, speeds in rpm
inline constexpr int64_t IK_TEMPERATURE = 1;
inline constexpr int64_t IK_TEMPERATURE_DIFFERENCE = 2;
inline constexpr int64_t IK_DENSITY = 3;
inline constexpr int64_t IK_THERMAL_CONDUCTIVITY = 6;
inline constexpr int64_t IK_PRESSURE = 8;
inline constexpr int64_t IK_POWER = 10;
inline constexpr int64_t IK_MASS_FLOW = 11;
inline constexpr int64_t IK_LENGTH = 12;
inline constexpr int64_t IK_VOLUME_FLOW = 14;
inline constexpr int64_t IK_PER_LENGTH = 15;
inline constexpr int64_t IK_ANGLE = 16;
inline constexpr int64_t IK_VELOCITY = 17;
inline constexpr int64_t IK_HEAT_TRANSFER_COEFFICIENT = 18;
inline constexpr int64_t IK_FOULING_RESISTANCE = 19;
inline constexpr int64_t IK_MOMENTUM_FLUX = 23;

// Integer test type codes.
inline constexpr int64_t INTEGER_RANGE = -3;
inline constexpr int64_t INTEGER_LIST = -2;

// Item classes (the reduced class code) that the section checks compose: + 100, 200 or 300 set
// the item's source, 1100 marks a value written back.
inline constexpr int64_t CLASS_REQUIRED = 0;
inline constexpr int64_t CLASS_DEFAULT_1 = 1;  // a missing value stays missing
inline constexpr int64_t CLASS_DEFAULT_2 = 2;  // the real default is entered
inline constexpr int64_t CLASS_DEFAULT_3 = 3;  // the integer default is entered
inline constexpr int64_t CLASS_SILENT = 11;    // read into a work value only, no entry

// Item status codes (before the source offset).
inline constexpr int64_t ITEM_ACCEPTED = 4;
inline constexpr int64_t ITEM_WARNED = 5;
inline constexpr int64_t ITEM_REJECTED = 6;
inline constexpr int64_t ITEM_OPTIONAL_MISSING = 7;
inline constexpr int64_t ITEM_REQUIRED_MISSING = 9;

// Check codes of the entries the item check makes.
inline constexpr int64_t CHECK_OUTSIDE_NORMAL = 1;
inline constexpr int64_t CHECK_OUTSIDE_ABSOLUTE = 2;
inline constexpr int64_t CHECK_REQUIRED_MISSING = 3;
inline constexpr int64_t CHECK_NOT_ALLOWED = 4;

// What a CHECK_NOT_ALLOWED entry carries in its values 2-4 beside the value, so that its message
// can say what is allowed. A range, or a list without gaps of more than three members, goes as
// (lowest, highest, lowest - 1); a list of up to three members as its members in rising order,
// the last repeated to fill; any other list (four members with gaps) as (1, 0, 1), nothing said.
struct AllowedIntegers {
    bool known = false;
    bool range = false;           // lowest .. highest
    std::array<int64_t, 3> members{};  // rising; range: lowest and highest first
    int64_t count = 0;            // members of a list
};
std::array<double, 3> encode_allowed_integers(int64_t type_code, std::array<double, 4> limits);
AllowedIntegers decode_allowed_integers(double second, double third, double fourth);
inline constexpr int64_t CHECK_OPTIONAL_MISSING = 7;

// The integers of the input: to the nearest integer, halves away from zero (2.5 gives 3, -2.5
// gives -3); a value strictly between -0.5 and 0.5 gives 0. Beyond the 64-bit range the result
// saturates, and an unordered value gives 0.
int64_t nearest_integer(double x);

// One cell of exchange table `table_code` (1-12) and of its status table. Tables 5 and 9 take
// three indices (field, tube type, record position), the others two; i3 is not read there. A table
// code outside 1-12 reads 0 and writes nothing; an index outside the table's shape is a
// programming error (CoreError).
double GET_ITEM_VALUE(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3);
int64_t GET_ITEM_STATUS(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3);
void SET_ITEM_VALUE(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3, double value);
void SET_ITEM_STATUS(Core& c, int64_t table_code, int64_t i1, int64_t i2, int64_t i3, int64_t status);

// Checks one item (see the head of this file). No result: the caller reads its variables and,
// where it must react, counters.last_result (0 accepted, -1 warning, 1 error, -2 missing). A class
// whose reduced value is not one of 0-3, 7, 10-13, 17 is a programming error (CoreError).
void CHECK_ITEM_VALUE(Core& c,
                      int64_t table_code,      // in: 1-12
                      int64_t record,          // in: deck record number, e.g. 105
                      int64_t field,           // in: 1-6 (the column in tables 10-12)
                      int64_t case_index,      // in: tube type, curve point, row or insert; 0 none
                      int64_t label_position,  // in: the label among its record's six; 0 the field
                      int64_t type_code,       // in: unit kind (>= 0), -3 integer range, else list
                      int64_t& class_code,     // in/out: the class; returns reduced below 100
                      double& real_value,      // in: the real default; out: the checked value
                      int64_t& integer_value,  // in: the integer default; out: the checked integer
                      double absolute_min,     // in: limits, in the item's SI unit (degrees
                      double normal_min,       //     for an angle); for an integer list the
                      double normal_max,       //     four allowed values
                      double absolute_max,
                      CHECK_COUNTERS& counters);  // in/out

// An input item: its exchange table, record and field.
struct CheckedItemPlace {
    int64_t table_code;
    int64_t record;
    int64_t field;
};

// While it lives, the findings that the item checks make on a range or list (outside the normal
// or absolute range, not an allowed integer) name the item their limits were derived from, with
// that item's state as its own check left it: given, missing or refused. A reader then sees that
// "allowed 1 .. 1" comes from a missing tube count rather than from the item it stands on. Where
// the item's own finding already names an item that is missing or refused (rows refused because
// the tube count is missing), that first cause is named instead. Scopes nest; the outer source
// comes back when the inner one ends.
//   const LimitsDerivedFrom from_tubes(c, {{EXCH_CODE_GEOMETRY, 109, 1}});
class LimitsDerivedFrom {
public:
    // One item is named whatever its state; of several, the first that is missing or refused,
    // and none while all are in order (no one of them alone sets the limits then). An item that
    // has not been checked is not named.
    LimitsDerivedFrom(Core& c, std::initializer_list<CheckedItemPlace> items);
    ~LimitsDerivedFrom();
    LimitsDerivedFrom(const LimitsDerivedFrom&) = delete;
    LimitsDerivedFrom& operator=(const LimitsDerivedFrom&) = delete;

private:
    Core& c_;
    int64_t previous_[3];
};

}  // namespace wymo
