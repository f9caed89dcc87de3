// The material look-up: routing by number range, retries, temperature tables, unit and currency
// conversions, the cache, texts and names, the standard tables, with fake libraries and databank
// pairs written by the pair writer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/materials/material_blocks.h"
#include "core/materials/material_library.h"
#include "core/materials/material_names.h"
#include "core/materials/material_property.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/run_files.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// A library that answers every number with a density of its own and remembers what it was asked.
class FakeLibrary : public MaterialLibrary {
public:
    explicit FakeLibrary(float density, int64_t error = MATERIAL_ANSWERED) : density_(density), error_(error) {}
    void look_up(float item, float, float unit_set, float, int64_t number, float temperature,
                 MaterialAnswerWords& result, int64_t& error_code, MaterialAnswerText&) override {
        ++calls;
        last_number = number;
        last_temperature = temperature;
        last_unit_set = unit_set;
        if (error_ != MATERIAL_ANSWERED) {
            result(1) = 0.0f;
            error_code = error_;
            return;
        }
        for (int64_t i = 1; i <= MATERIAL_ANSWER_WORDS; ++i) result(i) = 0.0f;
        if (item == 1.0f) {
            result(11) = density_;
            result(5) = 1.0f;
        } else {
            result(1) = density_;  // any table answers the same
        }
        error_code = MATERIAL_ANSWERED;
    }
    int calls = 0;
    int64_t last_number = 0;
    float last_temperature = 0.0f;
    float last_unit_set = 0.0f;

private:
    float density_;
    int64_t error_;
};

// A US-unit record: kind 0, class 1, density and currency as given.
MATERIAL_RECORD us_record(int64_t number, float density = 0.25f) {
    MATERIAL_RECORD r;
    r.words(1) = static_cast<float>(number);
    r.words(2) = 1.0f;
    r.words(3) = 1.0f;
    r.words(5) = 1.0f;
    r.words(11) = density;
    return r;
}

class MaterialTest : public CoreTest {
protected:
    TempFolder dir;
    std::string bank = (dir.path() / "prog" / "DAT" / "PDA").string() + "/";
    FakeLibrary* asme = nullptr;
    std::vector<std::string> console;

    void SetUp() override {
        std::filesystem::create_directories(bank);
        c.RUN_FOLDERS.program_folder = (dir.path() / "prog").string() + "/";
        auto fake = std::make_unique<FakeLibrary>(0.2836f);
        asme = fake.get();
        c.material_libraries.asme = std::move(fake);
        c.platform.monitor_line = [this](std::string_view, std::string_view line) { console.emplace_back(line); };
        c.platform.report_failed_open = [this](std::string_view path) { failed_opens.emplace_back(path); };
    }
    std::vector<std::string> failed_opens;
    void write_pair(const char* property, const char* index, const std::vector<MATERIAL_RECORD>& records,
                    int64_t entries = MATERIAL_INDEX_ENTRIES) {
        ASSERT_TRUE(write_material_databank_pair(bank + property + ".PDA", bank + index + ".PDA", records, entries));
    }
    double property(int64_t request, int64_t flag, int64_t number, double t) {
        double v = -1.0;
        MATERIAL_PROPERTY(c, request, flag, number, t, v);
        return v;
    }
    struct Answer {
        MaterialAnswerWords words{};
        int64_t error = -1;
        MaterialAnswerText text;
    };
    Answer access(float item, int64_t number, float unit_set = 1.0f, float temperature = 70.0f, float mode = 1.0f,
                  float text_set = 1.0f, float currency = 1.0f) {
        Answer a;
        MATERIAL_PROPERTY_ACCESS(c, item, mode, unit_set, text_set, currency, number, temperature, a.words, a.error,
                                 a.text);
        return a;
    }
};

TEST(DefaultMaterialCode, IndicesNumbersAndEmptyEntries) {
    struct Row { int64_t in, out; const char* why; };
    const Row rows[] = {{1, 1109, "index 1"},        {6, 1123, "index 6, SS 304"},
                        {35, 1109, "empty entry"},    {0, 1109, "zero"},
                        {-5, 1109, "negative"},       {84, 1314, "a gasket index"},
                        {101, 101, "above the indices"}, {1109, 1109, "a number"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(DEFAULT_MATERIAL_CODE(r.in), r.out);
    }
}

TEST_F(MaterialTest, NumbersGoToTheirLibraryOrPair) {
    c.material_libraries.en = std::make_unique<FakeLibrary>(0.31f);
    c.material_libraries.jis = std::make_unique<FakeLibrary>(0.32f);
    write_pair("N_ADMP", "N_ADMI", {us_record(3999, 0.33f)});
    write_pair("N_KovelP", "N_KovelI", {us_record(9201, 0.34f)});
    struct Row { int64_t number; float density; const char* why; };
    const Row rows[] = {{1109, 0.2836f, "ASME library"},  {0, 0.2836f, "0 is 1109"},
                        {-5, 0.2836f, "negative is 1109"}, {35, 0.2836f, "empty index is 1109"},
                        {3999, 0.33f, "N_ADMP pair"},      {9201, 0.34f, "N_KovelP pair"},
                        {24001, 0.31f, "EN library"},      {27001, 0.32f, "JIS library"},
                        {31000, 0.2836f, "no group: 1109 after the retry"},
                        {3998, 0.2836f, "not in its pair's index: 1109 after the retry"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_FLOAT_EQ(static_cast<float>(property(MATERIAL_DENSITY, 1, r.number, 70.0)), r.density);
    }
}

TEST_F(MaterialTest, LibraryErrorsEndOrPassOn) {
    // An EN library that does not know the number sends it on to the pairs, which hold none of
    // its range; the ASME library's answer stands whatever its error code.
    c.material_libraries.en = std::make_unique<FakeLibrary>(0.31f, MATERIAL_NOT_FOUND);
    MaterialTest::Answer a = access(1, 24001);
    EXPECT_EQ(a.error, MATERIAL_NOT_FOUND);
    c.material_libraries.asme = std::make_unique<FakeLibrary>(0.0f, MATERIAL_NO_TABLE_VALUE);
    EXPECT_EQ(access(1, 1109).error, MATERIAL_NO_TABLE_VALUE);
    c.material_libraries.asme = std::make_unique<UnavailableMaterialLibrary>();
    EXPECT_EQ(access(1, 1109).error, MATERIAL_NOT_FOUND);
    EXPECT_EQ(property(MATERIAL_DENSITY, 4, 1, 300.0), 0.0);
}

TEST_F(MaterialTest, PureSiTemperatureIsCappedAndSomeRequestsAskNothing) {
    property(MATERIAL_CONDUCTIVITY, 4, 1109, 500.0);
    EXPECT_NEAR(asme->last_temperature, 440.33, 0.01);  // (500 - 273.15) 1.8 + 32
    EXPECT_EQ(asme->last_unit_set, 1.0f);
    property(MATERIAL_CONDUCTIVITY, 4, 1109, 1500.0);
    EXPECT_EQ(asme->last_temperature, 2000.0f);
    const int before = asme->calls;
    for (int64_t request : {3, 9, 13, 16, 0, 21}) EXPECT_EQ(property(request, 1, 1109, 100.0), 0.0) << request;
    EXPECT_EQ(asme->calls, before);
}

// Conductivity table of a US record: TL 70, T1 100, step 100, TH 500, values 10, 0, 0, 16, 18.
class MaterialTableTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        MATERIAL_RECORD r = us_record(3100);
        const float k[] = {10, 0, 0, 16, 18};
        put_temperature_table(r, 121, 70, 100, 100, 500, k);
        const float s[] = {20, 19, 18};  // allowable stress, ksi, to 1000 degF
        put_temperature_table(r, 146, 70, 800, 100, 1000, s);
        MATERIAL_RECORD z = us_record(3101);
        put_temperature_table(z, 121, 70, 100, 0, 500, k);  // step 0
        const float right_gap[] = {10, 0, 0};
        put_temperature_table(z, 146, 70, 100, 100, 300, right_gap);
        write_pair("N_ADMP", "N_ADMI", {r, z});
    }
};

TEST_F(MaterialTableTest, InterpolatesAcrossGapsAndStepsDown) {
    struct Row { int64_t request; double t, expected; const char* why; };
    const Row rows[] = {
        {MATERIAL_CONDUCTIVITY, 250, 13, "gaps bridged: 10 + 6/300 x 150"},
        {MATERIAL_CONDUCTIVITY, 100, 10, "on the first temperature"},
        {MATERIAL_CONDUCTIVITY, 40, 10, "below the first, TL not used"},
        {MATERIAL_CONDUCTIVITY, 400, 16, "on a tabulated temperature"},
        {MATERIAL_CONDUCTIVITY, 450, 17, "between the last two"},
        {MATERIAL_CONDUCTIVITY, 600, 18, "above TH: the last value"},
        {MATERIAL_ALLOWABLE_STRESS, 950, 18500, "ksi answered in psi"},
        {MATERIAL_ALLOWABLE_STRESS, 1030, 18200, "above TH: no value, stepped down to 980"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(property(r.request, 1, 3100, r.t), r.expected, 1e-3 * r.expected);
    }
}

TEST_F(MaterialTableTest, NoValueFromAZeroStepOrAOneSidedGap) {
    EXPECT_EQ(access(121, 3101, 1, 250).error, MATERIAL_NO_TABLE_VALUE);
    Answer a = access(146, 3101, 1, 250);  // 10 at 100, nothing non-zero above it
    EXPECT_EQ(a.error, MATERIAL_NO_TABLE_VALUE);
    EXPECT_EQ(a.words(1), 0.0f);
    EXPECT_FLOAT_EQ(access(146, 3101, 1, 100).words(1), 10000.0f);  // right on the value
    EXPECT_EQ(access(146, 3100, 1, 1030).error, MATERIAL_NO_TABLE_VALUE);
    EXPECT_FLOAT_EQ(access(146, 3100, 1, 1030, 4.0f).words(1), 18000.0f);  // mode 4 answers above TH
    // A temperature that is no number (a wall from a geometry that could not be formed) finds
    // no node: no value, and no conversion of the NaN to a table index on the way.
    Answer nan = access(121, 3100, 1, std::nan(""));
    EXPECT_EQ(nan.error, MATERIAL_NO_TABLE_VALUE);
    EXPECT_EQ(nan.words(1), 0.0f);
}

TEST_F(MaterialTest, StrengthRuleOfTheCodeGroupAndTheGraphiteFactor) {
    MATERIAL_RECORD r = us_record(2500);
    const float tensile[] = {70, 60}, yield[] = {38, 30};
    put_temperature_table(r, 281, 70, 70, 530, 600, tensile);
    put_temperature_table(r, 181, 70, 70, 530, 600, yield);
    write_pair("N_CODAPP", "N_CODAPI", {r});
    MATERIAL_RECORD g = us_record(9201);
    const float allowable[] = {6};
    put_temperature_table(g, 146, 70, 100, 100, 800, allowable);
    write_pair("N_KovelP", "N_KovelI", {g});
    // min(70/4, 60/4, 2/3 38, 2/3 30) = 15 ksi.
    EXPECT_NEAR(property(MATERIAL_ALLOWABLE_STRESS, 1, 2500, 600.0), 15000.0, 1e-2);
    EXPECT_NEAR(property(MATERIAL_ALLOWABLE_STRESS, 4, 2500, (600.0 - 32.0) / 1.8 + 273.15), 103.42e6, 0.01e6);
    EXPECT_NEAR(property(MATERIAL_ALLOWABLE_STRESS, 1, 9201, 70.0), 0.8 * 6000.0 / 6.0, 1e-3);
    EXPECT_FLOAT_EQ(access(191, 2500, 1, 70).words(1), 38000.0f);  // item 191 of the group: table 181
}

// NIST SP 811 (2008), Appendix B.8: 1 lb/in3 = 2.767990e4 kg/m3, 1 Btu_IT/(h ft degF) =
// 1.730735 W/(m K), 1 psi = 6.894757e3 Pa. The look-up's factors agree to 5e-6.
TEST_F(MaterialTest, PureSiFactorsAgreeWithNist) {
    MATERIAL_RECORD r = us_record(3300, 1.0f);
    const float one[] = {1};
    put_temperature_table(r, 121, 70, 100, 100, 100, one);
    put_temperature_table(r, 146, 70, 100, 100, 100, one);
    write_pair("N_ADMP", "N_ADMI", {r});
    EXPECT_NEAR(property(MATERIAL_DENSITY, 4, 3300, 300.0) / 2.767990e4, 1.0, 5e-6);
    EXPECT_NEAR(property(MATERIAL_CONDUCTIVITY, 4, 3300, 300.0) / 1.730735, 1.0, 5e-6);
    EXPECT_NEAR(property(MATERIAL_ALLOWABLE_STRESS, 4, 3300, 300.0) / 6.894757e6, 1.0, 5e-6);  // 1 ksi
}

TEST_F(MaterialTest, WordsConvertInPlaceBetweenUnitSets) {
    MATERIAL_RECORD r = us_record(3200, 0.2836f);
    r.words(4) = 0.0f;
    r.words(10) = 2.0f;  // per pound, currency 1
    r.words(12) = 1.0f;
    r.words(13) = 2.0f;
    r.words(20) = 30.0f;
    r.words(21) = 40.0f;
    write_pair("N_ADMP", "N_ADMI", {r});
    Answer si = access(1, 3200, 2, 70, 1, 1, 2);  // currency 2: rate 1.14
    EXPECT_FLOAT_EQ(si.words(11), 0.2836f * 27680.0f);
    EXPECT_FLOAT_EQ(si.words(12), 25.4f);
    EXPECT_FLOAT_EQ(si.words(13), 50.8f);
    EXPECT_FLOAT_EQ(si.words(20), 30.0f * 6.894757f);
    EXPECT_FLOAT_EQ(si.words(21), 40.0f * 6.894757f);
    EXPECT_NEAR(si.words(10), 2.0 * 2.2046 * 1.14, 1e-5);
    // Back in set 1 the words are converted again in place: 27680 x 0.000036127 = 0.999995.
    Answer us = access(1, 3200, 1, 70, 1, 1, 2);
    EXPECT_NEAR(us.words(11), 0.2836 * 0.999995, 5e-7);
    EXPECT_NE(us.words(11), 0.2836f);
    EXPECT_NEAR(us.words(10), 2.0 * 2.2046 * 1.14 * 0.45359, 1e-5);  // the currency ratio only once
    EXPECT_EQ(c.MATERIAL_RECORD_CACHE.slots(1).held_unit_set, 1);
}

TEST_F(MaterialTest, CachedPriceFollowsTheAskedCurrencyOnce) {
    MATERIAL_RECORD r = us_record(3200);
    r.words(10) = 3.0f;
    write_pair("N_ADMP", "N_ADMI", {r});
    EXPECT_FLOAT_EQ(static_cast<float>(property(MATERIAL_PRICE, 1, 3200, 70)), 3.0f);  // before the cost data
    c.STANDARD_COST_DATA.labour(2) = 3.0f;                                             // now currency 3, rate 5.9
    EXPECT_NEAR(property(MATERIAL_PRICE, 1, 3200, 70), 3.0 * 5.9, 1e-5);
    EXPECT_NEAR(property(MATERIAL_PRICE, 1, 3200, 70), 3.0 * 5.9, 1e-5);  // not applied twice
    property(MATERIAL_PRICE, 2, 3200, 70);
    EXPECT_NEAR(property(MATERIAL_PRICE, 1, 3200, 70), 3.0 * 5.9 * 2.2046 * 0.45359, 1e-5);  // currency kept
}

TEST_F(MaterialTest, PriceSubstituteAndPriceList) {
    MATERIAL_RECORD with_sub = us_record(3400), no_sub = us_record(3401), lost_sub = us_record(3402),
                    source = us_record(3403), per_length = us_record(3404);
    with_sub.words(19) = 3403.0f;
    lost_sub.words(19) = 3999.0f;
    source.words(10) = 4.0f;
    per_length.words(4) = 2.0f;
    write_pair("N_ADMP", "N_ADMI", {with_sub, no_sub, lost_sub, source, per_length});
    Answer a = access(1, 3400);
    EXPECT_FLOAT_EQ(a.words(10), 4.0f);
    EXPECT_FLOAT_EQ(a.words(1), 3400.0f);  // its own words
    EXPECT_EQ(access(1, 3401).words(10), 0.0f);
    Answer lost = access(1, 3402);
    EXPECT_EQ(lost.error, MATERIAL_NOT_FOUND);
    EXPECT_FLOAT_EQ(lost.words(1), 3402.0f);
    EXPECT_EQ(access(1, 3400, 1, 70, 2).words(10), 0.0f);  // mode 2: no substitution
    // Price list: per kilogram (price-unit 2), the last pair naming the number wins.
    c.STANDARD_COST_DATA.labour(1) = 2.0f;
    c.STANDARD_COST_DATA.price_list(1) = 3401.0f;
    c.STANDARD_COST_DATA.price_list(2) = 9.0f;
    c.STANDARD_COST_DATA.price_list(3) = 3401.0f;
    c.STANDARD_COST_DATA.price_list(4) = 10.0f;
    c.STANDARD_COST_DATA.price_list(5) = 3404.0f;
    c.STANDARD_COST_DATA.price_list(6) = 10.0f;
    EXPECT_NEAR(property(MATERIAL_PRICE, 1, 3401, 70), 10.0 * 0.4536, 1e-6);
    EXPECT_NEAR(property(MATERIAL_PRICE, 1, 3404, 70), 10.0 * 0.3048, 1e-6);
}

TEST_F(MaterialTest, TenSlotsRoundRobinAndModeThree) {
    std::vector<MATERIAL_RECORD> records;
    for (int64_t n = 3001; n <= 3011; ++n) records.push_back(us_record(n));
    write_pair("N_ADMP", "N_ADMI", records);
    for (int64_t n = 3001; n <= 3011; ++n) access(1, n);
    const MATERIAL_RECORD_CACHE& m = c.MATERIAL_RECORD_CACHE;
    EXPECT_EQ(m.slots(1).record.words(1), 3011.0f);  // the eleventh took slot 1
    access(1, 3001);
    EXPECT_EQ(m.slots(2).record.words(1), 3001.0f);  // read again into slot 2
    access(1, 3005, 1, 70, 3.0f);                     // mode 3: read again although cached
    EXPECT_EQ(m.slots(3).record.words(1), 3005.0f);
    EXPECT_EQ(m.slots(5).record.words(1), 3005.0f);  // the older slot stays
}

TEST_F(MaterialTest, TextItemsAndRecordNames) {
    MATERIAL_RECORD r = us_record(3500);
    std::string text(240, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + i % 26);
    r.text = text;
    MATERIAL_RECORD named = us_record(3501);
    std::string names(240, ' ');
    names.replace(40, 23, "twenty-three characters");  // characters 41-63: 23 of them
    names.replace(120, 31, "a name of thirty-one characters");
    named.text = names;
    write_pair("N_ADMP", "N_ADMI", {r, named});
    EXPECT_EQ(access(81, 3500, 1, 70, 1, 2).text.view().substr(0, 40), text.substr(200, 40));
    EXPECT_EQ(access(61, 3500, 1, 70, 1, 2).text.view(), text.substr(120, 80));
    EXPECT_EQ(access(61, 3500).text.view(), text.substr(0, 80));
    Answer past = access(120, 3500);  // 80 characters from 237: only four exist
    EXPECT_EQ(past.text.view().substr(0, 4), text.substr(236, 4));
    EXPECT_EQ(past.text.view().substr(4), std::string(76, ' '));

    FixedText<80> name;
    MATERIAL_NAME_TEXT(c, 3, 3501, name);
    EXPECT_EQ(name.view(), std::string("a name of thirty-one c") + std::string(58, ' '));
    MATERIAL_NAME_TEXT(c, 4, 3501, name);
    EXPECT_EQ(name.str(), "twenty-three character");  // the first 22 of 41-63
    struct Row { int64_t kind, number; const char* expected; };
    const Row rows[] = {{3, 84, "solid teflon"}, {3, 6, "SS 304"}, {3, 35, ""},
                        {3, 0, ""},              {1, 3999, ""},   {(int64_t{7} << 32) | 3, 3501, "a name of thirty-one c"}};
    for (const Row& row : rows) {
        MATERIAL_NAME_TEXT(c, row.kind, row.number, name);
        EXPECT_EQ(name.str(), row.expected) << row.number;
    }
}

TEST_F(MaterialTest, StandardTablesChooseNumbersAndReReadOnChange) {
    auto write_table = [&](const char* key, float form8_of_index1) {
        std::vector<std::byte> bytes(10000);
        put_le_f32(bytes, 0, 5.0f);                        // row 1 thickness limit
        put_le_f32(bytes, 4 * 7, form8_of_index1);         // row 1 word 8
        put_le_f32(bytes, 4 * 2, 3100.0f);                 // row 1 word 3: form 3
        dir.write(std::string("prog/DAT/PDA/") + key + ".PDA",
                  std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    write_table("N_MTLCDP", 4100.0f);
    write_table("N_MTLDEF", 4000.0f);
    int64_t result = 0;
    MATERIAL_STANDARD_CODE(c, 0, 1, 8, 0.0, result);  // code 0 reads the default table too
    EXPECT_EQ(result, 4000);
    MATERIAL_STANDARD_CODE(c, 2, 1, 8, 0.0, result);
    EXPECT_EQ(result, 4100);
    MATERIAL_STANDARD_CODE(c, 2, 0, 3, 6.0, result);  // index 0 counts as 1; thicker than 5: form 3
    EXPECT_EQ(result, 3100);
    MATERIAL_STANDARD_CODE(c, 2, 1, 2, 0.0, result);  // form 2: entry 0, the default
    EXPECT_EQ(result, 1109);
    MATERIAL_STANDARD_CODE(c, 2, 250, 8, 0.0, result);
    EXPECT_EQ(result, 250);

    write_table("N_MTLDIN", 50.0f);  // 100 or less: no entry
    write_table("N_MTLEN", 4200.0f);
    MATERIAL_STANDARD_CODE(c, 3, 1, 8, 0.0, result);
    EXPECT_EQ(result, 1109);
    MATERIAL_STANDARD_CODE(c, 5, 1, 8, 0.0, result);
    EXPECT_EQ(result, 4200);
    write_table("N_MTLDIN", 4300.0f);
    MATERIAL_STANDARD_CODE(c, 3, 1, 8, 0.0, result);
    EXPECT_EQ(result, 4300);  // read again

    // No table: the index's default, never the caller's previous result.
    result = 4444;
    MATERIAL_STANDARD_CODE(c, 4, 6, 8, 0.0, result);
    EXPECT_EQ(result, 1123);
    MATERIAL_STANDARD_CODE(c, 4, 250, 8, 0.0, result);
    EXPECT_EQ(result, 250);
    EXPECT_EQ(c.MATERIAL_STANDARD_TABLE.code, 3);
}

TEST_F(MaterialTest, BrokenFilesAnswerNotFound) {
    write_pair("N_ADMP", "N_ADMI", {us_record(3001), us_record(3002)});
    // A property file cut inside record 2.
    const std::string prp = dir.read("prog/DAT/PDA/N_ADMP.PDA");
    dir.write("prog/DAT/PDA/N_ADMP.PDA", prp.substr(0, 1220 + 600));
    EXPECT_EQ(access(1, 3001).error, MATERIAL_ANSWERED);
    Answer a = access(1, 3002);
    EXPECT_EQ(a.error, MATERIAL_NOT_FOUND);
    EXPECT_EQ(a.words(1), 0.0f);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], " FAILED TO READ RECORD IN PRP PROPERLY ");
    // A short index file gives no index at all, not the last one.
    write_pair("N_JISP", "N_JISI", {us_record(14001)});
    dir.write("prog/DAT/PDA/N_JISI.PDA", std::string(100, '\0'));
    EXPECT_EQ(access(1, 14001).error, MATERIAL_NOT_FOUND);
    EXPECT_EQ(access(1, 3003).error, MATERIAL_NOT_FOUND);
    // No labour databank: the default rates stand.
    EXPECT_FLOAT_EQ(c.MATERIAL_RECORD_CACHE.CURRENCY_RATES(8), 137.0f);
}

// A word of a databank file that is no finite number is refused where it is read, never taken
// into an answer: an infinite class used to reach a cast to a whole number (undefined, a sanitizer
// report), an infinite density a weight. The record (or the standard's table) is taken as one that
// is not there, so the look-up falls back as for a missing one, and warning 5507 names the
// databank, the record and word, the value and the file. A good record beside it still answers.
TEST_F(MaterialTest, AWordOfNoNumberInADatabankFileIsRefusedAndNamed) {
    const float inf = INFINITY;
    MATERIAL_RECORD infinite_density = us_record(9001), no_class = us_record(9002), good = us_record(9003, 0.3f);
    infinite_density.words(11) = inf;
    no_class.words(5) = std::nanf("");
    no_class.words(130) = -inf;  // in the conductivity table: only the first such word is named
    write_pair("N_PRIVP", "N_PRIVI", {infinite_density, no_class, good}, MATERIAL_PRIVATE_INDEX_ENTRIES);
    struct Row {
        int64_t request, number;
        double expected;  // 9001 and 9002 fall back to material 1 (1109), as a missing record does
        const char* why;
    };
    const Row rows[] = {{MATERIAL_DENSITY, 9001, 0.2836, "an infinite density"},
                        {MATERIAL_CLASS, 9002, 1.0, "a class of no number"},
                        {MATERIAL_DENSITY, 9003, 0.3, "the good record beside them"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_NEAR(property(row.request, 1, row.number, 70.0), row.expected, 1e-6);
    }
    EXPECT_EQ(access(1, 9001).error, MATERIAL_NOT_FOUND);
    const MessageStore& store = c.MESSAGE_STORE;
    ASSERT_EQ(store.count, 1) << "one warning, named by the first word refused";
    EXPECT_EQ(store.number(1), 5507);
    EXPECT_EQ(store.text(1).str(), "N_PRIVP record 1 word 11: 'inf' is not a finite number, in " + bank + "N_PRIVP.PDA");

    // A standard's table with a thickness of no number: the defaults answer, and it is named.
    std::vector<std::byte> table(10000);
    put_le_f32(table, 4 * 7, 4000.0f);               // row 1 word 8
    put_le_f32(table, 4 * (25 * 2), std::nanf(""));  // row 3 word 1
    dir.write("prog/DAT/PDA/N_MTLDEF.PDA", std::string(reinterpret_cast<const char*>(table.data()), table.size()));
    c.MESSAGE_STORE = {};
    int64_t result = 0;
    MATERIAL_STANDARD_CODE(c, 1, 1, 8, 0.0, result);
    EXPECT_EQ(result, 1109);
    ASSERT_EQ(store.count, 1);
    EXPECT_EQ(store.text(1).str().substr(0, 40), "N_MTLDEF row 3 word 1: 'nan' is not a fi");
}

TEST_F(MaterialTest, LabourDatabankSetsTheRates) {
    std::vector<std::byte> labour(800);
    put_le_f32(labour, 4 * 120, 1.5f);  // word 121: currency 2
    put_le_f32(labour, 4 * 127, 0.0f);  // word 128: not positive, the default stays
    put_le_f32(labour, 4 * 126, INFINITY);  // word 127: no number, the default stays
    dir.write("prog/DAT/PDA/N_STDLAB.PDA", std::string(reinterpret_cast<const char*>(labour.data()), 800));
    write_pair("N_ADMP", "N_ADMI", {us_record(3001)});
    access(1, 3001);
    EXPECT_FLOAT_EQ(c.MATERIAL_RECORD_CACHE.CURRENCY_RATES(2), 1.5f);
    EXPECT_FLOAT_EQ(c.MATERIAL_RECORD_CACHE.CURRENCY_RATES(9), 26.0f);
    EXPECT_FLOAT_EQ(c.MATERIAL_RECORD_CACHE.CURRENCY_RATES(8), 137.0f);
}

TEST_F(MaterialTest, UndefinedArgumentsStayInBounds) {
    write_pair("N_ADMP", "N_ADMI", {us_record(3001)});
    EXPECT_EQ(access(1, 3001, 0.0f).error, MATERIAL_NOT_FOUND);
    EXPECT_EQ(access(1, 3001, 7.0f).error, MATERIAL_NOT_FOUND);
    EXPECT_EQ(access(1, 3001, std::nanf("")).error, MATERIAL_NOT_FOUND);
    Answer none = access(0, 3001);
    EXPECT_EQ(none.error, MATERIAL_ANSWERED);
    EXPECT_EQ(none.words(1), 0.0f);
    EXPECT_FLOAT_EQ(access(1, 3001, 1, 70, 1, 1, 12.0f).words(11), 0.25f);  // currency 12 reads as 9
    EXPECT_FLOAT_EQ(access(301, 3001).words(1), 0.0f);                      // a table past word 305
    EXPECT_FLOAT_EQ(static_cast<float>(property(MATERIAL_ALLOWABLE_STRESS, 1, 3001, std::nan(""))), 0.2836f);  // 1109's
}

TEST_F(MaterialTest, RecordRoutinesReportMisuse) {
    const int16_t table[] = {5, 7, 9, 7};
    EXPECT_EQ(SSCANH(c, table, 1, 8, 7, 2, 2), 3);  // entry 2
    EXPECT_EQ(SSCANH(c, table, 3, 8, 9, 2, 4), 0);  // entries 2 and 4 only: 9 is entry 3
    EXPECT_EQ(SSCANH(c, table, 1, 8, 9, 1, 2), 0);
    EXPECT_EQ(SSCANH(c, table, 1, 8, 9, 2, 1), 0);
    char out[4] = {'x', 'x', 'x', 'x'};
    MOVEC(c, 2001, "abc", 1, out, 1);
    MOVEC(c, 0, "abc", 1, out, 1);
    EXPECT_EQ(std::string(out, 4), "xxxx");
    MOVEC(c, 3, "abc", 2, out, 2);  // only what lies inside both texts
    EXPECT_EQ(std::string(out, 4), "xbcx");
    ASSERT_EQ(console.size(), 3u);
    EXPECT_EQ(console[0], " ERROR IN USING SSCANH, CONTACT QLAM");
    EXPECT_EQ(console[2], " ERROR IN MOVEC - CONTACT QLAM TECH SUPPORT");
    const float src[] = {1, 2, 3, 4};
    float dst[4] = {};
    COPY_RECORD_WORDS(8, src, 5, dst, 9);  // words 2-3 to words 3-4
    EXPECT_EQ(dst[2], 2.0f);
    EXPECT_EQ(dst[3], 3.0f);
}

TEST_F(MaterialTest, RunFilesSurviveALookUp) {
    for (int64_t unit : {UNIT_MONITOR, UNIT_PROPERTY_OUTPUT, int64_t{30}}) {
        UnitOpenRequest req;
        const std::string name = dir.file("run" + std::to_string(unit));
        req.name = name;
        ASSERT_EQ(c.units.open(unit, req), UnitStatus::Ok);
    }
    write_pair("N_ADMP", "N_ADMI", {us_record(3001)});
    c.RUN_FOLDERS.unit_slots(14) = 14;
    access(1, 3001);
    int64_t result = 0;
    MATERIAL_STANDARD_CODE(c, 1, 1, 8, 0.0, result);
    for (int64_t unit : {UNIT_MONITOR, UNIT_PROPERTY_OUTPUT, int64_t{30}}) {
        EXPECT_TRUE(c.units.is_open(unit)) << unit;
        EXPECT_EQ(c.units.write_line(unit, "still here"), UnitStatus::Ok) << unit;
    }
}

TEST_F(MaterialTest, EachCoreKeepsItsOwnCache) {
    write_pair("N_ADMP", "N_ADMI", {us_record(3001)});
    access(1, 3001);
    std::unique_ptr<Core> other = make_core();
    EXPECT_EQ(other->MATERIAL_RECORD_CACHE.last_slot, 0);
    EXPECT_EQ(c.MATERIAL_RECORD_CACHE.last_slot, 1);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
