#pragma once
// The working set of the older input route, kept between its calls, and the seam through which
// the route reaches the steps that are built elsewhere. Data only.
#include <cstdint>
#include <functional>

#include "core/checks/check_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core/pages/page_blocks.h"

namespace wymo {

struct Core;

// Steps of the route that live outside its folder or are built later. An options, deck-to-blocks
// or item-dispatch step that is not installed is a program error when the route reaches it
// (CoreError), never a silent success; the all-blocks trace lives above this folder and is
// installed by whoever drives the route. The engine's staged deck arrays are inert unless an
// engine installs them: the route then works on what it holds.
struct LegacyRouteSteps {
    std::function<void(Core&, int64_t& status)> deck_to_options;  // options, mode and defaults
    std::function<void(Core&, int64_t& status)> deck_to_common;   // deck into the calculation blocks
    std::function<void(Core&)> item_dispatch;                     // the formatted input pages
    std::function<void(Core&)> all_blocks_trace;                  // the deck arrays and every block
    std::function<void(Core&)> get_deck_arrays;                   // the engine's staged arrays in
    std::function<void(Core&)> put_deck_arrays;                   // and back out
};

struct LEGACY_WORK_ARRAYS {
    // DTOP..DTPF with their flag arrays and the input vector. Flags as the deck's, and 6: present
    // (above the marker when the route took stock), shown with a blank status letter like 0.
    DeckArrays deck{};
    FinIdentityTexts FIN_IDENTITY_TEXTS{};  // fins of x-side records 250 and 258, as read
    PROPERTY_REPORT_CONTEXT listing{};      // the deck reader's listing units
    PACKAGE_STATUS IERRDT{};                // the deck reader's counts; errors = deck errors
    int64_t ICNTRL = 0;                     // last control line: 1 START, 2 EXEC, 4 FINISH; 0 none
    int64_t program_mode = 0;               // the mode of the options' calculation type
    LegacyRouteSteps steps{};
};

}  // namespace wymo
