#pragma once
// Flow regime of a two-phase step and its map coordinates: the Taitel and Dukler horizontal map,
// the Hewitt and Roberts vertical upflow map (momentum fluxes) and a vertical downflow map in
// superficial velocities.
#include <array>
#include <cstdint>
#include <string_view>

namespace wymo {

// Regime codes 0 to 26 and their six-character names; 6 to 10 and 16 to 20 are blank.
inline constexpr int64_t FLOW_REGIME_CODES = 27;
inline constexpr int64_t FLOW_REGIME_NAME_LENGTH = 6;
inline constexpr std::array<std::string_view, FLOW_REGIME_CODES> FLOW_REGIME_NAMES = {
    "UNSPEC", "STRSMO", "STRWAV", "ANDSLQ", "INTMIT", "DISBUB", "      ", "      ", "      ",
    "      ", "      ", "ANNULR", "WSANLR", "CHURN ", "BUBSLG", "BUBBLY", "      ", "      ",
    "      ", "      ", "      ", "ANNULR", "OSCLRY", "BUBSLG", "OUTRNG", "SNGLIQ", "SNGVAP"};
inline constexpr int64_t REGIME_OUTSIDE_MAP = -1;   // returned; the report shows 24
inline constexpr int64_t REGIME_OUT_OF_RANGE = 24;
inline constexpr int64_t REGIME_SINGLE_LIQUID = 25;
inline constexpr int64_t REGIME_SINGLE_VAPOUR = 26;

// Map codes of VERTICAL_FLOW_MAPS.
inline constexpr int64_t MAP_DOWNFLOW = 2;
inline constexpr int64_t MAP_UPFLOW = 3;

// The six-character name of a regime code; a code outside 0-26 reads as "OUTRNG".
std::string_view flow_regime_name(int64_t code);

// Map by orientation o: |o| < 0.5 horizontal (codes 1-5), o >= 0.5 upflow (11-15), o <= -0.5
// downflow (21-23); a point outside its map gives -1. f_l and f_v are the liquid-only and
// vapour-only Fanning factors of the caller.
void FLOW_PATTERN_MAP(double rho_l, double rho_v, double mu_l, double mu_v, double x, double G,
                      double orientation, double f_l, double f_v, double d,
                      double& map_X,     // out
                      double& map_Y,     // out
                      int64_t& regime);  // out

// Taitel and Dukler: code 1 to 5, 6 outside the map.
void HORIZONTAL_FLOW_MAP(double X, double F, double K, double T, int64_t& code);

// Map code 2 (downflow, a = j_l, b = j_v): 1 to 3, 4 outside; map code 3 (upflow, p = rho_l j_l^2,
// q = rho_v j_v^2): 1 to 5, 6 outside.
void VERTICAL_FLOW_MAPS(int64_t map_code, double abscissa, double ordinate, int64_t& code);

}  // namespace wymo
