// Nozzle and header walls: the cylinder formulas against hand calculations of the pressure-vessel
// rules, the least and standard walls, and the wall design with a fake material and with the
// engine's own carbon steel and SS 304.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/core.h"
#include "core/materials/material_blocks.h"
#include "core/unitresults/pipe_walls.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double PA_PER_PSI = 6894.76;  // the look-up's pure-SI stress factor
constexpr double M_PER_IN = 0.0254;

// A material of a chosen class, kind and allowable stress (Pa), whatever its number.
class WallMaterial : public MaterialLibrary {
public:
    float material_class = 1.0f;
    float kind = 0.0f;
    double allowable_pa = 138e6;
    void look_up(float item, float, float, float, int64_t, float, MaterialAnswerWords& result, int64_t& error_code,
                 MaterialAnswerText&) override {
        for (int64_t i = 1; i <= MATERIAL_ANSWER_WORDS; ++i) result(i) = 0.0f;
        if (item == 1.0f) {
            result(4) = kind;
            result(5) = material_class;
        } else if (item == 146.0f) {
            result(1) = static_cast<float>(allowable_pa / PA_PER_PSI);  // psi in the US set
        }
        error_code = MATERIAL_ANSWERED;
    }
};

// By hand with ASME VIII-1 UG-27(c)(1), t = P R / (S E - 0.6 P), and Appendix 1-1(a)(1),
// t = P Ro / (S E + 0.4 P) (also ASME B31.3 eq. 3a with Y = 0.4, W = 1):
//   P 1 MPa, S 138 MPa, E 1: Do 0.1143 m: 1e6 x 0.05715 / 138.4e6 = 4.1293e-4 m;
//                            Di 0.1 m:    1e6 x 0.05 / 137.4e6 = 3.6390e-4 m;
//   P 150 psi, R 24 in, S 20000 psi, E 0.85: 3600 / 16910 = 0.2129 in.
TEST(CylinderWall, FormulasAgreeWithTheCodeByHand) {
    EXPECT_NEAR(CYLINDER_WALL_OD_FORMULA(1e6, 0.1143, 138e6, 1.0, 0.0), 4.1293e-4, 1e-8);
    EXPECT_NEAR(CYLINDER_WALL_ID_FORMULA(1e6, 0.1, 138e6, 1.0, 0.0), 3.6390e-4, 1e-8);
    EXPECT_NEAR(CYLINDER_WALL_ID_FORMULA(150, 48, 20000, 0.85, 0.0), 0.2129, 5e-5);
    EXPECT_NEAR(CYLINDER_WALL_OD_FORMULA(1e6, 0.1143, 138e6, 1.0, 0.003), 4.1293e-4 + 0.003, 1e-8);
}

// One equation in two forms: the outside-diameter form at Di + 2 t returns the t of the
// inside-diameter form.
TEST(CylinderWall, BothFormsDescribeOneCylinder) {
    struct Case { double P, S, E, Di; };
    for (Case k : {Case{1e6, 138e6, 1.0, 0.1}, Case{150, 20000, 0.85, 48}, Case{10e6, 90e6, 0.7, 0.3},
                   Case{2.5e6, 50e6, 1.0, 2.0}}) {
        const double t = CYLINDER_WALL_ID_FORMULA(k.P, k.Di, k.S, k.E, 0.0);
        EXPECT_NEAR(CYLINDER_WALL_OD_FORMULA(k.P, k.Di + 2.0 * t, k.S, k.E, 0.0) / t, 1.0, 1e-12) << k.P;
    }
}

TEST(CylinderWall, SelectorKeepsTheWallWithoutADiameterOrAFormula) {
    double t = 0.5;
    CYLINDER_WALL_FORMULA_SELECT(0.0, 0.0, 1e6, 138e6, 1.0, 1, 0.0, t);
    EXPECT_EQ(t, 0.5);
    CYLINDER_WALL_FORMULA_SELECT(0.1, 0.1143, 1e6, 138e6, 1.0, 11, 0.0, t);
    EXPECT_EQ(t, 0.5);
    CYLINDER_WALL_FORMULA_SELECT(0.1, 0.1143, 1e6, 138e6, 1.0, 10, 0.0, t);  // both: the OD form
    EXPECT_NEAR(t, 4.1293e-4, 1e-8);
}

TEST(LeastPipeWall, ClassesCodesAndUnits) {
    struct Row { int64_t unit, material_class, pipe_kind, code; double d, expected; const char* why; };
    const Row rows[] = {
        {4, 1, 2, 3, 0.1683, 0.277 * M_PER_IN, "6.626 in standard pipe: the standard wall"},
        {1, 3, 1, 1, 30, 0.25, "class 5 of code 1, high alloy"},
        {1, 3, 2, 3, 8.0, 0.109, "small standard pipe of high alloy"},
        {1, 1, 1, 3, 5.0, 0.258, "diameter class 1 of a low alloy: the standard wall"},
        {1, 1, 1, 3, 30, 0.4375, "class 5 of code 3, low alloy"},
        {1, 1, 2, 2, 24, 0.3125, "standard pipe above 23.5 in: the table"},
        {2, 3, 1, 3, 30 * 25.4, 0.25 * 25.4, "millimetres"},
        {4, 1, 2, 0, 0.1683, 0.0, "code 0"},
        {1, 1, 2, 0, 30, 0.0, "code 0"},
        {2, 3, 1, 0, 500, 0.0, "code 0"},
        {9, 1, 2, 3, 0.1683, 0.0, "no such unit code"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(LEAST_PIPE_WALL(r.unit, r.material_class, r.pipe_kind, r.code, r.d), r.expected, 1e-7);
    }
}

TEST(StdPipeWallThickness, StepsAsTabulated) {
    struct Row { double d, wall; };
    for (Row r : {Row{0.405, 0.0}, Row{0.406, 0.068}, Row{6.0, 0.288}, Row{6.626, 0.277}, Row{12.75, 0.33},
                  Row{13.0, 0.375}, Row{48.0, 0.375}}) {
        EXPECT_EQ(STD_PIPE_WALL_THICKNESS(r.d), r.wall) << r.d;
    }
}

class WallDesignTest : public CoreTest {
protected:
    WallMaterial* material = nullptr;
    void SetUp() override {
        auto fake = std::make_unique<WallMaterial>();
        material = fake.get();
        c.material_libraries.asme = std::move(fake);
    }
    struct Design {
        int64_t flag = 0;
        double od = 0, id = 0, largest = -7;
    };
    // Unit code 4, nominal sizes, formula code 1, pipe kind 0 unless said.
    Design design(double given, double pressure, int64_t kind_of_diameter = 1, int64_t inspection = 3,
                  double corrosion = 0.0, int64_t rounding = 1, double od_on_entry = 0.0, int64_t flag_on_entry = 0,
                  int64_t unit_code = 4, int64_t formula_code = 1, int64_t material_number = 1500) {
        Design d;
        d.flag = flag_on_entry;
        d.od = od_on_entry;
        NOZZLE_HEADER_WALL_DESIGN(c, unit_code, rounding, given, material_number, pressure, 300.0, 0, formula_code, 1,
                                  corrosion, inspection, d.largest, kind_of_diameter, d.flag, d.od, d.id);
        return d;
    }
};

// Given OD 0.1 m (3.937 in): next size up NPS 3.5 (4 in, 0.1016 m); formula wall at E 1:
// 1e6 x 0.0508 / 138.4e6 = 3.670e-4 m = 0.01445 in. Class 1 takes the lightest allowed wall
// whose 0.875 share reaches it, 10S 0.120 in; class 3 may take 5S 0.083 in. At 10 MPa:
// 10e6 x 0.0508 / 142e6 = 0.1408 in, and 0.226 x 0.875 = 0.198 is the first to reach it (STD).
TEST_F(WallDesignTest, StandardPipeByClassAndPressure) {
    struct Row { float material_class; double pressure, id; const char* why; };
    const Row rows[] = {{1, 1e6, 0.1016 - 2 * 0.120 * M_PER_IN, "class 1: 10S"},
                        {3, 1e6, 0.1016 - 2 * 0.083 * M_PER_IN, "class 3: 5S"},
                        {1, 10e6, 0.1016 - 2 * 0.226 * M_PER_IN, "10 MPa: STD"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        material->material_class = r.material_class;
        const Design d = design(0.1, r.pressure);
        EXPECT_EQ(d.flag, PIPE_STANDARD);
        EXPECT_NEAR(d.od, 0.1016, 1e-9);
        EXPECT_NEAR(d.id, r.id, 1e-9);
    }
    // A given inside diameter of 0.09 m: the same NPS 3.5 10S, whose bore 0.095504 m is enough.
    const Design i = design(0.09, 1e6, 2);
    EXPECT_EQ(i.flag, PIPE_STANDARD);
    EXPECT_NEAR(i.id, 0.095504, 1e-9);
    // In inches and psi: 3.937 in at 145.04 psi (1 MPa) gives the same pipe.
    material->material_class = 1;
    const Design us = design(3.937, 145.04, 1, 3, 0.0, 1, 0.0, 0, 1);
    EXPECT_EQ(us.flag, PIPE_STANDARD);
    EXPECT_NEAR(us.od, 4.0, 1e-9);
    EXPECT_NEAR(us.id, 3.76, 1e-9);
}

// Above the 24 in limit of class 1: E 0.7 (inspection class 0), c 3 mm; by hand
// t = 2e6 x 0.35 / (0.7 x 138e6 + 0.8e6) + 0.003 = 0.0101869 m, up to 7/16 in = 0.0111125 m.
TEST_F(WallDesignTest, ComputedWallAboveTheStandardSizes) {
    Design d = design(0.7, 2e6, 1, 0, 0.003);
    EXPECT_EQ(d.flag, PIPE_COMPUTED);
    EXPECT_NEAR(d.od, 0.7, 1e-12);
    EXPECT_NEAR(d.id, 0.7 - 2 * 0.0111125, 1e-9);
    d = design(0.7, 2e6, 1, 0, 0.003, 2);  // to 1 mm: 0.011 m
    EXPECT_NEAR(d.id, 0.678, 1e-9);
    d = design(0.7, 2e6, 1, 0, 0.003, 1, 0.5);  // an outside diameter on entry: rounded up
    EXPECT_NEAR(d.od, 0.7000875, 1e-9);
    EXPECT_NEAR(d.id, 0.7000875 - 2 * 0.0111125, 1e-9);
    // Inspection class 2: E 0.85; 2e6 x 0.35 / (0.85 x 138e6 + 0.8e6) + 0.003 = 0.0089272, 6/16 in.
    d = design(0.7, 2e6, 1, 2, 0.003);
    EXPECT_NEAR(d.id, 0.7 - 2 * 6 * 0.0015875, 1e-9);
    // A given inside diameter: the outside one is the bore plus twice the rounded wall.
    d = design(0.7, 2e6, 2, 0, 0.003);
    EXPECT_EQ(d.flag, PIPE_COMPUTED);
    EXPECT_NEAR(d.id, 0.7, 1e-12);
    EXPECT_NEAR(d.od, 0.7 + 2 * 7 * 0.0015875, 1e-9);  // 2e6 x 0.35 / 95.4e6 + 0.003 = 0.010338
}

TEST_F(WallDesignTest, LargestStandardPipeAndKinds) {
    material->material_class = 2;
    Design d = design(0.1, 1e6, 1, 3, 0.0, 1, 0.0, PIPE_ASK_LARGEST);
    EXPECT_DOUBLE_EQ(d.largest, 0.60961);
    material->material_class = 3;
    d = design(0.1, 1e6, 1, 3, 0.0, 1, 0.0, PIPE_ASK_LARGEST);
    EXPECT_DOUBLE_EQ(d.largest, 0.32386);
    d = design(0.1, 1e6);
    EXPECT_EQ(d.largest, -7);  // not asked: left as it was
    EXPECT_EQ(design(0.4, 1e6).flag, PIPE_COMPUTED);  // above 12.75 in for class 3
    material->kind = 51;
    EXPECT_EQ(design(0.1, 1e6).flag, PIPE_COMPUTED);  // no standard pipe
    EXPECT_EQ(design(0.1, 1e6, 1, 3, 0.0, 1, 0.0, 0, 4, 1, 1).flag, PIPE_STANDARD);  // an index: kind 9999
    double largest = 0;
    MAXIMUM_PIPE_DIAMETER(c, 1500, largest);
    EXPECT_EQ(largest, 0.0);
}

TEST_F(WallDesignTest, NoFormulaWallGivesNoWall) {
    material->allowable_pa = 0.0;
    Design d = design(0.1, 1e6);
    EXPECT_EQ(d.flag, PIPE_NO_WALL);
    EXPECT_EQ(d.od, 0.1);
    EXPECT_EQ(d.id, 0.1);
    material->allowable_pa = 138e6;
    d = design(0.1, 250e6, 2, 3);  // S E - 0.6 P = 138 - 150 MPa
    EXPECT_EQ(d.flag, PIPE_NO_WALL);
    EXPECT_EQ(d.od, 0.1);
    EXPECT_EQ(design(0.1, 1e6, 1, 3, 0.0, 1, 0.0, 0, 9).flag, PIPE_NO_WALL);  // no such unit code
    EXPECT_EQ(design(0.1, std::nan(""), 1).flag, PIPE_NO_WALL);
    // A formula code above 10 has no formula wall: the lightest allowed wall of the size.
    d = design(0.1, 1e6, 1, 3, 0.0, 1, 0.0, 0, 4, 11);
    EXPECT_EQ(d.flag, PIPE_STANDARD);
    EXPECT_NEAR(d.id, 0.1016 - 2 * 0.120 * M_PER_IN, 1e-9);
}

// With the engine's own carbon steel (SA-106 B, S = 118.2 MPa) and SS 304 (S = 137.9 MPa), a
// 0.2 m nozzle at 2 MPa goes to NPS 8 (8.625 in); the formula wall at E 1 is
// 2e6 x 0.1095375 / (118.2e6 + 0.8e6) = 1.841e-3 m (0.0725 in): carbon steel takes 10S 0.148 in,
// SS 304 5S 0.109 in, each with a 0.875 share above the formula wall.
TEST(WallDesignWithBuiltInMaterials, NozzleOfCarbonSteelAndSs304) {
    std::unique_ptr<Core> core = make_core();
    struct Row { int64_t material; double wall_in; };
    for (Row r : {Row{1109, 0.148}, Row{1123, 0.109}}) {
        SCOPED_TRACE(r.material);
        int64_t flag = 0;
        double largest = 0, od = 0, id = 0;
        NOZZLE_HEADER_WALL_DESIGN(*core, 4, 1, 0.2, r.material, 2e6, 320.0, 0, 1, 1, 0.0, 0, largest, 1, flag, od, id);
        EXPECT_EQ(flag, PIPE_STANDARD);
        EXPECT_NEAR(od, 8.625 * M_PER_IN, 1e-9);
        EXPECT_NEAR((od - id) / 2.0, r.wall_in * M_PER_IN, 1e-9);
        EXPECT_GT(0.875 * (od - id) / 2.0, 2e6 * od / 2.0 / (118.2e6 + 0.8e6));
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
