#pragma once
// One design run along one tube of tube type 1 (MDTPGF): from the tube-side inlet in steps of
// the step length, each step evaluated by the step heat transfer and balanced against the x-side
// (DESIGN_STEP_BALANCE), until the tube-side enthalpy reaches the outlet enthalpy, the last step
// shortened to meet it. A length outside the accepted band, a tube that needs more steps than the
// table holds, a pressure below half the allowed outlet pressure or a temperature pinch change
// the flow per tube and start the march again; the accepted run goes to the design report.
#include <cstdint>

#include "core/base/farray.h"
#include "core/model/step/model_blocks.h"

namespace wymo {

struct Core;

// The mean values of an accepted run (the design report forms them).
struct DesignRunMeans {
    double x_fouling = 0.0;      // m2 K/W
    double tube_fouling = 0.0;   // m2 K/W
    double tube_coefficient = 0.0;  // W/(m2 K)
    double HTTDC = 0.0;          // residual coefficient 1/(1/U - 1/h_x), W/(m2 K)
    double overall = 0.0;        // W/(m2 K), all steps
    double vapour_only = 0.0;
    double liquid_only = 0.0;
    double two_phase = 0.0;
    double PGTSAV = 0.0;         // Pa/m
};

// Restarts before 3515 stops the design: the 40th start of a march.
inline constexpr int64_t DESIGN_MARCH_STARTS = 40;
// Re-evaluations of one shortened last step before it is taken as it stands.
inline constexpr int64_t DESIGN_SHORTENING_LIMIT = 20;

// The arguments of MDTPGF in its order but its status IERFTL, which follows the record, filled by
// name at the call: the inputs by value, what it writes as references to the caller's storage.
struct DesignRunArgs {
    double GDTSI;              //  1 in: tube-side inlet density, kg/m3
    double PSARI;              //  2 in: x-side inlet pressure, Pa
    double PSARO;              //  3 in: x-side outlet pressure, Pa
    double PSTSI;              //  4 in: tube-side inlet pressure, Pa
    double PSTSO;              //  5 in: tube-side allowed outlet pressure, Pa
    double SHARI;              //  6 in: x-side inlet enthalpy, J/kg
    double SHARO;              //  7 in: x-side outlet enthalpy, J/kg
    double SHTSI;              //  8 in: tube-side inlet enthalpy, J/kg
    double SHTSO;              //  9 in: tube-side outlet enthalpy, J/kg
    double TTARI;              // 10 in: x-side inlet temperature, K
    double TTARO;              // 11 in: x-side outlet temperature, K
    double TTTSI;              // 12 in: tube-side inlet temperature, K
    double TTTSO;              // 13 in: tube-side outlet temperature, K
    FArray<double, 3>& ZDTDL;  // 14 in/out: target, largest and smallest accepted length, m
    int64_t ILEN;              // 15 in: run number 1 to 4, the report heading
    double& GFTSI;             // 16 in/out: flow per tube, kg/s; the accepted flow on return
    double& GXTS;              // 17 out: tube-side inlet mass flux, kg/(m2 s)
    DesignRunMeans& means;     // 18-23 out: the run's mean values
    double& ZDTUC;             // 24 out: tube length reached, m
    bool run_flag;             // 25 in: a pinch lowers the flow instead of a restart
    bool& restart_request;     // 26 out: the caller lowers its x-side outlet temperature and starts again
};

// IERFTL 2 and restart_request false: an accepted run (GFTSI the accepted flow); 2 with the
// request set: the caller lowers its x-side outlet temperature and starts again; 1: stopped
// (3515 after the 40th start, 3517 when the x-side end enthalpies are equal, or a callee).
void MDTPGF(Core& c, const DesignRunArgs& a, int64_t& IERFTL);

// The arguments of DESIGN_STEP_BALANCE in its order but its status IERFTL, which follows the
// record. End 1 is the start of the step, end 2 its end.
struct DesignStepBalanceArgs {
    double A;          // in: heat-transfer area of the step, m2
    double m_a;        // in: x-side flow, kg/s
    double m_t;        // in: tube-side flow, kg/s
    double w1;         // in: x-side humidity ratio at end 1 (0 in the design), kg/kg
    double w2;         // in: at end 2, kg/kg
    double U1;         // in: overall coefficient at end 1, W/(m2 K)
    double U2;         // in: at end 2, W/(m2 K)
    double Pa;         // in: x-side pressure, Pa
    double P1;         // in: tube-side pressure at end 1, Pa
    double P2;         // in: at end 2, Pa
    double hb;         // in: tube-side bubble-point enthalpy, J/kg
    double hd;         // in: tube-side dew-point enthalpy, J/kg
    double h1;         // in: tube-side enthalpy at end 1, J/kg
    double Ta1;        // in: x-side temperature at end 1, K
    double& h2;        // in/out: tube-side enthalpy at end 2, first estimate in, J/kg
    double& Ta2;       // in/out: x-side temperature at end 2, first estimate in, K
    StepTable& table;  // in/out: the march's step table
    int64_t JPHARQ;    // in: x-side kind
    int64_t JPHTSQ;    // in: tube-side phase code, 2 two-phase
    int64_t k;         // in: step, the table row written
};

// The heat of step k between the x-side (flow m_a) and the tube side (flow m_t) on the area A,
// from the mean temperature difference and the coefficient U (the two ends' mean, or the
// phase-boundary weighting of a step that crosses the bubble or dew enthalpy); bisected on the
// heat when the end temperatures cross. Writes the heat (column 9) and the tube-side end
// temperature (K, column 11) at row k.
void DESIGN_STEP_BALANCE(Core& c, const DesignStepBalanceArgs& a, int64_t& IERFTL);

// The report of an accepted run and its means (nodes 0 to N; node 0 printed, not summed).
void WRTDES(Core& c, StepTable& table, DesignStepExtras& extras, double GXTS, int64_t N, double velocity,
            double ZDTUC, double ZDTUSQ, double ZDTUS, int64_t ILEN, DesignRunMeans& means);

}  // namespace wymo
