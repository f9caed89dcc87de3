#include "core/unitresults/unit_weights.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/geometry/header_walls.h"
#include "core/materials/material_property.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/unit_words_blocks.h"
#include "data/code_words.h"

namespace wymo {

namespace {

// The weights' own constants: pi/4 and pi/2 as the estimate has always written them.
constexpr double QUARTER_PI = 0.7853975;
constexpr double HALF_PI = 1.570795;
constexpr double WATER_DENSITY = 1000;  // contents, kg/m3
constexpr double FRAME_STEEL_DENSITY = 7850;
constexpr double DENSITY_TEMPERATURE = 298.15;
constexpr double SMALL = 1.0e-5;
constexpr int64_t SINGLE_HEADER = 2;  // JBNUBQ (1 straight tubes, 3 bends between passes)
constexpr int64_t BENDS_BETWEEN_PASSES = 3;

bool plate_box(int64_t type) { return type == 1 || type == 3 || type == 4; }
constexpr int64_t D_HEADER = 2;

// One header: face height and length, tube holes and depth, nozzle holes, and its parts.
struct Header {
    double h = 0, l = 0, holes = 0, D = 0, nozzle_holes = 0;
    double back = 0, sheet = 0;  // back plate and tube sheet volumes of a plate box or D-header
};

double pipe_metal(const Header& x, double tw) {
    return (QUARTER_PI * (x.D + tw) * (x.D + tw) - QUARTER_PI * x.D * x.D) * x.l - x.nozzle_holes * tw -
           x.holes * tw + 2 * QUARTER_PI * x.D * x.D * tw;
}

double nozzle_volume(double d, int64_t n, double flange_class) {
    if (n <= 0 || d <= 0) return 0;
    const double t = NOZZLE_WALL_MM(d * 1000) / 1000;
    const double neck = 2.5 * d * QUARTER_PI * ((d + t) * (d + t) - d * d);
    return (neck + FLANGE_VOLUME(flange_class, d)) * static_cast<double>(n);
}

}  // namespace

double NOZZLE_WALL_MM(double b) {
    const NozzleWallTable& t = b <= 127 ? SMALL_BORE_WALLS : LARGE_BORE_WALLS;
    const int64_t n = t.rows;
    if (b <= t.bore[0]) return t.wall[0];
    if (b >= t.bore[n - 1]) return t.wall[n - 1];
    int64_t k = 1;
    while (t.bore[k] < b) ++k;  // t.bore[k - 1] < b <= t.bore[k]
    return b - t.bore[k - 1] >= t.bore[k] - b ? t.wall[k] : t.wall[k - 1];
}

double FLANGE_CLASS(double design_pressure, double design_temperature) {
    const double P = design_pressure / 6894.76;             // psi
    const double T = design_temperature * 1.8 - 459.67;     // deg F
    const double c1 = P / (2.13 - 0.002 * T);
    const double c2 = P / (2.479 - 0.001038 * T);
    const double c3 = P / (7.43 - 0.00764 * T);
    return std::min(std::max(150.0, c1), std::max({300.0, c2, c3}));
}

double FLANGE_VOLUME(double C, double d) {
    // A fit in cubic inches of the bore in inches, turned into m3.
    return 1.63871e-5 * std::exp(0.8235 * std::pow(C, 0.1855) + 0.7572 * std::pow(C, 0.1221) * std::log(d / 0.0254));
}

namespace {

// The row-weighted tube dimensions of the bundle and the tube holes of a tube sheet.
struct MeanTubeSections {
    int64_t types = 0;   // tube types of the bundle
    bool round = true;   // round tubes (else shaped: major and minor dimensions)
    double H = 0;        // tube holes of a tube sheet, m2
    double ODa = 0, IDa = 0;                // round: mean outside and inside diameter, m
    double Ma = 0, Na = 0, Mi = 0, Ni = 0;  // shaped: mean major and minor dimensions outside and inside, m
};

// The material densities the case did not give are looked up at 25 C and written into the input
// words QGTUBE.GDEXMQ, where the final results take them as the materials' densities.
void fill_missing_densities_into_input(Core& c) {
    QGTUBE& t = c.QGTUBE;
    for (int64_t p = 1; p <= 6; ++p)
        if (t.GDEXMQ(p) <= SMALL && t.JEXMTQ(p) != 0)
            MATERIAL_PROPERTY(c, MATERIAL_DENSITY, MATERIAL_UNITS_PURE_SI, t.JEXMTQ(p), DENSITY_TEMPERATURE, t.GDEXMQ(p));
}

MeanTubeSections mean_tube_sections(const Core& c) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    MeanTubeSections m;
    m.types = std::clamp<int64_t>(t.NFNTPQ, 0, MAX_TUBE_TYPES);
    m.round = t.JSHTUQ == TUBE_SHAPE_ROUND;
    int64_t last_row = 0;
    for (int64_t k = 1; k <= m.types; ++k) {
        const double rows = static_cast<double>(t.NFNLRQ(k) - last_row);
        last_row = t.NFNLRQ(k);
        const double n = static_cast<double>(b.NTUFNQ(k));
        if (m.round) {
            m.H += QUARTER_PI * t.DITUEQ(k) * t.DITUEQ(k) * n;
            m.ODa += t.DITUEQ(k) * rows;
            m.IDa += t.DITUIQ(k) * rows;
        } else {
            m.H += QUARTER_PI * t.DMTUEQ(k) * t.DNTUEQ(k) * n;
            m.Ma += t.DMTUEQ(k) * rows;
            m.Na += t.DNTUEQ(k) * rows;
            m.Mi += t.DMTUIQ(k) * rows;
            m.Ni += t.DNTUIQ(k) * rows;
        }
    }
    if (b.NTURWQ > 0) {
        const double rows = static_cast<double>(b.NTURWQ);
        m.ODa /= rows, m.IDa /= rows, m.Ma /= rows, m.Na /= rows, m.Mi /= rows, m.Ni /= rows;
    }
    return m;
}

// The inlet header and the other one (outlet or return), with the nozzle holes of each side.
struct HeaderFaces {
    Header in, other;
    double inlet_nozzle_holes = 0, outlet_nozzle_holes = 0;  // m2
};

// The faces of the two headers: with bends between passes each header covers its end pass (rows
// and tubes of the pass; the tube holes by the inside section of the type at that end), else both
// take the header's given face and the sheet's tube holes. A single header carries the outlet
// nozzles as well.
HeaderFaces header_faces(const Core& c, const MeanTubeSections& m) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    HeaderFaces f;
    Header& in = f.in;
    Header& other = f.other;
    const int64_t arrangement = u.JBNUBQ;
    const int64_t passes = std::clamp<int64_t>(b.NTSPSQ, 1, MAX_PASSES);
    if (arrangement == BENDS_BETWEEN_PASSES) {
        auto inside_section = [&](int64_t k) {
            return m.round ? t.DITUIQ(k) * t.DITUIQ(k) : t.DMTUIQ(k) * t.DNTUIQ(k);
        };
        const int64_t last_type = std::max<int64_t>(m.types, 1);
        const double d2_in = inside_section(u.JFOTSQ == 2 ? 1 : last_type);
        const double d2_other = inside_section(u.JFOTSQ == 2 ? last_type : 1);
        if (b.JLYBNQ == 1) {
            in.h = other.h = static_cast<double>(b.NTURPQ) * t.XDTUPQ;
            in.l = other.l = static_cast<double>(b.NTUTRQ) * t.YDTUPQ;
            in.holes = QUARTER_PI * d2_in * static_cast<double>(b.NTURPQ * b.NTUTRQ);
            other.holes = QUARTER_PI * d2_other * static_cast<double>(b.NTURPQ * b.NTUTRQ);
        } else {
            in.h = static_cast<double>(u.NRWPNQ(1)) * t.XDTUPQ;
            other.h = static_cast<double>(u.NRWPNQ(passes)) * t.XDTUPQ;
            in.l = static_cast<double>(u.NTRPNQ(1)) * t.YDTUPQ;
            other.l = static_cast<double>(u.NTRPNQ(passes)) * t.YDTUPQ;
            in.holes = QUARTER_PI * d2_in * static_cast<double>(u.NRWPNQ(1) * u.NTRPNQ(1));
            other.holes = QUARTER_PI * d2_other * static_cast<double>(u.NRWPNQ(passes) * u.NTRPNQ(passes));
        }
    } else {
        in.h = other.h = u.DDHDWQ;
        in.l = other.l = u.DDHDLQ;
        in.holes = other.holes = m.H;
    }
    in.D = u.DDHDIQ;
    other.D = u.DDHDOQ;
    f.inlet_nozzle_holes = QUARTER_PI * u.DINZIQ * u.DINZIQ * static_cast<double>(u.NNZINQ);
    f.outlet_nozzle_holes = QUARTER_PI * u.DINZOQ * u.DINZOQ * static_cast<double>(u.NNZOTQ);
    in.nozzle_holes = f.inlet_nozzle_holes + (arrangement == SINGLE_HEADER ? f.outlet_nozzle_holes : 0);
    other.nozzle_holes = f.outlet_nozzle_holes;
    return f;
}

// Metal volume and contents of the two headers, m3, by header type.
struct HeaderVolumes {
    double V_in = 0, V_other = 0, contents_in = 0, contents_other = 0;
};

// A box's nozzle and plain plates run the header's length, the bundle width: its long-side
// plates. Its two end plates span the face height, the bundle depth: the short-side plates. A
// D-header or pipe has one wall, sized into both words or taken as the long side's. The plate
// thicknesses are those the geometry set-up left in QGUNIT. A single header has no other one.
HeaderVolumes header_volumes(Core& c, HeaderFaces& f) {
    const QGUNIT& u = c.QGUNIT;
    const auto& plates = u.GUNTXQ;
    Header& in = f.in;
    Header& other = f.other;
    const int64_t arrangement = u.JBNUBQ;
    const double tw = plates(qgunit_word::DDHLIQ), tw_end = plates(qgunit_word::DDHWIQ);
    const double tts = plates(qgunit_word::DDTSHQ), tp = plates(qgunit_word::DDPLTQ);
    const int64_t type = u.JTPHDQ;
    HeaderVolumes v;
    if (plate_box(type)) {
        in.back = type == 3   ? in.h * in.l * tp
                  : type == 4 ? (in.h + 0.2) * (in.l + 0.2) * tp
                              : in.h * in.l * tts;
        in.sheet = (in.h * in.l - in.holes) * tts;
        const double plain =
            arrangement == SINGLE_HEADER ? (in.l * in.D - f.outlet_nozzle_holes) * tw : in.l * in.D * tw;
        v.V_in = in.back + in.sheet + (in.l * in.D - f.inlet_nozzle_holes) * tw + plain + 2 * in.h * in.D * tw_end;
        v.contents_in = in.D * in.h * in.l;
        if (arrangement == BENDS_BETWEEN_PASSES) {
            other.back = other.h * other.l * tts;
            other.sheet = (other.h * other.l - other.holes) * tts;
        } else {
            other.back = in.back;
            other.sheet = in.sheet;
        }
        v.V_other = other.back + other.sheet + (other.l * other.D - other.nozzle_holes) * tw + other.l * in.D * tw +
                    2 * other.h * other.D * tw_end;
        v.contents_other = other.D * other.h * other.l;
    } else if (type == D_HEADER) {
        auto d_header = [&](Header& x, double sheet, double& contents) {
            double A1 = 0, A2 = 0, R = 0;
            int64_t flag = 2;
            IPDHDA(c, x.h, x.D, A1, R, 2, 2, c.QDVICE.MONTRQ, flag);
            IPDHDA(c, x.h + 2 * tw, x.D + tw, A2, R, 2, 2, c.QDVICE.MONTRQ, flag);
            contents = A1 * x.l;
            return (A2 - A1) * x.l - x.nozzle_holes * tw + sheet + 2 * A2 * tw;
        };
        in.sheet = (in.h * in.l - in.holes) * tts;
        v.V_in = d_header(in, in.sheet, v.contents_in);
        const double other_sheet =
            arrangement == BENDS_BETWEEN_PASSES ? in.sheet : (other.h * other.l - other.holes) * tts;
        v.V_other = d_header(other, other_sheet, v.contents_other);
    } else {
        v.V_in = pipe_metal(in, tw);
        v.V_other = pipe_metal(other, tw);
        v.contents_in = QUARTER_PI * in.D * in.D * in.l;
        v.contents_other = QUARTER_PI * other.D * other.D * other.l;
    }
    if (arrangement == SINGLE_HEADER) v.V_other = v.contents_other = 0;  // there is no other header
    return v;
}

// Metal and water in the U-bends, kg: half the tubes of every pass turn into the next with a
// single header, every tube but the last pass's with bends between passes; each bend a half
// circle over its pass's rows.
struct BendMasses {
    double metal = 0, water = 0;
};

BendMasses ubend_masses(const Core& c, const MeanTubeSections& m, double rho_tube) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    const int64_t arrangement = u.JBNUBQ;
    BendMasses bm;
    if (arrangement != SINGLE_HEADER && arrangement != BENDS_BETWEEN_PASSES) return bm;
    const bool regular = b.JLYBNQ == 1;
    const int64_t passes = std::clamp<int64_t>(b.NTSPSQ, 1, MAX_PASSES);
    auto rows_tubes = [&](int64_t i) { return static_cast<double>(u.NRWPNQ(i) * u.NTRPNQ(i)); };
    double N0 = 0;
    if (arrangement == SINGLE_HEADER) {
        if (regular) {
            N0 = 0.5 * static_cast<double>(b.NTSPSQ * b.NTURPQ * b.NTUTRQ);
        } else {
            for (int64_t i = 1; i <= passes; ++i) N0 += rows_tubes(i);
            N0 *= 0.5;
        }
    } else if (regular) {
        N0 = static_cast<double>(b.NTURPQ * b.NTUTRQ * (b.NTSPSQ - 1));
    } else {
        for (int64_t i = 1; i <= passes - 1; ++i) N0 += rows_tubes(i);
    }
    const double metal_section = (m.ODa > SMALL ? QUARTER_PI * (m.ODa * m.ODa - m.IDa * m.IDa) : 0) +
                                 (m.Ma > SMALL ? QUARTER_PI * (m.Ma * m.Na - m.Mi * m.Ni) : 0);
    const double bore_section = QUARTER_PI * m.IDa * m.IDa + QUARTER_PI * m.Mi * m.Ni;
    const int64_t stride = arrangement == SINGLE_HEADER ? 2 : 1;
    for (int64_t i = 1; i <= b.NTSPSQ - 1 && i <= MAX_PASSES; i += stride) {
        const double Db = static_cast<double>(regular ? b.NTURPQ : u.NRWPNQ(i)) * t.XDTUPQ;
        const double Lb = HALF_PI * Db;
        const double share = b.NTUBNQ > 0 ? static_cast<double>(u.NTUPSQ(i)) / static_cast<double>(b.NTUBNQ) : 0;
        const double nb = share * (arrangement == SINGLE_HEADER ? 2 * N0 : N0);
        bm.metal += rho_tube * metal_section * Lb * nb;
        bm.water += WATER_DENSITY * bore_section * Lb * nb;
    }
    return bm;
}

// The nozzles of both sides with their flanges, in the header material, of the flange class of
// the design state.
void nozzle_weights(Core& c, double rho_header) {
    const QGUNIT& u = c.QGUNIT;
    WEIGHT& w = c.WEIGHT;
    const double flange_class = FLANGE_CLASS(c.QDESGN.PSDSNQ, c.QDESGN.TTDSNQ);
    w.VLNZIW = nozzle_volume(u.DINZIQ, u.NNZINQ, flange_class);
    w.VLNZOW = nozzle_volume(u.DINZOQ, u.NNZOTQ, flange_class);
    w.GWNZIW = w.VLNZIW * rho_header;
    w.GWNZOW = w.VLNZOW * rho_header;
}

// The metal of the straight tubes, kg, on their whole length; their bore volume into VLTUBW.
double straight_tube_metal(Core& c, const MeanTubeSections& m, double rho_tube) {
    const QGTUBE& t = c.QGTUBE;
    const double tubes_length = t.ZDTUTQ * static_cast<double>(c.QGBUND.NTUBNQ);
    double tube_metal = 0;
    if (m.ODa > SMALL) tube_metal = QUARTER_PI * (m.ODa * m.ODa - m.IDa * m.IDa) * tubes_length * rho_tube;
    if (m.Ma > SMALL) tube_metal = QUARTER_PI * (m.Ma * m.Na - m.Mi * m.Ni) * tubes_length * rho_tube;
    const double bore = t.JSHTUQ == TUBE_SHAPE_ROUND        ? QUARTER_PI * m.IDa * m.IDa
                        : t.JSHTUQ == TUBE_SHAPE_ELLIPTICAL ? QUARTER_PI * m.Mi * m.Ni
                                                            : QUARTER_PI * m.Ni * m.Ni + (m.Mi - m.Ni) * m.Ni;
    c.WEIGHT.VLTUBW = bore * tubes_length;
    return tube_metal;
}

// The fin metal of the tube types present, kg, on the finned length, each in its fin material:
// annular fins between tip and tube, L-type and sleeved fins with their sleeve, studs by count,
// plate fins over the bundle width.
double fin_metal(const Core& c, const MeanTubeSections& m) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const bool round = m.round;
    double fins = 0;
    const double F = t.ZDTUEQ;
    for (int64_t k = 1; k <= m.types; ++k) {
        const double rho = t.GDEXMQ(k + 1), n = static_cast<double>(b.NTUFNQ(k));
        const double per_length = t.ZDFNTQ(k) * t.ZDFNFQ(k) * F;  // fin metal thickness along a tube
        const double tube_section = round ? QUARTER_PI * t.DITUEQ(k) * t.DITUEQ(k) : QUARTER_PI * t.DMTUEQ(k) * t.DNTUEQ(k);
        const int64_t fin = t.JTPFNQ(k);
        if (fin == FIN_TYPE_PLAIN) continue;
        if (fin == FIN_TYPE_INTEGRAL || fin == FIN_TYPE_G_FINNED || fin == FIN_TYPE_MODIFIED_G || fin == FIN_TYPE_SERRATED ||
            fin == FIN_TYPE_LOW_FIN) {
            const double outer = round ? QUARTER_PI * t.DIFNTQ(k) * t.DIFNTQ(k) : QUARTER_PI * t.DMFNDQ(k) * t.DNFNDQ(k);
            fins += (outer - tube_section) * per_length * n * rho;
        } else if (fin == FIN_TYPE_L_FINNED || fin == FIN_TYPE_BIMETALLIC || fin == FIN_TYPE_SHOULDER_GROOVED) {
            const double outer = round ? QUARTER_PI * t.DIFNTQ(k) * t.DIFNTQ(k) : QUARTER_PI * t.DMFNDQ(k) * t.DNFNDQ(k);
            const double root = round ? QUARTER_PI * t.DIFNRQ(k) * t.DIFNRQ(k)
                                      : QUARTER_PI * (t.DMTUEQ(k) + t.DDFNRQ(k)) * (t.DNTUEQ(k) + t.DDFNRQ(k));
            // The sleeve of a non-round type is cut by the section of tube type 1.
            const double inner = round ? tube_section : QUARTER_PI * t.DMTUEQ(1) * t.DNTUEQ(1);
            fins += (outer - root) * per_length * n * rho + (root - inner) * F * n * rho;
        } else if (is_stud_type(fin) && fin <= FIN_TYPE_STUD_CHAMFERED) {
            fins += t.ACFNSQ(k) * t.RDFNHQ(k) * static_cast<double>(t.NFNCRQ(k)) * t.ZDFNFQ(k) * F * n * rho;
        } else {
            // A plate fin over the bundle width: one tube hole is taken off, whatever the tubes.
            fins += (t.XDFNLQ(k) * b.DDBNWQ - tube_section) * per_length * rho;
        }
    }
    return fins;
}

// Side frames, tube supports and (unless the fins are plates) their grid plates, in frame steel,
// into GWSFTW.
void frame_and_supports(Core& c, const MeanTubeSections& m) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const double supports = static_cast<double>(b.NSUPTQ);
    double frame = 2 * (b.DDBNHQ + 0.01 * t.ZDTUTQ + 0.23 + 0.05 + 0.1 + 0.1) * b.DDBNLQ * 0.006 * FRAME_STEEL_DENSITY;
    frame += 0.61 * 0.006 * b.DDBNWQ * FRAME_STEEL_DENSITY * supports;
    if (t.JTPFNQ(1) != FIN_TYPE_TUBE_IN_PLATE) {
        const double hole = m.round ? QUARTER_PI * (t.DIFNRQ(1) + 0.001) * (t.DIFNRQ(1) + 0.001)
                                    : QUARTER_PI * (t.DMTUEQ(1) + t.DDFNRQ(1) + 0.001) * (t.DNTUEQ(1) + t.DDFNRQ(1) + 0.001);
        frame += supports * FRAME_STEEL_DENSITY * static_cast<double>(b.NTUBNQ) * 0.001 *
                 (2 * (t.YDTUPQ * t.XDTUPQ - hole) + 0.025 * 2 * t.XDTUPQ + 0.025 * 2 * t.YDTUPQ);
    }
    c.WEIGHT.GWSFTW = frame;
}

// Bundle and unit weights, empty and full of water, and the volumes.
void totals(Core& c, double tube_metal, const BendMasses& bends, double fins, const HeaderVolumes& h) {
    WEIGHT& w = c.WEIGHT;
    const double units = static_cast<double>(c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ);
    w.GWTUFW = tube_metal + bends.metal + fins;
    w.GWBNEW = w.GWHDIW + w.GWHDOW + w.GWTUFW + w.GWNZIW + w.GWNZOW + w.GWSFTW;
    w.GWBNFW = w.GWBNEW + WATER_DENSITY * (h.contents_in + h.contents_other + w.VLTUBW) + bends.water;
    w.GWUNEW = w.GWBNEW * units;
    w.GWUNFW = w.GWBNFW * units;
    w.VLBNDW = w.VLHDIW + w.VLHDOW + w.VLTUBW + w.VLNZIW + w.VLNZOW;
    w.VLUNTW = w.VLBNDW * units;
}

}  // namespace

void UNIT_WEIGHTS(Core& c) {
    fill_missing_densities_into_input(c);
    const double rho_tube = c.QGTUBE.GDEXMQ(1), rho_header = c.QGTUBE.GDEXMQ(6);
    const MeanTubeSections m = mean_tube_sections(c);

    HeaderFaces faces = header_faces(c, m);
    const HeaderVolumes h = header_volumes(c, faces);
    WEIGHT& w = c.WEIGHT;
    w.VLHDIW = h.V_in;
    w.VLHDOW = h.V_other;
    w.GWHDIW = h.V_in * rho_header;
    w.GWHDOW = h.V_other * rho_header;

    const BendMasses bends = ubend_masses(c, m, rho_tube);
    nozzle_weights(c, rho_header);
    const double tube_metal = straight_tube_metal(c, m, rho_tube);
    const double fins = fin_metal(c, m);
    frame_and_supports(c, m);
    totals(c, tube_metal, bends, fins, h);
}

}  // namespace wymo
