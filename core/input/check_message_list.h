#pragma once
// The run's list of check findings that the host shows beside the input items: every entry a
// code, a severity, the item it concerns and up to four values with their unit kinds. Each
// entry reaches the host as message 8000 + code when the message store is sent.
#include <cstdint>

#include "core/base/farray.h"

inline constexpr int64_t CHECK_LIST_CAPACITY = 500;

struct CheckMessageList {
    int64_t count = 0;     // entries in use, 0 to 500
    int64_t errors = 0;    // entries of severity 1
    int64_t notes = 0;     // entries of severity 3
    int64_t warnings = 0;  // entries of severity 2
    FArray<int64_t, CHECK_LIST_CAPACITY> code{};        // check code; 0 in an empty entry
    FArray<int64_t, CHECK_LIST_CAPACITY> severity{};    // 1 error, 2 warning, 3 note; others counted nowhere
    FArray<int64_t, CHECK_LIST_CAPACITY> record{};      // record number of the item, 0 for none
    FArray<int64_t, CHECK_LIST_CAPACITY> field{};       // field number of the item
    FArray<int64_t, CHECK_LIST_CAPACITY> case_index{};  // tube type, point, element, stream or data set
    FArray<int64_t, CHECK_LIST_CAPACITY> label_slot{};  // slot in ITEM_LABEL_TABLE, or a caller's integer
    // Values 1-4 of each entry. Position 0 belongs to no entry: the input preparation keeps the
    // given x-side outlet temperature in value (1, 0).
    FArrayB<double, Dim<1, 4>, Dim<0, CHECK_LIST_CAPACITY>> values{};
    FArray<int64_t, 4, CHECK_LIST_CAPACITY> unit_kinds{};  // input unit kind of each value, 0 none
};
