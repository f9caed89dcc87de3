#pragma once
// The built-in component tables of the property package: the five-character keys that turn a
// component name into a databank code, the numbers of the same 40 components in the two outside
// databanks (PPDS and DIPPR), and the binary interaction coefficients of the pairs among them.
// The databank code of a component is its index 1-40 here, the code the NEL40 databank takes.
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"

namespace wymo {

inline constexpr int64_t DATABANK_COMPONENTS = 40;
inline constexpr int64_t COMPONENT_CODE_KEYS = 100;
inline constexpr int64_t COMPONENT_KEY_LENGTH = 5;

// Entries 1-40 the name keys (index = databank code), 41-80 the formula keys (entry 40 + i stands
// for component i), 81-91 further keys, 92-99 blank (they never match), 100 a petroleum fraction.
// Upper case, padded with blanks to five characters.
inline constexpr FArray<std::string_view, COMPONENT_CODE_KEYS> COMPONENT_CODE_TABLE{
    "WATER", "AIR  ", "HYDRO", "HELIU", "NITRO", "OXYGE", "CHLOR", "ARGON", "AMMON", "HCHLO",  //  1-10
    "HSULP", "CMONO", "CDIOX", "SDIOX", "METHA", "ETHAN", "PROPA", "BUTAN", "ISOBU", "PENTA",  // 11-20
    "HEXAN", "HEPTA", "OCTAN", "NONAN", "DECAN", "ETHEN", "PROPE", "BUTEN", "BUTAD", "CYCLO",  // 21-30
    "BENZE", "TOLUE", "METHO", "ETHOL", "ETHGL", "R12  ", "R13  ", "R22  ", "R113 ", "R114 ",  // 31-40
    "H2O  ", "LUFT ", "H2   ", "HE   ", "N2   ", "O2   ", "CL2  ", "AR   ", "NH3  ", "HCL  ",  // 41-50
    "H2S  ", "CO   ", "CO2  ", "SO2  ", "CH4  ", "C2H6 ", "C3H8 ", "C4H10", "CCH34", "C5H12",  // 51-60
    "C6H14", "C7H16", "C8H18", "C9H20", "C10H2", "C2H4 ", "C3H6 ", "C4H8 ", "C4H6 ", "C6H12",  // 61-70
    "C6H6 ", "C7H8 ", "CH3OH", "C2H5O", "C2H4O", "CCL2F", "CCLF3", "CCLF2", "C2CL3", "C2CL4",  // 71-80
    "STEAM", "ETHYL", "PROPY", "BUT-1", "BUTA-", "C-HEX", "H20  ", "MEOH ", "ALCOH", "ETOH ",  // 81-90
    "GLYCO", "     ", "     ", "     ", "     ", "     ", "     ", "     ", "     ", "PETRO"}; // 91-100

inline constexpr int64_t FIRST_FURTHER_KEY = 81;
inline constexpr int64_t LAST_FURTHER_KEY = 91;
inline constexpr int64_t PETROLEUM_KEY = 100;

// The component each further key (entries 81-91) stands for.
inline constexpr FArray<int64_t, LAST_FURTHER_KEY - FIRST_FURTHER_KEY + 1> FURTHER_KEY_COMPONENTS{
    1, 26, 27, 28, 29, 30, 1, 33, 34, 34, 35};

// Numbers of the components in the outside databanks, by databank code. Index 0, no component
// (a petroleum fraction), gives 9999.
inline constexpr int64_t NO_OUTSIDE_NUMBER = 9999;
inline constexpr FArrayB<int64_t, Dim<0, DATABANK_COMPONENTS>> PPDS_NUMBERS{
    9999,                                              //  0
      63,    3,   38,  449,   51,   55,  154,  362,   70,  155,   //  1-10
     163,   13,   77,  228,   41,   30,   57,    8,   48,   56,   // 11-20
      37,   35,   53,   52,   20,   34,   58,    9,    7,   15,   // 21-30
       5,   61,  146,   93,   96,  431,  433,  369,  443,  435};  // 31-40
inline constexpr FArrayB<int64_t, Dim<0, DATABANK_COMPONENTS>> DIPPR_NUMBERS{
    9999,                                              //  0
    1921,  915,  902,  913,  905,  901,  918,  914, 1911, 1904,   //  1-10
    1922,  908,  909,  910,    1,    2,    3,    5,    4,    7,   // 11-20
      11,   17,   27,   46,   56,  201,  202,  204,  303,  137,   // 21-30
     501,  502, 1101, 1102, 1201, 1601, 1606, 1604, 2655, 1609};  // 31-40

// One binary pair: key = smaller databank code x 100 + larger code, and its coefficient k.
struct BinaryPair {
    int64_t key;
    double k;
};

inline constexpr int64_t BINARY_PAIRS = 87;
inline constexpr FArray<BinaryPair, BINARY_PAIRS> BINARY_PAIR_TABLE{{
    // water
    {109, -0.274}, {113, -0.03}, {133, -0.09},
    // hydrogen
    {305, 0.079}, {312, 0.091}, {313, -0.343}, {315, -0.03}, {316, -0.173},
    // nitrogen
    {506, -0.014}, {508, -0.002}, {509, 0.226}, {511, 0.177}, {512, 0.011}, {513, -0.025},
    {515, 0.028}, {516, 0.032}, {517, 0.085}, {521, 0.151}, {526, 0.067}, {527, 0.063},
    // oxygen, argon
    {608, 0.016}, {809, 0.334}, {815, 0.039},
    // hydrogen sulphide, carbon monoxide
    {1112, 0.062}, {1113, 0.098}, {1119, 0.053}, {1215, 0.024},
    // carbon dioxide
    {1315, 0.101}, {1317, 0.128}, {1318, 0.145}, {1319, 0.144}, {1320, 0.128}, {1321, 0.117},
    {1325, 0.129}, {1330, 0.13}, {1331, 0.077}, {1333, 0.017}, {1336, 0.049},
    // methane
    {1516, -0.004}, {1517, 0.012}, {1518, 0.023}, {1519, 0.028}, {1520, 0.025}, {1521, 0.036},
    {1522, 0.034}, {1523, 0.047}, {1524, 0.048}, {1525, 0.04}, {1526, 0.021}, {1530, 0.035},
    // ethane
    {1617, -0.003}, {1618, 0.007}, {1619, -0.009}, {1620, 0.007}, {1621, -0.044}, {1622, 0.004},
    {1623, 0.017}, {1625, 0.015}, {1626, 0.007}, {1627, 0.002}, {1630, 0.014}, {1631, 0.028},
    // propane
    {1718, 0.0}, {1719, -0.009}, {1720, 0.025}, {1721, -0.004}, {1722, 0.006}, {1725, 0.0},
    {1727, 0.003}, {1731, 0.02},
    // butane, isobutane
    {1819, -0.001}, {1820, 0.02}, {1821, -0.012}, {1822, 0.001}, {1826, 0.102}, {1927, -0.013},
    // pentane, hexane
    {2022, 0.005}, {2030, 0.001}, {2031, 0.021}, {2122, -0.001}, {2130, -0.006}, {2131, 0.011},
    // heptane, octane, ethene, propene
    {2226, 0.017}, {2231, 0.002}, {2331, 0.004}, {2631, 0.027}, {2728, -0.005}}};

namespace component_code_checks {
constexpr bool keys_are_five_characters() {
    for (std::string_view k : COMPONENT_CODE_TABLE)
        if (k.size() != COMPONENT_KEY_LENGTH) return false;
    return true;
}
// Every key names a pair of distinct codes 1-40, smaller first, and no key occurs twice.
constexpr bool pair_keys_sound() {
    for (int64_t i = 1; i <= BINARY_PAIRS; ++i) {
        const int64_t a = BINARY_PAIR_TABLE(i).key / 100, z = BINARY_PAIR_TABLE(i).key % 100;
        if (a < 1 || z <= a || z > DATABANK_COMPONENTS) return false;
        for (int64_t j = 1; j < i; ++j)
            if (BINARY_PAIR_TABLE(j).key == BINARY_PAIR_TABLE(i).key) return false;
    }
    return true;
}
}  // namespace component_code_checks

static_assert(component_code_checks::keys_are_five_characters());
static_assert(component_code_checks::pair_keys_sound());
// A shifted row fails here.
static_assert(COMPONENT_CODE_TABLE(33) == "METHO" && COMPONENT_CODE_TABLE(73) == "CH3OH" &&
              COMPONENT_CODE_TABLE(88) == "MEOH ");
static_assert(PPDS_NUMBERS(33) == 146 && DIPPR_NUMBERS(33) == 1101 && DIPPR_NUMBERS(40) == 1609);
static_assert(BINARY_PAIR_TABLE(4).key == 305 && BINARY_PAIR_TABLE(87).key == 2728);

}  // namespace wymo
