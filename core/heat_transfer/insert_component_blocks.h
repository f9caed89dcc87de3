#pragma once
// The area of the tube-insert component client. The engine class reads the insert results from
// it in place and fills the previous part numbers from the host.
#include <array>
#include <cstdint>
#include <functional>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/missing.h"

namespace wymo {

inline constexpr int64_t INSERT_ENTRIES = 3;  // one entry per insert selection
inline constexpr int64_t INSERT_NAME_LENGTH = 50;
inline constexpr int64_t INSERT_RESULT_SLOTS = 16;   // counted component outcomes
inline constexpr int64_t INSERT_RESULT_QUANTITIES = 5;

using InsertNames = FArray<char, INSERT_NAME_LENGTH, INSERT_ENTRIES>;  // column j: name j

struct INSERT_COMPONENT_BLOCK {
    FArray<char, INSERT_NAME_LENGTH> designation_buffer{};  // as the designation calls send it
    FArray<int64_t, INSERT_RESULT_SLOTS> result_counts{};
    InsertNames result_part_numbers{};  // blank-padded; a zero character first means none
    // Row j the insert selection j; columns 1 calculated pressure drop, 2 first pass, 3 last
    // pass, 4 mean calculated heat-transfer coefficient, 5 number of tubes.
    FArray<double, INSERT_ENTRIES, INSERT_RESULT_QUANTITIES> result_table =
        filled<FArray<double, INSERT_ENTRIES, INSERT_RESULT_QUANTITIES>>(MISSING_VALUE);
    // The part numbers an earlier selection chose, as the host passes them back; every character
    // is a zero character until the first write.
    InsertNames previous_part_numbers{};
};

// The arguments of the component's general calculation (its tenth method), in the order it takes
// them: the host's 20 values rearranged, the text, and two words of the client's own.
struct InsertGeneralCall {
    int32_t code = 0;              // host value 1 (truncated) + 20
    double value_2 = 0.0;
    int32_t value_3 = 0;           // truncated
    double value_4 = 0.0;
    int32_t value_5 = 0;           // truncated
    std::array<double, 13> reals{};  // host values 6, 7, 8, 9, 13, 14, 10, 15, 0.0, 11, 16, 12, 17
    std::array<char, INSERT_NAME_LENGTH> text{};
    double value_19 = 0.0;
    double value_20 = 0.0;
    int16_t flag = -1;
    double span = 0.0;             // twice the larger of values 19 and 2
};

// A failure code of the component's kind (negative, as its failures are): the component is not
// installed. The default creation answers it.
inline constexpr int32_t INSERT_COMPONENT_NOT_AVAILABLE = -2147221164;

// The outside tube-insert calculation component, as the engine installs it in Core. Tests and
// hosts that have a component replace the calls; without one, creation fails with
// INSERT_COMPONENT_NOT_AVAILABLE and no other call is made.
struct InsertComponentService {
    // Makes the instance; 0 on success, a negative failure code otherwise.
    std::function<int32_t()> create = [] { return INSERT_COMPONENT_NOT_AVAILABLE; };
    // The general calculation; returns the call's result code (0 success, negative failure).
    std::function<int32_t(const InsertGeneralCall&)> general_calculation = [](const InsertGeneralCall&) {
        return INSERT_COMPONENT_NOT_AVAILABLE;
    };
    // Releases the instance.
    std::function<void()> release = [] {};
};

// The client's hold on the component: at most one instance, kept for the life of the core.
struct INSERT_COMPONENT_STATE {
    InsertComponentService service;
    int32_t instance_count = 0;       // live instances, 0 or 1
    int32_t last_result = -1;         // of the last creation; -1 after a reset
    int32_t pass_through_result = 0;  // of the last general call; once negative it stays
};

}  // namespace wymo
