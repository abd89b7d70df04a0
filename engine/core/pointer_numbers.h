#pragma once
// Numbers kept by address: a flat open-addressed table of (address, number) pairs, for the walks over a
// whole object graph (numbering it for a file, copying it, comparing two). One array grown by doubling,
// never an allocation per entry as a node-based map makes. Numbers run from 1; 0 answers "none".
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qz7 {

class PointerNumbers {
public:
    // Room for `expected` entries before the first growth.
    explicit PointerNumbers(size_t expected = 0) { grow_to(capacity_for(expected)); }

    // The number of p, or 0 when p has none.
    uint32_t find(const void* p) const {
        for (size_t i = home(p);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == p) return s.number;
            if (!s.key) return 0;
        }
    }

    // Gives p (never null) the number n (never 0) unless p has one already; the number p holds after.
    uint32_t insert(const void* p, uint32_t n) {
        if (2 * (size_ + 1) > slots_.size()) grow_to(2 * slots_.size());
        for (size_t i = home(p);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == p) return s.number;
            if (!s.key) {
                s = Slot{p, n};
                ++size_;
                return n;
            }
        }
    }

    size_t size() const { return size_; }

    // What a table keyed by address (this one, or another of the same kind) takes: its room for `expected`
    // entries at most half full, and the home slot of an address in a table of 2^(64 - shift) slots
    // (Fibonacci hashing; the low bits of an address are the allocator's alignment).
    static size_t capacity_for(size_t expected) { return std::bit_ceil(std::max<size_t>(16, 2 * expected)); }
    static size_t home_of(const void* p, int shift) {
        const auto a = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
        return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) >> shift);
    }

private:
    struct Slot {
        const void* key = nullptr;
        uint32_t number = 0;
    };

    size_t home(const void* p) const { return home_of(p, shift_); }

    void grow_to(size_t capacity) {
        // The empty slots made by their constructor: filled from a copy of one, a sanitized build copies
        // them one call at a time.
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        size_ = 0;
        for (const Slot& s : old)
            if (s.key) insert(s.key, s.number);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t size_ = 0;
};

}  // namespace qz7
