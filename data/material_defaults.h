#pragma once
// The built-in materials: the default material number of each material index 1-100 (0 where an
// index has none), the names of indices 1-62 (18 characters, blank-padded when shown) and the
// gasket names of the numbers 81-89 (13 characters).
#include <array>
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"

namespace wymo {

inline constexpr int64_t MATERIAL_INDEX_COUNT = 100;
inline constexpr int64_t MATERIAL_NAMED_INDICES = 62;
inline constexpr int64_t MATERIAL_NAME_WIDTH = 18;
inline constexpr int64_t GASKET_NAME_WIDTH = 13;
inline constexpr int64_t FIRST_GASKET_NUMBER = 81;
inline constexpr int64_t LAST_GASKET_NUMBER = 89;

inline constexpr FArray<int64_t, MATERIAL_INDEX_COUNT> DEFAULT_MATERIAL_CODES{
    1109, 1116, 1118, 1120, 1122, 1123, 1125, 1127, 1129, 1131,  // indices  1-10
    1133, 1135, 1136, 1137, 1139, 1140, 1249, 1250, 1251, 1146,  // indices 11-20
    1252, 1253, 1255, 1154, 1259, 1258, 1157, 1257, 1263, 1438,  // indices 21-30
    1437, 1364, 1453, 9201,    0, 1436, 5290, 1365, 1116,    0,  // indices 31-40
    1123, 5754, 4388, 1117, 4212, 4233, 4237, 4887, 1294, 5085,  // indices 41-50
    5009, 1445, 5985, 6276, 1445, 5664, 1361, 1152,    0,    0,  // indices 51-60
    1291, 5219,    0,    0,    0,    0,    0,    0,    0,    0,  // indices 61-70
       0,    0,    0,    0,    0,    0,    0,    0,    0,    0,  // indices 71-80
    1330, 1306, 1311, 1314, 1330, 1303, 1327, 1326, 1325, 1345,  // indices 81-90
       0,    0,    0,    0,    0,    0,    0,    0,    0,    0}; // indices 91-100
static_assert(DEFAULT_MATERIAL_CODES(34) == 9201 && DEFAULT_MATERIAL_CODES(90) == 1345);

// Names of the material indices 1-62; entry i-1 names index i.
inline constexpr std::array<std::string_view, MATERIAL_NAMED_INDICES> MATERIAL_NAME_LIST{
    "Carbon Steel", "C1/2Mo", "1/2Cr1/2Mo", "Cr1/2Mo", "1-1/4Cr1/2Mo",                  //  1-5
    "SS 304", "SS 304L", "SS 316", "SS 316L", "SS 347",                                 //  6-10
    "SS 310S", "SS 310S XM27", "SS 410", "Ni 200", "Ni 201",                            // 11-15
    "Monel", "Inconel 600", "Incoloy 800", "Incoloy 825", "Hastelloy B",                // 16-20
    "Hastelloy C", "Hastelloy G", "Carpenter 20", "Titanium", "CuNi 70/30",             // 21-25
    "CuNi 90/10", "CuSi 655", "Naval Brass", "Al-Bronze", "Al-Brass",                   // 26-30
    "Admiralty", "Tantalum", "Zirconium", "Graphite", "",                               // 31-35
    "Copper", "Aluminum 3003", "Hexoloy", "CS-Grpht Lnd", "SS-Grpht Lnd",               // 36-40
    "User specified", "Al-Ni Bronze", "3.5Ni Steel", "2.25Cr,1Mo steel", "12Cr steel",  // 41-45
    "SS 429", "SS 430", "SS 317", "SS 321", "25Cr,12Ni steel",                          // 46-50
    "SS 309", "22Cr,5Ni,3Mo steel", "Inconel 625", "Alloy 904L", "Alloy 28",            // 51-55
    "Muntz metal", "Aluminum 6061", "Cr+ Alloy 20Cb", "", "",                           // 56-60
    "5Cr-1/2Mo", "Aluminum 1060"};                                                      // 61-62
static_assert(MATERIAL_NAME_LIST[5] == "SS 304" && MATERIAL_NAME_LIST[61] == "Aluminum 1060");

// Gasket names of the numbers 81-89; entry n-81 names number n.
inline constexpr std::array<std::string_view, LAST_GASKET_NUMBER - FIRST_GASKET_NUMBER + 1> GASKET_NAME_LIST{
    "comp. fiber", "flt metal jkt", "solid metal", "solid teflon", "graphite",
    "spiral wound", "ring jnt", "self-energ.", "elastomer"};
static_assert(GASKET_NAME_LIST[3] == "solid teflon");

}  // namespace wymo
