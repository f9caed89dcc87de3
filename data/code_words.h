#pragma once
// The meanings of the code words of the Q blocks, each in one place beside its word: the
// calculation mode, the reports' output form, the tube-side phase rule, the x-side method, the
// fin type, the tube shape, the bundle type and layout code, and the status word that step, model
// and mode routines return. A routine compares a code word only with these names; a new code is
// one line here (and, for the x-side method, one row of its table) plus the forms that it selects.
#include <array>
#include <cstdint>
#include <string_view>

namespace wymo {

// ---- Status of the step, model and mode routines (their IERFTL) -----------------------------

// Step and model routines return 2 when done and 1 when the case stops; a callee may also hand
// back 0, and anything but 2 ends the calling level. (Input and geometry routines count instead:
// 0 nothing, 1 stop, 2 counted.)
inline constexpr int64_t IERFTL_STOP = 1;
inline constexpr int64_t IERFTL_DONE = 2;

// ---- Calculation mode, QCNTRL.JOPTNQ (deck keywords SIM0 to SIM7 for modes 0 to 7) ----------

inline constexpr int64_t MODE_TUBE_OUTLET_TEMPERATURE = 0;  // simulation for the tube-side outlet
inline constexpr int64_t MODE_TUBE_INLET_TEMPERATURE = 1;   // simulation for the tube-side inlet
inline constexpr int64_t MODE_NATURAL_CONVECTION = 2;       // natural draught, for the x-side flow
inline constexpr int64_t MODE_TUBE_SIDE_FLOW = 3;           // solves for the tube-side flow
inline constexpr int64_t MODE_XSIDE_FLOW = 4;               // solves for the x-side flow
inline constexpr int64_t MODE_TUBE_SIDE_FOULING = 5;        // solves for the tube-side fouling
inline constexpr int64_t MODE_FACE_VELOCITY = 6;            // solves for the x-side face velocity
inline constexpr int64_t MODE_BUNDLE_DROP = 7;              // solves for the x-side bundle drop
inline constexpr int64_t MODE_CHECKING = 8;                 // checking by heat-transfer factor
inline constexpr int64_t MODE_STANDARD_SIMULATION = 9;
inline constexpr int64_t MODE_DESIGN = 10;                  // design by the design equations
inline constexpr int64_t MODE_NONE = 11;                    // nothing is calculated
inline constexpr int64_t MODE_DESIGN_SEARCH = 12;
inline constexpr int64_t MODE_DESIGN_SEARCH_SERIES = 13;    // a series of design searches

// From mode 12 on a design is searched; below it a given exchanger is calculated (or, in mode 10,
// sized by the design equations).
constexpr bool is_design_search(int64_t JOPTNQ) { return JOPTNQ >= MODE_DESIGN_SEARCH; }
// Modes 10, 12 and 13 size the exchanger.
constexpr bool is_design_mode(int64_t JOPTNQ) {
    return JOPTNQ == MODE_DESIGN || JOPTNQ == MODE_DESIGN_SEARCH || JOPTNQ == MODE_DESIGN_SEARCH_SERIES;
}

// ---- Output form of the reports, QDVICE.MWOUTQ (the START line's T, L or B) ----------------

inline constexpr int64_t OUTPUT_FORM_TERMINAL = 1;
inline constexpr int64_t OUTPUT_FORM_LINE_PRINTER = 2;  // the line printer only
inline constexpr int64_t OUTPUT_FORM_BOTH = 3;

// ---- Frame type of the unit, QGUNIT.JSHFAQ ----------------------------------------------------

inline constexpr int64_t FRAME_FLAT = 2;  // no frame; every type above it is an A or V frame
inline constexpr int64_t FRAME_A = 3;     // forced draught: the bundles meet at the top
inline constexpr int64_t FRAME_V = 4;     // induced draught: the bundles meet at the bottom

// ---- Tube-side phase rule, QCNTRL.JPHTSQ ----------------------------------------------------

inline constexpr int64_t PHASE_RULE_LIQUID = 1;     // liquid throughout
inline constexpr int64_t PHASE_RULE_TWO_PHASE = 2;  // may change phase
inline constexpr int64_t PHASE_RULE_VAPOUR = 3;     // vapour throughout

// ---- Fin type of a tube type, QGTUBE.JTPFNQ(t) (item 110.4 and its tube-type records) -------

inline constexpr int64_t FIN_TYPE_INTEGRAL = 1;
inline constexpr int64_t FIN_TYPE_G_FINNED = 2;
inline constexpr int64_t FIN_TYPE_MODIFIED_G = 3;
inline constexpr int64_t FIN_TYPE_L_FINNED = 4;
inline constexpr int64_t FIN_TYPE_BIMETALLIC = 5;
inline constexpr int64_t FIN_TYPE_SHOULDER_GROOVED = 6;  // the last of the high-fin types
inline constexpr int64_t FIN_TYPE_TUBE_IN_PLATE = 7;
inline constexpr int64_t FIN_TYPE_PLAIN = 8;              // bare tubes
inline constexpr int64_t FIN_TYPE_SERRATED = 9;
inline constexpr int64_t FIN_TYPE_LOW_FIN = 10;
inline constexpr int64_t FIN_TYPE_STUD_CIRCULAR = 11;     // 11 to 15 studs
inline constexpr int64_t FIN_TYPE_STUD_RECTANGULAR = 12;
inline constexpr int64_t FIN_TYPE_STUD_ELLIPTICAL = 13;
inline constexpr int64_t FIN_TYPE_STUD_LENTICULAR = 14;
inline constexpr int64_t FIN_TYPE_STUD_CHAMFERED = 15;

// Types 1 to 6: circular high fins wound, footed, embedded or extruded on a round tube.
constexpr bool is_high_fin_type(int64_t fin) { return fin >= FIN_TYPE_INTEGRAL && fin <= FIN_TYPE_SHOULDER_GROOVED; }
// Types 11 and above: studs.
constexpr bool is_stud_type(int64_t fin) { return fin >= FIN_TYPE_STUD_CIRCULAR; }

// ---- Tube shape of item 110.5 less one, QGTUBE.JSHTUQ ---------------------------------------

inline constexpr int64_t TUBE_SHAPE_ROUND = 0;
inline constexpr int64_t TUBE_SHAPE_ELLIPTICAL = 1;
inline constexpr int64_t TUBE_SHAPE_FLAT_OVAL = 2;  // and every code above

// ---- Bundle type, QGBUND.JTPBNQ (item 105.3) ------------------------------------------------

inline constexpr int64_t BUNDLE_IN_LINE = 1;
inline constexpr int64_t BUNDLE_SHIFTED_RIGHT = 2;        // staggered, even rows shifted right
inline constexpr int64_t BUNDLE_SHIFTED_LEFT = 3;         // staggered, even rows shifted left
inline constexpr int64_t BUNDLE_FEWER_IN_EVEN_ROWS = 4;   // staggered, one tube fewer in even rows
inline constexpr int64_t BUNDLE_FEWER_IN_ODD_ROWS = 5;    // staggered, one tube fewer in odd rows

// ---- Layout code of the pitches, QGTUBE.JLYTUQ (from the layout angle) ----------------------

inline constexpr int64_t LAYOUT_INLINE_SQUARE = 1;
inline constexpr int64_t LAYOUT_STAGGERED_45 = 2;
inline constexpr int64_t LAYOUT_STAGGERED_30 = 3;
inline constexpr int64_t LAYOUT_STAGGERED_60 = 4;
inline constexpr int64_t LAYOUT_INLINE_RECTANGULAR = 5;
inline constexpr int64_t LAYOUT_STAGGERED_OTHER = 6;  // any other angle

// ---- Tube-side enhancement type, QTHEAT.JESTSQ (item 220.1) ---------------------------------

inline constexpr int64_t ENHANCEMENT_NONE = 0;
inline constexpr int64_t ENHANCEMENT_MULTIPLIERS = 1;      // coefficient and gradient multipliers
inline constexpr int64_t ENHANCEMENT_USER_J_CURVES = 2;    // user j-factor and friction-factor curves
inline constexpr int64_t ENHANCEMENT_TWISTED_TAPE = 3;
inline constexpr int64_t ENHANCEMENT_USER_CURVE = 4;       // user curves by pass
inline constexpr int64_t ENHANCEMENT_BONDED_INSERTS = 5;
inline constexpr int64_t ENHANCEMENT_INSERTS = 6;          // inserts of the insert component (older road)

// ---- X-side method, QCNTRL.JSWXSQ (item 110.6) ----------------------------------------------

inline constexpr int64_t XSIDE_METHOD_PFR_IN_LINE = 1;   // P.F.R.(1976) with its in-line factor
inline constexpr int64_t XSIDE_METHOD_MAKER = 2;         // the maker's method
inline constexpr int64_t XSIDE_METHOD_ESCOA = 3;
inline constexpr int64_t XSIDE_METHOD_ESDU = 4;          // plain tubes: the older road sets it
inline constexpr int64_t XSIDE_METHOD_MAKER_DROP_5 = 5;  // maker's drop, its first variant
inline constexpr int64_t XSIDE_METHOD_MAKER_DROP_6 = 6;  // maker's drop without the temperature factor
inline constexpr int64_t XSIDE_METHOD_MAKER_WINDOW = 7;  // maker's, second set for standard geometries

// The finned-bank heat-transfer form a method word selects (fin classes 3 and above).
enum class XsideHtcForm { pfr, pfr_in_line, maker, maker_window, escoa };
// The pressure-drop form of high-fin tubes (fin types 1 to 6).
enum class XsideDropForm { pfr, maker, escoa };

struct XsideMethod {
    int64_t code;              // the value of JSWXSQ
    XsideHtcForm h;            // heat transfer of finned banks
    XsideDropForm drop;        // pressure drop of high-fin tubes
    std::string_view caption;  // x-side option caption; empty: the caller's P.F.R. caption
};

// What each method word selects. A word outside the table takes the P.F.R.(1976) forms without
// the in-line factor and the P.F.R. caption.
inline constexpr std::array<XsideMethod, 7> XSIDE_METHODS{{
    {XSIDE_METHOD_PFR_IN_LINE, XsideHtcForm::pfr_in_line, XsideDropForm::pfr, ""},
    {XSIDE_METHOD_MAKER, XsideHtcForm::maker, XsideDropForm::maker, "DELK METHOD"},
    {XSIDE_METHOD_ESCOA, XsideHtcForm::escoa, XsideDropForm::escoa, "ESCOA METHOD"},
    {XSIDE_METHOD_ESDU, XsideHtcForm::pfr, XsideDropForm::pfr, "ESDU/HEDH"},
    {XSIDE_METHOD_MAKER_DROP_5, XsideHtcForm::pfr, XsideDropForm::maker, ""},
    {XSIDE_METHOD_MAKER_DROP_6, XsideHtcForm::pfr, XsideDropForm::maker, ""},
    {XSIDE_METHOD_MAKER_WINDOW, XsideHtcForm::maker_window, XsideDropForm::maker, ""},
}};

// The row of a method word; words outside the table get the P.F.R. row.
constexpr XsideMethod xside_method(int64_t JSWXSQ) {
    for (const XsideMethod& m : XSIDE_METHODS)
        if (m.code == JSWXSQ) return m;
    return {JSWXSQ, XsideHtcForm::pfr, XsideDropForm::pfr, ""};
}

static_assert(xside_method(XSIDE_METHOD_ESCOA).h == XsideHtcForm::escoa);
static_assert(xside_method(0).drop == XsideDropForm::pfr);

}  // namespace wymo
