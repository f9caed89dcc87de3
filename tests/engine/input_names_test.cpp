// The host's input names: 281 scalars and 71 arrays, each on cells of its own, moving both ways
// with their statuses.
#include "engine/input_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core_test.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

bool real_array(const InputArrayName& a) {
    return a.kind != InputArrayKind::insert_names && a.kind != InputArrayKind::previous_insert_names;
}

double scalar_value(std::size_t i) { return 1000.0 + static_cast<double>(i); }
double element_value(std::size_t j, int64_t e) { return 100000.0 + 100.0 * static_cast<double>(j) + static_cast<double>(e); }

// Every input name given by the user, each value its own.
void give_every_name(ScalarMap& S, ArrayMap& A) {
    const auto scalars = input_scalar_names();
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        ScalarLink& s = S.create(scalars[i].name);
        s.set_szValuePureSI(scalar_value(i));
        s.set_source(1);
    }
    const auto arrays = input_array_names();
    for (std::size_t j = 0; j < arrays.size(); ++j) {
        ArrayLink& a = A.create(arrays[j].name);
        for (int64_t e = 1; e <= arrays[j].elements; ++e) {
            if (real_array(arrays[j]))
                a.set_szValuesPureSI(e, element_value(j, e));
            else
                a.set_szValuesPureSI(e, "PART " + std::to_string(e));
            a.set_source(e, 1);
        }
    }
}

template <class T>
int64_t count_given(const T& table) {
    int64_t n = 0;
    for (double v : table) n += v != MISSING_VALUE ? 1 : 0;
    return n;
}

int64_t given_cells(const EXCHANGE_BLOCK& x) {
    return count_given(x.EXCH_OPTIONS) + count_given(x.EXCH_GEOMETRY) + count_given(x.EXCH_PROCESS) +
           count_given(x.EXCH_STRUCTURE) + count_given(x.EXCH_TUBE_TYPES) + count_given(x.EXCH_FAN_CURVE) +
           count_given(x.EXCH_FOULING_CURVE) + count_given(x.EXCH_ENHANCEMENT) +
           count_given(x.EXCH_USER_CORRELATIONS) + count_given(x.EXCH_PASS_LAYOUT) +
           count_given(x.EXCH_DISTRIBUTION) + count_given(x.EXCH_INSERTS) + count_given(x.EXCH_PRESSURE_LEVELS);
}

class InputNamesTest : public CoreTest {
protected:
    ScalarMap S;
    ArrayMap A;
};


TEST_F(InputNamesTest, TheTablesHoldEachNameOnce) {
    EXPECT_EQ(input_scalar_names().size(), 281u);
    EXPECT_EQ(input_array_names().size(), 71u);
    std::set<std::string_view> scalars, arrays;
    for (const InputScalarName& s : input_scalar_names()) EXPECT_TRUE(scalars.insert(s.name).second) << s.name;
    int64_t without_status = 0;
    for (const InputArrayName& a : input_array_names()) {
        EXPECT_TRUE(arrays.insert(a.name).second) << a.name;
        without_status += a.status ? 0 : 1;
    }
    EXPECT_EQ(without_status, 3) << "PressureReference and the two designation arrays";
}

// Every value lands in a cell no other name uses, and every name writes back the value it read.
TEST_F(InputNamesTest, EveryNameHasCellsOfItsOwnInBothDirections) {
    give_every_name(S, A);
    TransferInputScalars(c, S, 1, 0);
    TransferInputArrays(c, A, 1, 0);

    int64_t values = static_cast<int64_t>(input_scalar_names().size());
    for (const InputArrayName& a : input_array_names())
        if (real_array(a)) values += a.elements;
    EXPECT_EQ(given_cells(c.EXCHANGE_BLOCK), values) << "a shared cell would hold one value for two";

    ScalarMap S2;
    ArrayMap A2;
    prepare_host_maps(S2, A2);
    TransferInputScalars(c, S2, 0, 1);
    TransferInputArrays(c, A2, 0, 1);
    const auto scalars = input_scalar_names();
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        SCOPED_TRACE(std::string(scalars[i].name));
        EXPECT_EQ(host_text_to_real(S2[scalars[i].name]->value().text), scalar_value(i));
        EXPECT_EQ(S2[scalars[i].name]->get_source(), 2);
    }
    const auto arrays = input_array_names();
    for (std::size_t j = 0; j < arrays.size(); ++j) {
        SCOPED_TRACE(std::string(arrays[j].name));
        const ArrayLink* a = A2[arrays[j].name];
        ASSERT_EQ(a->size(), arrays[j].elements);
        for (int64_t e = 1; e <= arrays[j].elements; ++e) {
            if (real_array(arrays[j]))
                EXPECT_EQ(host_text_to_real(a->element(e).text), element_value(j, e));
            else
                EXPECT_EQ(a->element(e).text, "PART " + std::to_string(e) + std::string(50 - 6, ' '));
        }
    }
}

// A check whose every status cell holds 104 (accepted, source to become 0).
TEST_F(InputNamesTest, CheckCodeOneHundredAndFourGivesSourceZeroStatusFourEverywhere) {
    give_every_name(S, A);
    TransferInputScalars(c, S, 1, 0);
    TransferInputArrays(c, A, 1, 0);
    c.EXCHANGE_STATUS.EXCH_OPTIONS.fill(104);
    c.EXCHANGE_STATUS.EXCH_GEOMETRY.fill(104);
    c.EXCHANGE_STATUS.EXCH_PROCESS.fill(104);
    c.EXCHANGE_STATUS.EXCH_STRUCTURE.fill(104);
    c.EXCHANGE_STATUS.EXCH_TUBE_TYPES.fill(104);
    c.EXCHANGE_STATUS.EXCH_FAN_CURVE.fill(104);
    c.EXCHANGE_STATUS.EXCH_FOULING_CURVE.fill(104);
    c.EXCHANGE_STATUS.EXCH_ENHANCEMENT.fill(104);
    c.EXCHANGE_STATUS.EXCH_USER_CORRELATIONS.fill(104);
    c.EXCHANGE_STATUS.EXCH_PASS_LAYOUT.fill(104);
    c.EXCHANGE_STATUS.EXCH_DISTRIBUTION.fill(104);
    c.EXCHANGE_STATUS.EXCH_INSERTS.fill(104);
    TransferInputScalars(c, S, 0, 0);
    TransferInputArrays(c, A, 0, 0);
    for (const InputScalarName& s : input_scalar_names()) {
        EXPECT_EQ(S[s.name]->get_source(), 0) << s.name;
        EXPECT_EQ(S[s.name]->get_status(), 4) << s.name;
    }
    for (const InputArrayName& a : input_array_names())
        for (int64_t e = 1; e <= a.elements; ++e) {
            EXPECT_EQ(A[a.name]->element(e).source, a.status ? 0 : 1) << a.name << " " << e;
            EXPECT_EQ(A[a.name]->element(e).status, a.status ? 4 : 0) << a.name << " " << e;
        }
}

TEST_F(InputNamesTest, ScalarAndArrayFormsOfOneItemAreApart) {
    const char* pairs[][2] = {{"TubeID", "arTubeID"},     {"TubeOD", "arTubeOD"},         {"FinType", "arFinType"},
                              {"FinFrequency", "arFinFrequency"}, {"FinTipDia", "arFinTipDia"}, {"FinThk", "arFinThk"},
                              {"TubeWallThk", "arTubeWallThk"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p[0]);
        ScalarMap S1;
        ArrayMap A1;
        S1.create(p[0]).set_szValuePureSI(0.5);
        S1[p[0]]->set_source(1);
        TransferInputScalars(c, S1, 1, 0);
        const int64_t before = given_cells(c.EXCHANGE_BLOCK);
        A1.create(p[1]).set_szValuesPureSI(1, 0.25);
        A1[p[1]]->set_source(1, 1);
        TransferInputArrays(c, A1, 1, 0);
        EXPECT_EQ(given_cells(c.EXCHANGE_BLOCK), before + 1);
        ScalarMap S2;
        S2.create(p[0]);
        TransferInputScalars(c, S2, 0, 1);
        EXPECT_EQ(S2[p[0]]->value().text, "0.5");
        RESET_EXCHANGE_BLOCK(c);
    }
}

TEST_F(InputNamesTest, ArraysAreReadUpToTheirRangeAndTheHostsCount) {
    ArrayLink& od = A.create("arTubeOD");
    for (int64_t e = 1; e <= 5; ++e) {
        od.set_szValuesPureSI(e, 0.01 * static_cast<double>(e));
        od.set_source(e, 1);
    }
    ArrayLink& nozzles = A.create("NozNumTS");
    nozzles.set_szValuesPureSI(1, 2.0);
    nozzles.set_source(1, 1);
    TransferInputArrays(c, A, 1, 0);
    for (int64_t t = 1; t <= 4; ++t) EXPECT_DOUBLE_EQ(c.EXCHANGE_BLOCK.EXCH_TUBE_TYPES(2, t, 1), 0.01 * static_cast<double>(t));
    EXPECT_EQ(given_cells(c.EXCHANGE_BLOCK), 4 + 1) << "the fifth tube type goes nowhere";
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_GEOMETRY(1, 3), 2.0);
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_GEOMETRY(2, 3), MISSING_VALUE) << "one nozzle element fills one field";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
