#pragma once
// The cost estimate of a case or design candidate: finned tubes, header boxes and tube sheets,
// labour hours at the labour rate, fans and two fixed items, from the standard cost databanks
// (read once per engine object into STANDARD_COST_DATA) and the material prices.
#include <cstdint>
#include <string_view>

namespace wymo {

struct Core;

// The databank files in reading order and their record lengths (bytes); the price list last.
struct CostDatabank {
    const char* key;
    int64_t bytes;
};
inline constexpr CostDatabank COST_DATABANKS[4] = {
    {"N_STDOPR", 4000}, {"N_STDLAB", 800}, {"N_STDMTL", 8000}, {"N_STDPRC", 1760}};

// The console lines of an estimate made without its databanks, each followed by the databank's
// key. One that is not there at all is a note: most installations have no cost data, and the
// rating needs none. One that is there but cannot be read (cut short, no regular file) ends the
// estimate as a fault, after the failed open is reported.
inline constexpr std::string_view COST_DATABANK_ABSENT_LINE =
    "0NOTE: NO COST ESTIMATE, NOT NEEDED FOR THE RATING: NO STANDARD COST DATABANK:";
inline constexpr std::string_view COST_DATABANK_UNREAD_LINE = "0EXECUTION TERMINATED READING T-ROVAL DATA FILE:";

// The driver's 50 words of the estimate in their order, filled by name: the inputs by value,
// the material standard and the five results as references to the caller's words, written in
// place. SI lengths; counts and codes 64-bit. The words marked "not read" are taken for the
// driver's sake only.
struct CostEstimateArgs {
    int64_t NBYUNQ;                // in: bays per unit
    int64_t NFABYQ;                // in: fans per bay
    int64_t NBNBYQ;                // in: bundles per bay
    int64_t NTUBNQ;                // in: tubes per bundle
    int64_t NTURMQ;                // in: tubes per row
    int64_t NTURWQ;                // in: tube rows
    double bay_width;              // in: bay width of the design limits, m
    int64_t tube_material;         // in: JEXMTQ(1), material index of the tubes
    double DITUEQ;                 // in: tube outside diameter, m
    double DDTUWQ;                 // in: tube wall thickness, m
    double ZDTUTQ;                 // in: tube length, m
    double DIFAEQ;                 // in: fan diameter, m
    int64_t JFCLSQ;                // in: not read
    double tip_speed;              // in: mean blade tip speed, m/s; not read
    int64_t JTIPSQ;                // in: not read
    int64_t NTSPSQ;                // in: not read
    double DDHLIQ;                 // in: long-side plate thickness of the inlet header, m
    double DDHDIQ;                 // in: depth of the inlet header, m
    double DDHDWQ_inlet;           // in: header width, inlet header box, m
    double DDHDLQ_inlet;           // in: header length, inlet header box and tube sheets, m
    int64_t JTPHDQ;                // in: header type
    int64_t inlet_box_material;    // in: JEXMTQ(6), inlet header box
    double DDPLTQ_inlet;           // in: flat-plate thickness, inlet header box, m
    double DDHLOQ;                 // in: long-side plate thickness of the other header, m
    double DDHDOQ;                 // in: depth of the other header, m
    double DDHDWQ_other;           // in: header width, other header box and tube sheets, m
    double DDHDLQ_other;           // in: header length, other header box, m
    int64_t JBNUBQ;                // in: header arrangement; above 1 no other header
    int64_t other_box_material;    // in: JEXMTQ(6), other header box
    double DDPLTQ_other;           // in: flat-plate thickness, other header box, m
    double DDTSHQ;                 // in: tube-sheet thickness of the inlet header, m
    int64_t inlet_sheet_material;  // in: JEXMTQ(7), inlet tube sheet
    double DDTSOQ;                 // in: tube-sheet thickness of the other header, m
    int64_t other_sheet_material;  // in: JEXMTQ(7), other tube sheet
    double working_word;           // in: not read
    int64_t fin_material;          // in: JEXMTQ(2), fins of tube type 1
    int64_t JTPFNQ;                // in: fin code of tube type 1
    double XDFNLQ;                 // in: fin outside diameter; plate depth for plate fins, m
    double ZDFNTQ;                 // in: fin thickness, m
    double ZDFNFQ;                 // in: fins per metre, 1/m
    double PSDSNQ;                 // in: design pressure, Pa; not read
    double fan_word;               // in: not read
    double working_word2;          // in: not read
    double working_word3;          // in: not read
    int64_t& JSTDMQ;               // in/out: material standard code; 0 is written back as 1
    double& CSTOTW;                // out: equipment cost, the sum of the four below
    double& CSLABW;                // out: labour cost
    double& CSTUBW;                // out: cost of the finned tubes
    double& CSMATW;                // out: cost of header boxes, tube sheets and fixed items
    double& CSFANW;                // out: cost of the fans
};

// The five results, in the currency of the cost data, start at the missing-value marker and keep
// it when a databank cannot be read (one console line naming its file) or no positive tube or
// fin price is found.
void COST_ESTIMATE(Core& c, const CostEstimateArgs& a);

// The same with every word taken from its block, the results into UNIT_RESULT_WORDS. The bay
// width is that of the design limits, or the one given with the input while none is set. The
// driver hands on the mean blade tip speed (m/s), which the estimate does not read.
void COST_ESTIMATE(Core& c, double tip_speed = 0.0);

}  // namespace wymo
