#pragma once
// The texts of the input options as the listings print them: per option (1-48) the width of its
// field, its largest value and one text per value from 0 to that value. Texts keep their leading
// blanks (some are right-aligned in their field) and their case. Options 49 and 50 are numbered
// but have no texts.
//
// A value the option admits but holds no text for ("none": option 6 and 15 value 6, option 31
// values 0 and 5, option 46 value 4, option 48 value 3) prints as a blank, as option 2 value 3
// and the blank material names do; every blank is written " " here, so that each row lists
// exactly its largest value + 1 texts and a dropped or extra text fails to build. A row holds its
// texts as one literal, separated by '|', which no text contains.
#include <cstdint>
#include <string_view>

namespace wymo {

inline constexpr int64_t OPTION_COUNT = 48;             // options with texts
inline constexpr int64_t LAST_OPTION_NUMBER = 50;       // 49 and 50 exist without texts
inline constexpr int64_t OPTION_TEXT_FIELD = 45;        // the caller's text field
inline constexpr int64_t OPTION_LARGEST_MAXIMUM = 50;   // option 24, the materials

inline constexpr char OPTION_TEXT_SEPARATOR = '|';  // between the texts of one option
inline constexpr std::string_view OPTION_BLANK = " ";

struct OptionTexts {
    int64_t option;
    int64_t width;
    int64_t maximum;
    std::string_view texts;  // the texts of values 0 to maximum, in order, separated by '|'
};

// The text of value v (0 to the row's maximum) of a row; empty when the row has no such value.
constexpr std::string_view option_text(const OptionTexts& row, int64_t v) {
    std::string_view rest = row.texts;
    for (int64_t k = 0; k < v; ++k) {
        const std::size_t bar = rest.find(OPTION_TEXT_SEPARATOR);
        if (bar == std::string_view::npos) return {};
        rest.remove_prefix(bar + 1);
    }
    return rest.substr(0, rest.find(OPTION_TEXT_SEPARATOR));
}

inline constexpr OptionTexts OPTION_TEXT_TABLE[OPTION_COUNT] = {
    {1, 12, 2, "UNSET|NOT USED|NOT USED"},
    {2, 11, 3, "UNSET|BUBBLE PT.|DEW POINT| "},
    {3, 5, 2, "UNSET|MASS|MOLAR"},
    {4, 15, 3, "UNSET|COUNTER-CURRENT|CO-CURRENT|CROSS FLOW"},
    {5, 13, 4, "UNSET|   USER INPUT|USER DATABANK|       NEL40|         PPDS"},
    {6, 44, 6,
     "USER SPECIFIED EXCHANGER|AIR-COOLED FOR WATER COOLING|AIR-COOLED - CONDENSING STEAM|HEAT RECOVERY UNIT|"
     "AIR CONDITIONING DEHUMIDIFER EVAPORATING R22|AIR CONDITIONING COIL CONDENSING R22| "},
    {7, 15, 6, "UNSET|NONE|CONICAL|SHALLOW RADIUS|DEEP RADIUS|SHALLOW ELLIPSE|DEEP ELLIPSE"},
    {8, 19, 15,
     "UNSET|INTEGRAL|G-FINNED|MODIFIED-G|L-FINNED|BI-METALLIC|SHOULDER-GROOVED|TUBE IN PLATE|PLAIN|"
     "SERRATED FINS|LOW FINS|CIRCULAR|RECTANGULAR|ELLIPTICAL|LENTICULAR|CHAMFERED"},
    {9, 29, 2, "UNSET|COOLING TOWER CURVES|COOLING TOWER CURVES"},
    {10, 5, 2, "UNSET|INPUT|BEST"},
    {11, 29, 8,
     "UNSET|CONSTANT FOULING|CONSTANT FOULING|CONSTANT FOULING|FACTORS + VELOCITY PTS|FACTORS + TEMPERATURES|"
     "FACTORS + QUALITY PTS.|FACTORS + LENGTH PTS.|FOULING RESISTANCE"},
    {12, 11, 7, "BOX|BOX|D-HEAD|PLUG|COVER PLATE|MANIFOLD|U-BEND|UNSPECIFIED"},
    {13, 29, 4,
     "DRY AIR ASSUMED|HUMIDITY RATIO|PERCENT. RELATIVE HUMIDITY|DEW POINT TEMPERATURE|WET BULB TEMPERATURE"},
    {14, 10, 3, "UNSET|HORIZONTAL|VERTICAL|INCLINED"},
    {15, 10, 6, "NO LOUVRES|A DR54 P55|B DR54 P55|C DR54 P55|D DR54 P55|K-FACTOR| "},
    {16, 13, 3, "UNSET|LINEPRINTER|SEPARATE FILE|NONE"},
    {17, 22, 11,
     "UNSET|DENSITY|SPECIFIC HEAT|VISCOSITY|THERMAL CONDUCTIVITY|SURFACE TENSION|TEMPERATURE|ENTHALPY|QUALITY|"
     "LATENT HEAT|VAPOUR PRESSURE|INTERACTION PARAMETERS"},
    {18, 16, 4, "UNSET|LIQUID PHASE|VAPOUR/GAS PHASE|TWO PHASE|HEAT LOAD"},
    {19, 7, 4, "UNSET|A OR V|NONE|A-FRAME|V-FRAME"},
    {20, 11, 5, "UNSET|CIRCULAR|RECTANGULAR|ELLIPTICAL|LENTICULAR|CHAMFERED"},
    {21, 12, 3, "UNSET|   INLINE|STAGGERED| "},
    {22, 21, 4, "-|EVEN ROWS TO RIGHT|EVEN ROWS TO LEFT|EXTRA TUBE-ODD ROWS|EXTRA TUBE-EVEN ROWS"},
    {23, 9, 5, "UNSET|TUBESIDE|GAS|DRY AIR|HUMID AIR|X-SIDE"},
    {24, 19, 50,
     "UNSET|User Specified|Carbon Steel|304 Stainless|90-10 Cu-Ni|"                     //  0- 4
     "Copper|Aluminium 3003|Aluminium Bronze|Admiralty Brass|Al-Ni Bronze|"             //  5- 9
     "Titanium (grade 2)|C,0.5Mo steel|3.5 Ni steel|1Cr,.5Mo steel|"                    // 10-13
     "1.25Cr,.5Mo steel|2.25Cr,1Mo steel|5Cr,.5Mo steel|12-Cr steel|"                   // 14-17
     "13-Cr steel: 410s/s|15-Cr steel: 429s/s|17-Cr steel:430s/s|316 Stainless|"        // 18-21
     "317 Stainless|321 Stainless|347 Stainless|25Cr,12Ni steel|"                       // 22-25
     "23Cr,12Ni: 309 s/s|25Cr,20Ni: 310 s/s|22Cr,5Ni,3Mo steel| | |"                    // 26-30
     "Nickel alloy 200|Monel alloy 400|Inconel 600|Inconel 625|Incoloy 800|"            // 31-35
     "Incoloy 825|Hastelloy B-2|Hastelloy C-276|Alloy 904L|Alloy 28|"                   // 36-40
     "Naval Brass|70-30 Cu-Ni|Muntz metal|Zirconium|Aluminium 6061|"                    // 41-45
     "Cr+ Alloy XM-27|Cr+ Alloy 20Cb| | | "},                                           // 46-50
    {25, 30, 5,
     "UNSET|                 NO OVERRIDE|      USE INPUT TEMPERATURES|USE INPUT DEW OR BUBBLE PTS.|"
     "           REPLACE HEAT LOAD|REPLACE HEAT LOAD AND QUALITY"},
    {26, 16, 3, "UNSET|NONE|ALTERNATE PASSES|EVERY PASS"},
    {27, 7, 3, "UNSET|   S.I.|BRITISH| METRIC"},
    {28, 19, 2, "UNSET|              IDEAL|SOAVE REDLICH KWONG"},
    {29, 7, 3, "UNSET|FORCED|INDUCED|NO FANS"},
    {30, 20, 3, "UNSET|VERTICALLY UPWARDS|HORIZONTAL|VERTICALLY DOWNWARDS"},
    {31, 9, 5, " |UNSET|GAS|DRY AIR|HUMID AIR| "},
    {32, 3, 2, "UNS|YES| NO"},
    {33, 10, 2, "UNSET|FITTED|NOT FITTED"},
    {34, 15, 4, "UNSET|MASS FLOWRATE|MOLAR FLOWRATE|MASS FRACTION|MOLAR FRACTION"},
    {35, 9, 3, "UNSET|PFR(1976)|DELK|ESCOA"},
    {36, 15, 4, "UNSET|TUBE|FIRST FIN TYPE|SECOND FIN TYPE|HEADER"},
    {37, 19, 4, "NO ENHANCEMENT|HTC/FPG MULTIPLIERS|j AND f INPUT|TWISTED TAPE DEVICE|PERFORMANCE DATA"},
    {38, 5, 2, "UNSET|HIGH|LOW"},
    {39, 7, 2, "UNIT|BUNDLE|BAY"},
    {40, 5, 3, "UNSET|htc|j|Nu"},
    {41, 6, 3, "UNSET|pd/row|f|Eu"},
    {42, 6, 3, "UNSET|mf|Re(Do)|Re(Dh)"},
    {43, 6, 2, "UNSET|POINTS|CURVES"},
    {44, 21, 1, "AIR COOLED HEAT EXCH.|OTHER CROSSFLOW TYPES"},
    {45, 5, 2, "ROUND|OVAL|FLAT"},
    {46, 16, 4, "UNSET|ACTIVATED|NOT ACTIVATED|PHASE SEPARATION| "},
    {47, 7, 2, "UNSET|Re-f-Cj|NOT USE"},
    {48, 8, 3, "NOT USED|X-SIDE|TUBESIDE| "}
};

namespace option_texts_detail {
// Row n is option n; it lists exactly maximum + 1 texts, none wider than its field.
constexpr bool rows_complete() {
    for (int64_t n = 1; n <= OPTION_COUNT; ++n) {
        const OptionTexts& r = OPTION_TEXT_TABLE[n - 1];
        if (r.option != n || r.maximum < 0 || r.maximum > OPTION_LARGEST_MAXIMUM) return false;
        if (r.width < 1 || r.width > OPTION_TEXT_FIELD) return false;
        int64_t separators = 0;
        for (char ch : r.texts) separators += ch == OPTION_TEXT_SEPARATOR ? 1 : 0;
        if (separators != r.maximum) return false;
        for (int64_t v = 0; v <= r.maximum; ++v) {
            const std::string_view t = option_text(r, v);
            if (t.empty() || static_cast<int64_t>(t.size()) > r.width) return false;
        }
    }
    return true;
}
static_assert(rows_complete());
}  // namespace option_texts_detail

static_assert(option_text(OPTION_TEXT_TABLE[24 - 1], 2) == "Carbon Steel");
static_assert(option_text(OPTION_TEXT_TABLE[24 - 1], 47) == "Cr+ Alloy 20Cb");
static_assert(option_text(OPTION_TEXT_TABLE[29 - 1], 3) == "NO FANS");
static_assert(option_text(OPTION_TEXT_TABLE[48 - 1], 2) == "TUBESIDE");

}  // namespace wymo
