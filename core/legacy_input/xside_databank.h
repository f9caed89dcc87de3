#pragma once
// The user x-side databank: a text file in which a user keeps the x-side performance data and
// the tube and fin geometry of fin types under a ten-character identity code. The deck-to-blocks
// step of the older route reads an entry into the calculation blocks for a fin type whose
// data-source switch JXUSEQ is 1 and stores the current data as a new entry for a switch of 2.
#include <cstdint>
#include <string>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

struct Core;

// The values of one entry, numbered 1-28 as the bank numbers them.
inline constexpr int64_t XSIDE_BANK_VALUES = 28;
inline constexpr int64_t XSIDE_BANK_UNIT = 52;

// The bank file for the run-file naming mode JFILEQ: 3 "XSUSER.DAT" in the engine folder, 2
// "USRXDB" and any other mode "XSUSER.DAT" in the current folder.
std::string xside_databank_path(const Core& c);

// The code with its blanks moved to the front: B blanks, then its other characters in order.
FixedText<10> compact_identity_code(const FixedText<10>& code);

// Serves the four fin types by their switches JXUSEQ(1..4): 1 looks the compacted code up and
// fills the members, 2 appends the members as a new entry unless the code is there (592). The
// codes are compacted in place. A look-up never creates the file: without it, 572; a code not
// found, 570, 571, 590, 591 by fin type. A bank that cannot be read to its end (an unreadable or
// cut-short entry) serves the entries before the damage, and takes no new entry (572), so an
// append never follows a broken entry. status becomes 1 on a fatal message.
void READ_USER_XSIDE_DATABANK(Core& c,
                              FArray<FixedText<10>, 4>& codes,  // in/out
                              int64_t& status);                 // in/out

}  // namespace wymo
