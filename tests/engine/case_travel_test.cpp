// A case travels from a text file of named host variables into the exchange block, through a
// check that leaves its codes in the status tables, and back to the host and to a file, with its
// sources and statuses.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core_test.h"
#include "engine/transfer.h"
#include "wymo/case_file.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class CaseTravelTest : public CoreTest {
protected:
    ScalarMap scalars;
    ArrayMap arrays;

    struct ScalarBinding {
        const char* name;
        double* cell;
        int64_t* status;
    };
    // A few of the host's input names with their cells (field, row) of the exchange tables.
    std::vector<ScalarBinding> scalar_names() {
        EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
        EXCHANGE_STATUS& s = c.EXCHANGE_STATUS;
        return {{"DraftType", &x.EXCH_GEOMETRY(4, 1), &s.EXCH_GEOMETRY(4, 1)},
                {"TubeOD", &x.EXCH_GEOMETRY(2, 35), &s.EXCH_GEOMETRY(2, 35)},
                {"FlRaTS", &x.EXCH_PROCESS(2, 1), &s.EXCH_PROCESS(2, 1)},
                {"TempInTS", &x.EXCH_PROCESS(1, 6), &s.EXCH_PROCESS(1, 6)},
                {"HtLdTotal", &x.EXCH_PROCESS(1, 7), &s.EXCH_PROCESS(1, 7)}};
    }

    // Both directions move the same names over the same cells.
    void transfer(int64_t direction, int64_t force) {
        for (const ScalarBinding& b : scalar_names()) {
            TransferScalar(scalars, b.name, *b.cell, direction, force);
            TransferScalarStatus(scalars, b.name, *b.status, direction, force);
        }
        EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
        EXCHANGE_STATUS& s = c.EXCHANGE_STATUS;
        // Tube types are one step of six values apart.
        TransferArray(arrays, 1, 4, 6, "arTubeOD", x.EXCH_TUBE_TYPES.at(2, 1, 1), direction, force);
        TransferArrayStatus(arrays, 1, 4, 6, "arTubeOD", s.EXCH_TUBE_TYPES.at(2, 1, 1), direction, force);
        TransferArray(arrays, 1, 72, 1, "arXFlowValue", x.EXCH_DISTRIBUTION.at(1, 3), direction, force);
        TransferArrayStatus(arrays, 1, 72, 1, "arXFlowValue", s.EXCH_DISTRIBUTION.at(1, 3), direction, force);
        TransferArrayText(arrays, 1, 3, 1, "arTubinsPart",
                          ArrayRef<char>(x.EXCH_INSERT_NAMES(1).c, 1, 3 * 50), direction, force);
        TransferArray(arrays, 1, 10, 1, "PressureReference", x.EXCH_PRESSURE_LEVELS.flat(), direction, force);
    }

    std::string text(const char* name) { return scalars[name]->value().text; }
    int16_t source(const char* name) { return scalars[name]->get_source(); }
    int16_t status(const char* name) { return scalars[name]->get_status(); }
    HostValue element(const char* name, int64_t i) { return arrays[name]->element(i); }
};

TEST_F(CaseTravelTest, FromFileThroughCheckAndBack) {
    const CaseFileStatus read = read_case_text(
        "TubeOD 1 0.0254\n"
        "FlRaTS 1 12.5\n"
        "TempInTS 2 350.15\n"
        "HtLdTotal 0 123000\n"
        "DraftType 1 -\n"
        "arTubeOD[] 1 0.0254 0.03 0.0254@0\n"
        "arXFlowValue[] 1 1.0 1.1\n"
        "arTubinsPart[] 1 \"INSERT A\"\n"
        "PressureReference[] 1 1e5 2e5\n",
        scalars, arrays);
    ASSERT_TRUE(read.ok) << read.message;

    RESET_EXCHANGE_BLOCK(c);
    RESET_EXCHANGE_TEXTS(c);
    transfer(1, 0);
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    EXCHANGE_STATUS& s = c.EXCHANGE_STATUS;
    EXPECT_EQ(x.EXCH_GEOMETRY(2, 35), 0.0254);
    EXPECT_EQ(x.EXCH_PROCESS(1, 6), 350.15);
    EXPECT_EQ(x.EXCH_PROCESS(1, 7), MISSING_VALUE) << "source 0 is not taken";
    EXPECT_EQ(text("HtLdTotal"), "") << "and is cleared on the host";
    EXPECT_EQ(x.EXCH_TUBE_TYPES(2, 2, 1), 0.03);
    EXPECT_EQ(x.EXCH_TUBE_TYPES(2, 3, 1), MISSING_VALUE);
    EXPECT_EQ(x.EXCH_DISTRIBUTION(2, 3), 1.1);
    EXPECT_EQ(x.EXCH_INSERT_NAMES(1), "INSERT A");
    EXPECT_EQ(x.EXCH_INSERT_NAMES(2)(1), '\0');
    EXPECT_EQ(x.EXCH_PRESSURE_LEVELS(2, 1), 2e5);
    for (const ScalarBinding& b : scalar_names()) EXPECT_EQ(*b.status, 0) << b.name << ": reading sends no status";

    // What a check leaves: codes with the source each item is to get, and a few defaults.
    s.EXCH_GEOMETRY(2, 35) = 304;  // accepted, source 2
    s.EXCH_PROCESS(2, 1) = 206;    // rejected, source 1
    s.EXCH_PROCESS(1, 6) = 4;      // accepted, no source request
    x.EXCH_PROCESS(1, 7) = 5.0e4;  // defaulted by rule 1, source 2
    s.EXCH_PROCESS(1, 7) = 301;
    s.EXCH_GEOMETRY(4, 1) = 209;   // required and missing, source 1
    s.EXCH_TUBE_TYPES(2, 1, 1) = 304;
    s.EXCH_TUBE_TYPES(2, 2, 1) = 306;
    x.EXCH_TUBE_TYPES(2, 4, 1) = 0.025;
    s.EXCH_TUBE_TYPES(2, 4, 1) = 302;
    s.EXCH_DISTRIBUTION(1, 3) = 4;
    s.EXCH_DISTRIBUTION(2, 3) = 5;

    transfer(0, 0);  // as after a check: unforced
    struct ScalarWant { const char* name; const char* text; int16_t source, status; const char* why; };
    const ScalarWant want[] = {
        {"TubeOD", "0.0254", 2, 4, "the user's value is spared, the check asks for source 2"},
        {"FlRaTS", "12.5", 1, 6, "a rejected item reaches the host as rejected"},
        {"TempInTS", "350.15", 2, 4, "no offset: the source stays"},
        {"HtLdTotal", "50000", 2, 4, "the default is written and marked"},
        {"DraftType", "", 1, 9, "required and missing: nothing written, status 9"},
    };
    for (const ScalarWant& w : want) {
        SCOPED_TRACE(w.why);
        EXPECT_EQ(text(w.name), w.text);
        EXPECT_EQ(source(w.name), w.source);
        EXPECT_EQ(status(w.name), w.status);
    }
    EXPECT_EQ(s.EXCH_GEOMETRY(2, 35), -300);
    EXPECT_EQ(s.EXCH_PROCESS(2, 1), -200);
    EXPECT_EQ(s.EXCH_PROCESS(1, 6), 4);
    EXPECT_EQ(s.EXCH_TUBE_TYPES(2, 4, 1), -300);
    EXPECT_EQ(element("arTubeOD", 2).status, 6);
    EXPECT_EQ(element("arTubeOD", 2).source, 2);
    EXPECT_EQ(element("arTubeOD", 4).text, "0.025");
    EXPECT_EQ(element("arTubeOD", 4).status, 4);
    EXPECT_EQ(element("arXFlowValue", 2).status, 4);
    EXPECT_EQ(arrays["arXFlowValue"]->size(), 2) << "statuses 0 past the end do not grow the host array";
    EXPECT_EQ(element("arTubinsPart", 1).text, "INSERT A" + std::string(42, ' '));
    EXPECT_EQ(arrays["arTubinsPart"]->size(), 1) << "empty designations are not written";

    // To a file and back: every value, source and status survives.
    const std::string saved = write_case_text(scalars, arrays);
    ScalarMap scalars2;
    ArrayMap arrays2;
    ASSERT_TRUE(read_case_text(saved, scalars2, arrays2).ok) << saved;
    for (const auto& [name, link] : scalars.entries()) {
        SCOPED_TRACE(name);
        ASSERT_NE(scalars2[name], nullptr);
        EXPECT_EQ(scalars2[name]->value().text, link.value().text);
        EXPECT_EQ(scalars2[name]->get_source(), link.get_source());
        EXPECT_EQ(scalars2[name]->get_status(), link.get_status());
    }
    for (const auto& [name, link] : arrays.entries()) {
        SCOPED_TRACE(name);
        ASSERT_NE(arrays2[name], nullptr);
        ASSERT_EQ(arrays2[name]->size(), link.size());
        for (int64_t i = 1; i <= link.size(); ++i) {
            EXPECT_EQ(arrays2[name]->element(i).text, link.element(i).text) << i;
            EXPECT_EQ(arrays2[name]->element(i).source, link.element(i).source) << i;
            EXPECT_EQ(arrays2[name]->element(i).status, link.element(i).status) << i;
        }
    }

    // As after an import: forced, every value that is not missing is written with source 2.
    scalars = ScalarMap{};
    arrays = ArrayMap{};
    for (const ScalarBinding& b : scalar_names()) scalars.create(b.name).set_source(1);
    for (const char* name : {"arTubeOD", "arXFlowValue", "arTubinsPart", "PressureReference"}) arrays.create(name);
    transfer(0, 1);
    EXPECT_EQ(text("FlRaTS"), "12.5");
    EXPECT_EQ(source("FlRaTS"), 2);
    EXPECT_EQ(status("FlRaTS"), 4) << "the cell was rewritten by the first status transfer";
    EXPECT_TRUE(scalars["DraftType"]->isEmpty());
    EXPECT_EQ(element("PressureReference", 2).source, 2);
    EXPECT_EQ(element("arTubinsPart", 1).source, 2);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
