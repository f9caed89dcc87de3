// The older input route's table defaults, the given-value test and the deck-array dumps, with
// expected lines written by hand from the layouts.
#include "core/legacy_input/legacy_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/deck/deck_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

// Each test gets its own fixture object from gtest, and with it fresh deck arrays, so items set or
// defaulted in one test never reach the next.
class LegacyTablesTest : public CoreTest {
protected:
    std::unique_ptr<DeckArrays> d = std::make_unique<DeckArrays>();
    void defaults() {
        // The four value arrays come first, then their four flag arrays in the same order. Both
        // sets are changed in place, so a test reads its results straight from d.
        LEGACY_TABLE_DEFAULTS(d->DTOP, d->DTGM, d->DTPR, d->DTDS, d->IDTOP, d->IDTGM, d->IDTPR, d->IDTDS);
    }
};

// Items are addressed as (item, column), where the column is the record's place in its array and
// not its number: 103.4 is DTGM(4, 2) and 109.5 is DTGM(5, 34).
TEST_F(LegacyTablesTest, DefaultsFillOnlyTheMarker) {
    d->DTOP(4, 1) = -5.0;     // 010.4 given negative
    d->DTOP(1, 9) = 1.0e16;   // 021.1 above the given range, but not the marker
    d->DTGM(3, 2) = 0.0;      // 103.3 has no default anyway
    d->DTGM(4, 2) = 0.0;      // 103.4 given as zero
    // The given items have to be set before this call, because whether a default goes in depends
    // on what the item holds at that moment.
    defaults();
    struct Row { double got; int64_t flag; double want; int64_t want_flag; const char* why; };
    // A replaced item carries flag 1 and a kept one flag 0, so each row checks value and flag
    // together. The angle is expected as the rounded 0.5236, not pi/6 = 0.523599, because the
    // comparison below is exact.
    const Row rows[] = {
        {d->DTOP(5, 1), d->IDTOP(5, 1), 0.0, 1, "010.5: a default of 0 is applied"},
        {d->DTOP(4, 1), d->IDTOP(4, 1), -5.0, 0, "010.4 negative: not the marker, kept"},
        {d->DTOP(6, 1), d->IDTOP(6, 1), M, 0, "010.6 has no default"},
        {d->DTOP(1, 9), d->IDTOP(1, 9), 1.0e16, 0, "021.1 above 1e15 is not replaced"},
        {d->DTOP(2, 9), d->IDTOP(2, 9), 20.0, 1, "021.2"},
        {d->DTOP(5, 8), d->IDTOP(5, 8), 1.0, 1, "020.5"},
        {d->DTGM(5, 34), d->IDTGM(5, 34), 0.5236, 1, "109.5: 30 degrees in radians"},
        {d->DTGM(4, 36), d->IDTGM(4, 36), 0.00028, 1, "111.4"},
        {d->DTGM(4, 2), d->IDTGM(4, 2), 0.0, 0, "103.4 given as zero stays"},
        {d->DTGM(4, 51), d->IDTGM(4, 51), 1.0, 1, "142.4"},
        {d->DTGM(1, 5), d->IDTGM(1, 5), M, 0, "record 106 untouched"},
        {d->DTGM(1, 6), d->IDTGM(1, 6), M, 0, "record 107 is not walked"},
        {d->DTPR(3, 6), d->IDTPR(3, 6), 100000.0, 1, "tube-side 204.3"},
        {d->DTPR(3, 23), d->IDTPR(3, 23), M, 0, "x-side 204.3 has no default"},
        {d->DTPR(5, 28), d->IDTPR(5, 28), 273.15, 1, "x-side 251.5"},
        {d->DTPR(1, 18), d->IDTPR(1, 18), 2.0, 1, "x-side 202.1"},
        {d->DTDS(1, 1), d->IDTDS(1, 1), 1.0, 1, "602.1"},
        {d->DTDS(2, 1), d->IDTDS(2, 1), 1.0, 1, "602.2"},
        {d->DTDS(3, 1), d->IDTDS(3, 1), M, 0, "602.3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(r.got, r.want);
        EXPECT_EQ(r.flag, r.want_flag);
    }
}

TEST(AnyGivenValue, GivenTestOverTheFirstN) {
    // The order matters: a count of 2 sees only the marker and the oversized value, while a count
    // of 3 also reaches the zero.
    const FArray<double, 4> v{M, 1.0e16, 0.0, M};
    EXPECT_EQ(ANY_GIVEN_VALUE(2, v.flat()), 0) << "marker and above 1e15 are not given";
    EXPECT_EQ(ANY_GIVEN_VALUE(3, v.flat()), 1) << "zero is given";
    // A count of zero or below covers no elements, so the answer is 0.
    EXPECT_EQ(ANY_GIVEN_VALUE(0, v.flat()), 0);
    EXPECT_EQ(ANY_GIVEN_VALUE(-1, v.flat()), 0);
}

TEST_F(LegacyTablesTest, DumpOfATwoRecordDeck) {
    TempFolder dir;
    ASSERT_EQ(c.units.open(30, UnitOpenRequest{dir.file("dump.txt"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    d->DTGM(1, 2) = 1.5;    // record 103
    d->DTGM(6, 2) = -2.0;
    d->DTPR(3, 6) = 100000.0;  // tube-side 204
    // Element 23 is the third value of the block of ten that starts at 21, so the dump should show
    // 7.000 in the third column of the line labelled 21.
    d->WymoInput(23) = 7.0;
    DUMP_DECK_ARRAYS(c, 2, 30, d->DTOP, d->DTGM, d->DTPR, d->DTDS, d->DTPF, d->WymoInput);
    // The unit is closed before the file is read back, so that everything written is in it.
    c.units.close(30);
    // Ten blanks and five characters make the 15 columns; an unset item therefore looks the same
    // in the dump as a given zero.
    const std::string unset = "          0.000";  // the marker in F15.3
    const std::string unset12 = "       0.000";
    std::string zero_block = "    1";
    for (int i = 0; i < 10; ++i) zero_block += unset12;
    std::string block21 = "   21" + unset12 + unset12 + "       7.000";
    for (int i = 0; i < 7; ++i) block21 += unset12;
    // Row 1 is expected under every array title even with nothing set in it; a later row appears
    // only if it holds a given value, such as row 2 of DTGM and row 6 of DTPR.
    const std::string row1 = "    1" + unset + unset + unset + unset + unset + unset;
    const std::string want =
        "\n ***** Input + Defaults *****\n\n"
        " **** DTOP() array\n" + row1 + "\n"
        " **** DTGM() array\n" + row1 + "\n"
        "    2          1.500" + unset + unset + unset + unset + "         -2.000\n"
        " **** DTPR() array\n" + row1 + "\n"
        "    6" + unset + unset + "     100000.000" + unset + unset + unset + "\n"
        " **** DTDS() array\n" + row1 + "\n"
        " **** DTPF() array\n" + row1 + "\n"
        "  WymoInput() array\n" + zero_block + "\n" + block21 + "\n";
    EXPECT_EQ(dir.read("dump.txt"), want);
}

TEST_F(LegacyTablesTest, DumpFileSitsInTheDecksFolder) {
    TempFolder dir;
    // Only the name is set and no deck file is created: the dump path is built from the folder
    // part of this name.
    c.RUN_FOLDERS.input_file_name = dir.file("W.WYI");
    EXPECT_EQ(deck_arrays_dump_path(c), dir.file("InputArrays.txt"));
    d->DTOP(1, 1) = 2.0;
    // WymoInput comes before DTPF here, the reverse of their order in DUMP_DECK_ARRAYS.
    ASSERT_TRUE(DUMP_DECK_ARRAYS_FILE(c, d->DTOP, d->DTGM, d->DTPR, d->DTDS, d->WymoInput, d->DTPF));
    const std::string text = dir.read("InputArrays.txt");
    // The title with its line break takes 12 characters and the first value field 15, so this row
    // starts with the value and has no row number in front.
    EXPECT_EQ(text.substr(0, 12 + 15), " DTOP Array\n          2.000");
    // Titles, then 9 + 67 + 41 + 49 rows, 100 records of the input vector and 200 rows.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6 + 9 + 67 + 41 + 49 + 100 + 200);
    // A name without a folder: the dump lies beside the program's working folder, never cut.
    c.RUN_FOLDERS.input_file_name = "A.WYI";
    EXPECT_EQ(deck_arrays_dump_path(c), "InputArrays.txt");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
