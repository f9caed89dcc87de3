#pragma once
// Per-point results of the last calculation: one entry per reported point of the tube-side march
// (TS), the x-side elements (OT) and the tube-side pressure-change details (TSP). The tables keep
// the names under which the host receives them. Each group's counter names its next free point,
// so a counter of 1 means an empty group; a point past 2500 is dropped.
//
// Integer tables (pass, row, flow-pattern and flow-regime codes) hold 64-bit integers, the
// others reals in SI. Unset points hold the missing marker, -32767 in the integer tables; a fresh
// core starts that way, with every group empty.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/missing.h"

namespace wymo {

inline constexpr int64_t MAX_RESULT_POINTS = 2500;

// Which counter a table belongs to. The tube-side and x-side step tables are cleared together.
enum class PointGroup : uint8_t { tube_side_step, x_side_step, tube_side_pressure };

// Every table in storage order: M(group, type, name, reaches the host). The order is the order
// in which the host's per-point arrays follow one another in the result block, with the three
// gradient tables of the pressure-change details, which stay inside the core, each after the
// change it belongs to.
#define WYMO_POINT_RESULT_TABLES(M)                                                                        \
    M(tube_side_step, int64_t, arPassNoTS, true)                  /* pass of the point */                  \
    M(tube_side_step, int64_t, arRowNoTS, true)                   /* tube row of the point */              \
    M(tube_side_step, double, arVapFracTS, true)                  /* vapour mass quality, - */             \
    M(tube_side_step, double, arDistAlongExchTS, true)            /* distance along the tube, m */         \
    M(tube_side_step, double, arPressureTS, true)                 /* tube-side pressure, Pa */             \
    M(tube_side_step, double, arTempTS, true)                     /* tube-side temperature, K */           \
    M(tube_side_step, double, arTempMetalTS, true)                /* mean tube metal temperature, K */     \
    M(tube_side_step, double, arHeatTransCoefTS, true)            /* tube-side coefficient, W/(m2 K) */    \
    M(tube_side_step, double, arFoulResTS, true)                  /* tube-side fouling resistance, m2 K/W */\
    M(tube_side_step, double, arCondCoefTS, true)                 /* condensing part, W/(m2 K) */          \
    M(tube_side_step, double, arConvCoefTS, true)                 /* convective part, W/(m2 K) */          \
    M(tube_side_step, double, arNuclCoefTS, true)                 /* nucleate boiling part, W/(m2 K) */    \
    M(tube_side_step, double, arHeatFluxTS, true)                 /* heat flux, W/m2 */                    \
    M(tube_side_step, double, arHtLdTS, true)                     /* heat load of the step, W */           \
    M(tube_side_step, double, arFlowRateVapTS, true)              /* vapour flow, kg/s */                  \
    M(tube_side_step, double, arFlowRateLiqTS, true)              /* liquid flow, kg/s */                  \
    M(x_side_step, int64_t, arPassNoOT, true)                     /* pass of the element */                \
    M(x_side_step, int64_t, arRowNoOT, true)                      /* tube row of the element */            \
    M(x_side_step, double, arOvrlCoefOT, true)                    /* overall coefficient, W/(m2 K) */      \
    M(x_side_step, double, arDistAlongExchOT, true)               /* distance along the tube, m */         \
    M(x_side_step, double, arPresDropOT, true)                    /* element pressure drop, Pa */          \
    M(x_side_step, double, arFlRaLiqMovedOT, true)                /* condensate flow removed, kg/s */      \
    M(x_side_step, double, arTempInOT, true)                      /* x-side inlet temperature, K */        \
    M(x_side_step, double, arTempOutOT, true)                     /* x-side outlet temperature, K */       \
    M(x_side_step, double, arFoulResOT, true)                     /* x-side fouling resistance, m2 K/W */  \
    M(x_side_step, double, arFinTipTempOT, true)                  /* fin-tip temperature, K */             \
    M(x_side_step, double, arFinRootTempOT, true)                 /* fin-root temperature, K */            \
    M(x_side_step, double, arHeatTransCoefOT, true)               /* x-side coefficient, W/(m2 K) */       \
    M(x_side_step, double, arFlRaVapOT, true)                     /* x-side vapour flow, kg/s */           \
    M(x_side_step, double, arHumidityRatioOT, true)               /* humidity ratio, kg/kg */              \
    M(x_side_step, double, arTempDewPtOT, true)                   /* dew point, K */                       \
    M(tube_side_pressure, int64_t, arPassNoTSP, true)             /* pass of the point */                  \
    M(tube_side_pressure, int64_t, arRowNoTSP, true)              /* tube row of the point */              \
    M(tube_side_pressure, double, arDistAlongExchTSP, true)       /* distance along the tube, m */         \
    M(tube_side_pressure, double, arPresDropFrictTSP, true)       /* frictional pressure change, Pa */     \
    M(tube_side_pressure, double, friction_gradient_TSP, false)   /* its gradient, Pa/m */                 \
    M(tube_side_pressure, double, arPresDropMomTSP, true)         /* momentum pressure change, Pa */       \
    M(tube_side_pressure, double, momentum_gradient_TSP, false)   /* its gradient, Pa/m */                 \
    M(tube_side_pressure, double, arPresDropGravityTSP, true)     /* gravity pressure change, Pa */        \
    M(tube_side_pressure, double, gravity_gradient_TSP, false)    /* its gradient, Pa/m */                 \
    M(tube_side_pressure, double, arXFlowTSP, true)               /* flow-map X coordinate, - */           \
    M(tube_side_pressure, double, arYFlowTSP, true)               /* flow-map Y coordinate, - */           \
    M(tube_side_pressure, double, arPresDropTotalTSP, true)       /* total pressure change, Pa */          \
    M(tube_side_pressure, int64_t, arFlowPatternTSP, true)        /* code: flow pattern */                 \
    M(tube_side_pressure, int64_t, arFlowRegimeTSP, true)         /* code: flow regime */

#define WYMO_POINT_TABLE_FIELD(GROUP, T, NAME, HOST) \
    FilledArray<FArray<T, MAX_RESULT_POINTS>,                                                      \
                std::conditional_t<std::is_integral_v<T>, StartsMissingInteger, StartsMissing>>                 \
        NAME;

struct POINT_RESULT_TABLES {
    WYMO_POINT_RESULT_TABLES(WYMO_POINT_TABLE_FIELD)
    int64_t POINT_COUNT_TS = 1;   // next free point of the tube-side step tables
    int64_t POINT_COUNT_OT = 1;   // next free point of the x-side step tables
    int64_t POINT_COUNT_TSP = 1;  // next free point of the pressure-change tables
};
#undef WYMO_POINT_TABLE_FIELD

// One row per table, in storage order: what the resets and the hand-over to the engine walk.
struct PointTableInfo {
    std::string_view name;
    PointGroup group;
    bool integer;
    bool to_host;
    std::size_t offset;  // bytes from the start of POINT_RESULT_TABLES
};

#define WYMO_POINT_TABLE_ROW(GROUP, T, NAME, HOST) \
    PointTableInfo{#NAME, PointGroup::GROUP, std::is_integral_v<T>, HOST, offsetof(POINT_RESULT_TABLES, NAME)},
inline constexpr PointTableInfo POINT_TABLES[] = {WYMO_POINT_RESULT_TABLES(WYMO_POINT_TABLE_ROW)};
#undef WYMO_POINT_TABLE_ROW

inline constexpr int64_t POINT_TABLE_COUNT = static_cast<int64_t>(std::size(POINT_TABLES));
static_assert(POINT_TABLE_COUNT == 45);
static_assert(offsetof(POINT_RESULT_TABLES, POINT_COUNT_TS) == 45 * MAX_RESULT_POINTS * 8);

constexpr int64_t point_tables_to_host() {
    int64_t n = 0;
    for (const PointTableInfo& t : POINT_TABLES) n += t.to_host ? 1 : 0;
    return n;
}
static_assert(point_tables_to_host() == 42);

constexpr int64_t integer_point_tables() {
    int64_t n = 0;
    for (const PointTableInfo& t : POINT_TABLES) n += t.integer ? 1 : 0;
    return n;
}
static_assert(integer_point_tables() == 8);

// The first entry of a table of the struct, by its row.
inline double* point_reals(POINT_RESULT_TABLES& p, const PointTableInfo& t) {
    return reinterpret_cast<double*>(reinterpret_cast<std::byte*>(&p) + t.offset);
}
inline int64_t* point_integers(POINT_RESULT_TABLES& p, const PointTableInfo& t) {
    return reinterpret_cast<int64_t*>(reinterpret_cast<std::byte*>(&p) + t.offset);
}

}  // namespace wymo
