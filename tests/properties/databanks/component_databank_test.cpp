#include "core/properties/databanks/component_databank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/public_databank.h"
#include "core/run/message_blocks.h"
#include "properties/report_units.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A databank of one made-up component: Tc 500 K, vapour pressures from 100 K. At a point of
// temperature T, liquid value e is 100 e + T and gas value e is 1000 e + T, so a stored value
// shows which entry it came from. Liquid debug code i is i, gas debug code i is 20 + i. Statuses
// of the constants call and of each point call can be set.
class FakeDatabank : public ComponentDatabank {
public:
    int64_t constants_status = 0;
    std::map<int64_t, int64_t> liquid_status, gas_status;  // by point number
    std::vector<double> liquid_T, gas_T;                   // temperatures asked

    void NEL40(Nel40Arguments& a) override {
        a.status = 0;
        if (a.method == NEL40_CONSTANTS_OF_COMPONENT) {
            a.NEL40_NAMES(1) = "FAKE COMPONENT";
            const double k[] = {100.0, 500.0, 4.0e6, 250.0, 0.25, 100.0, 0.0, 1000.0};
            for (int64_t i = 1; i <= 8; ++i) a.NEL40_CONSTANTS(i) = k[i - 1];
            a.status = constants_status;
            return;
        }
        std::vector<double>& asked = a.method == NEL40_SATURATION_AT_T ? liquid_T : gas_T;
        asked.push_back(a.temperature);
        for (int64_t e = 1; e <= NEL40_PHASE_VALUES; ++e) {
            a.NEL40_LIQUID_VALUES(e) = 100.0 * e + a.temperature;
            a.NEL40_GAS_VALUES(e) = 1000.0 * e + a.temperature;
            a.NEL40_LIQUID_CODES(e) = e;
            a.NEL40_GAS_CODES(e) = 20 + e;
        }
        const auto& statuses = a.method == NEL40_SATURATION_AT_T ? liquid_status : gas_status;
        const auto it = statuses.find(static_cast<int64_t>(asked.size()));
        if (it != statuses.end()) a.status = it->second;
    }
};

class ComponentFetch : public ReportUnitsTest {
protected:
    static constexpr int64_t J = 3;       // component number
    static constexpr int64_t CODE = 17;   // databank code asked for
    FakeDatabank* bank = nullptr;

    void install_fake() {
        auto fake = std::make_unique<FakeDatabank>();
        bank = fake.get();
        c.component_databank.databank = std::move(fake);
    }
    void fetch(double T1, double T2) { FETCH_NEL40_COMPONENT(c, context, J, CODE, T1, T2, status); }

    double liquid(int64_t i, int64_t row) const { return c.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(i, row, J); }
    double gas(int64_t i, int64_t row) const { return c.COMPONENT_DATA_POINTS.COMPONENT_GAS_POINTS(i, row, J); }
    int64_t liquid_count() const { return c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(J); }
    int64_t gas_count() const { return c.PROPERTY_PACKAGE_CONTROL.COMPONENT_GAS_POINT_COUNT(J); }
    int64_t from_bank() const { return c.PROPERTY_PACKAGE_CONTROL.COMPONENT_POINTS_FROM_BANK(J); }
    void set_phase(int64_t phase) { c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(J) = phase; }
};


// Names in, databank codes out; each row says what it shows.
TEST(LookupComponentCode, NamesToCodesBySource) {
    struct Row {
        int64_t source;
        const char* name;
        int64_t code;
        const char* why;
    };
    const std::string col19 = std::string(18, ' ') + "AR";
    const std::string col20 = std::string(19, ' ') + "W";
    const Row rows[] = {
        {3, "METHANOL", 15, "five characters only: the methane key"},
        {3, "ETHANOL", 16, "likewise ethane"},
        {3, "METHO", 33, "methanol by its name key"},
        {3, "MEOH", 33, "by a further key"},
        {3, "CH3OH", 33, "by its formula key"},
        {3, "  STEAM", 1, "leading blanks passed over"},
        {4, "  STEAM", 63, "PPDS number"},
        {5, "  STEAM", 63, "PPDS number for the PPDS VLE source"},
        {7, "  STEAM", 1921, "DIPPR number"},
        {6, "  STEAM", 0, "a source that names no databank"},
        {3, "water", 0, "keys are upper case"},
        {3, col19.c_str(), 8, "past column 20 counts as blank: AR"},
        {3, col20.c_str(), 0, "first non-blank in column 20"},
        {3, "", 0, "blank name"},
        {4, "PETROLEUM", 9999, "a petroleum fraction under PPDS"},
        {3, "PETRO", 0, "not under NEL40"},
        {5, "PETRO", 0, "nor under the PPDS VLE source"},
        {7, "PETRO", 0, "nor under DIPPR"},
        {4, "XYZ", 0, "not in the table"},
        {3, "C10H22", 25, "a formula key cut to five characters"},
        {7, "R12", 1601, "a short key padded with blanks"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        int64_t code = -1;
        LOOKUP_COMPONENT_CODE(r.source, FixedText<PROPERTY_NAME_LENGTH>(r.name), code);
        EXPECT_EQ(code, r.code) << r.name;
    }
}

TEST(FillBinaryPairCoefficients, PairsOfTheTableInEitherOrder) {
    FArray<int64_t, PACKAGE_COMPONENTS> codes{}, sources{};
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_COMPONENTS> K{};
    K.fill(9.0);
    // Nitrogen, hydrogen, propane, butane, propane again, methane from PPDS.
    const int64_t code[] = {5, 3, 17, 18, 17, 15};
    const int64_t source[] = {3, 3, 3, 3, 3, 4};
    for (int64_t i = 1; i <= 6; ++i) {
        codes(i) = code[i - 1];
        sources(i) = source[i - 1];
    }
    FILL_BINARY_PAIR_COEFFICIENTS(1, 6, codes, sources, K);
    EXPECT_EQ(K(1, 2), 0.079);  // codes 5 and 3: the pair 3-5 whichever comes first
    EXPECT_EQ(K(2, 1), 0.079);
    EXPECT_EQ(K(1, 3), 0.085);  // nitrogen-propane
    EXPECT_EQ(K(3, 4), 0.0);    // propane-butane sets zero
    EXPECT_EQ(K(5, 4), 0.0);
    EXPECT_EQ(K(2, 3), 9.0);    // hydrogen-propane is not in the table
    EXPECT_EQ(K(3, 5), 9.0);    // the same code twice
    EXPECT_EQ(K(1, 6), 9.0);    // nitrogen-methane is, but methane is not from NEL40
    EXPECT_EQ(K(1, 1), 9.0);

    K.fill(9.0);
    FILL_BINARY_PAIR_COEFFICIENTS(2, 4, codes, sources, K);
    EXPECT_EQ(K(1, 2), 9.0);  // component 1 is outside the range
    EXPECT_EQ(K(3, 4), 0.0);
}

// With no databank: one P33, the constants read as missing, nothing tabulated.
TEST_F(ComponentFetch, ShippedDatabankGivesOneP33AndNoTables) {
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(J) = 5;
    c.PROPERTY_NAME_STORE.COMPONENT_NAME(J) = "MY PROPANE";
    fetch(300.0, 310.0);

    const Lines out = written(FIRST);
    EXPECT_EQ(count_containing(out, "ERROR P33 *** NO DATA FOR CODE   17 IN NEL40:"), 1);
    EXPECT_EQ(count_containing(out, "P34"), 0);
    EXPECT_EQ(status.errors, 1);
    EXPECT_EQ(status.last_result, 2);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
    const auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_EQ(d.COMPONENT_MOL_WEIGHT(J), MISSING_VALUE);
    EXPECT_EQ(d.COMPONENT_CRITICAL_T(J), MISSING_VALUE);
    EXPECT_EQ(d.COMPONENT_CRITICAL_DENSITY(J), MISSING_VALUE);  // no division by a missing density
    EXPECT_EQ(d.COMPONENT_VP_LOW_LN_P(J), 0.0);
    EXPECT_TRUE(c.PROPERTY_NAME_STORE.COMPONENT_BANK_NAME(J).blank());
    EXPECT_EQ(c.PROPERTY_NAME_STORE.COMPONENT_NAME(J), "MY PROPANE");
    EXPECT_EQ(liquid_count(), 5);  // left as it was
    EXPECT_EQ(gas_count(), 0);
}

// T1 = 300, T2 = 310 K, Tc = 500 K, vapour pressures from 100 K. By hand, liquid: the range
// 300..321 K is widened to 50 K (285.5..335.5), moved to 286.15 K, step (335.5 - 286.15) / 11 =
// 4.49 made 4, so 286.15..330.15 K. Gas: 300..321 K moved to 300.15 K, step 1.90 made 2, so
// 300.15..322.15 K, the last point above the upper end.
TEST_F(ComponentFetch, ConstantsAndTwelvePointTables) {
    install_fake();
    set_phase(2);
    fetch(310.0, 300.0);  // either order

    const auto& d = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_EQ(d.COMPONENT_MOL_WEIGHT(J), 100.0);
    EXPECT_EQ(d.COMPONENT_CRITICAL_T(J), 500.0);
    EXPECT_EQ(d.COMPONENT_CRITICAL_P(J), 4.0e6);
    EXPECT_DOUBLE_EQ(d.COMPONENT_CRITICAL_DENSITY(J), 0.4);  // 100 kg/kmol / 250 kg/m3, m3/kmol
    EXPECT_EQ(d.COMPONENT_ACENTRIC_FACTOR(J), 0.25);
    EXPECT_EQ(d.COMPONENT_VP_LOW_T(J), 100.0);
    EXPECT_NEAR(d.COMPONENT_VP_LOW_LN_P(J), 6.907755, 1e-6);  // ln 1000 Pa
    EXPECT_EQ(c.PROPERTY_NAME_STORE.COMPONENT_BANK_NAME(J), "FAKE COMPONENT");
    EXPECT_EQ(c.PROPERTY_NAME_STORE.COMPONENT_NAME(J), "FAKE COMPONENT");  // was blank

    ASSERT_EQ(bank->liquid_T.size(), 12u);
    ASSERT_EQ(bank->gas_T.size(), 12u);
    for (int64_t i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(liquid(i, 1), 286.15 + 4.0 * (i - 1), 1e-9);
        EXPECT_NEAR(gas(i, 1), 300.15 + 2.0 * (i - 1), 1e-9);
    }
    // Rows of the liquid table by the entry each takes: liquid 1, 2, 5, 6, 7, 10, 8, gas 3.
    const double T = liquid(1, 1);
    const double liquid_rows[] = {100, 200, 500, 600, 700, 1000, 800, 3000};
    for (int64_t r = 2; r <= 9; ++r) EXPECT_DOUBLE_EQ(liquid(1, r) - T, liquid_rows[r - 2]) << "row " << r;
    // Gas rows: enthalpy (3), specific heat (2), viscosity (5), conductivity (6).
    const double Tg = gas(12, 1);
    const double gas_rows[] = {3000, 2000, 5000, 6000};
    for (int64_t r = 2; r <= 5; ++r) EXPECT_DOUBLE_EQ(gas(12, r) - Tg, gas_rows[r - 2]) << "row " << r;
    EXPECT_EQ(liquid_count(), 12);
    EXPECT_EQ(gas_count(), 12);
    EXPECT_EQ(from_bank(), 1);
    EXPECT_TRUE(written(FIRST).empty());
    EXPECT_EQ(status.errors + status.warnings, 0);
}

// The tabulation example through the public data: propane (code 17) from 300 to 310 K gives both
// tables of twelve points on the fetch's grids, every value finite and no message.
TEST_F(ComponentFetch, PublicDataTabulateTheExample) {
    c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
    set_phase(2);
    fetch(300.0, 310.0);
    EXPECT_EQ(c.PROPERTY_NAME_STORE.COMPONENT_BANK_NAME(J), "Propane");
    EXPECT_NEAR(c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(J), 369.83, 1e-9);
    ASSERT_EQ(liquid_count(), 12);
    ASSERT_EQ(gas_count(), 12);
    for (int64_t i = 1; i <= 12; ++i) {  // the grids of the fetch: 50 K of liquid, 11 K + 11 K of gas
        EXPECT_NEAR(liquid(i, 1), 286.15 + 4.0 * (i - 1), 1e-9);
        EXPECT_NEAR(gas(i, 1), 300.15 + 2.0 * (i - 1), 1e-9);
    }
    for (int64_t i = 1; i <= 12; ++i) {
        for (int64_t r = 1; r <= 9; ++r) {
            EXPECT_TRUE(std::isfinite(liquid(i, r)) && liquid(i, r) != MISSING_VALUE) << i << " " << r;
        }
        for (int64_t r = 1; r <= 5; ++r) {
            EXPECT_TRUE(std::isfinite(gas(i, r)) && gas(i, r) != MISSING_VALUE) << i << " " << r;
        }
    }
    // Saturated propane liquid at the first point: about 490 kg/m3 near 300 K.
    EXPECT_NEAR(liquid(1, 2), 490.0, 25.0);
    EXPECT_EQ(status.errors + status.warnings, 0);
    EXPECT_TRUE(written(FIRST).empty());
}

TEST_F(ComponentFetch, PhaseCodeChoosesTheTables) {
    install_fake();
    set_phase(1);  // vapour only
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(J) = 12;
    c.PROPERTY_PACKAGE_CONTROL.COMPONENT_POINTS_FROM_BANK(J) = 1;
    fetch(300.0, 310.0);
    EXPECT_TRUE(bank->liquid_T.empty());
    EXPECT_EQ(liquid_count(), 0);
    EXPECT_EQ(from_bank(), 0);
    EXPECT_EQ(gas_count(), 12);

    bank->gas_T.clear();
    set_phase(0);  // liquid only
    fetch(300.0, 310.0);
    EXPECT_EQ(bank->liquid_T.size(), 12u);
    EXPECT_TRUE(bank->gas_T.empty());
    EXPECT_EQ(liquid_count(), 12);
    EXPECT_EQ(gas_count(), 0);
}

// No data for the code: P33, the constants as delivered, no tabulation.
TEST_F(ComponentFetch, NoDataForTheCode) {
    install_fake();
    bank->constants_status = NEL40_NO_DATA;
    fetch(300.0, 310.0);
    EXPECT_EQ(count_containing(written(FIRST), "ERROR P33"), 1);
    EXPECT_EQ(status.last_result, 2);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_MOL_WEIGHT(J), 100.0);
    EXPECT_TRUE(bank->liquid_T.empty());
    EXPECT_TRUE(bank->gas_T.empty());
    EXPECT_EQ(liquid_count(), 0);
}

// Wanted 800 K with Tc = 500 K: above 1.5 Tc, so warning P33, and the liquid range falls back to
// the whole saturation line: from 100.1 K, moved to 100.15 K, to 0.989 Tc = 494.5 K. The gas
// starts at 473 K at most (473.15 K) with step (811 - 473.15) / 11 = 30.7 made 31.
TEST_F(ComponentFetch, RangeAboveTheCriticalPoint) {
    install_fake();
    set_phase(2);
    fetch(800.0, 800.0);
    EXPECT_EQ(count_containing(written(FIRST), "WARNING P33"), 1);
    EXPECT_NEAR(liquid(1, 1), 100.15, 1e-9);
    EXPECT_NEAR(liquid(12, 1), 494.5, 1e-9);
    EXPECT_NEAR(gas(1, 1), 473.15, 1e-9);
    EXPECT_NEAR(gas(12, 1), 473.15 + 11 * 31.0, 1e-9);
}

// Points 1 and 2 warn (103), 3 and 5 fail (201), gas point 1 fails. P34 comes with each change
// of class within a series, and again at the start of the gas series; every flagged point has its
// range line and check entry 833, and is stored all the same.
TEST_F(ComponentFetch, FlaggedPointsReportP34RangeLinesAndEntries) {
    install_fake();
    set_phase(2);
    bank->liquid_status = {{1, 103}, {2, 103}, {3, 201}, {5, 201}};
    bank->gas_status = {{1, 201}};
    fetch(300.0, 310.0);

    const Lines out = written(FIRST);
    EXPECT_EQ(count_containing(out, "WARNING P34"), 1);
    EXPECT_EQ(count_containing(out, "ERROR P34"), 2);
    EXPECT_EQ(count_containing(out, " ** SATURATION LINE AT  13.00 C BEYOND RANGE"), 1);  // 286.15 K
    EXPECT_EQ(count_containing(out, " ** SATURATION LINE AT  17.00 C BEYOND RANGE"), 1);
    EXPECT_EQ(count_containing(out, " *** SATURATION LINE AT  21.00 C: NEL40 DEBUG CODE = 201"), 1);
    EXPECT_EQ(count_containing(out, " *** SATURATION LINE AT  29.00 C: NEL40 DEBUG CODE = 201"), 1);
    EXPECT_EQ(count_containing(out, " *** IDEAL GAS AT  27.00 C: NEL40 DEBUG CODE = 201 (232225 6 )"), 1);

    const CheckMessageList& list = c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(list.count, 5);
    const int64_t severity[] = {2, 2, 1, 1, 1}, kind[] = {1, 1, 1, 1, 2};
    const double T[] = {286.15, 290.15, 294.15, 302.15, 300.15};
    for (int64_t e = 1; e <= 5; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(list.code(e), 833);
        EXPECT_EQ(list.severity(e), severity[e - 1]);
        EXPECT_EQ(list.record(e), kind[e - 1]);
        const int64_t base = kind[e - 1] == 1 ? 0 : 20;  // liquid or gas debug codes 1, 2, 5
        EXPECT_EQ(list.field(e), base + 1);
        EXPECT_EQ(list.case_index(e), base + 2);
        EXPECT_EQ(list.label_slot(e), base + 5);
        EXPECT_NEAR(list.values(1, e), T[e - 1], 1e-9);
        EXPECT_EQ(list.unit_kinds(1, e), 1);
    }
    EXPECT_EQ(liquid_count(), 12);
    EXPECT_NEAR(liquid(3, 2), 100.0 + 294.15, 1e-9);  // a failed point is stored all the same
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
