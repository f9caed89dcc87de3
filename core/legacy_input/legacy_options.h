#pragma once
// The options step of the older input route: the calculation mode and program word, the heat
// direction, the counts the case cannot do without, the x-side method, the bundle layout, the
// tube and fin dimensions, and the defaults of the design limits and the structure. Items it
// defaults or corrects get flag 3, items in fatal error flag 4; a fatal message sets the status
// word to 1 and the checks go on, except for the three conditions that end the step at once.
#include <cstdint>

namespace wymo {

struct Core;
struct DeckArrays;
struct LegacyRouteSteps;

// value is set when above the marker (a NaN counts as set): then nothing changes. Otherwise it
// becomes the default, or inch_default when standard equals 2.0 exactly, with flag 3; the
// default is stored even when it is itself the marker or below.
void LEGACY_SET_DEFAULT(double& value, int64_t& flag, double standard, double default_value, double inch_default);

// The arguments of LEGACY_DEFAULTS_A in its order, filled by name at the call: each item with its
// flag, both the caller's storage, written in place (flag 3 where the item was defaulted).
struct LegacyTubeDefaultsArgs {
    double standard;          // in: dimensional standard, 2.0 the inch sizes
    double& OD;               // in/out: tube outside diameter, m
    int64_t& OD_flag;         // in/out
    double& ID;               // in/out: tube inside diameter, m
    int64_t& ID_flag;         // in/out
    double& wall;             // in/out: tube wall thickness, m
    int64_t& wall_flag;       // in/out
    double OD1;               // in: outside diameter of tube type 1, m
    double ID1;               // in: inside diameter of tube type 1, m
    double wall1;             // in: wall thickness of tube type 1, m
    double& fin_type;         // in/out: fin type code
    int64_t& fin_type_flag;   // in/out
    double& tip;              // in/out: fin tip diameter, m
    int64_t& tip_flag;        // in/out
    double& thickness;        // in/out: fin thickness, m
    int64_t& thickness_flag;  // in/out
    double& frequency;        // in/out: fins per metre, 1/m
    int64_t& frequency_flag;  // in/out
    double& root;             // in/out: fin root diameter, m
    int64_t& root_flag;       // in/out
    double& material;         // in/out: fin material code
    int64_t& material_flag;   // in/out
};

// Defaults and derives the tube and fin dimensions of one tube type. OD1, ID1 and wall1 are the
// values of tube type 1 (a missing item of a later type takes the positive type-1 value).
void LEGACY_DEFAULTS_A(const LegacyTubeDefaultsArgs& a);

// Checks the fins of one tube type against the tube and the transverse pitch and corrects what
// it can. method_code: the x-side method after its choice; method_item: item 110.6.
void LEGACY_DEFAULTS_B(Core& c,
                       double fin_type, double tube_shape, int64_t method_code, double pitch,
                       double& method_item, int64_t& method_flag,
                       double& tip, int64_t& tip_flag,
                       double& root, int64_t& root_flag,
                       double OD, double frequency,
                       double& thickness, int64_t& thickness_flag,
                       int64_t unit_set,
                       int64_t& status);  // in/out: 1 on a fatal message

// The options step on the given deck arrays (values in SI, the marker where nothing was given):
// the mode and options, then the heat balance, pressures, distribution, humidity, nozzles,
// property levels and inserts. Ends early at 576, 577 and 573.
// Writes JOPTNQ, JPROGQ, the heat direction, JLYBNQ, the balance start, the inlet saturation
// words, the reference pressures and the insert passes besides the arrays and their flags.
void LEGACY_DECK_TO_OPTIONS(Core& c, DeckArrays& d, int64_t& status);

// The step as the route calls it: on the route's own working arrays.
void legacy_options_step(Core& c, int64_t& status);

// Puts the step into the route's options hook; whoever drives the route calls it once.
void install_legacy_options(LegacyRouteSteps& steps);

}  // namespace wymo
