#pragma once
// The host's unit code for each unit kind of a message parameter. Two vocabularies of kinds
// exist: the message tables' kinds 1-40 and the input kinds 1-25 that check-list entries and
// calculation events carry. A kind of 0 or below, or beyond its table, has no unit (code 0).
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

inline constexpr FArray<int64_t, 40> MESSAGE_UNIT_CODES{
     1,  3, 11, 12,  0, 14, 22, 21, 35, 16,   // kinds  1-10
     0, 23, 23, 47, 17, 15, 18, 19, 20, 13,   // kinds 11-20
     0, 66,  0, 40, 74, 47, 47,  9, 18, 41,   // kinds 21-30
     0,  0,  0,  5,  0,  0, 28,  6, 30, 10};  // kinds 31-40
static_assert(MESSAGE_UNIT_CODES(6) == 14 && MESSAGE_UNIT_CODES(28) == 9 && MESSAGE_UNIT_CODES(40) == 10);

inline constexpr FArray<int64_t, 25> INPUT_UNIT_CODES{
    11, 10, 17, 15, 18, 19, 20, 23, 13, 14,   // kinds  1-10
    12,  1,  3,  6, 74, 64, 16, 22, 21, 35,   // kinds 11-20
    28, 68, 30, 66,  2};                      // kinds 21-25
static_assert(INPUT_UNIT_CODES(1) == 11 && INPUT_UNIT_CODES(12) == 1 && INPUT_UNIT_CODES(25) == 2);

// Unit kinds of the message tables that raising routines name (the quantity each stands for).
inline constexpr int64_t UK_NONE = 0;
inline constexpr int64_t UK_SMALL_LENGTH = 1;               // mm or in
inline constexpr int64_t UK_AREA = 2;
inline constexpr int64_t UK_TEMPERATURE = 3;
inline constexpr int64_t UK_MASS_FLOW = 4;
inline constexpr int64_t UK_MASS_FLUX = 5;
inline constexpr int64_t UK_HEAT_DUTY = 6;
inline constexpr int64_t UK_VELOCITY = 10;
inline constexpr int64_t UK_PRESSURE = 12;                  // absolute pressure
inline constexpr int64_t UK_PRESSURE_DIFFERENCE = 13;
inline constexpr int64_t UK_SMALL_PRESSURE_DIFFERENCE = 14;
inline constexpr int64_t UK_LENGTH = 28;                    // m or ft
inline constexpr int64_t UK_MOMENTUM_FLUX = 39;             // rho v squared
inline constexpr int64_t UK_TEMPERATURE_DIFFERENCE = 40;

// Host unit code of a message-table unit kind.
constexpr int64_t message_unit_code(int64_t kind) {
    return (kind >= 1 && kind <= 40) ? MESSAGE_UNIT_CODES(kind) : 0;
}
// Host unit code of an input unit kind (check-list entries, calculation events).
constexpr int64_t input_unit_code(int64_t kind) {
    return (kind >= 1 && kind <= 25) ? INPUT_UNIT_CODES(kind) : 0;
}

}  // namespace wymo
