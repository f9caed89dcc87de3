// The start of a main calculation: the size guard of the field buffers, the cleared fields, the
// x-side temperature field from the inlet grid carried along the air path, and the inlet state
// with the pressure at the bundle face.
#include "core/model/xside/xside_initial_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/model/step/model_blocks.h"
#include "core/model/xside/xside_installation.h"
#include "core/model/xside/xside_pressure_balance.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double T_IN = 300.0;

class XsideInitialField : public CoreTest {
protected:
    // Buffers of the full capacities, filled with a stale value.
    std::vector<double> dftssh = std::vector<double>(NODE_FIELD_CAPACITY, 7.0), shtss = dftssh, shtsu = dftssh;
    std::vector<int64_t> iitcn = std::vector<int64_t>(NODE_FIELD_CAPACITY, 7);
    std::vector<double> ttars = std::vector<double>(ELEMENT_FIELD_CAPACITY, 7.0), ghars = ttars;
    std::vector<double> pdarl = std::vector<double>(BAND_FIELD_CAPACITY, 7.0), vuarl = pdarl;
    std::vector<double> psarl = std::vector<double>(BAND_PRESSURE_CAPACITY, 7.0);
    std::vector<double> flows = std::vector<double>(6000, 7.0);
    std::vector<int64_t> ntusg = std::vector<int64_t>(60000, 0);
    std::vector<double> grid = std::vector<double>(72, 0.0);
    FArray<double, 13> PDARX{};
    double tmin = 0, tmax = 0;

    template <class T>
    static ArrayRef<T> view(std::vector<T>& v) { return ArrayRef<T>(v.data(), 1, static_cast<int64_t>(v.size())); }
    MarchFieldStorage storage() {
        return {view(dftssh), view(shtss), view(shtsu), view(iitcn), view(ttars), view(ghars),
                view(pdarl),  view(vuarl), view(psarl), view(flows)};
    }
    void SetUp() override {
        c.QAIRDV.NBNDLQ = 1;
        c.QAIRDV.NBNDHQ = 1;
        PDARX.fill(7.0);
    }
    int64_t run(int64_t NTUSP, int64_t NTUGM, int64_t NTURW, int64_t JIDAR = 2, int64_t NBNDI = 1, int64_t NBNDJ = 1) {
        const ShapedRef<const int64_t, 3> NTUSG(ArrayRef<const int64_t>(ntusg.data(), 1, 60000), DimExtent{1, NTUGM},
                                                DimExtent{1, NTURW}, DimExtent{1, 2});
        const ShapedRef<const double, 2> TTARG(ArrayRef<const double>(grid.data(), 1, 72), DimExtent{1, NBNDI},
                                               DimExtent{1, NBNDJ});
        return MFITAC(c, 0.01, NBNDI, NBNDJ, NTUGM, NTURW, NTUSG, NTUSP, T_IN, TTARG, storage(), PDARX, tmin, tmax,
                      JIDAR, c.QMONTR.JMNTRQ.flat(), 14, 2);
    }
    bool untouched() const {
        return dftssh[0] == 7.0 && iitcn[NODE_FIELD_CAPACITY - 1] == 7 && ttars[0] == 7.0 && psarl[0] == 7.0 &&
               PDARX(1) == 7.0;
    }
};

// (20 + 1) x 100 x 100 = 210,000 node entries fit; one more step refuses the case. With 200
// groups a row, 21 x 200 x 50 fits the nodes and 20 x 200 x 51 = 204,000 the element fields. The
// band fields: 12 bands of 200 groups are the 2,400 band pressures, 13 are refused; 12 bands over
// 101 row planes of 200 groups are 242,400 drops, above 161,600.
TEST_F(XsideInitialField, SizeGuardRefusesBeforeTouchingAnything) {
    struct Case {
        int64_t NTUSP, NTUGM, NTURW, bands, status;
    };
    for (const Case k : {Case{20, 100, 100, 1, 2}, Case{21, 100, 100, 1, 1}, Case{20, 200, 50, 1, 2},
                         Case{20, 200, 51, 1, 1}, Case{1, 200, 5, 12, 2}, Case{1, 200, 5, 13, 1},
                         Case{1, 200, 100, 12, 1}, Case{1, 200, 66, 12, 2}}) {
        SCOPED_TRACE(testing::Message() << k.NTUSP << " " << k.NTUGM << " " << k.NTURW << " " << k.bands);
        c.QAIRDV.NBNDHQ = k.bands;
        dftssh[0] = ttars[0] = psarl[0] = PDARX(1) = 7.0;
        iitcn[NODE_FIELD_CAPACITY - 1] = 7;
        EXPECT_EQ(run(k.NTUSP, k.NTUGM, k.NTURW), k.status);
        if (k.status == 1) {
            EXPECT_TRUE(untouched());
            ASSERT_EQ(c.MESSAGE_STORE.count, 1) << "recorded once for the case";
            EXPECT_EQ(c.MESSAGE_STORE.number(1), 3501);
        } else {
            const auto nodes = static_cast<std::size_t>((k.NTUSP + 1) * k.NTUGM * k.NTURW);
            const auto drops = static_cast<std::size_t>(k.bands * k.NTUGM * (k.NTURW + 1));
            EXPECT_EQ(dftssh[nodes - 1], 0.0) << "the extent is cleared to its end";
            EXPECT_EQ(iitcn[0], 0);
            EXPECT_EQ(pdarl[drops - 1], 0.0);
            EXPECT_EQ(psarl[static_cast<std::size_t>(k.bands * k.NTUGM) - 1], 0.0);
            EXPECT_EQ(flows[5999], 0.0);
            EXPECT_EQ(PDARX(13), 0.0);
        }
    }
}

// Only the case's extent is cleared, and the last entry of each buffer, which the closing trace
// shows: 3 steps, 2 groups and 2 rows in bands 2..3 address (3 + 1) x 2 x 2 = 16 nodes,
// 2 x 2 x (2 + 1) = 12 band drops and 2 x 2 = 4 band pressures. A stale value beyond stays.
TEST_F(XsideInitialField, ClearsTheCasesExtentOnly) {
    c.QAIRDV.NBNDLQ = 2;
    c.QAIRDV.NBNDHQ = 3;
    EXPECT_EQ(run(3, 2, 2), 2);
    struct Buffer {
        const std::vector<double>& v;
        std::size_t extent;
        const char* name;
    };
    for (const Buffer& b : {Buffer{dftssh, 16, "DFTSSH"}, Buffer{shtss, 16, "SHTSS"}, Buffer{shtsu, 16, "SHTSU"},
                            Buffer{pdarl, 12, "PDARL"}, Buffer{vuarl, 12, "VUARL"}, Buffer{psarl, 4, "PSARL"}}) {
        SCOPED_TRACE(b.name);
        for (std::size_t i = 0; i < b.extent; ++i) ASSERT_EQ(b.v[i], 0.0) << i;
        EXPECT_EQ(b.v[b.extent], 7.0) << "beyond the extent";
        EXPECT_EQ(b.v.back(), 0.0) << "the capacity's last entry";
    }
    for (std::size_t i = 0; i < 16; ++i) ASSERT_EQ(iitcn[i], 0) << i;
    EXPECT_EQ(iitcn[16], 7);
    EXPECT_EQ(ttars[3 * 2 * 3], 7.0) << "the element fields are filled over their extent only";
}

// A grid of 3 along by 2 across, element (E, J) at 300 + 10 E + J K, and 10 steps: steps 1-3 take
// element 1, 4-7 element 2 (step 7: 6.5/10 x 3 + 0.5 = 2.45 rounds to 2), 8-10 element 3. Two
// groups a row, each facing its own column; the second row's group 1 takes the air of group 2
// and its group 2 that of group 1.
TEST_F(XsideInitialField, FieldFromTheGridAlongTheAirPath) {
    const int64_t NTUSP = 10, NTUGM = 2, NTURW = 2;
    for (int64_t E = 1; E <= 3; ++E)
        for (int64_t J = 1; J <= 2; ++J) grid[(E - 1) + 3 * (J - 1)] = 300.0 + 10.0 * E + J;
    auto sg = [&](int64_t g, int64_t r, int64_t p) -> int64_t& { return ntusg[(g - 1) + NTUGM * (r - 1) + NTUGM * NTURW * (p - 1)]; };
    sg(1, 1, 1) = sg(1, 1, 2) = 1;
    sg(2, 1, 1) = sg(2, 1, 2) = 2;
    sg(1, 2, 1) = 2;
    sg(2, 2, 1) = 1;
    EXPECT_EQ(run(NTUSP, NTUGM, NTURW, 1, 3, 2), 2);
    const ShapedRef<double, 3> T(view(ttars), DimExtent{1, NTUSP}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
    const int64_t element[11] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (int64_t i = 1; i <= NTUSP; ++i) {
        SCOPED_TRACE(i);
        for (int64_t g = 1; g <= 2; ++g) {
            const double t = 300.0 + 10.0 * static_cast<double>(element[i]) + static_cast<double>(g);
            EXPECT_EQ(T(i, g, 0), t);
            EXPECT_EQ(T(i, g, 1), t);
        }
        EXPECT_EQ(T(i, 1, 2), T(i, 2, 1));
        EXPECT_EQ(T(i, 2, 2), T(i, 1, 1));
    }
    EXPECT_EQ(tmin, T_IN) << "the inlet temperature starts the extremes";
    EXPECT_EQ(tmax, 332.0);
    const ShapedRef<double, 3> W(view(ghars), DimExtent{1, NTUSP}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
    EXPECT_EQ(W(1, 1, 0), 0.01);
    EXPECT_EQ(W(NTUSP, NTUGM, NTURW), 0.01);

    // Uniform inlet: the inlet temperature everywhere and at both extremes. A 1 x 1 grid: its value.
    EXPECT_EQ(run(NTUSP, NTUGM, NTURW, 2, 3, 2), 2);
    for (int64_t i = 1; i <= T.size(); ++i) EXPECT_EQ(T.flat()(i), T_IN);
    EXPECT_EQ(tmin, T_IN);
    EXPECT_EQ(tmax, T_IN);
    grid[0] = 290.0;
    sg(2, 1, 1) = 1;
    EXPECT_EQ(run(NTUSP, NTUGM, NTURW, 1, 1, 1), 2);
    EXPECT_EQ(T(7, 1, 2), 290.0);
    EXPECT_EQ(T(3, 1, 0), 290.0);
    EXPECT_EQ(tmin, 290.0);
    EXPECT_EQ(tmax, T_IN);
}

// The inlet density of dry air near the ideal gas P/(287.05 T), and the pressure at the bundle face:
// the inlet pressure, less the ground clearance and the louvres for induced draught.
TEST_F(XsideInitialField, InletStateAndBundleFacePressure) {
    QGUNIT& u = c.QGUNIT;
    u.JSHFAQ = FRAME_FLAT;
    u.NBYUNQ = u.NBNBYQ = u.NFABYQ = 1;
    c.QGBUND.DDBNLQ = 12.0;
    c.QGBUND.DDBNWQ = 3.8;
    u.GUNTXQ(qgunit_word::DDSFRQ) = 0.2;
    QFANHW& f = c.QFANHW;
    f.JFGIVQ = 1;
    f.DIFAEQ = 3.0;
    f.DHUNCQ = 0.5;
    f.DHPNAQ = 1.0;
    f.JTPLVQ = 1;
    f.ANLVOQ = 30.0;
    const auto JMNTR = c.QMONTR.JMNTRQ.flat();
    double GDARI = 0, PSAR7 = -1;
    for (const int64_t fans : {FORCED_DRAUGHT, INDUCED_DRAUGHT, NO_FANS_DRAUGHT}) {
        SCOPED_TRACE(fans);
        u.JTPFAQ = fans;
        PDARX.fill(0.0);
        EXPECT_EQ(MFITAE(c, 50.0, 0.0, 1.0e5, 300.0, GDARI, PDARX, PSAR7, JMNTR, 1, fans, 14, 2), 2);
        EXPECT_NEAR(GDARI, 1.0e5 / (287.05 * 300.0), 2e-3);
        if (fans == INDUCED_DRAUGHT) {
            EXPECT_GT(PDARX(1), 0.0);
            EXPECT_GT(PDARX(10), 0.0);
            EXPECT_DOUBLE_EQ(PSAR7, 1.0e5 - PDARX(1) - PDARX(10));
        } else {
            EXPECT_EQ(PSAR7, 1.0e5);
        }
    }
    // Air properties refused (an x-side kind the properties do not know): the status, PSAR7 unset.
    PSAR7 = -1;
    EXPECT_EQ(MFITAE(c, 50.0, 0.0, 1.0e5, 300.0, GDARI, PDARX, PSAR7, JMNTR, 4, FORCED_DRAUGHT, 14, 2), 1);
    EXPECT_EQ(PSAR7, -1);
}

// The start of a calculation and the balance after a sweep on one set of buffers: a unit of one
// row of two groups (two tubes each, one grid column), three steps, a uniform inlet; element drops
// of 30 and 50 Pa filled by hand. Forced, induced and no fans: the components close on the inlet
// less the outlet pressure, and for induced draught the balance keeps the face pressure of the
// start.
TEST_F(XsideInitialField, StartAndBalanceOnOneSetOfFields) {
    const int64_t NTUSP = 3, NTUGM = 2, NTURW = 1, NTURM = 4;
    QGUNIT& u = c.QGUNIT;
    u.JSHFAQ = FRAME_FLAT;
    u.NBYUNQ = u.NBNBYQ = u.NFABYQ = 1;
    u.GUNTXQ(qgunit_word::DDSFRQ) = 0.2;
    c.QGBUND.DDBNLQ = 6.0;
    c.QGBUND.DDBNWQ = 2.5;
    c.QGBUND.DDBNHQ = 0.1;
    c.QGBUND.NTURWQ = NTURW;
    c.QGBUND.NTURMQ = NTURM;
    c.QGBUND.JTPBNQ = 1;
    c.QGTUBE.NTUSPQ = NTUSP;
    c.UPUNIT.GFARBU = c.UPUNIT.GFARUU = c.UPUNIT.UNIT_FLOW_UNSHARED = 30.0;
    QAIRDV& a = c.QAIRDV;
    a.JIDARQ = 2;
    a.NBNDIQ = a.NBNDJQ = 1;
    a.NTUDSQ(1) = NTURM;
    QFANHW& f = c.QFANHW;
    f.JFGIVQ = 1;
    f.DIFAEQ = 2.0;
    f.DHUNCQ = 1.0;
    f.DHPNAQ = 1.0;
    f.PKFAGQ = 0.2;
    f.PKFASQ = 0.1;
    f.JTPLVQ = 2;
    f.ANLVOQ = 20.0;
    f.DHBNEQ = 1.0;
    c.QCNTRL.JPHARQ = 1;
    for (int64_t g = 1; g <= NTUGM; ++g) ntusg[(g - 1) + NTUGM * NTURW] = 1;  // plane 2: grid column 1
    std::vector<int64_t> ntugp(NTURM * NTURW * 3, 0);
    ntugp[0 + NTURM * NTURW] = ntugp[1 + NTURM * NTURW] = 2;  // plane 2: two tubes a group
    std::vector<double> ratio = {1.0};
    const auto JMNTR = c.QMONTR.JMNTRQ.flat();
    for (const int64_t fans : {FORCED_DRAUGHT, INDUCED_DRAUGHT, NO_FANS_DRAUGHT}) {
        SCOPED_TRACE(fans);
        u.JTPFAQ = fans;
        ASSERT_EQ(run(NTUSP, NTUGM, NTURW), 2);
        double GDARI = 0, PSAR7 = 0;
        ASSERT_EQ(MFITAE(c, 30.0, 0.0, 1.0e5, 300.0, GDARI, PDARX, PSAR7, JMNTR, 1, fans, 14, 2), 2);
        const double start_face = PSAR7;
        const ShapedRef<double, 3> PDARL(view(pdarl), DimExtent{1, 1}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
        const ShapedRef<double, 3> T(view(ttars), DimExtent{1, NTUSP}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
        PDARL(1, 1, 1) = 30.0;
        PDARL(1, 2, 1) = 50.0;
        for (int64_t i = 1; i <= NTUSP; ++i) T(i, 1, 1) = T(i, 2, 1) = 330.0;  // the air leaves warmer
        const ShapedRef<const int64_t, 3> NTUGP(ArrayRef<const int64_t>(ntugp.data(), 1, NTURM * NTURW * 3),
                                                DimExtent{1, NTURM}, DimExtent{1, NTURW}, DimExtent{1, 3});
        const ShapedRef<const int64_t, 3> NTUSG(ArrayRef<const int64_t>(ntusg.data(), 1, 60000), DimExtent{1, NTUGM},
                                                DimExtent{1, NTURW}, DimExtent{1, 2});
        const ShapedRef<const double, 2> GXARI(ArrayRef<const double>(ratio.data(), 1, 1), DimExtent{1, 1},
                                               DimExtent{1, 1});
        const ShapedRef<double, 2> PSARL(view(psarl), DimExtent{1, 1}, DimExtent{1, NTUGM});
        const ShapedRef<double, 3> W(view(ghars), DimExtent{1, NTUSP}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
        const ShapedRef<double, 3> V(view(vuarl), DimExtent{1, 1}, DimExtent{1, NTUGM}, DimExtent{0, NTURW});
        double PSARO = 1.0e5, GHARO = 0, TTARO = 0;
        ASSERT_EQ(PXACAL(c, GDARI, 30.0, W, GXARI, NTUGP, NTUSG, PDARL, 1.0e5, T, V, PDARX, PSARO, GHARO, PSAR7, PSARL,
                         TTARO, c.WPDARX.VUARXW, 2),
                  2);
        EXPECT_DOUBLE_EQ(PDARX(9), 40.0);
        EXPECT_DOUBLE_EQ(TTARO, 330.0);
        double sum = 0;
        for (int64_t i = 1; i <= 13; ++i) sum += PDARX(i);
        if (fans == NO_FANS_DRAUGHT) {
            EXPECT_EQ(PSAR7, 1.0e5);
            EXPECT_DOUBLE_EQ(PSARO, 1.0e5 - 40.0 - PDARX(10));
        } else {
            EXPECT_NEAR(sum, 1.0e5 - PSARO, 1e-9);
            EXPECT_LT(PDARX(5), 0.0);
            EXPECT_LT(PDARX(13), 0.0) << "warm air rising through the bundle and above it";
        }
        if (fans == INDUCED_DRAUGHT) {
            EXPECT_DOUBLE_EQ(PSAR7, start_face);
        }
        EXPECT_DOUBLE_EQ(PSARL(1, 2), PSAR7 - 50.0);
    }
}

// The traces of the start: the input and closing traces of the field, the field before the first
// row, and the inlet state's input and output.
TEST_F(XsideInitialField, Traces) {
    TempFolder dir;
    const std::string monitor = dir.file("monitor.WYM");
    UnitOpenRequest request;
    request.name = monitor;
    request.status = UnitOpenStatus::Replace;
    ASSERT_EQ(c.units.open(14, request), UnitStatus::Ok);
    c.QDVICE.MONTRQ = 14;
    c.QMONTR.JMNTRQ.fill(2);
    c.QMONTR.JMNTRQ(5) = c.QMONTR.JMNTRQ(10) = c.QMONTR.JMNTRQ(11) = c.QMONTR.JMNTRQ(12) = 1;
    EXPECT_EQ(run(3, 2, 2), 2);
    c.QGUNIT.JTPFAQ = NO_FANS_DRAUGHT;
    double GDARI = 0, PSAR7 = 0;
    EXPECT_EQ(MFITAE(c, 1.0, 0.0, 1.0e5, 300.0, GDARI, PDARX, PSAR7, c.QMONTR.JMNTRQ.flat(), 1, NO_FANS_DRAUGHT, 14, 2), 2);
    c.units.close(14);
    const std::string text = file_bytes(monitor);
    for (const char* title : {" S/R MFITAC INPUT TRACE", "NTUSPA", " TTARG(1:NBNDI,1:NBNDJ)", " S/R MFITAC OUTPUT",
                              " X-STREAM HUMIDITIES BEFORE THE FIRST TUBE ROW", " S/R MFITAC TRACE OUTPUT", "PSARL(NX)",
                              " S/R MFITAE INPUT TRACE", "JMNTR(12)", " S/R MFITAE MONITOR OUTPUT", "PSAR7", "GDARI"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
