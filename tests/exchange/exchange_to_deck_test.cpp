// The exchange block back into the deck arrays: a deck of distinct values copied in and back out
// returns bit for bit in every cell the copy names, and the cells it does not name (listed here
// by hand) keep what they held; the crosswise fins of 259 and 260, the fouling-curve row chosen
// by the fouling option, and the program mode of the calculation type.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "core/base/farray.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

struct Deck {
    FArray<double, 6, 9> DTOP{};
    FArray<double, 6, 67> DTGM{};
    FArray<double, 6, 41> DTPR{};
    FArray<double, 6, 49> DTDS{};
    FArray<double, 6, 200> DTPF{};
    FArray<double, 1000> WymoInput{};
};

constexpr double HELD = -7.25;  // what the deck held before the way back

class ExchangeToDeckTest : public CoreTest {
protected:
    std::unique_ptr<Deck> in = std::make_unique<Deck>();
    std::unique_ptr<Deck> out = std::make_unique<Deck>();

    int64_t back(int64_t section) {
        int64_t mode = -1;
        EXCHANGE_TO_DECK(c, section, out->DTOP, out->DTGM, out->DTPR, out->DTDS, out->DTPF, out->WymoInput, mode);
        return mode;
    }
};

// (array, field, row): array 1 DTOP, 2 DTGM, 3 DTPR, 4 DTDS, 5 DTPF; WymoInput as (6, 1, element).
using Cell = std::tuple<int, int64_t, int64_t>;

TEST_F(ExchangeToDeckTest, RoundTripReturnsEveryCopiedCellBitForBit) {
    // Distinct values; the few cells that steer the copy get values of their meaning.
    auto value = [](int array, int64_t f, int64_t r) { return array * 100000.0 + r * 10.0 + f + 0.125; };
    for (int64_t r = 1; r <= 9; ++r) for (int64_t f = 1; f <= 6; ++f) in->DTOP(f, r) = value(1, f, r);
    for (int64_t r = 1; r <= 67; ++r) for (int64_t f = 1; f <= 6; ++f) in->DTGM(f, r) = value(2, f, r);
    for (int64_t r = 1; r <= 41; ++r) for (int64_t f = 1; f <= 6; ++f) in->DTPR(f, r) = value(3, f, r);
    for (int64_t r = 1; r <= 49; ++r) for (int64_t f = 1; f <= 6; ++f) in->DTDS(f, r) = value(4, f, r);
    for (int64_t r = 1; r <= 200; ++r) for (int64_t f = 1; f <= 6; ++f) in->DTPF(f, r) = value(5, f, r);
    for (int64_t e = 1; e <= 1000; ++e) in->WymoInput(e) = value(6, 1, e);
    in->DTGM(1, 56) = 2.0;  // louvre type B: 160.2 is an angle
    in->DTPR(1, 14) = 6.0;  // fouling option 6: the curve parameter in row 3
    int64_t mode = -1;
    DECK_TO_EXCHANGE(c, 0, in->DTOP, in->DTGM, in->DTPR, in->DTDS, in->DTPF, in->WymoInput, mode);

    for (double& v : out->DTOP) v = HELD;
    for (double& v : out->DTGM) v = HELD;
    for (double& v : out->DTPR) v = HELD;
    for (double& v : out->DTDS) v = HELD;
    for (double& v : out->DTPF) v = HELD;
    for (double& v : out->WymoInput) v = HELD;
    back(0);

    // Cells no copy names: x-side 250.2, .4, .6 and 258.2, .4-.6 (the fin identities travel as
    // texts), 602.3-6, record 703 and performance rows 11-200, the input vector's unlisted
    // positions; and the cells whose deck place means another item: 012.1, 013.5, 013.6 and
    // 113.5.
    std::set<Cell> not_copied = {{1, 1, 3}, {1, 5, 4}, {1, 6, 4}, {2, 5, 38},
                                 {3, 2, 27}, {3, 4, 27}, {3, 6, 27}, {3, 2, 35}, {3, 4, 35}, {3, 5, 35}, {3, 6, 35}};
    for (int64_t f = 3; f <= 6; ++f) not_copied.insert({4, f, 1});
    for (int64_t f = 1; f <= 6; ++f) {
        not_copied.insert({5, f, 2});
        for (int64_t r = 11; r <= 200; ++r) not_copied.insert({5, f, r});
    }
    for (int64_t e : {99, 100, 106, 107, 108, 109, 110, 116, 117, 118, 119, 120, 148, 149, 150}) not_copied.insert({6, 1, e});
    for (int64_t e = 163; e <= 1000; ++e) not_copied.insert({6, 1, e});

    auto check = [&](int array, int64_t f, int64_t r, double got, double given) {
        const bool kept = not_copied.count({array, f, r}) > 0;
        if (got != (kept ? HELD : given))
            ADD_FAILURE() << "array " << array << " field " << f << " row " << r << ": " << got
                          << (kept ? " should keep what it held" : " did not come back");
    };
    for (int64_t r = 1; r <= 9; ++r) for (int64_t f = 1; f <= 6; ++f) check(1, f, r, out->DTOP(f, r), in->DTOP(f, r));
    for (int64_t r = 1; r <= 67; ++r) for (int64_t f = 1; f <= 6; ++f) check(2, f, r, out->DTGM(f, r), in->DTGM(f, r));
    for (int64_t r = 1; r <= 41; ++r) for (int64_t f = 1; f <= 6; ++f) check(3, f, r, out->DTPR(f, r), in->DTPR(f, r));
    for (int64_t r = 1; r <= 49; ++r) for (int64_t f = 1; f <= 6; ++f) check(4, f, r, out->DTDS(f, r), in->DTDS(f, r));
    for (int64_t r = 1; r <= 200; ++r) for (int64_t f = 1; f <= 6; ++f) check(5, f, r, out->DTPF(f, r), in->DTPF(f, r));
    for (int64_t e = 1; e <= 1000; ++e) check(6, 1, e, out->WymoInput(e), in->WymoInput(e));
}

// A type-K louvre's loss coefficient travels in 164.5 of the exchange block and comes back as
// 160.2; the angle cell of the block is not read.
TEST_F(ExchangeToDeckTest, TypeKLouvreCoefficientComesBackAs160_2) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    x.EXCH_GEOMETRY(1, 56) = 5.0;
    x.EXCH_GEOMETRY(2, 56) = 45.0;
    x.EXCH_GEOMETRY(5, 60) = 1.75;
    back(2);
    EXPECT_EQ(out->DTGM(1, 56), 5.0);
    EXPECT_EQ(out->DTGM(2, 56), 1.75);
    x.EXCH_GEOMETRY(1, 56) = 3.0;
    back(2);
    EXPECT_EQ(out->DTGM(2, 56), 45.0) << "other louvres: the angle";
}

TEST_F(ExchangeToDeckTest, FinsOf259And260Crosswise) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    for (int64_t f = 1; f <= 6; ++f) {
        x.EXCH_USER_CORRELATIONS(f, 3, 2) = 30.0 + f;  // fin 3, group 2
        x.EXCH_USER_CORRELATIONS(f, 4, 2) = 40.0 + f;  // fin 4
    }
    back(3);
    // Record 259 is row 36, 260 row 37.
    for (int64_t f : {1, 2, 4, 5}) {
        EXPECT_EQ(out->DTPR(f, 36), 40.0 + f) << f;
        EXPECT_EQ(out->DTPR(f, 37), 30.0 + f) << f;
    }
    for (int64_t f : {3, 6}) {
        EXPECT_EQ(out->DTPR(f, 36), 30.0 + f) << f;
        EXPECT_EQ(out->DTPR(f, 37), 40.0 + f) << f;
    }
}

TEST_F(ExchangeToDeckTest, FoulingOptionChoosesTheCurveRowOf242) {
    struct Row { double option; int64_t curve_row; };
    for (Row r : {Row{5.0, 4}, Row{6.0, 3}, Row{7.0, 2}, Row{4.0, 5}, Row{1.0, 5}, Row{6.4, 3}}) {
        SCOPED_TRACE(r.option);
        EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
        x.EXCH_PROCESS(1, 14) = r.option;
        for (int64_t k = 1; k <= 3; ++k)
            for (int64_t row = 1; row <= 6; ++row) x.EXCH_FOULING_CURVE(row, k) = 10.0 * k + row;
        back(3);
        for (int64_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(out->DTPR(2 * k - 1, 16), 10.0 * k + 1) << "resistance of point " << k;
            EXPECT_EQ(out->DTPR(2 * k, 16), 10.0 * k + r.curve_row) << "parameter of point " << k;
        }
    }
}

TEST_F(ExchangeToDeckTest, OptionsGiveTheProgramMode) {
    struct Row { double type, sub_option; int64_t mode; };
    const Row rows[] = {{1, 0, 12}, {2, 0, 8}, {4, 0, 13}, {3, 5, 3}, {3, 1, 9}, {0, 0, 9}, {2.4, 0, 8}};
    for (const Row& r : rows) {
        c.EXCHANGE_BLOCK.EXCH_OPTIONS(5, 8) = r.type;
        c.EXCHANGE_BLOCK.EXCH_OPTIONS(6, 8) = r.sub_option;
        EXPECT_EQ(back(1), r.mode) << r.type << " " << r.sub_option;
    }
    EXPECT_EQ(back(2), -1) << "only the options section sets the mode";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
