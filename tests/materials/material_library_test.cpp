// The engine's own material library of the ASME number range, through the property look-up, against
// the published values it is made from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/materials/material_blocks.h"
#include "core/materials/material_names.h"
#include "core/materials/material_property.h"
#include "core/materials/material_table.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "data/material_defaults.h"
#include "data/material_library_table.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

class MaterialLibraryTest : public CoreTest {
protected:
    double si(int64_t request, int64_t material, double t_kelvin) {
        double v = -1.0;
        MATERIAL_PROPERTY(c, request, MATERIAL_UNITS_PURE_SI, material, t_kelvin, v);
        return v;
    }
};

// Incropera & DeWitt, Fundamentals of Heat and Mass Transfer, Table A.1: plain carbon steel
// 7854 kg/m3, 60.5 and 56.7 W/(m K) at 300 and 400 K; AISI 304 14.9 and 16.6. The SI answer goes
// through the US-customary set and back (factors 0.577789 and 1.73073), within 1e-5.
TEST_F(MaterialLibraryTest, DensityAndConductivityAgreeWithIncropera) {
    struct Ref { int64_t material; double t_kelvin, k; };
    for (Ref r : {Ref{1109, 300, 60.5}, Ref{1109, 400, 56.7}, Ref{1123, 300, 14.9}, Ref{1123, 400, 16.6},
                  Ref{6, 300, 14.9}}) {
        EXPECT_NEAR(si(MATERIAL_CONDUCTIVITY, r.material, r.t_kelvin) / r.k, 1.0, 0.01) << r.material << " " << r.t_kelvin;
    }
    EXPECT_NEAR(si(MATERIAL_DENSITY, 1109, 300) / 7850.0, 1.0, 0.001);
    EXPECT_NEAR(si(MATERIAL_DENSITY, 1, 300) / 7850.0, 1.0, 0.001);  // index 1 is 1109
    EXPECT_NEAR(si(MATERIAL_CONDUCTIVITY, 1109, 500) / ((56.7 + 48.0) / 2.0), 1.0, 0.01);  // gap at 500 K bridged
}

// ASME VIII-1 room-temperature basis, by hand: SA-106 B (60/35 ksi) min(60/3.5, 2/3 35) =
// 17.14 ksi = 118.2 MPa; SA-312 TP304 (75/30 ksi) min(75/3.5, 2/3 30) = 20.0 ksi = 137.9 MPa.
// At 600 K the one-point table steps down to the room value, as documented.
TEST_F(MaterialLibraryTest, AllowableStressOnTheRoomTemperatureBasis) {
    EXPECT_NEAR(si(MATERIAL_ALLOWABLE_STRESS, 1109, 300) / 118.2e6, 1.0, 0.005);
    EXPECT_NEAR(si(MATERIAL_ALLOWABLE_STRESS, 1109, 600) / 118.2e6, 1.0, 0.005);
    EXPECT_NEAR(si(MATERIAL_ALLOWABLE_STRESS, 1123, 300) / 137.9e6, 1.0, 0.005);
    double psi = 0.0;
    MATERIAL_PROPERTY(c, MATERIAL_ALLOWABLE_STRESS, MATERIAL_UNITS_US, 1109, 100.0, psi);
    EXPECT_NEAR(psi / 17143.0, 1.0, 0.005);
    // Silicon carbide has no specified strengths: its allowable stress is carbon steel's.
    EXPECT_DOUBLE_EQ(si(MATERIAL_ALLOWABLE_STRESS, 1365, 300), si(MATERIAL_ALLOWABLE_STRESS, 1109, 300));
}

TEST_F(MaterialLibraryTest, ClassKindAndUnitSets) {
    EXPECT_EQ(si(MATERIAL_CLASS, 1109, 300), 1.0);
    EXPECT_GE(si(MATERIAL_CLASS, 1123, 300), 3.0);
    EXPECT_EQ(si(MATERIAL_KIND, 38, 300), 51.0);  // index 38, silicon carbide: no standard pipe
    double lb_in3 = 0.0;
    MATERIAL_PROPERTY(c, MATERIAL_DENSITY, MATERIAL_UNITS_US, 1109, 70.0, lb_in3);
    EXPECT_NEAR(lb_in3, 7854 * 0.000036127, 1e-5);  // 0.2837 lb/in3
}

TEST_F(MaterialLibraryTest, EveryDefaultNumberAnswersItsOwnValues) {
    for (int64_t index = 1; index <= MATERIAL_NAMED_INDICES; ++index) {
        const int64_t number = DEFAULT_MATERIAL_CODES(index);
        if (number == 0 || number == 9201) continue;
        SCOPED_TRACE(number);
        MaterialAnswerWords words{};
        int64_t error = -1;
        MaterialAnswerText text;
        MATERIAL_PROPERTY_ACCESS(c, 1, 1, 2, 1, 1, number, 20, words, error, text);
        EXPECT_EQ(error, MATERIAL_ANSWERED);
        EXPECT_EQ(words(1), static_cast<float>(number));
        EXPECT_GT(words(11), 1000.0f);
        EXPECT_EQ(words(10), 0.0f);  // no prices
        MATERIAL_PROPERTY_ACCESS(c, 121, 1, 2, 1, 1, number, 0, words, error, text);  // 0 degC: in every table
        EXPECT_EQ(error, MATERIAL_ANSWERED);
        EXPECT_GT(words(1), 1.0f);
    }
}

TEST_F(MaterialLibraryTest, UnknownNumbersAndPrices) {
    const double steel = si(MATERIAL_DENSITY, 1109, 300);
    EXPECT_DOUBLE_EQ(si(MATERIAL_DENSITY, 1999, 300), steel);
    EXPECT_DOUBLE_EQ(si(MATERIAL_DENSITY, 24001, 300), steel);
    EXPECT_DOUBLE_EQ(si(MATERIAL_DENSITY, 9201, 300), steel);  // graphite's pair is not shipped
    EXPECT_EQ(si(MATERIAL_PRICE, 1123, 300), 0.0);
    c.STANDARD_COST_DATA.price_list(1) = 1123.0f;
    c.STANDARD_COST_DATA.price_list(2) = 4.5f;
    EXPECT_FLOAT_EQ(static_cast<float>(si(MATERIAL_PRICE, 1123, 300)), 4.5f);
}

TEST_F(MaterialLibraryTest, RecordNames) {
    FixedText<80> name;
    for (int64_t kind : {2, 3, 4}) {
        MATERIAL_NAME_TEXT(c, kind, 1109, name);
        EXPECT_EQ(name.str(), "Carbon steel") << kind;
    }
    MATERIAL_NAME_TEXT(c, 1, 1109, name);  // characters 1-80: the name at 1 and at 41
    EXPECT_EQ(name.view().substr(0, 52), "Carbon steel" + std::string(28, ' ') + "Carbon steel");
    MATERIAL_NAME_TEXT(c, 3, 1, name);  // the index keeps its built-in name
    EXPECT_EQ(name.str(), "Carbon Steel");
}

TEST_F(MaterialLibraryTest, AHostTableReplacesTheBuiltInOne) {
    TempFolder dir;
    dir.write("licensed.txt",
              "material 1109\nname Licensed steel\nclass 1\nkind 0\n"
              "density 7000 | licensed data\nconductivity 300:50 | licensed data\n"
              "yield 40 ksi | licensed data\ntensile 70 ksi | licensed data\nend\n");
    std::string error;
    ASSERT_TRUE(use_material_table_file(c, dir.file("licensed.txt"), error)) << error;
    EXPECT_NEAR(si(MATERIAL_DENSITY, 1109, 300), 7000.0, 0.5);
    EXPECT_NEAR(si(MATERIAL_DENSITY, 1123, 300), 7000.0, 0.5);  // not in the table: 1109's
    dir.write("broken.txt", "material 1109\nname X\ndensity 7000\nend\n");
    EXPECT_FALSE(use_material_table_file(c, dir.file("broken.txt"), error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(use_material_table_file(c, dir.file("missing.txt"), error));
    EXPECT_NEAR(si(MATERIAL_DENSITY, 1109, 300), 7000.0, 0.5);  // unchanged
}

// A pair written from a table of the library's layout answers through the databank look-up: an SI
// record read into the cache, converted to the US set and back to SI.
TEST_F(MaterialLibraryTest, APairWrittenFromATableAnswers) {
    TempFolder dir;
    const std::filesystem::path bank = dir.path() / "prog" / "DAT" / "PDA";
    std::filesystem::create_directories(bank);
    c.RUN_FOLDERS.program_folder = (dir.path() / "prog").string() + "/";
    std::string error;
    ASSERT_TRUE(write_material_databank_pair_from_table(
        "material 3500\nname Pair steel\nclass 1\nkind 0\ndensity 7000 | s\n"
        "conductivity 300:40 500:30 | s\nyield 30 ksi | s\ntensile 60 ksi | s\nend\n",
        (bank / "N_ADMP.PDA").string(), (bank / "N_ADMI.PDA").string(), 2000, error))
        << error;
    EXPECT_NEAR(si(MATERIAL_DENSITY, 3500, 300) / 7000.0, 1.0, 1e-5);
    EXPECT_NEAR(si(MATERIAL_CONDUCTIVITY, 3500, 400) / 35.0, 1.0, 1e-5);  // the gap at 400 K bridged
    EXPECT_NEAR(si(MATERIAL_ALLOWABLE_STRESS, 3500, 300) / (60 * 6.894757e6 / 3.5), 1.0, 1e-5);
    EXPECT_FALSE(write_material_databank_pair_from_table("material 40000\n", (bank / "x").string(),
                                                         (bank / "y").string(), 2000, error));
}

TEST(MaterialTable, EveryBuiltInRowNamesItsSources) {
    std::vector<MaterialTableRow> rows;
    std::string error;
    ASSERT_TRUE(parse_material_table(BUILT_IN_MATERIAL_TABLE, rows, error)) << error;
    EXPECT_EQ(rows.size(), 54u);
    for (const MaterialTableRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_GE(r.sources.size(), 2u);
        EXPECT_FALSE(r.stands_for.empty());
        EXPECT_EQ(r.record.words(2), 2.0f);
        EXPECT_EQ(r.record.words(4), r.record.words(1) == 1365.0f ? 51.0f : 0.0f);
    }
}

// The built-in library reads only the block of the number asked: every row of the whole table,
// asked in reverse order of the text (the last block first), answers what a library made of the
// whole table answers, word for word; a number between blocks or past the last has no row.
TEST(MaterialTable, BlockByBlockReadingAnswersAsTheWholeTable) {
    std::vector<MaterialTableRow> rows;
    std::string error;
    ASSERT_TRUE(parse_material_table(BUILT_IN_MATERIAL_TABLE, rows, error)) << error;
    BuiltInMaterialLibrary blocks;
    BuiltInMaterialLibrary whole(rows);
    auto answer = [](BuiltInMaterialLibrary& library, int64_t number, float item, int64_t& code) {
        MaterialAnswerWords words{};
        MaterialAnswerText text;
        code = -1;
        library.look_up(item, 1, 1, 1, number, 20, words, code, text);
        return words;
    };
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        const auto number = static_cast<int64_t>(r->record.words(1));
        SCOPED_TRACE(number);
        for (float item : {1.0f, 121.0f}) {
            int64_t code_blocks = 0, code_whole = 0;
            const MaterialAnswerWords a = answer(blocks, number, item, code_blocks);
            const MaterialAnswerWords b = answer(whole, number, item, code_whole);
            EXPECT_EQ(code_blocks, MATERIAL_ANSWERED);
            EXPECT_EQ(code_blocks, code_whole);
            for (int64_t k = 1; k <= 30; ++k) EXPECT_EQ(a(k), b(k)) << "word " << k;
        }
    }
    for (int64_t number : {1108, 1110, 8999}) {
        int64_t code = 0;
        answer(blocks, number, 1.0f, code);
        EXPECT_EQ(code, MATERIAL_NOT_FOUND) << number;
    }
}

// The ranges take the extremes of real solids (handbook values): osmium's density 22,590 kg/m3,
// diamond's conductivity about 2,200 W/(m K) and modulus about 1,050 GPa, PTFE's density 2,200
// kg/m3, conductivity 0.25 W/(m K), expansion about 135e-6/K and modulus about 0.5 GPa, and a
// strength of 2,000 MPa (maraging steel).
TEST(MaterialTable, TheExtremesOfRealSolidsAreTaken) {
    const std::string table =
        "material 1500\nname Osmium diamond\ndensity 22590 | s\nconductivity 300:2200 | s\nmodulus 293:1050 | s\n"
        "yield 1900 MPa | s\ntensile 2000 MPa | s\nend\n"
        "material 1501\nname PTFE\ndensity 2200 | s\nconductivity 300:0.25 | s\nexpansion 293:135 | s\n"
        "modulus 293:0.5 | s\nend\n";
    std::vector<MaterialTableRow> rows;
    std::string error;
    EXPECT_TRUE(parse_material_table(table, rows, error)) << error;
    EXPECT_EQ(rows.size(), 2u);
}

TEST(MaterialTable, FaultsNameTheirLine) {
    const std::string head = "material 1500\nname X\n";
    struct Row { std::string table; const char* expected; };
    const Row rows[] = {
        {head + "density 7000\nend\n", "line 3: \"density\" names no source"},
        {"material 2500\n", "line 1: a material number"},
        {head + "density 7000 | s\nconductivity 300:1 350:2 420:3 | s\nend\n", "not on one step"},
        {"material 1500\nname a name far longer than the field\ndensity 7000 | s\nconductivity 300:1 | s\nend\n",
         "line 5: a name"},
        {head + "density 7000 | s\nconductivity 300:1 | s\nyield 30 ksi | s\nend\n", "come together"},
        {head + "density 7000 | s\nconductivity 300:1 | s\n", "no \"end\""},
        {head + "colour red\n", "unknown key"},
        // Values are split into words at any white space, and every word counts.
        {head + "density 7000 | s\nconductivity 300:1 | s\nyield 30 ksi more | s\n", "line 5: a strength is"},
        {head + "density 7000 | s\nconductivity 300:1 | s\ntensile 60\tpsi | s\n", "line 5: a strength is"},
        {head + "density 7000 | s\nconductivity 300:1\t350 | s\n", "line 4: a point is not T:V with T and V above 0: 350"},
        {head + "density 7000 | s\nconductivity 300:2  300:1 | s\n", "line 4: temperatures do not rise: 300:1"},
        // A value no solid has, a slip of the exponent or the unit most often, is refused with its
        // line instead of rating a unit in silence (a density of 1e20 left the weights out, one of
        // 1e39 is no single-precision number at all, a conductivity of 1e300 moved the duty).
        {head + "density 1e20 | s\n", "line 3: density 1e20 is outside 100 to 25000 kg/m3"},
        {head + "density 1e39 | s\n", "line 3: density 1e39 is outside"},
        {head + "density 7000 | s\nconductivity 300:60 400:1e300 | s\n",
         "line 4: the point 400:1e300: conductivity 1e300 is outside 0.01 to 5000 W/(m K)"},
        {head + "density 7000 | s\nconductivity 6000:60 | s\n", "line 4: the point 6000:60: temperature 6000 is outside"},
        {head + "density 7000 | s\nconductivity 300:60 | s\nexpansion 293:1.17e-5 | s\n",
         "line 5: the point 293:1.17e-5: expansion 1.17e-5 is outside"},
        {head + "density 7000 | s\nconductivity 300:60 | s\nmodulus 293:200000 | s\n", "line 5: the point 293:200000: modulus"},
        {head + "density 7000 | s\nconductivity 300:60 | s\nyield 3000 ksi | s\n",
         "line 5: strength 3000 ksi is outside 0.1 to 10000 MPa"},
    };
    for (const Row& r : rows) {
        std::vector<MaterialTableRow> out;
        std::string error;
        EXPECT_FALSE(parse_material_table(r.table, out, error)) << r.table;
        EXPECT_NE(error.find(r.expected), std::string::npos) << error;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
