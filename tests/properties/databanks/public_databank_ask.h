#pragma once
// One call of the public databank for the components `x` (code, mole fraction) at T and P, as the
// databank tests ask it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/public_databank.h"

namespace wymo::databank_test {

struct Answer {
    Nel40Areas areas{};
    int64_t status = 0;
};

inline Answer ask(PublicComponentDatabank& bank, int64_t method, const std::vector<std::pair<int64_t, double>>& x,
                  double T, double P = 0.0) {
    Answer r;
    int64_t count = static_cast<int64_t>(x.size()), option = 1;
    for (int64_t i = 1; i <= count; ++i) {
        r.areas.component_codes(i) = x[static_cast<std::size_t>(i - 1)].first;
        r.areas.composition(i) = x[static_cast<std::size_t>(i - 1)].second;
    }
    r.areas.pressure = P;
    Nel40Arguments a = nel40_arguments(r.areas, method, option, T, count, r.status);
    bank.NEL40(a);
    return r;
}

}  // namespace wymo::databank_test
