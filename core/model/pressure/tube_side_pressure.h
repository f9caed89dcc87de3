#pragma once
// Tube-side pressure changes outside the march of the tubes: the tube ends at the headers, the transitions
// between passes, the nozzles with their headers (sizing the nozzles when the input does not), and the end
// states that the main calculation levels start from and close with.
//
// Every change is static, in the direction of flow, positive for a fall of pressure; each comes with its loss
// part (the irreversible share), which the results report beside it.
//
// The routines return the fatal-error flag: the one passed in (2 on the normal path), the action word of a
// counted erosion message (2), or 1 when the case must stop. A property look-up without data or a density
// that is not positive would put a division by zero into the formulas: it stops the case with message 4525
// instead.
#include <cstdint>

namespace wymo {

struct Core;

// A tube-side pressure change without the properties it needs stops with
// MSG_TUBE_SIDE_PROPERTIES_MISSING, a free number of the pressure-drop range recorded at once
// whatever its action word.

// Tube outlets into the header (sudden expansion) and tube inlets from the header (sudden contraction) of one
// tube of a group. Zero at the ends joined by U-bends.
int64_t PTUOUT(Core& c, double GFTSRT, double SHTSL, double PSTSL, double& PDTSTO, double& loss, int64_t row,
               int64_t pass, int64_t KTUGT, int64_t IERFTL);
int64_t PTUINL(Core& c, double GFTSRT, double SHTSL, double PSTSPI, double& PDTSTI, double& loss, int64_t row,
               int64_t pass, int64_t KTUGT, int64_t IERFTL);

// From pass KTSPS + offset to the next (offset 0 forward, -1 backward): U-bends or return header.
int64_t PTPASS(Core& c, double GFTSI, double SHTSPI, double PSTSPO, double& PDTSC, double& loss, int64_t offset,
               int64_t row, int64_t KTSPS, int64_t IERFTL);

// Inlet nozzles and inlet header (out1 nozzle, out3 header) and outlet header and outlet nozzles (out1
// header, out3 nozzle); out2 and out4 the loss parts of out1 and out3.
int64_t PTINLT(Core& c, double GDTGI, double GDTLI, double GFTHI, double VDTGI, double VDTLI, double XGTSI,
               double& out1, double& out2, double& out3, double& out4, int64_t IERFTL);
int64_t PTOUTL(Core& c, double GDTGO, double GDTLO, double GFTHO, double VDTGO, double VDTLO, double XGTSO,
               double& out1, double& out2, double& out3, double& out4, int64_t IERFTL);

// The phase properties an end routine looked up (0 for a phase not looked up).
struct EndStateProperties {
    double vapour_density = 0.0;
    double liquid_density = 0.0;
    double vapour_viscosity = 0.0;
    double liquid_viscosity = 0.0;
};

// End states of the march. The monitor switches and the monitor unit are read from the core. MFITAG/MBITAK
// give the inlet nozzle and header changes, MBITAG/MFITAK the outlet header and nozzle changes, all four
// outputs scaled by the pressure-drop factor. MFITAK and MBITAK flash the enthalpy reached first and return
// its temperature and quality.
int64_t MFITAG(Core& c, double GFTHI, double PSTSI, double TTTSI, double XGTSI, double factor, double& out1,
               double& out2, double& out3, double& out4, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties = nullptr);
int64_t MBITAG(Core& c, double GFTHO, double PSTSO, double TTTSO, double XGTSO, double factor, double& out1,
               double& out2, double& out3, double& out4, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties = nullptr);
int64_t MFITAK(Core& c, double GFTHO, double PSTSPO, double SHTSO, double factor, double& out1, double& out2,
               double& out3, double& out4, double& TTTSO, double& XGTSO, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties = nullptr);
int64_t MBITAK(Core& c, double GFTHI, double PSTSPI, double SHTSI, double factor, double& out1, double& out2,
               double& out3, double& out4, double& TTTSI, double& XGTSI, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties = nullptr);

}  // namespace wymo
