#include "core/model/design/design_search.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/whole_number.h"
#include "core/core.h"
#include "core/deck/deck_format.h"
#include "core/geometry/pass_layout.h"
#include "core/geometry/tube_pitch.h"
#include "core/input/calc_input_rules.h"
#include "core/model/design/design_search_blocks.h"
#include "core/model/design/design_sizing.h"
#include "core/model/xside/xside_installation.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/phase_properties.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/unit_words_blocks.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr double CLEARANCE = 0.15;  // m between the side of a bundle and its tubes
constexpr int64_t EQUIPMENT_TYPE_2 = 2;

double limit(const Core& c, int64_t word) { return c.QDESGN.DESIGN_LIMITS(word); }
int64_t count_limit(const Core& c, int64_t word) {
    return count_toward_zero(std::round(c.QDESGN.DESIGN_LIMITS(word)));
}

double tube_side_total_flow(const Core& c) { return c.UTSINL.TUBE_SIDE_TOTAL_FLOW; }

void set_flow_per_circuit(Core& c) {
    c.UTSINL.GFTSIU =
        flow_per_circuit(tube_side_total_flow(c), c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ * c.QGBUND.NRPBNQ);
}

// The density of the tube-side inlet: liquid, vapour, or homogeneous between them by quality.
double tube_side_inlet_density(Core& c) {
    const UTSINL& in = c.UTSINL;
    double T = in.TTTSIU, h = 0.0, x = in.XGTSIU, dTdh = 0.0;
    if (IS_GIVEN(in.XGTSIU) == 1 && in.XGTSIU > 1e-5 && in.XGTSIU < 0.99999) {
        STREAM_FLASH(c, 1, 0, FLASH_GIVEN_X, in.PSTSIU, T, h, x, dTdh);
        x = in.XGTSIU;
    } else {
        STREAM_FLASH(c, 1, 0, FLASH_GIVEN_T, in.PSTSIU, T, h, x, dTdh);
    }
    static constexpr FArray<int64_t, 5> DENSITY{1, 0, 0, 0, 0};
    FArray<double, 5> liquid{}, vapour{};
    STREAM_PROPERTY_LOOKUP(c, 1, 0, PHASE_LIQUID, in.TTTSIU, in.PSTSIU, DENSITY.flat(), liquid.flat());
    STREAM_PROPERTY_LOOKUP(c, 1, 0, PHASE_VAPOUR, in.TTTSIU, in.PSTSIU, DENSITY.flat(), vapour.flat());
    if (x <= 0.0) return liquid(1);
    if (x >= 1.0) return vapour(1);
    return 1.0 / (x / vapour(1) + (1.0 - x) / liquid(1));
}

double xside_inlet_density(Core& c) {
    const UARINL& a = c.UARINL;
    double rho = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, s5 = 0.0, s6 = 0.0, s7 = 0.0;
    HUMID_AIR_PROPERTIES(c, a.GHARIU, a.PSARIU, a.TTARIU, rho, s1, s2, s3, s4, s5, s6, s7, c.QCNTRL.JPHARQ);
    return rho;
}

FanLayout proposal_fans(const Core& c, double tube_length, double bay_width) {
    if (c.QGUNIT.JTPFAQ > 2) return FanLayout{0, 0.0};
    return ESTIMATE_FAN_LAYOUT(c.QFANHW.JFGIVQ, tube_length, bay_width, c.QGUNIT.NFABYQ,
                               count_limit(c, qdesgn_word::MIN_FANS_PER_BAY));
}

void start_point(Core& c) {
    using namespace qdesgn_word;
    QDESGN& d = c.QDESGN;
    QGBUND& b = c.QGBUND;
    QGUNIT& u = c.QGUNIT;
    QGTUBE& t = c.QGTUBE;
    UNIT_RESULT_WORDS& w = c.UNIT_RESULT_WORDS;
    DESIGN_SEARCH_MEMORY& m = c.DESIGN_SEARCH_MEMORY;

    // 1.-2. The tube-side velocity limits, for the whole search.
    const double rho = tube_side_inlet_density(c);
    if (d.VUTDNQ < 1e-5) d.VUTDNQ = d.WXTDNQ > 1e-5 ? std::sqrt(d.WXTDNQ / rho) : 1.0;
    if (d.VUTDMQ < 1e-5) d.VUTDMQ = d.WXTDMQ > 1e-5 ? std::sqrt(d.WXTDMQ / rho) : std::sqrt(8928.0 / rho);

    // 3. The face velocity and the width of the unit at the longest tube.
    const double rho_air = xside_inlet_density(c);
    const double v = d.MAX_FACE_VELOCITY > 1e-5 ? d.MAX_FACE_VELOCITY : 61.15 / std::sqrt(rho_air) / 13.0;
    const double Wu = c.UPUNIT.GFARUU / rho_air / v / d.ZDTDMQ;

    // 4.-5. Bays and bundles.
    const double max_bay = limit(c, MAX_BAY_WIDTH), min_bay = limit(c, MIN_BAY_WIDTH);
    const double max_bundle = limit(c, MAX_BUNDLE_WIDTH);
    const int64_t nb = std::max<int64_t>(count_toward_zero(Wu / max_bay + 0.9999999999999), 1);
    const double Wb = Wu / static_cast<double>(nb);
    const int64_t nbund = Wb > max_bundle ? count_toward_zero(Wb / max_bundle + 0.99999999999999) : 1;
    u.NFABYQ = count_limit(c, MIN_FANS_PER_BAY);
    if (nb >= count_limit(c, MIN_BAYS)) {
        u.NBYUNQ = nb;
        w.SEARCH_BAY_WIDTH = Wb > min_bay ? Wb : min_bay;
    } else {
        u.NBYUNQ = count_limit(c, MIN_BAYS);
        w.SEARCH_BAY_WIDTH = min_bay;
    }
    u.NBNBYQ = std::max(count_limit(c, MIN_BUNDLES_PER_BAY), nbund);

    // 6. Tubes per row: an even number, at least 2.
    int64_t n = static_cast<int64_t>(
        std::trunc((w.SEARCH_BAY_WIDTH / static_cast<double>(u.NBNBYQ) - CLEARANCE) / t.YDTUPQ));
    n = std::max<int64_t>(n, 2);
    if (n % 2 != 0) n -= 1;
    b.NTURMQ = n;

    // 7. Length, rows and passes.
    t.ZDTUTQ = d.ZDTDMQ;
    b.NTURWQ = count_limit(c, MIN_ROWS);
    b.NTSPSQ = d.NTDPMQ;
    b.NTUBNQ = TUBE_COUNT_FOR_LAYOUT(b.JTPBNQ, b.NTURWQ, b.NTURMQ);
    if (d.NTDPMQ <= 0 || b.NTURWQ % d.NTDPMQ != 0) {
        const PassCountList P = BUILD_SIZE_CANDIDATES(b.JTPBNQ, b.NTURMQ, b.NTURWQ, d.NTDPMQ, b.NTURMQ, b.NTUBNQ,
                                                      count_limit(c, PASS_COUNT_RULE));
        if (P.count > 0) b.NTSPSQ = P.passes(P.count);
    }

    // 8.
    t.NFNLRQ(1) = b.NTURWQ;
    set_flow_per_circuit(c);

    // 9. A new search forgets what the last one learnt.
    m.PASS_LENGTH_LIMITS.fill(PASS_LENGTH_UNLIMITED);
    m.WIDTH_ROW_WRITTEN.fill(0);
    m.tube_dp_flag = m.shortening_flag = m.lengthened_flag = false;
    m.DESIGN_SEARCH_STATE = 0;
    for (HeldCheckingTrials& h : m.held_trials) h.case_words.clear();
    m.next_held = 0;

    // 10. The shortest tube leaves room for the fans of the narrowest bay.
    const double fans_length = min_bay * static_cast<double>(count_limit(c, MIN_FANS_PER_BAY));
    if (fans_length > d.ZDTDNQ) d.ZDTDNQ = fans_length;

    // 11.
    DesignProposal& p = m.DESIGN_PROPOSAL;
    p.tube_length = t.ZDTUTQ;
    p.tubes_per_row = b.NTURMQ;
    p.rows = b.NTURWQ;
    p.passes = b.NTSPSQ;
    p.rows_per_pass = 0;
    p.tubes_per_row_per_pass = 0;
    p.bays = u.NBYUNQ;
    p.bundles_per_bay = u.NBNBYQ;
    p.bay_width = w.SEARCH_BAY_WIDTH;
    const FanLayout fans = proposal_fans(c, t.ZDTUTQ, t.YDTUPQ * static_cast<double>(b.NTURMQ * u.NBNBYQ) + CLEARANCE);
    p.fans_per_bay = fans.fans;
    p.fan_diameter = fans.diameter;
}

// A rated candidate's results as the search weighs them: area against the area required (with
// the user's excess), both drops (the tube side's without the drop factor, the x-side's without
// the fan's own part 5), face velocity, fan power and tube-side velocity, with their limits.
struct CandidateMeasures {
    double A = 0, Areq = 0, dpt = 0, dpx = 0, dpx9 = 0;
    double face = 0, max_face = 0, power = 0, max_power = 0, velocity = 0;

    bool face_ok() const { return max_face <= 1e-5 || face <= max_face; }
    bool fan_ok() const { return max_power <= 1e-5 || power <= max_power; }
};

// What a rated candidate falls short of, as CANDIDATE_SHORT_* bits; 0 when it meets every
// requirement, which is when the search keeps shortening from it or ends on it. A measure that is
// no number falls short.
int64_t shortfalls(const CandidateMeasures& m, const QDESGN& d) {
    int64_t bits = 0;
    if (!(m.A >= m.Areq)) bits |= CANDIDATE_SHORT_AREA;
    if (!(m.dpt <= d.PDTDMQ)) bits |= CANDIDATE_SHORT_TUBE_DROP;
    if (!(m.dpx <= d.PDXDBQ)) bits |= CANDIDATE_SHORT_XSIDE_DROP;
    if (!m.fan_ok()) bits |= CANDIDATE_SHORT_FAN_POWER;
    if (!m.face_ok()) bits |= CANDIDATE_SHORT_FACE_VELOCITY;
    if (!(m.velocity <= d.VUTDMQ)) bits |= CANDIDATE_SHORT_TUBE_VELOCITY;
    return bits;
}

CandidateMeasures candidate_measures(const Core& c) {
    const QDESGN& d = c.QDESGN;
    const WHUNIT& h = c.WHUNIT;
    CandidateMeasures m;
    m.A = h.ARTFTW;
    m.Areq = h.ARTFTW / (h.HTFACW_RECIPROCAL + 1e-10) * (1.0 + d.MIN_EXCESS_AREA);
    m.dpt = (c.UTSINL.PSTSIU - c.UTSOUT.PSTSOU) / c.WPDTSX.PRESSURE_DROP_FACTOR;
    for (int64_t i = 1; i <= 13; ++i)
        if (i != 5) m.dpx += c.WPDARX.PDARXW(i);
    m.dpx9 = c.WPDARX.PDARXW(9);
    m.face = c.WNOISE.VUFACW;
    m.max_face = d.MAX_FACE_VELOCITY;
    m.power = c.WNOISE.WWFAWW;
    m.max_power = limit(c, qdesgn_word::MAX_FAN_POWER);
    m.velocity = c.WGFTSX.VUTSIW;
    return m;
}

// The bit of WIDTH_ROW_WRITTEN for entry (w, r) of the length table: its word and its mask.
struct WrittenBit {
    int64_t word;
    uint64_t mask;
};
WrittenBit written_bit(const DESIGN_SEARCH_MEMORY& m, int64_t w, int64_t r) {
    const auto i = static_cast<uint64_t>(&m.WIDTH_ROW_LENGTHS(w, r) - &m.WIDTH_ROW_LENGTHS(1, 1));
    return {static_cast<int64_t>(i / 64) + 1, uint64_t{1} << (i % 64)};
}

double width_row_length(const DESIGN_SEARCH_MEMORY& m, int64_t w, int64_t r) {
    const WrittenBit b = written_bit(m, w, r);
    return (m.WIDTH_ROW_WRITTEN(b.word) & b.mask) != 0 ? m.WIDTH_ROW_LENGTHS(w, r) : WIDTH_ROW_START;
}

void raise_width_row_length(DESIGN_SEARCH_MEMORY& m, int64_t w, int64_t r, double L) {
    m.WIDTH_ROW_LENGTHS(w, r) = std::max(width_row_length(m, w, r), L);
    const WrittenBit b = written_bit(m, w, r);
    m.WIDTH_ROW_WRITTEN(b.word) |= b.mask;
}

// The resize's view of the last candidate and of the limits, with the steps that change it.
class Resize {
public:
    Resize(Core& c, int64_t call_number)
        : c_(c), m_(c.DESIGN_SEARCH_MEMORY), p_(c.DESIGN_SEARCH_MEMORY.DESIGN_PROPOSAL), call_(call_number) {}

    void run();

private:
    // Ends the search without a proposal.
    void end() { m_.DESIGN_SEARCH_STATE = -1; }
    // Ends the search because it cannot go on; the proposal goes back to the last candidate.
    void stall() {
        p_ = before_;
        COUNT_MESSAGE(c_, MSG_DESIGN_SEARCH_STALLED);
        end();
    }

    int64_t N() const { return p_count_ > 0 ? r_ * n_ * b_ * y_ / p_count_ : 0; }
    int64_t Nw() const { return b_ * n_ * y_; }
    double length_limit() const {
        const int64_t N_ = N();
        if (N_ > PASS_LENGTH_ENTRIES || N_ < 1) return d_.ZDTDMQ;
        return m_.PASS_LENGTH_LIMITS(N_);
    }
    bool can_lengthen() const { return !(L_ + s_ > d_.ZDTDMQ) && !(L_ + s_ > length_limit()); }
    bool can_shorten() const {
        const double L2 = L_ - s_;
        if (L2 < d_.ZDTDNQ || L2 < Lfan_) return false;
        const int64_t w = Nw();
        if (w >= 1 && w <= WIDTH_ROW_ENTRIES && r_ >= 1 && r_ <= WIDTH_ROW_ENTRIES && L2 < width_row_length(m_, w, r_))
            return false;
        return true;
    }
    bool cannot_reduce_passes() const { return k_ - 1 < d_.NTDPNQ || k_ - 1 < 1 || k_ > P_.count; }
    bool face_ok() const { return m_now_.face_ok(); }
    bool fan_ok() const { return m_now_.fan_ok(); }

    // One widening step from the working copies into the proposal.
    void widen() {
        int64_t n2 = 0, b2 = 0;
        WIDEN_CANDIDATE(bw_, 1, nw_, n_max_, min_bundle_, pitch_, n2, b2);
        p_.tubes_per_row = n2;
        p_.bundles_per_bay = b2;
    }
    void settle() {
        p_.bay_width = SIZE_BAY_COUNT(p_.tubes_per_row, pitch_, CLEARANCE, max_bay_, p_.bundles_per_bay, p_.bays,
                                      min_bays_, min_bundles_, max_bundle_, min_bundle_);
    }
    // The candidate itself takes the widened tubes per row and bundles.
    void widen_in_place() {
        nw_ = n_ = c_.QGBUND.NTURMQ = p_.tubes_per_row;
        bw_ = b_ = c_.QGUNIT.NBNBYQ = p_.bundles_per_bay;
    }
    // Widens in place until done() holds after a step; false when the cap was reached.
    template <class Done>
    bool widen_in_place_until(Done done) {
        for (int64_t i = 0; i < DESIGN_WIDENING_CAP; ++i) {
            widen();
            if (done()) return true;
            widen_in_place();
        }
        return false;
    }
    void shorten() {
        if (m_.lengthened_flag || !can_shorten()) end();
        else p_.tube_length = L_ - s_;
    }
    void read_candidate();
    void read_results();
    void prepare();
    bool change_candidate();
    void keep_shortening();
    bool deepen_and_widen_first();
    bool resize_to_limits();
    void learn_tube_coefficient_limit();
    void add_area_after_tube_drop_fix();
    bool widen_for_face_velocity();
    bool lower_tube_velocity();
    bool lower_xside_drop();
    bool add_area();
    void start_shortening();
    void lower_tube_drop();
    void deepen_or_shorten();
    void finish();

    Core& c_;
    DESIGN_SEARCH_MEMORY& m_;
    DesignProposal& p_;
    const QDESGN& d_ = c_.QDESGN;
    int64_t call_;
    DesignProposal before_{};

    double L_ = 0, W_ = 0, s_ = 0, Lfan_ = 0, pitch_ = 0;
    int64_t n_ = 0, r_ = 0, p_count_ = 0, b_ = 0, y_ = 0, arrangement_ = 0;
    int64_t nw_ = 0, bw_ = 0, n_max_ = 0;
    PassCountList P_{};
    int64_t k_ = 0;
    double A_ = 0, Areq_ = 0, dpt_ = 0, dpx_ = 0, dpx9_ = 0;
    double a_ = 0, x_ = 0, t_ = 0, v_ = 0, f_ = 0;
    double velocity_ = 0;
    CandidateMeasures m_now_{};
    double max_bay_ = 0, max_bundle_ = 0, min_bundle_ = 0;
    int64_t max_rows_ = 0, min_bays_ = 0, min_bundles_ = 0;
    bool area_short_ = false, xside_mark_ = false;
};

// The last candidate against its limits, and the next candidate that follows from them; a stall
// leaves the proposal at the last candidate and skips the rest.
void Resize::run() {
    before_ = p_;
    read_candidate();
    read_results();
    prepare();
    if (!change_candidate()) return;
    m_.k = k_;
    if (m_.DESIGN_SEARCH_STATE == -1) return;
    finish();
}

// The last candidate's size and the limits of the search.
void Resize::read_candidate() {
    using namespace qdesgn_word;
    const Core& c = c_;
    L_ = c.QGTUBE.ZDTUTQ;
    n_ = c.QGBUND.NTURMQ;
    r_ = c.QGBUND.NTURWQ;
    p_count_ = c.QGBUND.NTSPSQ;
    b_ = c.QGUNIT.NBNBYQ;
    y_ = c.QGUNIT.NBYUNQ;
    W_ = c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH;
    arrangement_ = c.QGBUND.JTPBNQ;
    pitch_ = c.QGTUBE.YDTUPQ;
    s_ = limit(c, TUBE_LENGTH_STEP);
    max_bay_ = limit(c, MAX_BAY_WIDTH);
    max_bundle_ = limit(c, MAX_BUNDLE_WIDTH);
    min_bundle_ = limit(c, MIN_BUNDLE_WIDTH);
    max_rows_ = count_limit(c, MAX_ROWS);
    min_bays_ = count_limit(c, MIN_BAYS);
    min_bundles_ = count_limit(c, MIN_BUNDLES_PER_BAY);
}

// Its rating's results, each also as its ratio to its limit.
void Resize::read_results() {
    m_now_ = candidate_measures(c_);
    A_ = m_now_.A;
    Areq_ = m_now_.Areq;
    dpt_ = m_now_.dpt;
    dpx_ = m_now_.dpx;
    dpx9_ = m_now_.dpx9;
    velocity_ = m_now_.velocity;
    a_ = A_ / Areq_;
    x_ = dpx_ / d_.PDXDBQ;
    t_ = dpt_ / d_.PDTDMQ;
    v_ = velocity_ / d_.VUTDMQ;
    f_ = m_now_.max_face > 1e-5 ? m_now_.face / m_now_.max_face : 0.0;
}

// The marks of this call, the shortest tube the fans allow, the widest the tubes per row may grow,
// and the pass counts the candidate's tubes allow with the present one among them.
void Resize::prepare() {
    using namespace qdesgn_word;
    Core& c = c_;
    area_short_ = xside_mark_ = false;
    if (call_ == 2) m_.Kmax = 0.0;
    Lfan_ = W_ * static_cast<double>(count_limit(c, MIN_FANS_PER_BAY));
    int64_t step = 1;
    SIZE_TUBES_PER_ROW(min_bundles_, max_bundle_, max_bay_, pitch_, CLEARANCE, c.QGUNIT.NBNBYQ, n_max_, step);
    b_ = c.QGUNIT.NBNBYQ;
    nw_ = n_;
    bw_ = b_;
    P_ = BUILD_SIZE_CANDIDATES(arrangement_, n_, r_, d_.NTDPMQ, 0, TUBE_COUNT_FOR_LAYOUT(arrangement_, r_, n_),
                               count_limit(c, PASS_COUNT_RULE));
    for (int64_t i = 1; i <= P_.count; ++i)
        if (P_.passes(i) == p_count_) m_.k = i;
    k_ = m_.k;
}

// The proposal's change: shortening once everything held, the first candidates' x-side drop, or
// the limits one by one. False when the search stalled.
bool Resize::change_candidate() {
    if (m_.shortening_flag) {
        keep_shortening();
        return true;
    }
    if (call_ <= 2 && dpx_ > d_.PDXDBQ) return deepen_and_widen_first();
    return resize_to_limits();
}

// Shortening: go on while everything holds, one step back when something broke.
void Resize::keep_shortening() {
    const bool all_met = shortfalls(m_now_, d_) == 0;
    if (L_ + s_ > d_.ZDTDMQ || all_met) {
        if (A_ <= Areq_) end();
        else shorten();
    } else {
        p_.tube_length = L_ + s_;
        m_.lengthened_flag = true;
    }
}

// The first candidate's x-side drop too high: deeper and wider at once, the rows by the area still
// needed and the width by the drop. False when the widening stalled.
bool Resize::deepen_and_widen_first() {
    double w = std::pow(dpx9_ / d_.PDXDBQ, 0.45);
    double g = 1.0;
    if (Areq_ / A_ > 1.5) {
        for (int i = 0; i < 6; ++i) {
            const double w0 = std::pow(g * dpx9_ / d_.PDXDBQ, 0.45);
            const double tau = Areq_ / A_;
            g = std::pow(tau, 0.6666666666);
            w = std::sqrt(g);
            if (w < w0) {
                w = w0;
                g = tau / w0;
            }
            g = std::max(std::trunc(static_cast<double>(r_) * g) / static_cast<double>(r_), 1.0);
        }
        if (g > 1.0) p_.rows = std::min(max_rows_, count_toward_zero(static_cast<double>(r_) * g));
    }
    const double target = std::trunc(static_cast<double>(b_ * n_ * y_) * w);
    bool reached = false;
    for (int64_t i = 0; i < DESIGN_WIDENING_CAP && !reached; ++i) {
        widen();
        settle();
        reached = static_cast<double>(p_.bundles_per_bay * p_.tubes_per_row * p_.bays) > target;
        nw_ = p_.tubes_per_row;
        bw_ = p_.bundles_per_bay;
    }
    if (!reached) {
        stall();
        return false;
    }
    return true;
}

// The limits in their order: after a tube-side drop fix that left the area short, face velocity,
// tube-side velocity, x-side drop or fan power, area, then the tube-side drop; with all of them
// met the search starts shortening. False when a widening stalled.
bool Resize::resize_to_limits() {
    learn_tube_coefficient_limit();
    if (m_.tube_dp_flag && A_ < Areq_) {
        add_area_after_tube_drop_fix();
        return true;
    }
    m_.tube_dp_flag = false;
    if (!face_ok()) return widen_for_face_velocity();
    if (velocity_ > d_.VUTDMQ) return lower_tube_velocity();
    if (dpx_ > d_.PDXDBQ || !fan_ok()) return lower_xside_drop();
    if (A_ < Areq_) return add_area();
    if (dpt_ <= d_.PDTDMQ) {
        start_shortening();
        return true;
    }
    lower_tube_drop();
    return true;
}

// A tube-side drop above its limit (at the rating's own drop factor) teaches the largest passes x
// length / (tubes per pass)^2 the drop allows.
void Resize::learn_tube_coefficient_limit() {
    if (dpt_ > d_.PDTDMQ && c_.WPDTSX.PRESSURE_DROP_FACTOR == 1.0) {
        const double per_pass =
            static_cast<double>(r_ * n_ * b_ * y_) / static_cast<double>(std::max<int64_t>(p_count_, 1));
        const double K = static_cast<double>(p_count_) * L_ / (per_pass * per_pass) / t_;
        m_.Kmax = std::max(m_.Kmax, K);
    }
}

// Fixing the tube-side drop left the area short: more passes, else a row more, else wider.
void Resize::add_area_after_tube_drop_fix() {
    area_short_ = true;
    if (k_ >= 1 && k_ < P_.count) {
        p_.passes = P_.passes(k_ + 1);
        deepen_or_shorten();
    } else if (r_ < max_rows_) {
        p_.rows = r_ + 1;
    } else {
        widen();
    }
}

// Face velocity above its limit: widened in place until the face grows by the velocity's ratio.
bool Resize::widen_for_face_velocity() {
    const double target = f_ * static_cast<double>(n_ * b_);
    if (!widen_in_place_until([&] { return static_cast<double>(p_.bundles_per_bay * p_.tubes_per_row) >= target; })) {
        stall();
        return false;
    }
    return true;
}

// Tube-side velocity above its limit: fewer passes while the velocity asks for them; with no pass
// to take away, a row more if the x-side drop allows, else wider in place.
bool Resize::lower_tube_velocity() {
    if (cannot_reduce_passes()) {
        const double target = static_cast<double>(n_ * b_ * r_) * v_ / static_cast<double>(max_rows_);
        if (dpx_ <= d_.PDXDBQ && r_ < max_rows_) {
            p_.rows = r_ + 1;
        } else if (!widen_in_place_until(
                       [&] { return static_cast<double>(p_.bundles_per_bay * p_.tubes_per_row) >= target; })) {
            stall();
            return false;
        }
    } else {
        // One pass fewer at a time, until the velocity's ratio is met or two passes are left.
        p_.passes = P_.passes(k_ - 1);
        while (!(v_ <= static_cast<double>(p_count_) / static_cast<double>(p_.passes) || k_ - 1 < 2)) {
            --k_;
            p_.passes = P_.passes(k_ - 1);
        }
    }
    return true;
}

// X-side drop or fan power above its limit: a longer tube (a row fewer when the area allows), else
// wider in place by the drop's ratio to the power 0.45.
bool Resize::lower_xside_drop() {
    using namespace qdesgn_word;
    xside_mark_ = true;
    if (can_lengthen()) {
        p_.tube_length = L_ + s_;
        if (A_ >= Areq_ && r_ > count_limit(c_, MIN_ROWS)) p_.rows = r_ - 1;
        return true;
    }
    const double x45 = std::pow(x_, 0.45);
    const double target = x45 * static_cast<double>(n_ * b_);
    if (!widen_in_place_until([&] {
            return x45 <= 1.0 || static_cast<double>(p_.bundles_per_bay * p_.tubes_per_row) >= target;
        })) {
        stall();
        return false;
    }
    return true;
}

// Area short: rows, length or width, whichever the x-side drop allows. A row more is skipped at
// first when one more tube per row alone would cover the need.
bool Resize::add_area() {
    area_short_ = true;
    const double N4 = static_cast<double>(b_ * n_ * y_ * r_);
    const double N3 = static_cast<double>(b_ * n_ * y_);
    const double need = Areq_ / A_;
    bool skip_rows = static_cast<double>(n_ + 1) / static_cast<double>(n_) > need;
    double x = x_;
    bool done = false;
    for (int64_t i = 0; i < DESIGN_WIDENING_CAP && !done; ++i) {
        if (!skip_rows) {
            if (r_ + 1 > max_rows_) {
                if (can_lengthen()) {
                    p_.tube_length = L_ + s_;
                    done = true;
                    break;
                }
            } else if (static_cast<double>(r_ + 1) / static_cast<double>(r_) * x <= 1.0) {
                p_.rows = r_ + 1;
                done = true;
                break;
            }
        }
        skip_rows = false;
        widen();
        settle();
        const double across = static_cast<double>(p_.bundles_per_bay * p_.tubes_per_row * p_.bays);
        if (across * static_cast<double>(p_.rows) / N4 >= need) {
            done = true;
            break;
        }
        nw_ = p_.tubes_per_row;
        bw_ = p_.bundles_per_bay;
        x = x / std::pow(across / N3, 2.0);
    }
    if (!done) {
        stall();
        return false;
    }
    return true;
}

// Area and every limit met: the search ends on an exact area, else shortens from here on.
void Resize::start_shortening() {
    if (A_ == Areq_) {
        end();
    } else {
        m_.tube_dp_flag = false;
        area_short_ = xside_mark_ = false;
        m_.shortening_flag = true;
        shorten();
    }
}

// Tube-side drop above its limit: fewer passes while the drop asks for them, else deeper or
// shorter.
void Resize::lower_tube_drop() {
    m_.tube_dp_flag = true;
    // One pass fewer at a time while a pass can go and a shorter tube would not do; the drop
    // falls with the passes to the power 3.5.
    while (!((L_ - s_) / L_ * t_ < 1.0 || cannot_reduce_passes())) {
        p_.passes = P_.passes(k_ - 1);
        if (t_ <= std::pow(static_cast<double>(p_count_) / static_cast<double>(p_.passes), 3.5)) return;
        --k_;
    }
    deepen_or_shorten();
}

void Resize::deepen_or_shorten() {
    const double sigma = (L_ - s_) / L_;
    const double rows_up = static_cast<double>(r_ + 1) / static_cast<double>(r_);
    if (sigma * a_ > 1.0 && x_ / (sigma * sigma) < 0.95 && can_shorten()) {
        p_.tube_length = L_ - s_;
    } else if (rows_up * x_ < 0.95 && std::sqrt(t_) > rows_up && r_ < max_rows_) {
        p_.rows = r_ + 1;
    } else {
        widen();
    }
}

void Resize::finish() {
    using namespace qdesgn_word;
    Core& c = c_;
    // 1.
    settle();
    // 2. A new width or depth takes the most passes its tubes allow, trimmed by what the
    //    tube-side drop has taught.
    if (p_.tubes_per_row != n_ || p_.rows != r_) {
        const PassCountList P2 = BUILD_SIZE_CANDIDATES(
            arrangement_, p_.tubes_per_row, p_.rows, d_.NTDPMQ, 0,
            TUBE_COUNT_FOR_LAYOUT(arrangement_, p_.rows, p_.tubes_per_row), count_limit(c, PASS_COUNT_RULE));
        if (P2.count < 1) return stall();
        int64_t k2 = P2.count;
        p_.passes = P2.passes(k2);
        const int64_t N = this->N();
        auto per_pass = [&] {
            return std::max<int64_t>(p_.rows * p_.tubes_per_row * p_.bundles_per_bay * p_.bays / p_.passes, 1);
        };
        for (;;) {
            while (m_.Kmax > 0.0 && k2 - 1 >= std::max<int64_t>(d_.NTDPNQ, 1)) {
                const double N2 = static_cast<double>(per_pass());
                if (!(static_cast<double>(p_.passes) * p_.tube_length / (N2 * N2) > m_.Kmax)) break;
                --k2;
                p_.passes = P2.passes(k2);
            }
            if (v_ > 1.0 && N > 0 && v_ / (static_cast<double>(per_pass()) / static_cast<double>(N)) > 1.0 &&
                k2 - 1 >= std::max<int64_t>(d_.NTDPNQ, 1)) {
                --k2;
                p_.passes = P2.passes(k2);
                continue;
            }
            break;
        }
        m_.k = k2;
    }
    // 3.
    if (c.QGUNIT.JTPFAQ < 3) {
        const FanLayout f = ESTIMATE_FAN_LAYOUT(c.QFANHW.JFGIVQ, p_.tube_length, p_.bay_width, p_.fans_per_bay,
                                                count_limit(c, MIN_FANS_PER_BAY));
        p_.fans_per_bay = f.fans;
        p_.fan_diameter = f.diameter;
    } else {
        p_.fans_per_bay = 0;
        p_.fan_diameter = 0.0;
    }
    // 4. What this candidate taught, with its values after any widening in place.
    const int64_t N = this->N();
    if (m_.tube_dp_flag && N >= 1 && N <= PASS_LENGTH_ENTRIES)
        m_.PASS_LENGTH_LIMITS(N) = std::min(m_.PASS_LENGTH_LIMITS(N), L_ * static_cast<double>(p_count_));
    const int64_t w = Nw();
    if ((area_short_ || xside_mark_) && w >= 1 && w <= WIDTH_ROW_ENTRIES && r_ >= 1 && r_ <= WIDTH_ROW_ENTRIES)
        raise_width_row_length(m_, w, r_, p_.tube_length);
}

// Writes the proposal into the blocks and lays out its passes in the deck records. A layout that
// cannot be made ends the search and leaves the blocks with the last candidate.
void write_proposal(Core& c, FArray<double, 6, 67>& DTGM) {
    DESIGN_SEARCH_MEMORY& m = c.DESIGN_SEARCH_MEMORY;
    DesignProposal& p = m.DESIGN_PROPOSAL;
    QGBUND& b = c.QGBUND;
    QGUNIT& u = c.QGUNIT;
    const int64_t tubes = TUBE_COUNT_FOR_LAYOUT(b.JTPBNQ, p.rows, p.tubes_per_row);
    // The proposal's bay is the one its rating installs: its bundles' width (half a pitch more
    // for the shifted staggered rows) and side frames, not the sizing's allowance per bundle.
    p.bay_width = installed_bay_width(c, bundle_width(p.tubes_per_row, c.QGTUBE.YDTUPQ, b.JTPBNQ), p.bundles_per_bay);

    FArray<double, 6, 67> records = DTGM;
    double rows_per_pass = 0.0;
    int64_t layout_type = 0, failed = 0;
    DISTRIBUTE_TUBES_PER_ROW(c.QTHEAT.TUBE_SIDE_HOT_CODE, static_cast<double>(tubes), static_cast<double>(p.rows),
                             static_cast<double>(p.passes), static_cast<double>(b.JTPBNQ), rows_per_pass, 0.0,
                             static_cast<double>(u.JFOTSQ), 1.0, records, layout_type, failed);
    if (failed != 0) {
        COUNT_MESSAGE(c, MSG_DESIGN_LAYOUT_FAILED);
        m.DESIGN_SEARCH_STATE = -1;
        return;
    }

    c.QGTUBE.ZDTUTQ = p.tube_length;
    b.NTURMQ = p.tubes_per_row;
    b.NTURWQ = p.rows;
    b.NTSPSQ = p.passes;
    u.NBYUNQ = p.bays;
    u.NBNBYQ = p.bundles_per_bay;
    u.NFABYQ = p.fans_per_bay;
    c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH = p.bay_width;
    c.QFANHW.DIFAEQ = p.fan_diameter;
    b.NTUBNQ = tubes;
    b.JLYBNQ = layout_type;

    // The layout read back: a last tube written short (row x 100 + tube) takes the geometry's
    // row x 1000 + tube form.
    const int64_t first = deck_record_row(SECTION_GEOMETRY, 108, 0);
    for (int64_t r = 0; r < PASS_LAYOUT_ENTRIES / 3; ++r)
        for (int64_t f = 1; f <= 6; ++f) {
            double& v = records(f, first + r);
            if (v > 100.0 && v <= 999.0) {
                const double row = std::trunc(v / 100.0);
                v = row * 1000.0 + std::trunc(v - 100.0 * row);
            }
            b.NTUPIQ(6 * r + f) = count_toward_zero(v + 1e-5);
        }
    const int64_t row_106 = deck_record_row(SECTION_GEOMETRY, 106, 0);
    b.NTURPQ = layout_type == 2 ? 0 : count_toward_zero(records(1, row_106) + 1e-5);
    b.NTUTRQ = layout_type == 2 ? 0 : count_toward_zero(records(2, row_106) + 1e-5);
    DTGM = records;

    c.QGTUBE.NFNLRQ(1) = b.NTURWQ;
    set_flow_per_circuit(c);
}

}  // namespace

int64_t design_candidate_shortfalls(const Core& c) { return shortfalls(candidate_measures(c), c.QDESGN); }

void RESIZE_DESIGN_CANDIDATE(Core& c, int64_t call_number) { Resize(c, call_number).run(); }

void NEXT_DESIGN_CANDIDATE(Core& c, int64_t call_number, FArray<double, 6, 67>& DTGM, int64_t& status) {
    DESIGN_SEARCH_MEMORY& m = c.DESIGN_SEARCH_MEMORY;
    if (call_number == 1) start_point(c);
    else RESIZE_DESIGN_CANDIDATE(c, call_number);

    // The end of every call, also of one that ended the search.
    if (m.DESIGN_PROPOSAL.bays > count_limit(c, qdesgn_word::MAX_BAYS)) {
        status = 2;
        COUNT_MESSAGE(
            c, c.QCNTRL.JEXCHQ == EQUIPMENT_TYPE_2 ? MSG_BAYS_ABOVE_MAXIMUM_EQUIPMENT_2 : MSG_BAYS_ABOVE_MAXIMUM);
        m.DESIGN_SEARCH_STATE = -1;
        return;
    }
    write_proposal(c, DTGM);
}

}  // namespace wymo
