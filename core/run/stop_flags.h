#pragma once
// The stop flags shared with the engine: ten 32-bit words. The host's Stop sets word 1 from
// another thread while the core runs, so every word is atomic. The core reads words 1 and 2
// together as one 64-bit integer (word 1 the low half) and stops when it equals 1.
#include <array>
#include <atomic>
#include <cstdint>

namespace wymo {

struct STOP_FLAGS {
    std::array<std::atomic<int32_t>, 10> words{};
};

// The stop word: words 1 and 2 read together equal 1.
inline bool stop_word_set(const STOP_FLAGS& f) {
    const uint64_t low = static_cast<uint32_t>(f.words[0].load(std::memory_order_acquire));
    const uint64_t high = static_cast<uint32_t>(f.words[1].load(std::memory_order_acquire));
    return ((high << 32) | low) == 1;
}

struct PROPERTY_EXCHANGE_CONTROL;
struct STREAM_COMPOSITION_RESULTS;

// The areas the core registers with the engine at its reset; the engine reads them. Null until
// the first engine reset. The property input is reached from the exchange control; the two
// further places inside it that the engine was once given are read by nothing and not kept.
struct CoreAreaPointers {
    STOP_FLAGS* stop_flags = nullptr;
    PROPERTY_EXCHANGE_CONTROL* property_input = nullptr;
    double* stream_property_records = nullptr;  // first value of the stream property records
    STREAM_COMPOSITION_RESULTS* stream_compositions = nullptr;
};

}  // namespace wymo
