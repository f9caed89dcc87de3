#pragma once
// The tube arrangement maps of a bundle: which pass holds the tube at each position of each row,
// the representative tube groups of every row, their calculation sequence and the per-pass table.
// Filled by the tube-row set-up for every case and design candidate; read by the pass and header
// geometry, the tube arrangement report and the thermal model.
//
// Each array is a fixed buffer that a case addresses with its own shape (the rows and positions
// of its bundle, its group counts) through a ShapedRef; the case driver's size checks keep every
// shape inside its buffer.
//
// A core leaves the four big maps undefined (2.25 MB a check never touches): the case set-up
// zeroes each one's leading words as far as the case can address them before its first writer or
// reader (define_arrangement_maps), and the *_defined_words counts record how far that reaches.
// Every value a case reads is therefore the zero of a fresh core or what a case has written, as
// when the whole maps started zeroed.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

inline constexpr int64_t TUBE_PASS_MAP_WORDS = 60600;      // NTUPG
inline constexpr int64_t ROW_GROUP_WORDS = 60000;          // NTUGP and NTUSG
inline constexpr int64_t SEQUENCE_WORDS = 100000;          // NTUSS
inline constexpr int64_t PASS_SEQUENCE_WORDS = 101;        // NTUST
inline constexpr int64_t GROUP_COLUMN_TUBE_COUNTS = 200;   // NTUGR
inline constexpr int64_t UNREPRESENTABLE_GROUP_COUNT = 10000;  // NTUGT of an alignment that fails

struct TUBE_ARRANGEMENT_MAPS {
    // (NTURM, 0:NTURW, 2). Plane 1: pass of the tube at (i, j), 0 for none; row 0 the across
    // element of face position i. Plane 2: group within row j of the tube at (i, j); row 0 the
    // x-side source group of face position i.
    FArray<int64_t, TUBE_PASS_MAP_WORDS> NTUPG;
    // (NTURM, NTURW, 3): group g of row j: representative position, tubes it stands for, pass.
    FArray<int64_t, ROW_GROUP_WORDS> NTUGP;
    // (NTUGM, NTURW, 2): group g of row j: source group in the row before, face source group.
    FArray<int64_t, ROW_GROUP_WORDS> NTUSG;
    // (5, NTUGT): the calculation sequence: pass, row, group, source group, face source group.
    FArray<int64_t, SEQUENCE_WORDS> NTUSS;
    // (2, NTSPS): per pass of the sequence: its number of groups, index of its first entry.
    FArray<int64_t, PASS_SEQUENCE_WORDS> NTUST{};
    // (NTUGM): tubes of the k-th group of every row, summed over the rows.
    FArray<int64_t, GROUP_COLUMN_TUBE_COUNTS> NTUGR{};
    int64_t NTUGT = 0;  // groups in all rows; UNREPRESENTABLE_GROUP_COUNT for a failed alignment
    int64_t NTUGM = 0;  // most groups in one row
    int64_t NTUGS = 0;  // most groups in one pass
    // Leading words of NTUPG, NTUGP, NTUSG and NTUSS that are defined (zeroed or written since).
    int64_t NTUPG_defined_words = 0;
    int64_t NTUGP_defined_words = 0;
    int64_t NTUSG_defined_words = 0;
    int64_t NTUSS_defined_words = 0;
};

}  // namespace wymo
