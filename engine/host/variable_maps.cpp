#include "wymo/variable_maps.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

#include "core/base/missing.h"

namespace wymo {

namespace {

bool parse_real(std::string_view s, double& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int32_t real_to_int32(double v) {
    if (std::isnan(v)) return 0;
    const double t = std::trunc(v);
    if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}

int32_t text_to_int32(std::string_view text) {
    double v = 0.0;
    return parse_real(text, v) ? real_to_int32(v) : 0;
}

}  // namespace

double host_text_to_real(std::string_view text) {
    double v = 0.0;
    return parse_real(text, v) ? v : MISSING_VALUE;
}

std::string host_real_to_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buf[64];
    // A whole number below 2^53 whose last digit is not 0 (or a zero): every integer there is a
    // double of its own, so no text of fewer digits reads back to it, and its digits are shorter
    // than any exponent form. The shortest text is then the integer as it stands (a half of the
    // results are such: counts, codes, flags), written without the shortest-digit search.
    constexpr double WHOLE_LIMIT = 9007199254740992.0;  // 2^53
    if (std::fabs(value) < WHOLE_LIMIT && std::trunc(value) == value) {
        const auto whole = static_cast<int64_t>(value);
        if (whole % 10 != 0 || whole == 0) {
            char* p = buf;
            if (std::signbit(value)) *p++ = '-';  // -0 too
            const auto r = std::to_chars(p, buf + sizeof buf, whole < 0 ? -whole : whole);
            return std::string(buf, r.ptr);
        }
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// ---- ScalarLink ----------------------------------------------------------------------------------

void ScalarLink::get_szValuePureSI(double& value) const { value = host_text_to_real(v_.text); }

void ScalarLink::get_szValuePureSI(float& value) const {
    value = static_cast<float>(host_text_to_real(v_.text));
}

void ScalarLink::get_szValuePureSI(int32_t& value) const { value = text_to_int32(v_.text); }

void ScalarLink::get_szValuePureSI(std::string& text) const { text = v_.text; }

void ScalarLink::set_szValuePureSI(double value) {
    touch_value(value);
    v_.text = host_real_to_text(value);
}

void ScalarLink::set_szValuePureSI(std::string_view text) {
    touch_value(text);
    v_.text = std::string(text);
}


// ---- ArrayLink -----------------------------------------------------------------------------------

const HostValue* ArrayLink::find_element(int64_t i) const {
    if (i < 1 || i > size()) return nullptr;
    return &elements_[static_cast<size_t>(i - 1)];
}

HostValue ArrayLink::element(int64_t i) const {
    const HostValue* e = find_element(i);
    return e ? *e : HostValue{};
}

HostValue* ArrayLink::element_for_write(int64_t i) {
    touch_any();
    return grow_to(i);
}

HostValue* ArrayLink::grow_to(int64_t i) {
    if (i < 1 || i > MAX_ELEMENTS) return nullptr;
    if (i > size()) {
        touch_layout();
        elements_.resize(static_cast<size_t>(i));
    }
    return &elements_[static_cast<size_t>(i - 1)];
}


int16_t ArrayLink::nonEmptySize() const {
    int64_t n = size();
    while (n > 0 && elements_[static_cast<size_t>(n - 1)].text.empty()) --n;
    return static_cast<int16_t>(n < 32767 ? n : 32767);
}

int16_t ArrayLink::get_source(int64_t i) const {
    const HostValue* e = find_element(i);
    return e ? e->source : 0;
}

void ArrayLink::set_source(int64_t i, int16_t source) {
    // An element the array does not have already reads source 0: the array does not grow for it.
    if (source == 0 && i > size()) return;
    touch_source();
    if (HostValue* e = grow_to(i)) e->source = source;
}

void ArrayLink::get_szValuesPureSI(int64_t i, double& value) const {
    const HostValue* e = find_element(i);
    value = e ? host_text_to_real(e->text) : MISSING_VALUE;
}

void ArrayLink::get_szValuesPureSI(int64_t i, int32_t& value) const {
    const HostValue* e = find_element(i);
    value = e ? text_to_int32(e->text) : 0;
}

void ArrayLink::get_szValuesPureSI(int64_t i, std::string& text) const {
    const HostValue* e = find_element(i);
    text = e ? e->text : std::string();
}

void ArrayLink::set_szValuesPureSI(int64_t i, double value) {
    touch_value(value);
    if (HostValue* e = grow_to(i)) e->text = host_real_to_text(value);
}

void ArrayLink::set_szValuesPureSI(int64_t i, std::string_view text) {
    // Clearing an element the array does not have leaves the array as it is.
    if (text.empty() && i > size()) return;
    touch_value(text);
    if (HostValue* e = grow_to(i)) e->text = std::string(text);
}

void ArrayLink::set_status(int64_t i, int16_t status) {
    if (status == 0 && i > size()) return;
    // A status is no change of the case: only an element made for it counts.
    if (i >= 1 && i <= size()) {
        elements_[static_cast<size_t>(i - 1)].status = status;
        return;
    }
    if (HostValue* e = grow_to(i)) e->status = status;
}

int64_t ArrayLink::get_sizePerSet() const { return size_per_set_ > 0 ? size_per_set_ : size(); }

void ArrayLink::set_streams(int64_t streams) {
    touch_layout();
    if (streams >= 1) streams_ = streams;
}

void ArrayLink::set_sets(int64_t sets_per_stream) {
    touch_layout();
    if (sets_per_stream >= 1) sets_per_stream_ = sets_per_stream;
}

void ArrayLink::set_shape(int64_t streams, int64_t sets_per_stream, int64_t size_per_set) {
    set_streams(streams);
    set_sets(sets_per_stream);
    touch_layout();
    if (size_per_set >= 0) size_per_set_ = size_per_set;
}

int64_t ArrayLink::getValidSize(int64_t stream) const {
    if (stream < 1 || stream > streams_) return 0;
    const int64_t per_stream = sets_per_stream_ * get_sizePerSet();
    int64_t n = 0;
    for (int64_t i = (stream - 1) * per_stream + 1; i <= stream * per_stream && i <= size(); ++i)
        if (!elements_[static_cast<size_t>(i - 1)].text.empty()) ++n;
    return n;
}

// ---- The maps ------------------------------------------------------------------------------------

ScalarLink* ScalarMap::operator[](std::string_view name) {
    auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : &it->second;
}

const ScalarLink* ScalarMap::operator[](std::string_view name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : &it->second;
}

ScalarLink& ScalarMap::create(std::string_view name) {
    // One walk of the tree finds the name or the place where it goes.
    auto it = vars_.lower_bound(name);
    if (it == vars_.end() || it->first != name) {
        it = vars_.emplace_hint(it, std::string(name), ScalarLink{});
        it->second.changes_ = &changes_;
        ++changes_.count;
    }
    return it->second;
}

void ScalarMap::adopt() {
    ++changes_.count;
    for (auto& [name, link] : vars_) link.changes_ = &changes_;
}

ScalarMap& ScalarMap::operator=(const ScalarMap& other) {
    if (this != &other) {
        vars_ = other.vars_;
        changes_ = MapChanges{changes_.count, other.changes_.values_set, other.changes_.may_hold_non_finite};
        adopt();
    }
    return *this;
}

ScalarMap& ScalarMap::operator=(ScalarMap&& other) noexcept {
    vars_ = std::move(other.vars_);
    changes_ = MapChanges{changes_.count, other.changes_.values_set, other.changes_.may_hold_non_finite};
    adopt();
    return *this;
}

ArrayLink* ArrayMap::operator[](std::string_view name) {
    auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : &it->second;
}

const ArrayLink* ArrayMap::operator[](std::string_view name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : &it->second;
}

ArrayLink& ArrayMap::create(std::string_view name) {
    // One walk of the tree finds the name or the place where it goes.
    auto it = vars_.lower_bound(name);
    if (it == vars_.end() || it->first != name) {
        it = vars_.emplace_hint(it, std::string(name), ArrayLink{});
        it->second.changes_ = &changes_;
        ++changes_.count;
    }
    return it->second;
}

void ArrayMap::adopt() {
    ++changes_.count;
    for (auto& [name, link] : vars_) link.changes_ = &changes_;
}

ArrayMap& ArrayMap::operator=(const ArrayMap& other) {
    if (this != &other) {
        vars_ = other.vars_;
        changes_ = MapChanges{changes_.count, other.changes_.values_set, other.changes_.may_hold_non_finite};
        adopt();
    }
    return *this;
}

ArrayMap& ArrayMap::operator=(ArrayMap&& other) noexcept {
    vars_ = std::move(other.vars_);
    changes_ = MapChanges{changes_.count, other.changes_.values_set, other.changes_.may_hold_non_finite};
    adopt();
    return *this;
}

}  // namespace wymo
