#include "engine/transfer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "core/base/missing.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

constexpr int64_t FROM_HOST = 1;
constexpr int64_t TO_HOST = 0;
constexpr int16_t SOURCE_NONE = 0;
constexpr int16_t SOURCE_USER = 1;
constexpr int16_t SOURCE_ENGINE = 2;
constexpr int64_t TEXT_SLOT = 50;

// What one status cell tells the host, decided from the check code before the cell is rewritten:
// a rejected (6) or missing required (9) item must not reach the host as accepted.
struct StatusOutcome {
    bool sets_source = false;
    int16_t source = 0;
    int64_t rewritten_cell = 0;
    int16_t status = 0;
};

StatusOutcome decide_status(int64_t cell) {
    // The cell is read as a signed 32-bit number, its low half.
    const auto word = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(cell) & 0xFFFFFFFFu));
    StatusOutcome out;
    int32_t code = word;
    out.rewritten_cell = cell;
    if (word > 300) {
        out = {true, SOURCE_ENGINE, -300, 0};
        code = word - 300;
    } else if (word > 200) {
        out = {true, SOURCE_USER, -200, 0};
        code = word - 200;
    } else if (word > 100) {
        out = {true, SOURCE_NONE, -100, 0};
        code = word - 100;
    }
    out.status = code == 0 ? 0 : code == 6 ? 6 : code == 9 ? 9 : 4;
    return out;
}

template <class Link>
void write_real_scalar(Link& s, double value, int64_t force) {
    if (force != 0) {
        s.set_source(SOURCE_ENGINE);
        s.set_szValuePureSI(value);
    } else if (s.get_source() != SOURCE_USER) {
        s.set_szValuePureSI(value);
    }
}

void write_real_element(ArrayLink& a, int64_t i, double value, int64_t force) {
    if (force != 0) {
        a.set_source(i, SOURCE_ENGINE);
        a.set_szValuesPureSI(i, value);
    } else if (a.get_source(i) != SOURCE_USER) {
        a.set_szValuesPureSI(i, value);
    }
}

bool integer_unset(int64_t v) { return v == 0 || v == MISSING_INTEGER; }

// Blocks of the patterns of a cell that is not set, for passing over runs of such cells.
constexpr std::size_t UNSET_RUN = 64;
template <uint64_t Pattern>
constexpr std::array<uint64_t, UNSET_RUN> UNSET_BLOCK = [] {
    std::array<uint64_t, UNSET_RUN> block{};
    block.fill(Pattern);
    return block;
}();
const uint64_t* unset_run_block(uint64_t pattern) {
    if (pattern == 0) return UNSET_BLOCK<0>.data();
    if (pattern == std::bit_cast<uint64_t>(MISSING_INTEGER)) return UNSET_BLOCK<std::bit_cast<uint64_t>(MISSING_INTEGER)>.data();
    return UNSET_BLOCK<std::bit_cast<uint64_t>(MISSING_VALUE)>.data();
}

// A real from the host back into an integer cell, truncated toward zero; a value with no integer
// (not a number, beyond the range) leaves the cell as it was.
void real_into_integer(double r, int64_t& cell) {
    if (const std::optional<int64_t> whole = host_whole_number(r)) cell = *whole;
}

struct Range {
    int64_t lo, hi;
};
Range ordered(int64_t first, int64_t last) { return {std::min(first, last), std::max(first, last)}; }

// Reading stops at the host's element count; a range starting past it reads nothing.
bool cut_to_host(Range& r, int64_t n) {
    r.hi = std::min(r.hi, n);
    return r.lo >= 0 && r.lo <= n;
}

template <class T>
T& cell_of(ArrayRef<T> cells, int64_t i, const Range& r, int64_t step) {
    return cells(cells.lo() + (i - r.lo) * step);
}

// The host's rule for every read: a value with a source is taken, a value without one is cleared
// on the host. A scalar with no value at all is left alone.
template <class T>
void read_scalar(ScalarLink& s, T& cell) {
    if (s.isEmpty()) return;
    if (s.get_source() != SOURCE_NONE)
        s.get_szValuePureSI(cell);
    else
        s.set_szValuePureSI(std::string_view());
}

// The same rule over the elements lo..hi of an array, cut to the host's element count: take(i)
// reads element i when it has a source.
template <class Take>
void read_elements(ArrayLink& a, Range r, Take take) {
    if (!cut_to_host(r, a.nonEmptySize())) return;
    for (int64_t i = r.lo; i <= r.hi; ++i) {
        if (a.get_source(i) != SOURCE_NONE)
            take(i);
        else
            a.set_szValuesPureSI(i, std::string_view());
    }
}

// A real scalar of either precision; its marker is 1.0e-20 in that precision.
template <class T>
void transfer_scalar(ScalarLink* s, T& cell, int64_t direction, int64_t force) {
    if (!s) return;
    if (direction == FROM_HOST) {
        read_scalar(*s, cell);
    } else if (direction == TO_HOST) {
        if (cell == static_cast<T>(MISSING_VALUE)) return;
        write_real_scalar(*s, static_cast<double>(cell), force);
    }
}

// How a cell of each kind is read from a host element, and which value counts as not set.
void read_element(ArrayLink& a, int64_t i, double& cell) { a.get_szValuesPureSI(i, cell); }
void read_element(ArrayLink& a, int64_t i, int64_t& cell) {
    int32_t v = 0;
    a.get_szValuesPureSI(i, v);
    cell = v;
}
bool cell_unset(double v) { return v == MISSING_VALUE; }
bool cell_unset(int64_t v) { return integer_unset(v); }

// Writing elements lo..hi, cell_at(i) giving element i's cell: a cell that is not set is skipped;
// an integer goes up as a real, signed.
template <class T, class CellAt>
void write_cells(ArrayLink& a, Range r, CellAt cell_at, int64_t force) {
    for (int64_t i = r.lo; i <= r.hi; ++i) {
        const T v = cell_at(i);
        if (cell_unset(v)) continue;
        write_real_element(a, i, static_cast<double>(v), force);
    }
}

// The array walk shared by real and integer cells: reading skips an element whose text is empty,
// writing skips a cell that is not set; an integer goes up as a real, signed.
template <class T>
void transfer_cells(ArrayLink* a, int64_t first, int64_t last, int64_t step, ArrayRef<T> cells, int64_t direction,
                    int64_t force) {
    if (!a) return;
    const Range r = ordered(first, last);
    if (direction == FROM_HOST) {
        std::string text;
        read_elements(*a, r, [&](int64_t i) {
            a->get_szValuesPureSI(i, text);
            if (!text.empty()) read_element(*a, i, cell_of(cells, i, r, step));
        });
    } else if (direction == TO_HOST) {
        write_cells<T>(*a, r, [&](int64_t i) { return cell_of(cells, i, r, step); }, force);
    }
}

}  // namespace

std::optional<int64_t> host_whole_number(double r) {
    // 2^63 is the first real beyond the word; every real below it in size has a whole number that fits.
    constexpr double WORD_LIMIT = 9223372036854775808.0;
    if (!std::isfinite(r) || !(std::fabs(r) < WORD_LIMIT)) return std::nullopt;
    return static_cast<int64_t>(std::trunc(r));
}

void TransferScalar(ScalarMap& map, std::string_view name, double& cell, int64_t direction, int64_t force) {
    transfer_scalar(map[name], cell, direction, force);
}

void TransferScalar(ScalarLink* link, double& cell, int64_t direction, int64_t force) {
    transfer_scalar(link, cell, direction, force);
}

void TransferScalarFloat(ScalarMap& map, std::string_view name, float& cell, int64_t direction, int64_t force) {
    transfer_scalar(map[name], cell, direction, force);
}

void TransferScalarInteger(ScalarMap& map, std::string_view name, int64_t& cell, int64_t direction,
                           int64_t force) {
    if (direction == TO_HOST && integer_unset(cell)) return;
    // Read signed: a negative integer must reach the host as itself.
    const double before = static_cast<double>(cell);
    double r = before;
    TransferScalar(map, name, r, direction, force);
    if (direction == FROM_HOST && r != before) real_into_integer(r, cell);
}

void TransferScalarText(ScalarMap& map, std::string_view name, std::span<char> buffer, int64_t direction) {
    ScalarLink* s = map[name];
    if (!s) return;
    if (direction == TO_HOST) {
        const auto end = std::find(buffer.begin(), buffer.end(), '\0');
        s->set_szValuePureSI(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.begin())));
    } else if (direction == FROM_HOST) {
        if (s->isEmpty() || s->get_source() == SOURCE_NONE || buffer.empty()) return;
        std::string text;
        s->get_szValuePureSI(text);
        // Bounded by the caller's buffer, terminator included.
        const size_t n = std::min(text.size(), buffer.size() - 1);
        std::copy_n(text.begin(), n, buffer.begin());
        buffer[n] = '\0';
    }
}

void TransferScalarStatus(ScalarMap& map, std::string_view name, int64_t& status_cell, int64_t direction,
                          int64_t force) {
    TransferScalarStatus(map[name], status_cell, direction, force);
}

void TransferScalarStatus(ScalarLink* s, int64_t& status_cell, int64_t direction, int64_t /*force*/) {
    if (!s || direction != TO_HOST) return;
    const StatusOutcome o = decide_status(status_cell);
    if (o.sets_source) {
        s->set_source(o.source);
        status_cell = o.rewritten_cell;
    }
    s->set_status(o.status);
}

void TransferArrayElement(ArrayMap& map, int64_t i, std::string_view name, double& cell, int64_t direction,
                          int64_t force) {
    ArrayLink* a = map[name];
    if (!a) return;
    if (direction == FROM_HOST) {
        if (i > a->nonEmptySize()) return;
        if (a->get_source(i) != SOURCE_NONE)
            a->get_szValuesPureSI(i, cell);
        else
            a->set_szValuesPureSI(i, std::string_view());
    } else if (direction == TO_HOST) {
        if (cell == MISSING_VALUE) return;
        write_real_element(*a, i, cell, force);
    }
}

void TransferArray(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                   ArrayRef<double> cells, int64_t direction, int64_t force) {
    transfer_cells(map[name], first, last, step, cells, direction, force);
}

void TransferArray(ArrayLink* link, int64_t first, int64_t last, int64_t step, ArrayRef<double> cells,
                   int64_t direction, int64_t force) {
    transfer_cells(link, first, last, step, cells, direction, force);
}

void TransferArrayContiguous(ArrayMap& map, int64_t first, int64_t last, std::string_view name,
                             ArrayRef<double> cells, int64_t direction, int64_t force) {
    TransferArray(map, first, last, 1, name, cells, direction, force);
}

void TransferArrayText(ArrayMap& map, int64_t first, int64_t last, int64_t width_factor, std::string_view name,
                       ArrayRef<char> slots, int64_t direction, int64_t force) {
    ArrayLink* a = map[name];
    if (!a || width_factor < 1) return;
    const Range r = ordered(first, last);
    const int64_t width = TEXT_SLOT * width_factor;
    auto slot_char = [&](int64_t i, int64_t k) -> char& { return slots(slots.lo() + (i - r.lo) * width + k); };
    if (direction == FROM_HOST) {
        std::string text;
        read_elements(*a, r, [&](int64_t i) {
            a->get_szValuesPureSI(i, text);
            for (int64_t k = 0; k < width; ++k)
                slot_char(i, k) = k < static_cast<int64_t>(text.size()) ? text[static_cast<size_t>(k)] : ' ';
        });
    } else if (direction == TO_HOST) {
        std::string text;
        for (int64_t i = r.lo; i <= r.hi; ++i) {
            if (slot_char(i, 0) == '\0') continue;
            text.clear();
            for (int64_t k = 0; k < TEXT_SLOT && k < width && slot_char(i, k) != '\0'; ++k) text += slot_char(i, k);
            if (force != 0) a->set_source(i, SOURCE_ENGINE);
            a->set_szValuesPureSI(i, text);
        }
    }
}

void TransferArrayInteger(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                          ArrayRef<int64_t> cells, int64_t direction, int64_t force) {
    transfer_cells(map[name], first, last, step, cells, direction, force);
}

void TransferArraySlots(ArrayMap& map, std::string_view name, std::span<const uint64_t> slots, bool integer,
                        int64_t force) {
    ArrayLink* a = map[name];
    if (!a) return;
    // A cell that is not set holds one of two patterns: a real the marker (a real equals the
    // marker exactly when its bits are the marker's), an integer 0 or the integer marker. Most
    // of a result array is not set: a run of cells that are not set is passed over a block at a
    // time, by one comparison with a block of the run's own pattern.
    const uint64_t unset_1 =
        integer ? std::bit_cast<uint64_t>(MISSING_INTEGER) : std::bit_cast<uint64_t>(MISSING_VALUE);
    const uint64_t unset_2 = integer ? uint64_t{0} : unset_1;
    const uint64_t* p = slots.data();
    const auto unset = [&](uint64_t cell) { return cell == unset_1 || cell == unset_2; };
    // The cells after the last one set are passed over from the end, a block at a time; the host
    // array then grows once to that cell, not once for every cell written.
    std::size_t n = slots.size();
    while (n > 0 && unset(p[n - 1])) {
        const uint64_t* run = unset_run_block(p[n - 1]);
        --n;
        while (n >= UNSET_RUN && std::memcmp(p + n - UNSET_RUN, run, sizeof(uint64_t) * UNSET_RUN) == 0) n -= UNSET_RUN;
    }
    if (n == 0) return;
    a->element_for_write(static_cast<int64_t>(n));
    std::size_t k = 0;
    while (k < n) {
        const uint64_t cell = p[k];
        if (unset(cell)) {
            const uint64_t* run = unset_run_block(cell);
            ++k;
            while (k + UNSET_RUN <= n && std::memcmp(p + k, run, sizeof(uint64_t) * UNSET_RUN) == 0) k += UNSET_RUN;
            continue;
        }
        const double value = integer ? static_cast<double>(std::bit_cast<int64_t>(cell)) : std::bit_cast<double>(cell);
        write_real_element(*a, static_cast<int64_t>(k) + 1, value, force);
        ++k;
    }
}

void TransferArrayStatus(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                         ArrayRef<int64_t> status_cells, int64_t direction, int64_t force) {
    TransferArrayStatus(map[name], first, last, step, status_cells, direction, force);
}

void TransferArrayStatus(ArrayLink* a, int64_t first, int64_t last, int64_t step, ArrayRef<int64_t> status_cells,
                         int64_t direction, int64_t /*force*/) {
    if (!a || direction != TO_HOST) return;
    const Range r = ordered(first, last);
    for (int64_t i = r.lo; i <= r.hi; ++i) {
        int64_t& cell = cell_of(status_cells, i, r, step);
        const StatusOutcome o = decide_status(cell);
        if (o.sets_source) {
            a->set_source(i, o.source);
            cell = o.rewritten_cell;
        }
        a->set_status(i, o.status);
    }
}

void TransferScalarUnforced(ScalarMap& map, std::string_view name, double& cell, int64_t direction) {
    TransferScalar(map, name, cell, direction, 0);
}

void TransferScalarIntegerUnforced(ScalarMap& map, std::string_view name, int64_t& cell, int64_t direction) {
    TransferScalarInteger(map, name, cell, direction, 0);
}

void TransferArrayUnforced(ArrayMap& map, int64_t first, int64_t last, int64_t step, std::string_view name,
                           ArrayRef<double> cells, int64_t direction) {
    TransferArray(map, first, last, step, name, cells, direction, 0);
}

void TransferArrayContiguousUnforced(ArrayMap& map, int64_t first, int64_t last, std::string_view name,
                                     ArrayRef<double> cells, int64_t direction) {
    TransferArrayContiguous(map, first, last, name, cells, direction, 0);
}

void TransferArrayIntegerUnforced(ArrayMap& map, int64_t first, int64_t last, int64_t step,
                                  std::string_view name, ArrayRef<int64_t> cells, int64_t direction) {
    TransferArrayInteger(map, first, last, step, name, cells, direction, 0);
}

}  // namespace wymo
