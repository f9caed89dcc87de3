#pragma once
// One way to hold a value between calls: under the exact arguments of the function that forms it.
//
// A holder names the form's argument types and its value type; a call hands the form (a plain
// function, so that it can read nothing but its arguments) and the arguments, which are the key.
// A call whose arguments equal the held ones bit for bit takes the held value, which is then
// exactly what the form would give; any other call forms its own and holds it. An argument added
// to the form must be added to the holder's types too, or the call does not compile: nothing the
// value depends on can stay out of its key.
//
// A form that also reads tables (a stream's property tables, say) takes them through a context
// (the core) and the holder keys on the tables' version as well: every writer of those tables
// bumps their version, so a value held before a write is never taken after it.
//
// Every held call reaches its holder through a Holding, which only `holding` makes, under the
// engine's switch (HELD_VALUE_CONTROL): with the switch off it makes none, and a call without a
// holder forms its value afresh. So there is one way to honour the switch, and a holder added later
// cannot miss it. The results must be the same bytes either way.
//
// Only a holder's flag starts set: its key and value are read once it holds them and written whole
// when it takes them, so a holder made afresh for a step costs no clearing of what it will hold.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace wymo {

// The switch of every value held between calls, and the version of the tables some forms read. The
// engine's, kept through all its cases: a case start does not renew it.
struct HELD_VALUE_CONTROL {
    // False: every held value is formed afresh at each call. The results are the same bytes either
    // way (a test runs the examples both ways); off, a run only takes longer. For finding a hold
    // whose key misses something its value depends on.
    bool on = true;
    // The version of the streams' property tables (the level, curve and set tables a flash or a
    // property look-up reads): every writer of those tables bumps it, so that a value held from
    // them is keyed on it (held_call_on_tables) instead of being forgotten by hand. It only grows
    // over the engine's life, so a version met in one case is never met again in a later one.
    uint64_t property_tables = 0;
};

template <class H>
class Holding;
template <class H>
Holding<H> holding(const HELD_VALUE_CONTROL& control, H& holder);

// A holder (or a record of holders) as a routine uses it: made by `holding` under the switch, or
// none, where the switch is off or the caller keeps no holder. One pointer, passed by value.
template <class H>
class Holding {
public:
    Holding() = default;
    Holding(std::nullptr_t) {}
    explicit operator bool() const { return h_ != nullptr; }
    H& operator*() const { return *h_; }
    H* operator->() const { return h_; }
    // A holder that is part of this record of holders: none where this is none.
    template <class Part>
    Holding<Part> part(Part H::*member) const {
        return h_ == nullptr ? Holding<Part>() : Holding<Part>(&(h_->*member));
    }

private:
    explicit Holding(H* h) : h_(h) {}
    template <class>
    friend class Holding;
    friend Holding<H> holding<H>(const HELD_VALUE_CONTROL&, H&);
    H* h_ = nullptr;
};

// The holder for a routine's held calls: none while the engine's switch is off.
template <class H>
Holding<H> holding(const HELD_VALUE_CONTROL& control, H& holder) {
    return control.on ? Holding<H>(&holder) : Holding<H>();
}

// The bits of one key argument: a real by its bits (so -0 is not 0 and a NaN matches its own bits),
// an integer, logical or code word by its value.
template <class T>
constexpr uint64_t key_bits(T v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "a held value's key is numbers");
    if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 8, "a real key is a double");
        return std::bit_cast<uint64_t>(v);
    } else {
        return static_cast<uint64_t>(v);
    }
}

// Whether a formed value may be held: a form that can fail answers std::nullopt (or a record that
// says so through a `held_keeps` of its own), which is formed again at the next call so that the
// failure is met again, with its message.
template <class T>
bool held_keeps(const T&) {
    return true;
}
template <class T>
bool held_keeps(const std::optional<T>& v) {
    return v.has_value();
}

template <class Value, class... Key>
struct Held {
    bool held = false;
    uint64_t tables;                          // the tables' version it was formed on (forms that read tables)
    std::array<uint64_t, sizeof...(Key)> key;  // the bits of the form's arguments
    Value value;

    bool holds(uint64_t version, const std::array<uint64_t, sizeof...(Key)>& k) const {
        return held && tables == version && same_key(k, std::index_sequence_for<Key...>{});
    }

private:
    // Word by word, unrolled: the comparison runs on every call of a step's correlations.
    template <std::size_t... I>
    bool same_key(const std::array<uint64_t, sizeof...(Key)>& k, std::index_sequence<I...>) const {
        return ((key[I] == k[I]) && ...);
    }
};

// Several values of one form: a key held in none takes the slot after the one last filled (the
// flows a step evaluates alternate, and one slot would be displaced at every call).
template <int Slots, class Value, class... Key>
struct HeldSlots {
    static_assert(Slots >= 1);
    Held<Value, Key...> slots[Slots];
    int last_filled = Slots - 1;
};

namespace held_detail {

template <class Value, class... Key, class Form>
const Value& take(Held<Value, Key...>& h, uint64_t version, const Form& form,
                  const std::array<uint64_t, sizeof...(Key)>& k) {
    if (h.holds(version, k)) return h.value;
    h.value = form();
    h.held = held_keeps(h.value);
    h.tables = version;
    h.key = k;
    return h.value;
}

template <int Slots, class Value, class... Key, class Form>
const Value& take(HeldSlots<Slots, Value, Key...>& s, uint64_t version, const Form& form,
                  const std::array<uint64_t, sizeof...(Key)>& k) {
    for (const Held<Value, Key...>& h : s.slots)
        if (h.holds(version, k)) return h.value;
    s.last_filled = (s.last_filled + 1) % Slots;
    return take(s.slots[s.last_filled], version, form, k);
}

}  // namespace held_detail

// form(args...), from the holder when it holds these very arguments; formed afresh without one.
template <class Value, class... Key>
Value held_call(Holding<Held<Value, Key...>> h, Value (*form)(Key...), std::type_identity_t<Key>... args) {
    if (!h) return form(args...);
    return held_detail::take(*h, 0, [form, args...] { return form(args...); }, {key_bits(args)...});
}
template <int Slots, class Value, class... Key>
Value held_call(Holding<HeldSlots<Slots, Value, Key...>> s, Value (*form)(Key...), std::type_identity_t<Key>... args) {
    if (!s) return form(args...);
    return held_detail::take(*s, 0, [form, args...] { return form(args...); }, {key_bits(args)...});
}

// form(context, args...) of a form that also reads tables of the context, from the holder when it
// holds these very arguments formed on this version of the tables; formed afresh without one.
template <class Context, class Value, class... Key>
Value held_call_on_tables(Holding<Held<Value, Key...>> h, uint64_t tables, Value (*form)(Context&, Key...),
                          Context& context, std::type_identity_t<Key>... args) {
    if (!h) return form(context, args...);
    return held_detail::take(*h, tables, [form, &context, args...] { return form(context, args...); },
                             {key_bits(args)...});
}

template <int Slots, class Context, class Value, class... Key>
Value held_call_on_tables(Holding<HeldSlots<Slots, Value, Key...>> s, uint64_t tables, Value (*form)(Context&, Key...),
                          Context& context, std::type_identity_t<Key>... args) {
    if (!s) return form(context, args...);
    return held_detail::take(*s, tables, [form, &context, args...] { return form(context, args...); },
                             {key_bits(args)...});
}

}  // namespace wymo
