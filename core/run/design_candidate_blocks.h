#pragma once
// The accepted candidates of a design search (and the calculated case of the other modes, as
// candidate 1): 21 columns of 500 rows, column after column, row n the candidate numbered n.
// Columns 8, 9 and 12 to 15 hold 64-bit integers, the others reals in SI. Rows past the last
// accepted candidate hold the marker (-32767 in the integer columns), as a fresh core does.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/missing.h"

namespace wymo {

inline constexpr int64_t MAX_DESIGN_CANDIDATES = 500;
inline constexpr int64_t DESIGN_CANDIDATE_COLUMNS = 21;

using CandidateReals = FArray<double, MAX_DESIGN_CANDIDATES>;
using CandidateIntegers = FArray<int64_t, MAX_DESIGN_CANDIDATES>;

struct DESIGN_CANDIDATE_TABLE {
#define WYMO_CANDIDATE_REALS(NAME) CandidateReals NAME = filled<CandidateReals>(MISSING_VALUE);
#define WYMO_CANDIDATE_INTEGERS(NAME) CandidateIntegers NAME = filled<CandidateIntegers>(MISSING_INTEGER);
    WYMO_CANDIDATE_REALS(tube_length)              // 1  ZDTUTQ
    WYMO_CANDIDATE_REALS(actual_area)              // 2  ARTFTW
    WYMO_CANDIDATE_REALS(required_area)            // 3  ARTFTW x HTFACW
    WYMO_CANDIDATE_REALS(area_ratio)               // 4  1 / HTFACW
    WYMO_CANDIDATE_REALS(tube_side_pressure_drop)  // 5
    WYMO_CANDIDATE_REALS(x_side_pressure_drop)     // 6
    WYMO_CANDIDATE_REALS(unit_fan_power)           // 7
    WYMO_CANDIDATE_INTEGERS(tubes_per_bundle)      // 8  NTUBNQ
    WYMO_CANDIDATE_INTEGERS(tube_rows)             // 9  NTURWQ
    WYMO_CANDIDATE_REALS(tube_side_drop_ratio)     // 10 column 5 / allowed drop
    WYMO_CANDIDATE_REALS(x_side_drop_ratio)        // 11 column 6 / allowed drop
    WYMO_CANDIDATE_INTEGERS(passes)                // 12 NTSPSQ
    WYMO_CANDIDATE_INTEGERS(bays)                  // 13 NBYUNQ
    WYMO_CANDIDATE_INTEGERS(bundles_per_bay)       // 14 NBNBYQ
    WYMO_CANDIDATE_INTEGERS(fans_per_bay)          // 15 NFABYQ
    WYMO_CANDIDATE_REALS(price)                    // 16 total price of the unit
    WYMO_CANDIDATE_REALS(unit_fan_power_copy)      // 17 copy of column 7
    WYMO_CANDIDATE_REALS(operating_cost)           // 18
    WYMO_CANDIDATE_REALS(x_side_flow)              // 19 GFARUU
    WYMO_CANDIDATE_REALS(air_outlet_temperature)   // 20
    WYMO_CANDIDATE_REALS(face_velocity)            // 21 VUFACW
#undef WYMO_CANDIDATE_REALS
#undef WYMO_CANDIDATE_INTEGERS
    // The main routine's words after the columns: the number the next accepted candidate takes
    // (1 at the start of a call) and the last accepted candidate (0 before the first).
    int64_t candidate_counter = 1;
    int64_t last_accepted_candidate = 0;
    // The swept search (mode 13): the row of the best step's last accepted candidate (0 while
    // none) with the lowest value and the highest face velocity met so far, the outlet
    // temperature of the current step (the design search's outlet temperature in mode 12), the
    // duty kept for the steps, and the design-candidate proposal's step and state words.
    int64_t best_series_step = 0;
    double best_low_value = 1e20;
    double best_high_value = -1e20;
    double current_outlet_temperature = MISSING_VALUE;
    double kept_duty = MISSING_VALUE;
    int64_t proposal_step = 1;
    int64_t search_state = 0;
    // What the search made of each recorded candidate, for the reader of the table: the
    // requirements it fell short of as CANDIDATE_SHORT_* bits, 0 when it met them all, the marker
    // in the rows not recorded (and in every row outside the design search). Set when the row is
    // recorded, from the results the search judges the candidate by; rebuilt for every case.
    CandidateIntegers shortfalls = filled<CandidateIntegers>(MISSING_INTEGER);
    // The row reported as the design: the last recorded candidate when the case ends with its
    // results; 0 while none, and when the search ended without a design or was stopped.
    int64_t design_candidate = 0;
};
static_assert(offsetof(DESIGN_CANDIDATE_TABLE, candidate_counter) ==
              DESIGN_CANDIDATE_COLUMNS * MAX_DESIGN_CANDIDATES * 8);
static_assert(offsetof(DESIGN_CANDIDATE_TABLE, tubes_per_bundle) == 7 * MAX_DESIGN_CANDIDATES * 8);
static_assert(offsetof(DESIGN_CANDIDATE_TABLE, face_velocity) == 20 * MAX_DESIGN_CANDIDATES * 8);

// The requirements of the design search, as bits of a row's shortfalls: the finned area short of
// the area required with the input's excess; the tube-side or x-side pressure drop, the fan power,
// the face velocity or the tube-side velocity above its limit.
inline constexpr int64_t CANDIDATE_SHORT_AREA = 1;
inline constexpr int64_t CANDIDATE_SHORT_TUBE_DROP = 2;
inline constexpr int64_t CANDIDATE_SHORT_XSIDE_DROP = 4;
inline constexpr int64_t CANDIDATE_SHORT_FAN_POWER = 8;
inline constexpr int64_t CANDIDATE_SHORT_FACE_VELOCITY = 16;
inline constexpr int64_t CANDIDATE_SHORT_TUBE_VELOCITY = 32;

constexpr bool is_integer_candidate_column(int64_t column) {
    return column == 8 || column == 9 || (column >= 12 && column <= 15);
}

}  // namespace wymo
