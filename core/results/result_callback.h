#pragma once
// How the core hands its result areas to the engine at the end of an executed run: the context
// record that names the engine, and the callback's argument list. The engine installs the
// callback; the core never writes a result to the host itself.
#include <array>
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/capacities.h"

namespace wymo {

struct Core;

// Built by the engine for each call of the main routine.
struct ContextRecord {
    // 1 run kind (1 import, 2 check, 3 execute), 2 zero, 3 the address of the engine object,
    // 4 the run mode with its sign (-1 until the first execution has settled it).
    FArray<int64_t, 4> words{};
    // What the callbacks receive: word 2, with word 3 right after it.
    const int64_t* callback_words() const { return &words(2); }
};

inline constexpr int64_t RUN_KIND_EXECUTE = 3;

// The callback's arguments 2 to 121 in order (argument 1 is the context). Each area is passed by
// the address of its first element; the callback copies eight-byte words (characters for the
// material names) and converts nothing, so integer areas arrive bit for bit.
struct ResultCallbackArgs {
    std::array<const void*, 122> area{};  // area[n]: argument n; 0, 1 and 94 stay empty
    int64_t material_name_length = 24;    // argument 94, passed by value and not stored
};

// Where each group of the argument list starts.
namespace result_argument {
inline constexpr int64_t FINAL_ARRAYS = 2;          // 10 arrays of 100 reals
inline constexpr int64_t INLET_ENTHALPY = 12;       // SHTSIU
inline constexpr int64_t OUTLET_ENTHALPY = 13;      // SHTSOU
inline constexpr int64_t CANDIDATE_COLUMNS = 14;    // 19 columns of 500
inline constexpr int64_t PASS_PRESSURE_DROPS = 33;  // 4 columns of 50 reals
inline constexpr int64_t TUBE_WALL = 37;            // 14 columns of 1000
inline constexpr int64_t POINT_TABLES = 51;         // 42 tables of 2500
inline constexpr int64_t MATERIAL_NAMES = 93;       // 6 x 24 characters
inline constexpr int64_t NAME_LENGTH = 94;         // by value, not stored
inline constexpr int64_t PROFILE_CURVES = 95;       // 24 curves of 12 reals
inline constexpr int64_t MESSAGE_CATEGORIES = 119;  // 50 integers
inline constexpr int64_t PASS_TABLES = 120;         // 2 tables of 81 reals
inline constexpr int64_t LAST = 121;
}  // namespace result_argument

// The final result arrays in the order of arguments 2 to 11, and the design-candidate columns in
// the order of arguments 14 to 32.
inline constexpr int64_t FINAL_ARRAYS_HANDED_OVER[10] = {2, 4, 1, 3, 5, 6, 7, 8, 9, 10};
inline constexpr int64_t CANDIDATE_COLUMNS_HANDED_OVER[19] = {1,  2,  3,  4,  5,  10, 6, 11, 16, 17,
                                                              18, 19, 20, 21, 8,  9,  12, 13, 14};

// context_words points at word 2 of the context record.
using ResultCallback = void (*)(const int64_t* context_words, const ResultCallbackArgs& args);

// The core's result areas in the order of the argument list: the final result arrays, the
// enthalpies, the design-candidate columns, the per-pass pressure drops, the tube wall table, the
// 42 per-point tables that reach the host, the material names, the profile curves, the message
// categories and the two pass tables.
ResultCallbackArgs gather_result_areas(Core& c);

}  // namespace wymo
