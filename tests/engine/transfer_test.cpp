/*
 * Exercises the routines that carry values between named host links, which hold text with a source
 * and a status, and the engine's numeric, text and status cells. Direction 1 reads the host into
 * the cell and direction 0 writes the cell to the host, and a name the host lacks is skipped both
 * ways. Scalars and status codes are driven by tables of rows, arrays and the other cell types by
 * a list of small functions. Every row or function starts from fresh maps, because a transfer can
 * change both sides: a read may clear host text, and a write may change a source or lengthen an
 * array.
 */
#include "engine/transfer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Not-a-number never equals itself, so a plain comparison would fail the row that expects it back.
// Two such values count as equal here, while one beside an ordinary number does not.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// ---- Real scalars --------------------------------------------------------------------------------

struct ScalarRow {
    const char* why;
    bool on_host;          // the map has the name
    const char* host_text;  // "" empty
    // The host's source before the call. Reading takes the text when it is 1 or 2 and clears it
    // when it is 0; an unforced write leaves the text alone when it is 1.
    int16_t source;
    double cell;
    // Direction 1 reads, 0 writes, and any other number such as 5 must leave both sides as they
    // were. Force matters to writes: it overrides the protection of source 1 and marks the link
    // with source 2.
    int64_t direction, force;
    // The two host expectations are compared only when on_host is true. Rows without the name are
    // judged by the cell and by the name still being absent.
    const char* want_text;
    int16_t want_source;
    double want_cell;
};

TEST(TransferScalar, ReadAndWriteRules) {
    const double M = MISSING_VALUE;
    // The rows for cell 8.0 over text "7" with source 1 differ only in force, so they pin down
    // what force adds: "8" with source 2 against "7" with source 1. When changing a rule, keep
    // such pairs together.
    const ScalarRow rows[] = {
        {"a value with a source is read", true, "3.5", 1, M, 1, 0, "3.5", 1, 3.5},
        {"source 2 is read as well", true, "-4", 2, M, 1, 0, "-4", 2, -4.0},
        {"source 0 clears the host; the cell keeps the marker", true, "5", 0, M, 1, 0, "", 0, M},
        {"an empty scalar is neither read nor cleared", true, "", 1, M, 1, 0, "", 1, M},
        {"a text that is no number reads as not given", true, "abc", 1, 2.0, 1, 0, "abc", 1, M},
        {"the marker is never written, even forced", true, "7", 0, M, 0, 1, "7", 0, M},
        {"1.0e-21 is a value and is written", true, "", 0, 1.0e-21, 0, 1, "1e-21", 2, 1.0e-21},
        {"the marker test is exact, not the given band", true, "", 0, 5.0e-20, 0, 1, "5e-20", 2, 5.0e-20},
        {"not-a-number is a value and is written", true, "", 0, std::nan(""), 0, 1, "nan", 2, std::nan("")},
        {"forced: written over source 1 and marked 2", true, "7", 1, 8.0, 0, 1, "8", 2, 8.0},
        {"unforced: source 1 is spared", true, "7", 1, 8.0, 0, 0, "7", 1, 8.0},
        {"unforced: written over source 0, source kept", true, "7", 0, 8.0, 0, 0, "8", 0, 8.0},
        {"unforced: written over source 2, source kept", true, "7", 2, 0.25, 0, 0, "0.25", 2, 0.25},
        {"an unknown direction does nothing", true, "7", 1, 8.0, 5, 1, "7", 1, 8.0},
        {"an unknown name is skipped when reading", false, "", 0, 3.0, 1, 0, "", 0, 3.0},
        {"an unknown name is skipped when writing", false, "", 0, 3.0, 0, 1, "", 0, 3.0},
    };
    for (const ScalarRow& r : rows) {
        SCOPED_TRACE(r.why);
        ScalarMap map;
        if (r.on_host) {
            ScalarLink& s = map.create("TubeOD");
            s.set_szValuePureSI(std::string_view(r.host_text));
            s.set_source(r.source);
        }
        // The call changes the cell in place and the rows are const, so it works on a copy. The
        // twin below needs the starting value again.
        double cell = r.cell;
        TransferScalar(map, "TubeOD", cell, r.direction, r.force);
        EXPECT_TRUE(same(cell, r.want_cell)) << cell;
        const ScalarLink* s = map["TubeOD"];
        // A failed ASSERT leaves the whole test, so later rows do not run after it. That protects
        // the lines below from using a pointer that disagrees with the row.
        ASSERT_EQ(s != nullptr, r.on_host) << "the engine never creates a name";
        if (!s) continue;
        EXPECT_EQ(s->value().text, r.want_text);
        EXPECT_EQ(s->get_source(), r.want_source);

        // The unforced twin is the same operation with force 0.
        if (r.force == 0 && r.on_host) {
            // The first map has already been through a transfer, perhaps with its text cleared or
            // replaced, so the twin is built from the row again. The comparison is then between
            // two runs from the same start.
            ScalarMap twin;
            twin.create("TubeOD").set_szValuePureSI(std::string_view(r.host_text));
            twin["TubeOD"]->set_source(r.source);
            double twin_cell = r.cell;
            TransferScalarUnforced(twin, "TubeOD", twin_cell, r.direction);
            EXPECT_TRUE(same(twin_cell, cell));
            EXPECT_EQ(twin["TubeOD"]->value().text, s->value().text);
        }
    }
}

// ---- Status cells --------------------------------------------------------------------------------

struct StatusRow {
    // The low 32 bits carry the code. In 306 the offset 300 selects source 2 and the remaining 6
    // becomes the status, after which the cell holds -300.
    int64_t cell;
    int16_t want_source;  // the host's source before is 1
    int16_t want_status;
    // After a code with an offset the cell holds that offset negated, which marks it as sent. A
    // second transfer of -300 therefore gives status 4 and changes no source. Codes without an
    // offset stay as they are.
    int64_t want_cell;
    const char* why;
};

// A check code with 100, 200 or 300 added asks for host source 0, 1 or 2. The status sent is
// decided by the check code itself: an item that failed its check (6) or is required and missing
// (9) must not reach the host as accepted (4), whatever source it asks for.
TEST(TransferStatus, CheckCodeBecomesSourceAndStatus) {
    // The offsets are tested with "above", not "at least". So 300 falls in the band above 200: it
    // asks for source 1, leaves 100 as the check code, which is sent as 4, and turns the cell into
    // -200.
    const StatusRow rows[] = {
        {304, 2, 4, -300, "accepted, source 2"},
        {306, 2, 6, -300, "rejected stays rejected with source 2"},
        {209, 1, 9, -200, "required and missing stays so with source 1"},
        {106, 0, 6, -100, "rejected with source 0"},
        {104, 0, 4, -100, "accepted with source 0"},
        {301, 2, 4, -300, "a default rule is sent as accepted"},
        {300, 1, 4, -200, "300 itself is not above 300: source 1"},
        {6, 1, 6, 6, "without an offset: source and cell untouched"},
        {9, 1, 9, 9, "required and missing, no offset"},
        {0, 1, 0, 0, "no check reached the item"},
        {5, 1, 4, 5, "outside the normal range is sent as accepted"},
        {7, 1, 4, 7, "optional and missing is sent as accepted"},
        {-300, 1, 4, -300, "a cell already sent gives 4 and no source"},
        {(int64_t{1} << 32) + 306, 2, 6, -300, "only the low half of the cell is the code"},
    };
    for (const StatusRow& r : rows) {
        SCOPED_TRACE(r.why);
        ScalarMap scalars;
        scalars.create("TubeOD").set_source(1);
        int64_t cell = r.cell;
        // Force is 0 and the host source is 1, yet the source still changes in rows such as 304.
        // The protection that unforced value writes give to source 1 does not apply to status
        // transfers.
        TransferScalarStatus(scalars, "TubeOD", cell, 0, 0);
        EXPECT_EQ(scalars["TubeOD"]->get_source(), r.want_source);
        EXPECT_EQ(scalars["TubeOD"]->get_status(), r.want_status);
        EXPECT_EQ(cell, r.want_cell);

        // The array form applies the same rule element by element.
        ArrayMap arrays;
        arrays.create("arTubeOD").set_source(3, 1);
        // The first index runs fastest, so cells with the same first index lie six apart. Starting
        // at (2, 1) with step 6, element 3 is two steps or 12 cells on, which is (2, 3).
        FArray<int64_t, 6, 4> cells{};
        cells(2, 3) = r.cell;
        TransferArrayStatus(arrays, 1, 4, 6, "arTubeOD", cells.at(2, 1), 0, 1);
        EXPECT_EQ(arrays["arTubeOD"]->get_source(3), r.want_source);
        EXPECT_EQ(arrays["arTubeOD"]->element(3).status, r.want_status);
        EXPECT_EQ(cells(2, 3), r.want_cell);
    }
}

TEST(TransferStatus, ReadingMovesNoStatusAndUnknownNamesAreSkipped) {
    ScalarMap scalars;
    scalars.create("TubeOD").set_source(1);
    // A code that would have an effect if it were written: source 2, status 6 and a cell of -300.
    // An unchanged 306 therefore shows that neither the read nor the unknown name acted on it.
    int64_t cell = 306;
    TransferScalarStatus(scalars, "TubeOD", cell, 1, 0);
    TransferScalarStatus(scalars, "TubeID", cell, 0, 0);
    EXPECT_EQ(cell, 306);
    EXPECT_EQ(scalars["TubeOD"]->get_source(), 1);
    EXPECT_EQ(scalars["TubeOD"]->get_status(), 0);
    EXPECT_EQ(scalars["TubeID"], nullptr);

    // Status transfers of arrays run over the whole range, past the host's element count.
    ArrayMap arrays;
    arrays.create("arTubeOD");
    // Element 4 is the one that matters: 209 is above 200, so it asks for source 1 and leaves 9 as
    // the status. The array was created without elements, so a loop bounded by the host's count
    // would never get there.
    FArray<int64_t, 4> cells{304, 0, 0, 209};
    TransferArrayStatus(arrays, 1, 4, 1, "arTubeOD", cells.flat(), 0, 0);
    EXPECT_EQ(arrays["arTubeOD"]->element(4).source, 1);
    EXPECT_EQ(arrays["arTubeOD"]->element(4).status, 9);
}

// ---- Arrays, integers, texts ---------------------------------------------------------------------

struct Env {
    ScalarMap scalars;
    ArrayMap arrays;
    // Creates the array and gives its elements, counted from 1, the texts in order, all with one
    // source. An empty list leaves an array without elements. Cases that need mixed sources change
    // single elements afterwards.
    ArrayLink& array(const char* name, std::vector<const char*> texts, int16_t source) {
        ArrayLink& a = arrays.create(name);
        for (size_t k = 0; k < texts.size(); ++k) {
            a.set_szValuesPureSI(static_cast<int64_t>(k + 1), std::string_view(texts[k]));
            a.set_source(static_cast<int64_t>(k + 1), source);
        }
        return a;
    }
    // The lookup gives null for an unknown name and is dereferenced here, so the array must exist.
    // Cases about missing names compare the lookup with nullptr instead.
    std::string text(const char* name, int64_t i) { return arrays[name]->element(i).text; }
    int16_t source(const char* name, int64_t i) { return arrays[name]->element(i).source; }
};

// One rule with the steps that show it. The text becomes the trace printed with a failure, which
// tells the cases apart because they share a single test.
struct Case {
    const char* why;
    std::function<void(Env&)> run;
};

TEST(TransferArrays, Rules) {
    const double M = MISSING_VALUE;
    const Case cases[] = {
        {"reading stops at nonEmptySize; writing covers the whole range",
         [M](Env& e) {
             e.array("arFanVolFlow", {"1", "2"}, 1);
             FArray<double, 4> cells{M, M, M, M};
             TransferArray(e.arrays, 1, 4, 1, "arFanVolFlow", cells.flat(), 1, 0);
             EXPECT_EQ(cells(1), 1.0);
             EXPECT_EQ(cells(2), 2.0);
             EXPECT_EQ(cells(3), M);
             cells = {10.0, 20.0, 30.0, 40.0};
             // Force is needed because both host elements have source 1 and would otherwise be
             // spared. Elements 3 and 4 do not exist yet, so the write has to lengthen the array
             // from 2 to 4.
             TransferArray(e.arrays, 1, 4, 1, "arFanVolFlow", cells.flat(), 0, 1);
             EXPECT_EQ(e.arrays["arFanVolFlow"]->size(), 4);
             EXPECT_EQ(e.text("arFanVolFlow", 4), "40");
             EXPECT_EQ(e.source("arFanVolFlow", 4), 2);
         }},
        {"a range starting past the host's elements reads nothing",
         [M](Env& e) {
             e.array("arFanVolFlow", {"1", "2"}, 1);
             FArray<double, 2> cells{M, M};
             TransferArray(e.arrays, 3, 4, 1, "arFanVolFlow", cells.flat(), 1, 0);
             EXPECT_EQ(cells(1), M);
         }},
        {"a reversed range moves the same elements, lower index first",
         [M](Env& e) {
             e.array("arFanVolFlow", {"1", "2", "3"}, 1);
             FArray<double, 3> cells{M, M, M};
             // Only the order of the bounds is swapped. Element 1 still pairs with cell 1 and
             // element 3 with cell 3, so the values are not mirrored.
             TransferArray(e.arrays, 3, 1, 1, "arFanVolFlow", cells.flat(), 1, 0);
             EXPECT_EQ(cells(1), 1.0);
             EXPECT_EQ(cells(3), 3.0);
         }},
        {"element i goes to the cell i-1 steps on: tube types are six values apart",
         [](Env& e) {
             e.array("arTubeOD", {"0.0254", "0.03", "", "0.05", "0.06"}, 1);
             FArray<double, 6, 4, 10> tube{};
             tube.fill(MISSING_VALUE);
             // From (2, 1, 1) a step of 6 moves the second index by one, so element 4 is 18 cells
             // on at (2, 4, 1). The host's fifth text lies outside the range 1 to 4 and is not
             // asked for.
             TransferArray(e.arrays, 1, 4, 6, "arTubeOD", tube.at(2, 1, 1), 1, 0);
             EXPECT_EQ(tube(2, 1, 1), 0.0254);
             EXPECT_EQ(tube(2, 2, 1), 0.03);
             // The gap is passed over and does not end the read: element 4 behind it must still
             // arrive.
             EXPECT_EQ(tube(2, 3, 1), MISSING_VALUE) << "an empty element with a source is skipped";
             EXPECT_EQ(tube(2, 4, 1), 0.05);
             // This cell comes directly after the first one in memory, so a step of 1 in place of
             // 6 would have put 0.03 here.
             EXPECT_EQ(tube(3, 1, 1), MISSING_VALUE) << "the neighbouring field is not touched";
         }},
        {"a source-0 element is cleared on the host and its cell keeps the marker",
         [M](Env& e) {
             e.array("arPassNum", {"1", "2"}, 0);
             FArray<double, 2> cells{M, M};
             TransferArrayContiguous(e.arrays, 1, 2, "arPassNum", cells.flat(), 1, 0);
             EXPECT_EQ(cells(1), M);
             EXPECT_EQ(e.text("arPassNum", 1), "");
         }},
        {"writing: the marker is skipped even forced; unforced spares source 1",
         [M](Env& e) {
             e.array("arPassNum", {"9", "9", "9"}, 1);
             FArray<double, 3> cells{M, 5.0, 6.0};
             // All three elements have source 1, so this first write changes nothing. The forced
             // write that follows starts from the same host state, and element 1 then shows that
             // force does not let the marker through.
             TransferArrayUnforced(e.arrays, 1, 3, 1, "arPassNum", cells.flat(), 0);
             EXPECT_EQ(e.text("arPassNum", 2), "9");
             TransferArray(e.arrays, 1, 3, 1, "arPassNum", cells.flat(), 0, 1);
             EXPECT_EQ(e.text("arPassNum", 1), "9");
             EXPECT_EQ(e.source("arPassNum", 1), 1);
             EXPECT_EQ(e.text("arPassNum", 2), "5");
             EXPECT_EQ(e.source("arPassNum", 2), 2);
         }},
        {"an unknown array name is skipped",
         [](Env& e) {
             FArray<double, 2> cells{1.0, 2.0};
             TransferArray(e.arrays, 1, 2, 1, "arNothing", cells.flat(), 0, 1);
             TransferArray(e.arrays, 1, 2, 1, "arNothing", cells.flat(), 1, 0);
             EXPECT_EQ(e.arrays["arNothing"], nullptr);
             EXPECT_EQ(cells(1), 1.0);
         }},
        {"one element: beyond nonEmptySize nothing is read; writing follows the real rules",
         [M](Env& e) {
             e.array("PressureReference", {"1e5"}, 1);
             double cell = M;
             TransferArrayElement(e.arrays, 2, "PressureReference", cell, 1, 0);
             EXPECT_EQ(cell, M);
             TransferArrayElement(e.arrays, 1, "PressureReference", cell, 1, 0);
             EXPECT_EQ(cell, 1.0e5);
             cell = 2.0e5;
             TransferArrayElement(e.arrays, 1, "PressureReference", cell, 0, 0);
             EXPECT_EQ(e.text("PressureReference", 1), "1e5") << "unforced spares source 1";
             // Element 3 lies past the single host element, so unlike a read, a write to it goes
             // ahead and extends the array.
             TransferArrayElement(e.arrays, 3, "PressureReference", cell, 0, 1);
             EXPECT_EQ(e.text("PressureReference", 3), "2e+05");
             EXPECT_EQ(e.source("PressureReference", 3), 2);
         }},
        {"integer cells: 0 and -32767 are not written; negatives reach the host signed",
         [](Env& e) {
             e.array("arPassNumResult", {"7", "7"}, 0);
             FArray<int64_t, 4> cells{0, -32767, 1, -5};
             // The host elements have source 0 and the write is forced, so neither source nor
             // force can be what spares elements 1 and 2; their cell values 0 and -32767 are.
             // Elements 3 and 4 are new to the host.
             TransferArrayInteger(e.arrays, 1, 4, 1, "arPassNumResult", cells.flat(), 0, 1);
             EXPECT_EQ(e.text("arPassNumResult", 1), "7");
             EXPECT_EQ(e.source("arPassNumResult", 1), 0);
             EXPECT_EQ(e.text("arPassNumResult", 2), "7");
             EXPECT_EQ(e.text("arPassNumResult", 3), "1");
             EXPECT_EQ(e.text("arPassNumResult", 4), "-5");
             FArray<int64_t, 2> back{};
             e.array("arIn", {"-7", "3.9"}, 1);
             TransferArrayIntegerUnforced(e.arrays, 1, 2, 1, "arIn", back.flat(), 1);
             EXPECT_EQ(back(1), -7);
             // A fraction in the host text is dropped, not rounded: 3.9 becomes 3.
             EXPECT_EQ(back(2), 3);
         }},
        {"result slots reach the host as the same cells through TransferArray would, forced or not",
         [M](Env& e) {
             const double reals[] = {M, 2.5, std::nan(""), -1.0e-21, 0.0, M};
             const int64_t integers[] = {0, -32767, 3, -5, 0, 0};
             for (int64_t force : {0, 1}) {
                 // Seven host elements face six slots, so the seventh reveals a write past the
                 // end. Both arrays are filled again for each value of force, which removes what
                 // the previous pass left.
                 e.array("viaCells", {"9", "9", "9", "9", "9", "9", "9"}, 1);
                 e.array("viaSlots", {"9", "9", "9", "9", "9", "9", "9"}, 1);
                 // Source 0 on element 4 gives the unforced pass something it may write. With
                 // source 1 everywhere, that pass would compare two untouched arrays.
                 e.arrays["viaCells"]->set_source(4, 0);
                 e.arrays["viaSlots"]->set_source(4, 0);
                 // A slot is a raw 64-bit pattern that holds either a double or a signed integer,
                 // and the bool argument says which. bit_cast keeps the bits, whereas a conversion
                 // would turn 2.5 into 2.
                 uint64_t slots[6];
                 FArray<double, 6> real_cells{};
                 for (int k = 0; k < 6; ++k) real_cells(k + 1) = reals[k], slots[k] = std::bit_cast<uint64_t>(reals[k]);
                 TransferArray(e.arrays, 1, 6, 1, "viaCells", real_cells.flat(), 0, force);
                 TransferArraySlots(e.arrays, "viaSlots", slots, false, force);
                 FArray<int64_t, 6> integer_cells{};
                 for (int k = 0; k < 6; ++k) integer_cells(k + 1) = integers[k], slots[k] = std::bit_cast<uint64_t>(integers[k]);
                 TransferArrayInteger(e.arrays, 1, 6, 1, "viaCells", integer_cells.flat(), 0, force);
                 TransferArraySlots(e.arrays, "viaSlots", slots, true, force);
                 for (int64_t i = 1; i <= 7; ++i) {
                     EXPECT_EQ(e.text("viaSlots", i), e.text("viaCells", i)) << "force " << force << ", element " << i;
                     EXPECT_EQ(e.source("viaSlots", i), e.source("viaCells", i)) << "force " << force << ", element " << i;
                 }
             }
             // These checks see the forced pass, which ran last. Element 2 still holds the real
             // 2.5 because the integer transfer after it carried the unset value -32767 there,
             // while element 4 was overwritten by -5.
             EXPECT_EQ(e.text("viaSlots", 2), "2.5") << "a forced real overwrites source 1";
             EXPECT_EQ(e.text("viaSlots", 4), "-5") << "integers go up signed";
             EXPECT_EQ(e.text("viaSlots", 7), "9") << "nothing past the slots";
             TransferArraySlots(e.arrays, "arNothing", {}, false, 1);
             EXPECT_EQ(e.arrays["arNothing"], nullptr);
         }},
        {"result slots grow the host array to their last set cell, as cell by cell, and no further",
         [M](Env&) {
             // 200 slots: runs of unset cells longer than a block at both ends and in between.
             std::vector<uint64_t> reals(200, std::bit_cast<uint64_t>(M));
             reals[2] = std::bit_cast<uint64_t>(1.5);
             // Index 129 is element 130, the last set cell, so an empty host array must end with
             // length 130 and not 200.
             reals[129] = std::bit_cast<uint64_t>(-2.0);
             std::vector<uint64_t> integers(200, 0);
             // The tail mixes both unset integers, 0 and MISSING_INTEGER. Neither may lengthen the
             // array, so index 69 decides the length: 70.
             for (size_t k = 100; k < 200; k += 3) integers[k] = std::bit_cast<uint64_t>(MISSING_INTEGER);
             integers[69] = 4;
             const std::vector<uint64_t> none(150, std::bit_cast<uint64_t>(M));
             const std::vector<const char*> long_host(144, "9");
             // Holds the slots by reference, so the vectors above must outlive the rows.
             struct Row {
                 const std::vector<uint64_t>& slots;
                 bool integer;
                 std::vector<const char*> host;  // the host array before
                 int64_t size;                   // its length after
             };
             // A host array is never shortened: with 144 elements it stays at 144 though the last
             // set cell is 130. With no set cell the length stays at what it was, 0 or 2.
             for (const Row& r : {Row{reals, false, {}, 130}, Row{integers, true, {}, 70},
                                  Row{reals, false, long_host, 144}, Row{none, false, {}, 0},
                                  Row{none, false, {"9", "9"}, 2}}) {
                 for (int64_t force : {0, 1}) {
                     SCOPED_TRACE(testing::Message() << "length after " << r.size << ", force " << force);
                     // A new environment for each value of force, since an array lengthened by the
                     // first pass would hide a missing growth in the second.
                     Env e;
                     e.array("viaSlots", r.host, 1);
                     e.array("viaCells", r.host, 1);
                     TransferArraySlots(e.arrays, "viaSlots", r.slots, r.integer, force);
                     const int64_t n = static_cast<int64_t>(r.slots.size());
                     if (r.integer) {
                         std::vector<int64_t> cells(r.slots.size());
                         for (size_t k = 0; k < cells.size(); ++k) cells[k] = std::bit_cast<int64_t>(r.slots[k]);
                         // The same slots go through the cell-by-cell routine as a reference,
                         // viewed as positions 1 to n with step 1. Length, texts and sources must
                         // then agree.
                         TransferArrayInteger(e.arrays, 1, n, 1, "viaCells", ArrayRef<int64_t>(cells.data(), 1, n), 0,
                                              force);
                     } else {
                         std::vector<double> cells(r.slots.size());
                         for (size_t k = 0; k < cells.size(); ++k) cells[k] = std::bit_cast<double>(r.slots[k]);
                         TransferArray(e.arrays, 1, n, 1, "viaCells", ArrayRef<double>(cells.data(), 1, n), 0, force);
                     }
                     EXPECT_EQ(e.arrays["viaSlots"]->size(), r.size);
                     EXPECT_EQ(e.arrays["viaCells"]->size(), r.size);
                     for (int64_t i = 1; i <= r.size; ++i) {
                         EXPECT_EQ(e.text("viaSlots", i), e.text("viaCells", i)) << "element " << i;
                         EXPECT_EQ(e.source("viaSlots", i), e.source("viaCells", i)) << "element " << i;
                     }
                 }
             }
         }},
        {"integer scalars: signed both ways, unset values not written",
         [](Env& e) {
             e.scalars.create("NumCurvTS").set_source(1);
             int64_t cell = -5;
             TransferScalarInteger(e.scalars, "NumCurvTS", cell, 0, 1);
             EXPECT_EQ(e.scalars["NumCurvTS"]->value().text, "-5");
             EXPECT_EQ(e.scalars["NumCurvTS"]->get_source(), 2);
             e.scalars.create("Other").set_source(0);
             // The writes are forced onto a source of 0, so only the unset value itself can keep
             // the link empty.
             for (int64_t unset : {int64_t{0}, MISSING_INTEGER}) {
                 TransferScalarInteger(e.scalars, "Other", unset, 0, 1);
                 EXPECT_TRUE(e.scalars["Other"]->isEmpty());
             }
             e.scalars["NumCurvTS"]->set_szValuePureSI(std::string_view("-3.9"));
             TransferScalarIntegerUnforced(e.scalars, "NumCurvTS", cell, 1);
             EXPECT_EQ(cell, -3) << "truncated toward zero";
         }},
        {"single precision: its own marker is not written",
         [](Env& e) {
             e.scalars.create("F").set_source(0);
             // Narrowing can round the marker, so a float cell has to be compared with the marker
             // as a float. The later values 0.5 and 0.25 are exact in binary, which allows exact
             // comparisons.
             float cell = static_cast<float>(MISSING_VALUE);
             TransferScalarFloat(e.scalars, "F", cell, 0, 1);
             EXPECT_TRUE(e.scalars["F"]->isEmpty());
             cell = 0.5f;
             TransferScalarFloat(e.scalars, "F", cell, 0, 1);
             EXPECT_EQ(e.scalars["F"]->value().text, "0.5");
             e.scalars["F"]->set_szValuePureSI(std::string_view("0.25"));
             TransferScalarFloat(e.scalars, "F", cell, 1, 0);
             EXPECT_EQ(cell, 0.25f);
         }},
        {"text slots: empty slots are skipped; unforced writes over source 1; force marks 2",
         [](Env& e) {
             e.array("arTubinsPart", {"OLD", "OLD"}, 1);
             // Three slots of 50 characters. The step of 1 in the calls counts slots, not
             // characters.
             char slots[150];
             for (char& ch : slots) ch = ' ';
             slots[0] = '\0';                         // slot 1: empty
             slots[50] = 'B';                         // slot 2: "B" and blanks
             for (int k = 0; k < 5; ++k) slots[100 + k] = "CD\0EF"[k];  // slot 3 ends at its zero
             // Unlike numbers, an unforced text replaces one with source 1 and leaves that source
             // in place. Slot 2 has no zero, so all 50 characters go up, blanks included.
             TransferArrayText(e.arrays, 1, 3, 1, "arTubinsPart", ArrayRef<char>(slots, 1, 150), 0, 0);
             EXPECT_EQ(e.text("arTubinsPart", 1), "OLD");
             EXPECT_EQ(e.text("arTubinsPart", 2), "B" + std::string(49, ' '));
             EXPECT_EQ(e.source("arTubinsPart", 2), 1);
             EXPECT_EQ(e.text("arTubinsPart", 3), "CD");
             TransferArrayText(e.arrays, 1, 3, 1, "arTubinsPart", ArrayRef<char>(slots, 1, 150), 0, 1);
             EXPECT_EQ(e.source("arTubinsPart", 2), 2);
         }},
        {"text slots from the host: padded or cut to the slot, source 0 cleared",
         [](Env& e) {
             e.array("arTubinsPart", {"SHORT", "", "X"}, 1);
             e.arrays["arTubinsPart"]->set_szValuesPureSI(2, std::string(60, 'L'));
             e.arrays["arTubinsPart"]->set_source(3, 0);
             char slots[150];
             // The filler differs from blanks and from the host texts, so a slot that was left
             // alone can be told from one that was padded.
             for (char& ch : slots) ch = '#';
             TransferArrayText(e.arrays, 1, 3, 1, "arTubinsPart", ArrayRef<char>(slots, 1, 150), 1, 0);
             EXPECT_EQ(std::string(slots, 50), "SHORT" + std::string(45, ' '));
             // The host text has 60 characters and fills the slot completely. There is no room for
             // a terminator, so slots must be read by length.
             EXPECT_EQ(std::string(slots + 50, 50), std::string(50, 'L'));
             EXPECT_EQ(std::string(slots + 100, 50), std::string(50, '#')) << "source 0: slot kept";
             EXPECT_EQ(e.text("arTubinsPart", 3), "");
         }},
        {"a scalar text from the host is bounded by the caller's buffer",
         [](Env& e) {
             e.scalars.create("TubeMtlName").set_szValuePureSI(std::string_view("CARBON STEEL SA-214 WELDED"));
             e.scalars["TubeMtlName"]->set_source(1);
             // Eight characters leave room for seven of the text and the terminator: "CARBON" and
             // one blank. The check below builds a string up to the zero and relies on it being
             // inside the buffer.
             std::vector<char> buffer(8, '#');
             TransferScalarText(e.scalars, "TubeMtlName", buffer, 1);
             EXPECT_EQ(std::string(buffer.data()), "CARBON ");
             // Writing sends up to the terminator, always, and leaves the source alone.
             char out[25] = "ALUMINIUM";
             TransferScalarText(e.scalars, "TubeMtlName", out, 0);
             EXPECT_EQ(e.scalars["TubeMtlName"]->value().text, "ALUMINIUM");
             EXPECT_EQ(e.scalars["TubeMtlName"]->get_source(), 1);
             // An empty scalar text is written and clears the host, whereas an empty slot in a
             // text array is skipped.
             out[0] = '\0';
             TransferScalarText(e.scalars, "TubeMtlName", out, 0);
             EXPECT_TRUE(e.scalars["TubeMtlName"]->isEmpty()) << "an empty text clears the host value";
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // Several cases reuse names such as arPassNum with other texts and sources, so each gets
        // its own maps and the order of the list does not matter.
        Env e;
        k.run(e);
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
