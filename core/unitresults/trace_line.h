#pragma once
// The name and value lines of the unit-result traces in the monitor file: names right-aligned in
// 11 columns, reals as 1P D11.4, integers as I11, at most seven to a line.
#include <cstdint>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/blocks_q.h"

namespace wymo {

class TraceLine {
public:
    TraceLine& name(std::string_view n) {
        line_.A(11, n);
        return *this;
    }
    TraceLine& real(double v) {
        line_.P(1).D(11, 4, v);
        return *this;
    }
    TraceLine& integer(int64_t v) {
        line_.I(11, v);
        return *this;
    }
    std::string_view view() const { return line_.view(); }

private:
    Line line_;
};

inline void write_trace(Core& c, std::string_view text) { c.units.write_line(c.QDVICE.MONTRQ, text); }
inline void write_trace(Core& c, const TraceLine& l) { write_trace(c, l.view()); }

}  // namespace wymo
