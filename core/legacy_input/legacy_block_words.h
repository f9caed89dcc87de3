#pragma once
// Places of the older route's words in the unnamed runs of the calculation blocks: the offsets
// into the runs as the blocks hold them, so both input routes fill the same words. No second
// layout: each constant is an index into the run named beside it.
#include <cstdint>

namespace wymo::legacy_word {

// QCNTRL's CNTRXQ(1..4) are CONDENSATION_CODE, LOW_FIN_METHOD, BALANCE_START and PROGRAM_MODE;
// UARINL's ARINXU(1..2) are SATURATION_PRESSURE and DEW_POINT_INPUT.

// QDESGN: DSRCHQ(k) is word 12 + k of the block, the run that starts at DESIGN_LIMITS;
// DESGXQ(1..2) are MAX_FACE_VELOCITY and MIN_FACE_VELOCITY.
inline constexpr int64_t DSRCHQ_WORDS = 35;
inline constexpr int64_t QDESGN_WORDS_BEFORE_DSRCHQ = 12;

}  // namespace wymo::legacy_word
