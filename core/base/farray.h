#pragma once
// Fixed-bound arrays with stated lower bounds and column-major (first index fastest) storage, so
// that indices read exactly as in the block tables and flat offsets hold.
//
//   FArray<double, 100>               (1:100)
//   FArray<int64_t, 2, 10>            (1:2, 1:10)
//   FArrayB<double, Dim<0, 4>>        (0:4)
//   FArrayB<double, Dim<0, 4>, Dim<1, 3>>
//
// Every type here is an aggregate of one plain array, so it can be a constexpr table initialised
// in storage order, sits in a block with no padding, and keeps sizeof == count * sizeof(T).
// Indices are checked when WYMO_BOUNDS_CHECK is defined (Debug and sanitizer builds).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace wymo {

namespace farray_detail {
[[noreturn]] inline void out_of_bounds(int64_t index, int64_t lo, int64_t hi) {
    throw std::out_of_range("fixed-bound array index " + std::to_string(index) + " outside " +
                            std::to_string(lo) + ":" + std::to_string(hi));
}
}  // namespace farray_detail

// The n elements from p set to x, each element the same bits as the plain loop leaves. A long run
// of plain elements is filled by copies of its filled part, each doubling it up to a copy of
// MOST_BYTES: the library's copy moves several elements an instruction, the loop one or two, and
// a run's resets fill some hundreds of thousands (the property and result blocks). A larger copy
// the library makes by a repeated byte move, an instruction a byte as the counts see it.
template <class T>
constexpr void fill_elements(T* p, std::size_t n, const std::type_identity_t<T>& x) {
    constexpr std::size_t LONG_RUN = 64;
    constexpr std::size_t MOST_BYTES = 2048;
    constexpr std::size_t MOST = MOST_BYTES / sizeof(T) > LONG_RUN ? MOST_BYTES / sizeof(T) : LONG_RUN;
    if (std::is_constant_evaluated() || !std::is_trivially_copyable_v<T> || n <= LONG_RUN) {
        for (std::size_t i = 0; i < n; ++i) p[i] = x;
        return;
    }
    for (std::size_t i = 0; i < LONG_RUN; ++i) p[i] = x;
    for (std::size_t done = LONG_RUN; done < n;) {
        std::size_t k = done < n - done ? done : n - done;
        if (k > MOST) k = MOST;
        std::memcpy(p + done, p, k * sizeof(T));
        done += k;
    }
}

template <int64_t Lo, int64_t Hi>
struct Dim {
    static_assert(Hi >= Lo, "an empty dimension");
    static constexpr int64_t lo = Lo;
    static constexpr int64_t hi = Hi;
    static constexpr int64_t extent = Hi - Lo + 1;
};

// A view of consecutive elements addressed with the caller's own bounds, for routines that take
// "an array from index first" (a column of a table, a slice of a block). It does not own.
template <class T>
class ArrayRef {
public:
    constexpr ArrayRef() = default;
    constexpr ArrayRef(T* base, int64_t lo, int64_t hi) : p_(base), lo_(lo), hi_(hi) {}
    constexpr T& operator()(int64_t i) const {
#ifdef WYMO_BOUNDS_CHECK
        if (i < lo_ || i > hi_) farray_detail::out_of_bounds(i, lo_, hi_);
#endif
        return p_[i - lo_];
    }
    constexpr int64_t lo() const { return lo_; }
    constexpr int64_t hi() const { return hi_; }
    constexpr int64_t size() const { return hi_ - lo_ + 1; }
    constexpr T* data() const { return p_; }
    // The same storage seen from another lower bound (a Fortran dummy array of the callee's shape).
    constexpr ArrayRef rebased(int64_t new_lo) const { return ArrayRef(p_, new_lo, new_lo + size() - 1); }
    // Elements i..hi() seen as a new array starting at new_lo (an actual argument "A(i)").
    constexpr ArrayRef from(int64_t i, int64_t new_lo = 1) const {
        (void)(*this)(i);
        return ArrayRef(p_ + (i - lo_), new_lo, new_lo + (hi_ - i));
    }
    operator ArrayRef<const T>() const { return ArrayRef<const T>(p_, lo_, hi_); }

private:
    T* p_ = nullptr;
    int64_t lo_ = 1;
    int64_t hi_ = 0;
};

// A view of consecutive elements with a shape fixed at run time, for a buffer of fixed size that
// each case addresses with its own extents (a table sized by the rows and tubes of the bundle).
// The shape must fit the storage (checked when the view is made); indices are checked against
// the shape when WYMO_BOUNDS_CHECK is defined. Column-major: the first index varies fastest.
struct DimExtent {
    int64_t lo;
    int64_t hi;  // hi = lo - 1 for an empty dimension
};

template <class T, int64_t R>
class ShapedRef {
    static_assert(R >= 1 && R <= 4, "one to four dimensions");

public:
    template <class... E>
    ShapedRef(ArrayRef<T> storage, E... dims) : p_(storage.data()), d_{dims...} {
        static_assert(sizeof...(E) == R, "one extent per dimension");
        count_ = 1;
        for (int64_t k = 0; k < R; ++k) {
            if (d_[k].hi < d_[k].lo - 1) throw std::out_of_range("shaped view with a negative extent");
            count_ *= d_[k].hi - d_[k].lo + 1;
        }
        if (count_ > storage.size())
            throw std::out_of_range("shaped view of " + std::to_string(count_) + " elements over " +
                                    std::to_string(storage.size()));
    }
    template <class... I>
    T& operator()(I... idx) const {
        static_assert(sizeof...(I) == R, "wrong number of indices");
        const int64_t ix[] = {static_cast<int64_t>(idx)...};
        int64_t off = 0, stride = 1;
        for (int64_t k = 0; k < R; ++k) {
#ifdef WYMO_BOUNDS_CHECK
            if (ix[k] < d_[k].lo || ix[k] > d_[k].hi) farray_detail::out_of_bounds(ix[k], d_[k].lo, d_[k].hi);
#endif
            off += (ix[k] - d_[k].lo) * stride;
            stride *= d_[k].hi - d_[k].lo + 1;
        }
        return p_[off];
    }
    int64_t lower(int64_t dim) const { return d_[dim - 1].lo; }
    int64_t upper(int64_t dim) const { return d_[dim - 1].hi; }
    int64_t size() const { return count_; }
    // The elements of the shape in storage order, 1..size().
    ArrayRef<T> flat() const { return ArrayRef<T>(p_, 1, count_); }
    operator ShapedRef<const T, R>() const { return ShapedRef<const T, R>(*this); }

private:
    template <class U, int64_t Q>
    friend class ShapedRef;
    template <class U>
    explicit ShapedRef(const ShapedRef<U, R>& other) : p_(other.p_), count_(other.count_) {
        for (int64_t k = 0; k < R; ++k) d_[k] = other.d_[k];
    }
    T* p_;
    DimExtent d_[R];
    int64_t count_ = 0;
};

template <class T, class... D>
struct FArrayB {
    static_assert(sizeof...(D) >= 1 && sizeof...(D) <= 4, "one to four dimensions");
    static constexpr int64_t rank = sizeof...(D);
    static constexpr int64_t count = (D::extent * ...);
    // Sized, not left to the initialiser: clang will not read an element of an array of unknown
    // bound in a constant expression, and every constexpr table indexes through these.
    static constexpr int64_t lbound[sizeof...(D)] = {D::lo...};
    static constexpr int64_t ubound[sizeof...(D)] = {D::hi...};

    T v[count];

    template <class... I>
    constexpr T& operator()(I... idx) {
        return v[offset(static_cast<int64_t>(idx)...)];
    }
    template <class... I>
    constexpr const T& operator()(I... idx) const {
        return v[offset(static_cast<int64_t>(idx)...)];
    }

    // Zero-based position of an element in storage order.
    template <class... I>
    static constexpr int64_t offset(I... idx) {
        static_assert(sizeof...(I) == sizeof...(D), "wrong number of indices");
        const int64_t ix[] = {static_cast<int64_t>(idx)...};
        int64_t off = 0, stride = 1;
        for (int64_t k = 0; k < rank; ++k) {
#ifdef WYMO_BOUNDS_CHECK
            if (ix[k] < lbound[k] || ix[k] > ubound[k]) farray_detail::out_of_bounds(ix[k], lbound[k], ubound[k]);
#endif
            off += (ix[k] - lbound[k]) * stride;
            stride *= ubound[k] - lbound[k] + 1;
        }
        return off;
    }

    static constexpr int64_t lower(int64_t dim) { return lbound[dim - 1]; }
    static constexpr int64_t upper(int64_t dim) { return ubound[dim - 1]; }
    static constexpr int64_t extent(int64_t dim) { return ubound[dim - 1] - lbound[dim - 1] + 1; }
    static constexpr int64_t size() { return count; }

    constexpr T* data() { return v; }
    constexpr const T* data() const { return v; }
    constexpr T* begin() { return v; }
    constexpr T* end() { return v + count; }
    constexpr const T* begin() const { return v; }
    constexpr const T* end() const { return v + count; }

    constexpr void fill(const T& x) { fill_elements(v, static_cast<std::size_t>(count), x); }

    // The whole array as one run of elements 1..count (storage order), as a Fortran caller
    // passing the array to a routine that declares it one-dimensional.
    constexpr ArrayRef<T> flat(int64_t new_lo = 1) { return ArrayRef<T>(v, new_lo, new_lo + count - 1); }
    constexpr ArrayRef<const T> flat(int64_t new_lo = 1) const {
        return ArrayRef<const T>(v, new_lo, new_lo + count - 1);
    }
    // The elements from (idx...) to the end of storage, seen from new_lo: the "A(i,j)" actual
    // argument of a column or a slice.
    template <class... I>
    constexpr ArrayRef<T> at(I... idx) {
        const int64_t o = offset(idx...);
        return ArrayRef<T>(v + o, 1, count - o);
    }
    template <class... I>
    constexpr ArrayRef<const T> at(I... idx) const {
        const int64_t o = offset(idx...);
        return ArrayRef<const T>(v + o, 1, count - o);
    }
};

template <int64_t N>
using Dim1 = Dim<1, N>;

template <class T, int64_t... N>
using FArray = FArrayB<T, Dim<1, N>...>;

}  // namespace wymo
