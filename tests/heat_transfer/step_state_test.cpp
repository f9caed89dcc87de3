// The step's geometry record, its tube-side state, the hot side and the property vectors of both
// sides, on the record fixture's stream (bubble 350 K, dew 360 K at 1 bar) and humid air.
#include "core/heat_transfer/step_state.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/run/blocks_q.h"
#include "core_test.h"
#include "testing/property_builder.h"
#include "properties/record_fixture.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// The pi of the expected areas must be the same shortened value the geometry code uses: the full
// constant differs by about 8e-7 relative, which the 1e-12 and EXPECT_DOUBLE_EQ comparisons below
// would not accept.
constexpr double PI_STEP = 3.14159;

// Two tube types of a 6-row bundle; the step record as the run-start reset leaves it.
class StepGeometryTest : public CoreTest {
protected:
    void SetUp() override {
        STEP_GEOMETRY& g = c.STEP_GEOMETRY;
        g.real_vector_1.fill(MISSING_VALUE);
        g.real_vector_3.fill(MISSING_VALUE);
        g.real_vector_4.fill(MISSING_VALUE);
        g.real_vector_6.fill(MISSING_VALUE);
        QGTUBE& t = c.QGTUBE;
        // Each entry is the last row of its tube type, so type 1 covers rows 1 to 3 and type 2
        // rows 4 to 6; the last entry matches the bundle's row count set below.
        t.NFNLRQ(1) = 3, t.NFNLRQ(2) = 6;
        t.DITUEQ(1) = 0.0254, t.DITUIQ(1) = 0.0212;
        t.DITUEQ(2) = 0.0300, t.DITUIQ(2) = 0.0260;
        t.DDTUPQ = 0.06, t.XDTUPQ = 0.052, t.YDTUPQ = 0.06;
        t.ACBNSQ(1) = 0.004, t.ACBNSQ(2) = 0.005;
        t.ARRTBQ(1) = 20.0, t.ARRTFQ(1) = 0.95;
        t.ZDTUSQ = 0.5, t.NTUSPQ = 20;
        t.JTPFNQ(1) = 10;
        c.QGBUND.NTURWQ = 6, c.QGBUND.NTURMQ = 40;
        c.QGBUND.DIBNHQ(1) = 0.01;
        t.JLYTUQ = 3;
    }
    // These persist from one step() to the next. ZDTUS is also read by the call: in design a value
    // other than 0 is kept, so a test that depends on the step length sets it before calling.
    double ARTUS = 0, per_metre = 0, ZDTUS = 0;
    int64_t type = 0;
    void step(int64_t row) { STEP_TUBE_GEOMETRY(c, row, ARTUS, per_metre, type, ZDTUS); }
};

TEST_F(StepGeometryTest, TubeTypeByRow) {
    QGTUBE& t = c.QGTUBE;
    t.NFNLRQ(1) = 3, t.NFNLRQ(2) = 6, t.NFNLRQ(3) = 8, t.NFNLRQ(4) = 10;
    // With last rows 3, 6, 8 and 10, row 7 is the first of type 3 and row 9 the first of type 4.
    // Row 11 lies beyond the last type and falls back to type 1.
    const int64_t expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 1};
    for (int64_t row = 1; row <= 11; ++row) EXPECT_EQ(tube_type_of_row(c, row), expected[row - 1]) << "row " << row;
    // One tube type: its last row is the bundle's, the others stay 0.
    t.NFNLRQ(1) = 10, t.NFNLRQ(2) = t.NFNLRQ(3) = t.NFNLRQ(4) = 0;
    for (int64_t row = 1; row <= 10; ++row) EXPECT_EQ(tube_type_of_row(c, row), 1) << "row " << row;
}

TEST_F(StepGeometryTest, LayoutCodeMap) {
    const int64_t expected[] = {3, 4, 1, 2, 3, 1};
    for (int64_t code = 1; code <= 6; ++code) {
        c.QGTUBE.JLYTUQ = code;
        step(1);
        EXPECT_EQ(JLYTUG(c.STEP_GEOMETRY), expected[code - 1]) << "layout " << code;
    }
    // Must run after the loop above: its last code, 6, left 1 in the record, and codes outside 1
    // to 6 do not overwrite it.
    for (int64_t code : {0, 7}) {
        c.QGTUBE.JLYTUQ = code;
        step(1);
        EXPECT_EQ(JLYTUG(c.STEP_GEOMETRY), 1) << "layout " << code << " keeps the last code";
        EXPECT_EQ(c.STEP_GEOMETRY.integer_vector_1(6), 1);
    }
}

TEST_F(StepGeometryTest, EveryCopyOfAMemberAgreesAndTheAreasAddUp) {
    // Row 5 belongs to type 2, so the expected values come from the second entries of the tube
    // arrays.
    step(5);
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    EXPECT_EQ(type, 2);
    EXPECT_EQ(DITUEG(g), 0.03);
    // One diameter is stored in several slots of the record. They are compared exactly because
    // they are copies; a change that writes only one of them leaves readers of the other slots
    // with a different tube.
    for (double copy : {g.real_vector_1(5), g.real_vector_1(23), g.real_vector_4(9)}) EXPECT_EQ(copy, 0.03);
    EXPECT_EQ(g.real_vector_1(9), DDTUPG(g));
    EXPECT_EQ(g.real_vector_1(20), XDTUPG(g));
    EXPECT_EQ(g.real_vector_1(21), YDTUPG(g));
    EXPECT_EQ(g.real_vector_1(16), ACTUSG(g));
    EXPECT_EQ(ACTUSG(g), 0.005 * 0.5);
    EXPECT_EQ(g.integer_vector_1(6), JLYTUG(g));
    EXPECT_DOUBLE_EQ(RDTUPG(g), 0.06 / 0.03);
    // Half the difference of the diameters, (0.0300 - 0.0260) / 2. The length below is 20 steps of
    // 0.5, which gives 10.
    EXPECT_DOUBLE_EQ(ZDTUWG(g), 0.002);
    EXPECT_DOUBLE_EQ(ZDTULG(g), 10.0);
    EXPECT_EQ(NTURWG(g), 6);
    EXPECT_EQ(NTURMG(g), 40);
    EXPECT_EQ(KTURWG(g), 5);
    EXPECT_EQ(JFNLOG(g), 0) << "type 2 has no low fins";

    // The same record is filled again for a row of type 1, so what row 5 left must be replaced,
    // the low-fin flag included.
    step(2);
    EXPECT_EQ(JFNLOG(g), 1);
    EXPECT_DOUBLE_EQ(per_metre, 20.0 * PI_STEP * 0.0254);
    // The finned share is 0.95 of the outside surface per metre and the rest is prime surface, so
    // the two parts must add up to the whole.
    EXPECT_DOUBLE_EQ(ARFING(g), 0.95 * per_metre);
    EXPECT_DOUBLE_EQ(ARFING(g) + ARPRMG(g), per_metre);
    EXPECT_EQ(c.QGTUBE.ARTUSQ, ARTUS);
}

TEST_F(StepGeometryTest, FoulingLayerNarrowsTheBoreOnly) {
    c.QTFOUL.DDTFLQ = 0.0005;
    c.QTFOUL.JTFSPQ = 1;
    step(1);
    // The layer lies on both sides of the bore and counts twice: 0.0212 - 2 x 0.0005 = 0.0202. The
    // inside diameter itself stays as given.
    EXPECT_DOUBLE_EQ(DITUBG(c.STEP_GEOMETRY), 0.0212 - 0.001);
    EXPECT_EQ(DITUIG(c.STEP_GEOMETRY), 0.0212);
    // The thickness is still 0.0005 here; the switch alone decides whether it counts, and the bore
    // is formed anew at each step.
    c.QTFOUL.JTFSPQ = 0;
    step(1);
    EXPECT_EQ(DITUBG(c.STEP_GEOMETRY), DITUIG(c.STEP_GEOMETRY));
}

TEST_F(StepGeometryTest, OutsideSurfaceByShapeAndStepLength) {
    QGTUBE& t = c.QGTUBE;
    struct Row {
        int64_t shape;
        double M, N, perimeter;
        const char* why;
    };
    // M and N are full axes, not half axes. The ellipse gives 3.14159 x (0.09 - 0.05916) =
    // 0.09688. The flat tube is two half circles of diameter 0.02 plus two straight sides of 0.04
    // - 0.02 each.
    const Row rows[] = {
        {0, 0.0, 0.0, PI_STEP * 0.0254, "round: pi d_o"},
        {1, 0.03, 0.03, PI_STEP * 0.03, "a circle through the ellipse form: pi 2a"},
        // Ramanujan for a = 0.02, b = 0.01: pi (3 (a + b) - sqrt((3a + b)(a + 3b))).
        {1, 0.04, 0.02, PI_STEP * (0.09 - std::sqrt(0.07 * 0.05)), "ellipse a/b = 2"},
        {2, 0.04, 0.02, PI_STEP * 0.02 + 0.04, "flat with round ends"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        t.JSHTUQ = r.shape;
        t.DMTUEQ(1) = r.M, t.DNTUEQ(1) = r.N;
        // A length is handed in so that there is one to ignore: the area must come out with the
        // 0.5 of the tube data, not with 0.3.
        ZDTUS = 0.3;
        step(1);
        EXPECT_NEAR(ARTUS, r.perimeter * 0.5, 1e-12) << "outside design the step is ZDTUSQ";
    }

    // From here on the calls run in design, where a step length of 0 means none was given and the
    // 0.5 of the tube data is taken.
    c.QCNTRL.JOPTNQ = 10;
    t.JSHTUQ = 0;
    ZDTUS = 0.0;
    step(1);
    EXPECT_EQ(ZDTUS, 0.5) << "design: no step length given";
    ZDTUS = 0.3;
    step(1);
    EXPECT_EQ(ZDTUS, 0.3) << "design keeps a given step length";
    // The kept length must reach every quantity formed from it: the outside area, the stored step
    // length and the cross area, here 0.004 x 0.3 = 0.0012.
    EXPECT_DOUBLE_EQ(ARTUS, PI_STEP * 0.0254 * 0.3);
    EXPECT_EQ(ZDSTPG(c.STEP_GEOMETRY), 0.3);
    EXPECT_DOUBLE_EQ(ACTUSG(c.STEP_GEOMETRY), 0.004 * 0.3);
}

// The integer words of real vector 6 hold integers bit for bit.
TEST(StepGeometryRecord, IntegerWordsKeepLargeValuesExactly) {
    STEP_GEOMETRY g{};
    // 2^53 + 1 is the first positive integer a double cannot represent. Stored by numeric
    // conversion it would come back as 2^53, so the word has to carry the integer's bits.
    set_KTURWG(g, (int64_t{1} << 53) + 1);
    EXPECT_EQ(KTURWG(g), (int64_t{1} << 53) + 1);
}

// ---------------------------------------------------------------------------------------------
// Hot side and starting coefficients.

struct Sides {
    // The starting values are markers: a 77, a 7 or a -1 found after a call shows that the call
    // left that variable alone.
    double HTARB = 77, HTTSV = 7, HTTS2 = 7, HTTSL = 7, HTTSB = 77, HTTSI = 0;
    double GCOLD = 0, GHOT = 0, PCOLD = 0, PHOT = 0, HCOLD = -1, HHOT = -1, TCOLD = 0, THOT = 0, QUALC = 0,
           QUALH = 0;
    int64_t IHOT = 0, IPHASC = 0, IPHASH = 0, state = -1, JQDTS = 0;
    FArray<int64_t, 2> streams{};
    // Results are written back into this object, so a second run on it starts from what the first
    // left. The two pressures differ so that an exchange of the sides shows.
    void run(Core& c, double TTTSL, double TTARL, double XGTSL, int64_t JPHTS, int64_t KTUSP, int64_t JSTHT = 1) {
        SET_HOT_COLD_SIDES(c, {.GHARL = 0.01, .HTARB = HTARB, .HTTSB_vapour = HTTSV, .HTTSB_two_phase = HTTS2,
                               .HTTSB_liquid = HTTSL, .HTTSB = HTTSB, .PSARL = 1.0e5, .PSTSL = 2.0e5, .SHTSL = 3.0e5,
                               .TTARL = TTARL, .TTTSL = TTTSL, .XGTSL = XGTSL, .GCOLD = GCOLD, .GHOT = GHOT,
                               .HTTSI = HTTSI, .PCOLD = PCOLD, .PHOT = PHOT, .HCOLD = HCOLD, .HHOT = HHOT,
                               .TCOLD = TCOLD, .THOT = THOT, .QUALC = QUALC, .QUALH = QUALH, .IHOT = IHOT,
                               .IPHASC = IPHASC, .IPHASH = IPHASH, .phase_state = state, .streams = streams,
                               .JQDTS = JQDTS, .JPHTS = JPHTS, .JSTHT = JSTHT, .KTUSP = KTUSP, .KTUSPI = 1});
    }
};

TEST_F(CoreTest, HotSideAndTheValuesOfEachSide) {
    Sides s;
    s.run(c, 350.0, 350.0, 0.5, 2, 3);
    EXPECT_EQ(s.IHOT, 2) << "equal temperatures: tube side hot";
    // The first entry is the stream of the cold side and the second that of the hot side: 1 stands
    // for the x-side and 2 for the tube side.
    EXPECT_EQ(s.streams(1), 1);
    EXPECT_EQ(s.streams(2), 2);
    EXPECT_EQ(s.IPHASH, 2);
    EXPECT_EQ(s.IPHASC, 1);
    EXPECT_EQ(s.PHOT, 2.0e5);
    EXPECT_EQ(s.PCOLD, 1.0e5);
    // This slot depends on which stream is on the side: the x-side hands over its humidity 0.01,
    // the tube side 1.0.
    EXPECT_EQ(s.GCOLD, 0.01);
    EXPECT_EQ(s.GHOT, 1.0);
    EXPECT_EQ(s.HHOT, 3.0e5);
    EXPECT_EQ(s.HCOLD, -1.0) << "the x-side enthalpy is not a hot/cold value";
    EXPECT_EQ(s.QUALC, 1.0);
    EXPECT_EQ(s.QUALH, 0.5);
    EXPECT_EQ(s.JQDTS, -1);
    EXPECT_EQ(s.HTARB, 77.0) << "not the first step";

    // The tube side is now the cold one, so its enthalpy goes to HCOLD, which the run before had
    // left at its marker.
    s.run(c, 340.0, 350.0, 0.5, 3, 3, 2);
    EXPECT_EQ(s.IHOT, 1);
    EXPECT_EQ(s.streams(1), 2);
    EXPECT_EQ(s.IPHASC, 1) << "phase option 3: vapour";
    EXPECT_EQ(s.IPHASH, 1);
    EXPECT_EQ(s.TCOLD, 340.0);
    EXPECT_EQ(s.THOT, 350.0);
    EXPECT_EQ(s.GHOT, 0.01);
    EXPECT_EQ(s.HCOLD, 3.0e5);
    EXPECT_EQ(s.JQDTS, 1);

    // Equal temperatures make the tube side hot but a NaN makes the x-side hot, as a test of the
    // form tube >= x gives. Turning it round to tube < x would keep the tie and flip the NaN case,
    // since every ordered comparison with NaN is false.
    for (int nan_at : {0, 1}) {
        const double nan = std::nan("");
        s.run(c, nan_at == 0 ? nan : 350.0, nan_at == 0 ? 350.0 : nan, 0.5, 1, 3);
        EXPECT_EQ(s.IHOT, 1) << "a NaN makes the x-side hot";
        EXPECT_EQ(s.IPHASC, 0) << "phase option 1: liquid";
    }
}

TEST_F(CoreTest, PhaseStateAndFirstStepCoefficients) {
    struct Row {
        double x;
        int64_t JPHTS;
        int64_t KTUSP;
        double HTTSI_before;
        int64_t state;
        double HTTSI_after;
        const char* why;
    };
    // The state follows the quality alone: the liquid option at 0.4 still gives state 2. The start
    // of 2000 needs three things together: a first step, the two-phase option with a quality
    // between 0 and 1, and an incoming HTTSI of 0.
    const Row rows[] = {
        {0.0, 2, 1, 0.0, 0, 0.0, "quality exactly 0: liquid"},
        {1.0, 2, 1, 0.0, 1, 0.0, "quality exactly 1: vapour"},
        {-0.1, 2, 1, 3000.0, 0, 0.0, "subcooled first step clears HTTSI"},
        {0.4, 2, 1, 0.0, 2, 2000.0, "two-phase first step after a tube that left 0"},
        {0.4, 2, 1, 3000.0, 2, 3000.0, "two-phase first step keeps a value left by the last tube"},
        {0.4, 1, 1, 0.0, 2, 0.0, "liquid option: no two-phase start"},
        {-0.1, 2, 2, 3000.0, 0, 3000.0, "not a first step: kept"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // A fresh object for each row, so that the 77 and 7 markers are in place before the call.
        Sides s;
        s.HTTSI = r.HTTSI_before;
        s.run(c, 360.0, 300.0, r.x, r.JPHTS, r.KTUSP);
        EXPECT_EQ(s.state, r.state);
        EXPECT_EQ(s.HTTSI, r.HTTSI_after);
        const bool first = r.KTUSP == 1;
        EXPECT_EQ(s.HTARB, first ? 500.0 : 77.0);
        EXPECT_EQ(s.HTTSB, first ? 1000.0 : 77.0);
        // The three phase coefficients start at 7 each: a sum of 21 means all were kept, 0 that
        // the first step cleared them.
        EXPECT_EQ(s.HTTSV + s.HTTS2 + s.HTTSL, first ? 0.0 : 21.0);
    }
}

// ---------------------------------------------------------------------------------------------
// The tube-side state and the property vectors on the record fixture, humid air on the x-side.

class StepStateTest : public CoreTest {
protected:
    // Has to stay declared before trace, whose initializer uses it; members are initialized in
    // order of declaration.
    TempFolder dir;
    const std::string trace = dir.file("monitor.WYM");
    static constexpr int64_t unit = 14;

    void SetUp() override {
        start_property_layout(c);
        lay_out_record_stream(c);
        c.QCNTRL.JPHARQ = 2;
        // A switch value of 2 is off and 1 is on, so nothing is traced unless a test turns
        // switches on itself.
        c.QMONTR.JMNTRQ.fill(2);
        c.QDVICE.MONTRQ = unit;
        UnitOpenRequest request;
        request.name = trace;
        request.status = UnitOpenStatus::Replace;
        ASSERT_EQ(c.units.open(unit, request), UnitStatus::Ok);
    }
    std::vector<std::string> lines() {
        // Closes the unit before the file is read, so call this after the last traced step.
        c.units.close(unit);
        std::vector<std::string> out;
        std::istringstream in(file_bytes(trace));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    double DTTSS = 0, SHTSB = -1, SHTSD = -1, TTTSB = -1, TTTSD = -1, TTTSL = 0, XGTSL = 0;
    void tube_state(double h, int64_t JPHTS, int64_t MONTR = 2) {
        QTPROP(c, 1.0e5, h, DTTSS, SHTSB, SHTSD, TTTSB, TTTSD, TTTSL, XGTSL, MONTR, c.QMONTR.JMNTRQ, JPHTS, unit, 2);
    }

    Sides s;
    StepPropertyVector PROPC{}, PROPH{};
    int64_t IERFTL = 2;
    // The whole sequence of a step's set-up, x-side at TTARL and 1 atm with w 0.01.
    void set_up_step(double h, int64_t JPHTS, double TTARL, int64_t MONTR = 2) {
        // The order matters: the tube-side temperature and quality found here decide which side is
        // hot, and the hot and cold values set next are the input of QAPROP.
        tube_state(h, JPHTS, MONTR);
        SET_HOT_COLD_SIDES(c, {.GHARL = 0.01, .HTARB = s.HTARB, .HTTSB_vapour = s.HTTSV, .HTTSB_two_phase = s.HTTS2,
                               .HTTSB_liquid = s.HTTSL, .HTTSB = s.HTTSB, .PSARL = 101325.0, .PSTSL = 1.0e5,
                               .SHTSL = h, .TTARL = TTARL, .TTTSL = TTTSL, .XGTSL = XGTSL, .GCOLD = s.GCOLD,
                               .GHOT = s.GHOT, .HTTSI = s.HTTSI, .PCOLD = s.PCOLD, .PHOT = s.PHOT, .HCOLD = s.HCOLD,
                               .HHOT = s.HHOT, .TCOLD = s.TCOLD, .THOT = s.THOT, .QUALC = s.QUALC, .QUALH = s.QUALH,
                               .IHOT = s.IHOT, .IPHASC = s.IPHASC, .IPHASH = s.IPHASH, .phase_state = s.state,
                               .streams = s.streams, .JQDTS = s.JQDTS, .JPHTS = JPHTS, .JSTHT = 1, .KTUSP = 1,
                               .KTUSPI = 1});
        // Cleared so that a slot nobody writes reads 0 and not a value from the call before.
        PROPC.fill(0.0), PROPH.fill(0.0);
        QAPROP(c, s.GCOLD, s.GHOT, s.PCOLD, s.PHOT, s.HCOLD, s.HHOT, s.TCOLD, s.THOT, s.QUALC, s.QUALH, s.streams,
               PROPC, PROPH, s.IHOT, s.IPHASC, s.IPHASH, MONTR, IERFTL);
    }
};

TEST_F(StepStateTest, TubeSideStateAndBoilingRange) {
    // Halfway between the bubble enthalpy 1e5 and the dew enthalpy 6e5: quality (3.5 - 1) / 5 =
    // 0.5 and temperature 350 + 0.5 x 10 = 355 K.
    tube_state(3.5e5, 2);
    EXPECT_NEAR(TTTSL, 355.0, 1e-9);
    EXPECT_NEAR(XGTSL, 0.5, 1e-12);
    EXPECT_NEAR(TTTSB, 350.0, 1e-9);
    EXPECT_NEAR(TTTSD, 360.0, 1e-9);
    EXPECT_NEAR(SHTSB, 1.0e5, 1e-6);
    EXPECT_NEAR(SHTSD, 6.0e5, 1e-6);
    // The single-phase options must overwrite the boiling range with 0; the call above left 350 K
    // and 360 K in the same variables.
    for (int64_t JPHTS : {1, 3}) {
        tube_state(5.0e4, JPHTS);
        EXPECT_NEAR(TTTSL, 325.0, 1e-9);
        EXPECT_EQ(SHTSB, 0.0);
        EXPECT_EQ(SHTSD, 0.0);
        EXPECT_EQ(TTTSB, 0.0);
        EXPECT_EQ(TTTSD, 0.0);
    }
}

// A stream without a two-phase range fails its bubble and dew flashes: not examined, no throw.
TEST_F(CoreTest, AFailedFlashIsNotExamined) {
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(1, 0.0));
    double DTTSS = 0, SHTSB = 0, SHTSD = 0, TTTSB = 0, TTTSD = 0, TTTSL = 0, XGTSL = 0;
    // The two-phase option is what asks for the bubble and dew flashes. The temperature of the
    // state itself must still come out.
    EXPECT_NO_THROW(QTPROP(c, 1.0e5, 1.0e5, DTTSS, SHTSB, SHTSD, TTTSB, TTTSD, TTTSL, XGTSL, 2, c.QMONTR.JMNTRQ, 2,
                           14, 2));
    EXPECT_NEAR(TTTSL, 400.0, 1e-9);
}

// Tube side hot and two-phase: the full record in PROPH, humid air in PROPC.
TEST_F(StepStateTest, TwoPhaseTubeSideHotFillsTheFullRecord) {
    set_up_step(3.5e5, 2, 300.0);
    ASSERT_EQ(s.IHOT, 2);
    EXPECT_EQ(PROPH(PROP_FILL_MARK), 30.0);
    EXPECT_NEAR(PROPH(PROP_BUBBLE_TEMPERATURE), 350.0, 1e-9);
    EXPECT_NEAR(PROPH(PROP_DEW_TEMPERATURE), 360.0, 1e-9);
    EXPECT_NEAR(PROPH(PROP_LIQUID_DENSITY), 800.0 - 40.0 * 55.0 / 60.0, 1e-9);
    EXPECT_NEAR(s.QUALH, 0.5, 1e-12);
    EXPECT_EQ(IERFTL, 2);

    // Humid air, w 0.01 at 300 K and 101325 Pa: y = w/(w + 0.62155) and
    // rho = P (18 y + 28.96 (1 - y)) / (8314.3 T) = 1.16852 kg/m3.
    const double y = 0.01 / (0.01 + 0.6215469613259669);
    EXPECT_NEAR(PROPC(PROP_VAPOUR_DENSITY), 101325.0 * (18.0 * y + 28.96 * (1.0 - y)) / (8314.3 * 300.0), 1e-9);
    EXPECT_NEAR(PROPC(PROP_VAPOUR_CP), 1020.0, 25.0);
    EXPECT_NEAR(PROPC(PROP_VAPOUR_VISCOSITY), 1.85e-5, 0.1e-5);
    EXPECT_NEAR(PROPC(PROP_VAPOUR_CONDUCTIVITY), 0.026, 0.002);
    EXPECT_EQ(PROPC(PROP_PRESSURE), 101325.0);
    EXPECT_EQ(PROPC(PROP_TEMPERATURE), 300.0);
    EXPECT_EQ(PROPC(PROP_QUALITY), 1.0);
    for (int64_t k = 1; k <= 30; ++k) {
        // Humid air fills only these two ranges of slots; the other 22 keep the 0 they were
        // cleared to.
        if ((k >= 11 && k <= 14) || (k >= 21 && k <= 24)) continue;
        EXPECT_EQ(PROPC(k), 0.0) << "x-side slot " << k;
    }
}

// Single-phase options: the record stops after the phase values and their sensitivities (slot 7
// and the viscosity slope 29 for a liquid, slot 17 for a vapour); the boundary and curve slots
// keep the marker and slot 25 its 0.
TEST_F(StepStateTest, SinglePhaseOptionsStopAtThePhaseValues) {
    struct Row { int64_t JPHTS; double h; bool liquid; };
    // The enthalpies lie outside the boiling range on either side, below 1e5 for the liquid and
    // above 6e5 for the vapour. Both states are warmer than the 300 K air, so the tube side is in
    // PROPH.
    for (const Row r : {Row{1, 5.0e4, true}, Row{3, 6.5e5, false}}) {
        SCOPED_TRACE(r.JPHTS);
        set_up_step(r.h, r.JPHTS, 300.0);
        ASSERT_EQ(s.IHOT, 2);
        for (int64_t k : {6, 8, 9, 10, 15, 16, 18, 19, 26, 27, 28, 30})
            EXPECT_EQ(PROPH(k), MISSING_VALUE) << "slot " << k;
        // Comparing two truth values checks both ways: the marker must be gone for the phase at
        // hand and still there for the other.
        EXPECT_EQ(PROPH(PROP_LIQUID_VISCOSITY_SLOPE) == MISSING_VALUE, !r.liquid);
        EXPECT_EQ(PROPH(PROP_LIQUID_DENSITY_CHANGE) == MISSING_VALUE, !r.liquid);
        EXPECT_EQ(PROPH(PROP_VAPOUR_DENSITY_CHANGE) == MISSING_VALUE, r.liquid);
        EXPECT_EQ(PROPH(PROP_DTDH), 0.0);
        EXPECT_EQ(PROPH(PROP_FILL_MARK), 24.0);
        EXPECT_EQ(PROPH(PROP_QUALITY), XGTSL);
    }
}

// X-side hot: the tube side is the cold vector, the x-side the hot one; and the traces.
TEST_F(StepStateTest, XSideHotAndTheTraces) {
    c.QMONTR.JMNTRQ(21) = 1;
    c.QMONTR.JMNTRQ(12) = 1;
    c.QMONTR.JMNTRQ(16) = 1;
    set_up_step(5.0e4, 2, 400.0, 1);
    ASSERT_EQ(s.IHOT, 1);
    EXPECT_EQ(PROPH(PROP_TEMPERATURE), 400.0);
    EXPECT_GT(PROPH(PROP_VAPOUR_DENSITY), 0.0);
    EXPECT_NEAR(PROPC(PROP_TEMPERATURE), 325.0, 1e-9);
    // The tube side is a subcooled liquid here, yet its record is complete: the extent follows the
    // phase option, 2, and not the state.
    EXPECT_EQ(PROPC(PROP_FILL_MARK), 30.0);

    const std::vector<std::string> ls = lines();
    auto at = [&](const std::string& text) {
        // Matches whole lines, leading blanks included, and gives the first match or -1.
        for (std::size_t k = 0; k < ls.size(); ++k)
            if (ls[k] == text) return static_cast<int64_t>(k);
        return int64_t{-1};
    };
    const int64_t input = at(" S/R QTPROP INPUT TRACE");
    // At least 1, not 0, because the next check reads the line before the heading.
    ASSERT_GE(input, 1);
    EXPECT_EQ(ls[static_cast<std::size_t>(input - 1)], "");
    EXPECT_EQ(ls[static_cast<std::size_t>(input + 1)], "      PSTSL      SHTSL      JPHTS      MONTR");
    // The column headed MONTR shows the unit number 14, not the 1 passed as the monitor switch.
    EXPECT_EQ(ls[static_cast<std::size_t>(input + 2)], " 0.1000E+06 0.5000E+05          2         14");
    const int64_t monitor = at(" S/R QTPROP MONITOR OUTPUT");
    ASSERT_GT(monitor, input);
    EXPECT_EQ(ls[static_cast<std::size_t>(monitor + 1)], "      DTTSS      TTTSB      TTTSD      TTTSL");
    EXPECT_EQ(ls[static_cast<std::size_t>(monitor + 3)], "     IERFTL");
    EXPECT_GE(at(" S/R QAPROP INPUT TRACE"), 0);
    // The heading is matched letter for letter as the program writes it, OUPUT included.
    const int64_t qaprop = at(" S/R QAPROP MONITOR OUPUT");
    ASSERT_GT(qaprop, monitor);
    EXPECT_EQ(ls[static_cast<std::size_t>(qaprop + 1)], " X-SIDE IS HOT SIDE ");
    EXPECT_EQ(ls[static_cast<std::size_t>(qaprop + 2)], " PROPH(1:30)");
    EXPECT_EQ(at(" PROPC(1:30)"), -1) << "switch 18 is off: no tube-side vector";
    EXPECT_EQ(ls.back(), "          2");
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
