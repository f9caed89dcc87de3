#pragma once
// The cost estimate of a case or design candidate: finned tubes, header boxes and tube sheets,
// labour hours at the labour rate, fans and two fixed items, from the standard cost databanks
// (read once per engine object into STANDARD_COST_DATA) and the material prices.
#include <cstdint>

namespace wymo {

struct Core;

// The databank files in reading order and their record lengths (bytes); the price list last.
struct CostDatabank {
    const char* key;
    int64_t bytes;
};
inline constexpr CostDatabank COST_DATABANKS[4] = {
    {"N_STDOPR", 4000}, {"N_STDLAB", 800}, {"N_STDMTL", 8000}, {"N_STDPRC", 1760}};

// The estimate with the driver's 50 words in their order (SI lengths; counts and codes 64-bit
// integers; the words marked "not read" are taken for the driver's sake only). The five results
// start at the missing-value marker and keep it when a databank cannot be read (one console line
// naming its file) or no positive tube or fin price is found; JSTDMQ 0 is written back as 1.
void COST_ESTIMATE(Core& c,
                   const int64_t& NBYUNQ, const int64_t& NFABYQ, const int64_t& NBNBYQ, const int64_t& NTUBNQ,
                   const int64_t& NTURMQ, const int64_t& NTURWQ,
                   const double& bay_width,
                   const int64_t& tube_material, const double& DITUEQ, const double& DDTUWQ, const double& ZDTUTQ,
                   const double& DIFAEQ,
                   const int64_t& JFCLSQ, const double& tip_speed, const int64_t& JTIPSQ, const int64_t& NTSPSQ,  // not read
                   const double& DDHLIQ, const double& DDHDIQ, const double& DDHDWQ_inlet, const double& DDHDLQ_inlet,
                   const int64_t& JTPHDQ, const int64_t& inlet_box_material, const double& DDPLTQ_inlet,
                   const double& DDHLOQ, const double& DDHDOQ, const double& DDHDWQ_other, const double& DDHDLQ_other,
                   const int64_t& JBNUBQ, const int64_t& other_box_material, const double& DDPLTQ_other,
                   const double& DDTSHQ, const int64_t& inlet_sheet_material,
                   const double& DDTSOQ, const int64_t& other_sheet_material,
                   const double& working_word,  // not read
                   const int64_t& fin_material, const int64_t& JTPFNQ, const double& XDFNLQ, const double& ZDFNTQ,
                   const double& ZDFNFQ,
                   const double& PSDSNQ, const double& fan_word, const double& working_word2,
                   const double& working_word3,  // not read
                   int64_t& JSTDMQ,
                   double& CSTOTW, double& CSLABW, double& CSTUBW, double& CSMATW, double& CSFANW);

// The same with every word taken from its block, the results into UNIT_RESULT_WORDS. The bay
// width is that of the design limits, or the one given with the input while none is set. The
// driver hands on the mean blade tip speed (m/s), which the estimate does not read.
void COST_ESTIMATE(Core& c, double tip_speed = 0.0);

}  // namespace wymo
