#pragma once
// The memory of one design search: the next candidate's geometry, what the search has learnt of
// tube lengths that were too long or too short, and its phase. It lives for the run; the start
// point of every search resets it. The tables are of fixed size and never allocated per call;
// they start undefined (8 MB a core need not touch when it runs no search), as the start point
// fills them before a resize reads them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/farray.h"
#include "core/run/blocks_u.h"

namespace wymo {

inline constexpr int64_t PASS_LENGTH_ENTRIES = 10000;  // tubes per pass of the unit
inline constexpr int64_t WIDTH_ROW_ENTRIES = 1000;     // tubes across the unit, and rows
inline constexpr int64_t PASS_LIST_ENTRIES = 100;
inline constexpr double PASS_LENGTH_UNLIMITED = 9.99e21;
inline constexpr double WIDTH_ROW_START = 0.1;

// The pass counts a bundle may take, ascending; entries beyond the count read 0.
struct PassCountList {
    FArray<int64_t, PASS_LIST_ENTRIES> passes{};
    int64_t count = 0;
};

// The next candidate. A value that a resize does not change keeps the last proposal's.
struct DesignProposal {
    double tube_length = 0.0;        // m
    int64_t tubes_per_row = 0;
    int64_t rows = 0;
    int64_t passes = 0;
    int64_t rows_per_pass = 0;
    int64_t tubes_per_row_per_pass = 0;
    int64_t bays = 0;
    int64_t bundles_per_bay = 0;
    int64_t fans_per_bay = 0;
    double fan_diameter = 0.0;       // m
    double bay_width = 0.0;          // m
};

// The trials of a checking calculation the search made, kept so that a candidate it rates again
// (a shortening undone gives back the proposal before it) goes straight to its final run. The
// trials are decided by the case at their start (case_words: the exact bytes of the words the
// rating reads there); what they leave for the final run is the heat-transfer factor, the
// pressure-drop factor and the tube-side end states. Held only when the trials left the messages,
// the event table and the run files as they found them, so that leaving them out changes nothing.
struct HeldCheckingTrials {
    std::vector<std::byte> case_words;  // empty: nothing held
    double HTFACW = 0.0;                // the factor the halving settled on, -
    double PRESSURE_DROP_FACTOR = 0.0;  // the pressure-change scale of the last trial, -
    UTSINL inlet{};                     // the tube-side inlet block after the last trial
    UTSOUT outlet{};                    // the tube-side outlet block after the last trial
};
inline constexpr int64_t HELD_CHECKING_TRIALS = 2;  // a shortening undone meets the rating two back

struct DESIGN_SEARCH_MEMORY {
    DesignProposal DESIGN_PROPOSAL;
    // Entry N: the smallest tube length x passes of a candidate with N tubes per pass whose
    // tube-side pressure drop had to be fixed.
    FArray<double, PASS_LENGTH_ENTRIES> PASS_LENGTH_LIMITS;
    // (tubes across the unit, rows): the longest tube proposed while the area was short or an
    // x-side limit was broken; WIDTH_ROW_START where WIDTH_ROW_WRITTEN has no bit.
    FArray<double, WIDTH_ROW_ENTRIES, WIDTH_ROW_ENTRIES> WIDTH_ROW_LENGTHS;
    // A bit for each entry of WIDTH_ROW_LENGTHS that this search wrote, in storage order (bit i of
    // the table's entry i, from 0). The start point clears these 125 kB instead of filling the
    // 8 MB table: a search writes a handful of entries and touches only their pages.
    FArray<uint64_t, (WIDTH_ROW_ENTRIES * WIDTH_ROW_ENTRIES + 63) / 64> WIDTH_ROW_WRITTEN;
    double Kmax = 0.0;                // tube pressure-drop coefficient limit
    bool tube_dp_flag = false;        // the last resize fixed the tube-side pressure drop
    bool shortening_flag = false;     // area and limits met: the tubes are being shortened
    bool lengthened_flag = false;     // a shortening went one step too far and was undone
    int64_t k = 0;                    // position of the current passes in the pass list
    // Bit 0 set: the search is over. 0 at the start point, -1 when the search ends.
    int64_t DESIGN_SEARCH_STATE = 0;
    // The last checking calculations of this search, the newest at next_held - 1 (cyclic).
    std::array<HeldCheckingTrials, HELD_CHECKING_TRIALS> held_trials{};
    int64_t next_held = 0;
};

}  // namespace wymo
