#pragma once
// The host's variable maps as the engine sees them: a scalar map and an array map whose variables
// are reached by name. This is our own in-memory form, for the host program and the tests: a
// plain map from name to variable. The host side creates any name it likes; the engine side only
// finds names (null when the map has none) and never creates one.
//
// A variable holds its value as the host keeps it, a text, with a source and a status (16-bit):
//   - source 0: the host holds nothing the engine should take; 1: set by the user, the engine
//     writes over it only when forced; 2: set by the engine. Other values are the host's own.
//   - status: the check result the engine last sent (0, 4, 6 or 9).
// Values cross in SI. A real is stored as the shortest text that reads back to the same double.
// A text that does not read as a number (the empty text among them) reads as the missing marker
// 1.0e-20 (MISSING_VALUE of wymo/missing_value.h) as a real and as 0 as an integer, so it reaches
// the engine as "not given"; a result the engine did not write reads the same way.
//
// Array elements are numbered from 1; writing beyond the end grows the array (empty elements,
// source 0, status 0), reading beyond it gives an empty element. Clearing an element, or setting
// source 0 or status 0, beyond the end changes nothing and does not grow the array. Property arrays also carry a
// shape: streams, sets per stream and elements per set, laid out stream by stream, set by set.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wymo {

// What a map keeps of the changes of its variables, for the engine: how many there were (a value,
// a source, a layout, a variable made; not a status), whether any value or source was ever set,
// and whether a value set may be a number that is none (nan, inf). A value written in place
// (value(), element_for_write()) counts as a change of a value that may be anything.
struct MapChanges {
    uint64_t count = 0;
    bool values_set = false;
    bool may_hold_non_finite = false;
};

// How a change of a map's variable is counted, by what changed (inline: every value the engine
// writes to the host counts one, and a rating writes thousands).
namespace map_changes {
inline void note_source(MapChanges* m) {
    if (m == nullptr) return;
    ++m->count;
    m->values_set = true;
}
inline void note_any(MapChanges* m) {
    note_source(m);
    if (m != nullptr) m->may_hold_non_finite = true;
}
inline void note_value(MapChanges* m, double value) {
    note_source(m);
    if (m != nullptr && !std::isfinite(value)) m->may_hold_non_finite = true;
}
// Every text of a number that is none ("nan", "inf", "infinity", in any case) starts with an n or
// an i, after blanks and a sign: the other texts are passed over without being read as numbers.
inline void note_value(MapChanges* m, std::string_view text) {
    note_source(m);
    if (m == nullptr || m->may_hold_non_finite) return;
    const std::size_t k = text.find_first_not_of(" \t+-");
    if (k != std::string_view::npos && (text[k] | 0x20) != 'n' && (text[k] | 0x20) != 'i') return;
    if (k != std::string_view::npos) m->may_hold_non_finite = true;
}
inline void note_layout(MapChanges* m) {
    if (m != nullptr) ++m->count;
}
}  // namespace map_changes

// One value as the host keeps it.
struct HostValue {
    std::string text;  // empty: the host holds no value
    int16_t source = 0;
    int16_t status = 0;
};

class ScalarLink {
public:
    ScalarLink() = default;
    // A copy holds the value alone: it belongs to no map and counts no change of one.
    ScalarLink(const ScalarLink& other) : v_(other.v_) {}
    ScalarLink& operator=(const ScalarLink& other) {
        touch_any();
        v_ = other.v_;
        return *this;
    }
    bool isEmpty() const { return v_.text.empty(); }
    int16_t get_source() const { return v_.source; }
    void set_source(int16_t source) {
        touch_source();
        v_.source = source;
    }
    // The value as a real, a single-precision real, a 32-bit integer (truncated toward zero,
    // clamped to the integer range) or a copy of the text.
    void get_szValuePureSI(double& value) const;
    void get_szValuePureSI(float& value) const;
    void get_szValuePureSI(int32_t& value) const;
    void get_szValuePureSI(std::string& text) const;
    void set_szValuePureSI(double value);
    void set_szValuePureSI(std::string_view text);  // an empty text clears the value
    void set_status(int16_t status) { v_.status = status; }

    // Host side. A write through value() counts as a change when value() is called, not when the
    // reference is written through: a reference kept across an engine call and written after it is
    // no change the engine sees (CheckData writes its own value back over it). Every write goes
    // through the map: set_szValuePureSI / set_source, or value() called again for the edit.
    int16_t get_status() const { return v_.status; }
    const HostValue& value() const { return v_; }
    HostValue& value() {
        touch_any();
        return v_;
    }

private:
    friend class ScalarMap;
    void touch_source() { map_changes::note_source(changes_); }
    void touch_value(std::string_view text) { map_changes::note_value(changes_, text); }
    void touch_value(double value) { map_changes::note_value(changes_, value); }
    void touch_any() { map_changes::note_any(changes_); }
    HostValue v_;
    MapChanges* changes_ = nullptr;  // of the map that holds the variable
};

class ArrayLink {
public:
    ArrayLink() = default;
    // A copy holds the values and layout alone: it belongs to no map and counts no change of one.
    ArrayLink(const ArrayLink& other)
        : elements_(other.elements_), streams_(other.streams_), sets_per_stream_(other.sets_per_stream_),
          size_per_set_(other.size_per_set_) {}
    ArrayLink& operator=(const ArrayLink& other) {
        touch_any();
        elements_ = other.elements_;
        streams_ = other.streams_;
        sets_per_stream_ = other.sets_per_stream_;
        size_per_set_ = other.size_per_set_;
        return *this;
    }
    // Elements beyond this index are not to be read: the index of the last element that holds a
    // value (0 for none), at most 32767.
    int16_t nonEmptySize() const;
    int16_t get_source(int64_t i) const;
    void set_source(int64_t i, int16_t source);
    void get_szValuesPureSI(int64_t i, double& value) const;
    void get_szValuesPureSI(int64_t i, int32_t& value) const;
    void get_szValuesPureSI(int64_t i, std::string& text) const;
    void set_szValuesPureSI(int64_t i, double value);
    void set_szValuesPureSI(int64_t i, std::string_view text);  // an empty text clears the element
    void set_status(int64_t i, int16_t status);

    // Property arrays. The shape describes how the host lays out the elements; changing it moves
    // no element. Until the host gives one, an array is one stream of one set of all its elements.
    int64_t getValidSize(int64_t stream) const;  // elements holding a value in stream 1, 2, ...
    int64_t get_streams() const { return streams_; }
    void set_streams(int64_t streams);
    void set_sets(int64_t sets_per_stream);
    int64_t get_setsPerStream() const { return sets_per_stream_; }
    int64_t get_sizePerSet() const;

    // Host side.
    int64_t size() const { return static_cast<int64_t>(elements_.size()); }
    HostValue element(int64_t i) const;         // an empty element beyond the end
    const std::vector<HostValue>& elements() const { return elements_; }  // element i at [i - 1]
    // Grows the array; null for an index out of range. Counted as a change when called, as
    // ScalarLink::value() is: a pointer kept across an engine call and written after it is not seen.
    HostValue* element_for_write(int64_t i);
    void set_shape(int64_t streams, int64_t sets_per_stream, int64_t size_per_set);
    bool shaped() const { return size_per_set_ > 0 || streams_ != 1 || sets_per_stream_ != 1; }

    // The largest element index a host array takes: far above any range of the engine, low
    // enough that a wild index cannot exhaust memory.
    static constexpr int64_t MAX_ELEMENTS = 1 << 20;

private:
    friend class ArrayMap;
    const HostValue* find_element(int64_t i) const;  // null beyond the end
    HostValue* grow_to(int64_t i);                    // element i, the array grown to it; null out of range
    void touch_layout() { map_changes::note_layout(changes_); }
    void touch_source() { map_changes::note_source(changes_); }
    void touch_value(std::string_view text) { map_changes::note_value(changes_, text); }
    void touch_value(double value) { map_changes::note_value(changes_, value); }
    void touch_any() { map_changes::note_any(changes_); }

    MapChanges* changes_ = nullptr;  // of the map that holds the variable
    std::vector<HostValue> elements_;  // element i at [i - 1]
    int64_t streams_ = 1;
    int64_t sets_per_stream_ = 1;
    int64_t size_per_set_ = 0;  // 0: not given, all elements are one set
};

// Each map counts the changes of its variables (MapChanges), so that the engine can tell whether
// the host has changed a map since the engine last read or wrote it (the count it saw then against
// the count now), and pass over a map with no value set, or none that may be a number that is none,
// without reading it.
class ScalarMap {
public:
    ScalarMap() = default;
    ScalarMap(const ScalarMap& other) : vars_(other.vars_), changes_(other.changes_) { adopt(); }
    ScalarMap(ScalarMap&& other) noexcept : vars_(std::move(other.vars_)), changes_(other.changes_) { adopt(); }
    ScalarMap& operator=(const ScalarMap& other);
    ScalarMap& operator=(ScalarMap&& other) noexcept;

    // Engine side: the variable of that name, null when the map has none.
    ScalarLink* operator[](std::string_view name);
    const ScalarLink* operator[](std::string_view name) const;
    uint64_t changes() const { return changes_.count; }
    bool values_set() const { return changes_.values_set; }
    bool may_hold_non_finite() const { return changes_.may_hold_non_finite; }

    // Host side: the variable of that name, created empty when new.
    ScalarLink& create(std::string_view name);
    const std::map<std::string, ScalarLink, std::less<>>& entries() const { return vars_; }

private:
    void adopt();  // every variable counts its changes here
    std::map<std::string, ScalarLink, std::less<>> vars_;
    MapChanges changes_;
};

class ArrayMap {
public:
    ArrayMap() = default;
    ArrayMap(const ArrayMap& other) : vars_(other.vars_), changes_(other.changes_) { adopt(); }
    ArrayMap(ArrayMap&& other) noexcept : vars_(std::move(other.vars_)), changes_(other.changes_) { adopt(); }
    ArrayMap& operator=(const ArrayMap& other);
    ArrayMap& operator=(ArrayMap&& other) noexcept;

    ArrayLink* operator[](std::string_view name);
    const ArrayLink* operator[](std::string_view name) const;
    uint64_t changes() const { return changes_.count; }
    bool values_set() const { return changes_.values_set; }
    bool may_hold_non_finite() const { return changes_.may_hold_non_finite; }

    ArrayLink& create(std::string_view name);
    const std::map<std::string, ArrayLink, std::less<>>& entries() const { return vars_; }

private:
    void adopt();
    std::map<std::string, ArrayLink, std::less<>> vars_;
    MapChanges changes_;
};

// The real a host text stands for: the missing marker when it is not a number. Leading and
// trailing blanks are allowed, and so is a leading '+'.
double host_text_to_real(std::string_view text);
// The shortest text that reads back as the same double ("nan", "inf", "-inf" for the others).
std::string host_real_to_text(double value);

}  // namespace wymo
