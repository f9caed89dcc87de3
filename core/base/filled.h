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

// A fixed-bound array member that starts with every element at Start::value, set by a fill when
// the array is made. A member initialised from filled() starts as a copy of a constant image of
// the whole array; for the large result areas that copy cost more than the fill, and the fill
// reads nothing. The value comes as a type: not every compiler the project builds with takes a
// double as a template argument. It is the array itself in every other respect (standard layout,
// no member of its own).
template <class A, class Start>
struct FilledArray : A {
    FilledArray() { this->fill(Start::value); }
};

}  // namespace wymo
