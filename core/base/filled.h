#pragma once

namespace wymo {

// A fixed-bound array with every element set to one value, for member initialisers of areas that
// must not start at zero (a real result starts at the missing marker, an integer one at -32767).
template <class A, class V>
constexpr A filled(V value) {
    A a{};
    a.fill(value);
    return a;
}

}  // namespace wymo
