#pragma once
// Places of the older route's words in the unnamed runs of the calculation blocks: the offsets
// into the runs as the blocks hold them, so both input routes fill the same words. No second
// layout: each constant is an index into the run named beside it.
#include <cstdint>

namespace wymo::legacy_word {

// QCNTRL.unnamed_after_VERSNQ(n), the run CNTRXQ.
inline constexpr int64_t CNTRXQ_CONDENSATION_CODE = 1;  // code of tube-side 210.3
inline constexpr int64_t CNTRXQ_LOW_FIN_METHOD = 2;     // code of 107.6
inline constexpr int64_t CNTRXQ_BALANCE_START = 3;      // 1 the balance starts from the x-side
// CNTRXQ(4), the code of 020.5, is QCNTRL.PROGRAM_MODE.

// UARINL.unnamed_after_TTARIU(n): the saturation humidity ratio, then ARINXU(1..2).
inline constexpr int64_t UARINL_SATURATION_RATIO = 3;
inline constexpr int64_t ARINXU_SATURATION_PRESSURE = 4;  // ARINXU(1), Pa
inline constexpr int64_t ARINXU_DEW_POINT_INPUT = 5;      // ARINXU(2)

// QDESGN: DSRCHQ(k) is word 12 + k of the block, the run that starts at unnamed_after_NTDPNQ;
// DESGXQ(1..2) are unnamed_after_VUTDNQ and unnamed_after_VUTDNQ_word2.
inline constexpr int64_t DSRCHQ_WORDS = 35;
inline constexpr int64_t QDESGN_WORDS_BEFORE_DSRCHQ = 12;

}  // namespace wymo::legacy_word
