#pragma once
// The area of the tube-insert component client. The engine class reads the insert results from
// it in place and fills the previous part numbers from the host.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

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

// A designation as the component takes and gives it: 50 characters, no terminator.
using InsertName = std::array<char, INSERT_NAME_LENGTH>;

// What the pressure-change call (the component's second method) takes, in its order.
struct InsertPressureCall {
    int32_t code = 0;      // the entry's calculation type + 20
    int16_t sub_code = 0;
    int32_t pass = 0;
    double mass_flow = 0.0;        // kg/s through one tube
    double bore = 0.0;             // m
    double bulk_viscosity = 0.0;   // Pa s
    double wall_viscosity = 0.0;   // Pa s
    double density = 0.0;          // kg/m3
    double length = 0.0;           // m
    InsertName designation{};
};

// What the coefficient call (the third method) takes, in its order.
struct InsertCoefficientCall {
    int32_t code = 0;      // the entry's calculation type + 20
    int16_t sub_code = 0;
    int32_t pass = 0;
    double mass_flow = 0.0;        // kg/s through one tube
    double bore = 0.0;             // m
    double length = 0.0;           // m
    double specific_heat = 0.0;    // J/(kg K)
    double conductivity = 0.0;     // W/(m K)
    double bulk_viscosity = 0.0;   // Pa s
    double wall_viscosity = 0.0;   // Pa s
    InsertName designation{};
};

// What the selection call (the sixth method) takes, in its order.
struct InsertSelectionCall {
    int16_t tubes = 0;
    int16_t passes = 0;
    double length = 0.0;                  // m
    double bore = 0.0;                    // m
    double maximum_pressure_drop = 0.0;   // Pa
    double mass_flow = 0.0;               // kg/s
    double inlet_viscosity = 0.0, outlet_viscosity = 0.0;            // Pa s
    double inlet_wall_viscosity = 0.0, outlet_wall_viscosity = 0.0;  // Pa s
    double inlet_density = 0.0, outlet_density = 0.0;                // kg/m3
    double fouling_resistance = 0.0;      // m2 K/W
};

// A failure code of the component's kind (negative, as its failures are): the component is not
// installed. The default creation answers it.
inline constexpr int32_t INSERT_COMPONENT_NOT_AVAILABLE = -2147221164;

// The outside tube-insert calculation component, as the engine installs it in Core. Tests and
// hosts that have a component replace the calls; without one, creation fails with
// INSERT_COMPONENT_NOT_AVAILABLE and no other call is made. Every method returns the call's
// result code (0 or positive success, negative failure); `status` is the component's own code
// (0 none), which the client classifies into the result slots. An out text may have any length:
// the client blank-pads or cuts it to 50 characters.
struct InsertComponentService {
    // Makes the instance; 0 on success, a negative failure code otherwise.
    std::function<int32_t()> create = [] { return INSERT_COMPONENT_NOT_AVAILABLE; };
    // Method 2: the pressure change over the length (negative for a drop), Pa.
    std::function<int32_t(const InsertPressureCall&, int32_t& status, double& result)> pressure_change =
        [](const InsertPressureCall&, int32_t&, double&) { return INSERT_COMPONENT_NOT_AVAILABLE; };
    // Method 3: the tube-side coefficient, W/(m2 K).
    std::function<int32_t(const InsertCoefficientCall&, int32_t& status, double& result)> coefficient =
        [](const InsertCoefficientCall&, int32_t&, double&) { return INSERT_COMPONENT_NOT_AVAILABLE; };
    // Method 4: proposes the designation after `designation`, given the allowed and the rated
    // pressure drop; `designation` is in/out as the component keeps it.
    std::function<int32_t(double allowed, double rated, InsertName& designation, int32_t& status,
                          std::string& next)>
        rename = [](double, double, InsertName&, int32_t&, std::string&) { return INSERT_COMPONENT_NOT_AVAILABLE; };
    // Method 5: whether the designation is accepted; the lowest bit of `flag` says yes.
    std::function<int32_t(const InsertName& designation, double allowed, double rated, int32_t& status,
                          int16_t& flag)>
        acceptance = [](const InsertName&, double, double, int32_t&, int16_t&) {
            return INSERT_COMPONENT_NOT_AVAILABLE;
        };
    // Method 6: the designation for a duty.
    std::function<int32_t(const InsertSelectionCall&, int32_t& status, std::string& designation)> selection =
        [](const InsertSelectionCall&, int32_t&, std::string&) { return INSERT_COMPONENT_NOT_AVAILABLE; };
    // Method 10: the general calculation.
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
    int32_t last_result = -1;         // of the last creation or check call; -1 after a reset
    int32_t pass_through_result = 0;  // of the last general call; once negative it stays
};

}  // namespace wymo
