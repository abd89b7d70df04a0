#pragma once
// The row loops every frame spends its time in, written four pixels a vector with the compiler's vector
// extension so that they stay fast in every build type (no target-specific instructions).
#include <cstdint>
#include <cstring>

namespace plat::gfx {

using Pixels4 = uint32_t __attribute__((vector_size(16)));

// out[x] = in[x] unless in[x] == key (all 32 bits compared). The rows must not overlap. These loops go
// eight pixels a step through pointers: counted by index, the counting cost as much as the copy.
inline void copy_row_keyed(uint32_t* __restrict out, const uint32_t* __restrict in, int n, uint32_t key) {
    const Pixels4 k = {key, key, key, key};
    const auto four = [&k](uint32_t* to, const uint32_t* from) {
        Pixels4 s, d;
        std::memcpy(&s, from, sizeof s);
        std::memcpy(&d, to, sizeof d);
        const Pixels4 keep = static_cast<Pixels4>(s == k);
        d = (d & keep) | (s & ~keep);
        std::memcpy(to, &d, sizeof d);
    };
    const uint32_t* const end = in + n;
    for (; end - in >= 8; in += 8, out += 8) {
        four(out, in);
        four(out + 4, in + 4);
    }
    if (end - in >= 4) {
        four(out, in);
        in += 4, out += 4;
    }
    for (; in != end; ++in, ++out) *out = *in == key ? *out : *in;
}

// out[x] = in[x]. The rows must not overlap. Rows of whole pictures are copied this way rather than by
// the C library's copy, whose string-move instruction some processors run at a fraction of the speed
// when source and destination lie at nearly the same place within a memory page, as rows of equal
// pictures often do.
inline void copy_row(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
    const uint32_t* const end = in + n;
    for (; end - in >= 8; in += 8, out += 8) {
        Pixels4 a, b;
        std::memcpy(&a, in, sizeof a);
        std::memcpy(&b, in + 4, sizeof b);
        std::memcpy(out, &a, sizeof a);
        std::memcpy(out + 4, &b, sizeof b);
    }
    for (; in != end; ++in, ++out) *out = *in;
}

// out[x] = in[x] & mask. The rows must not overlap.
inline void copy_row_masked(uint32_t* __restrict out, const uint32_t* __restrict in, int n, uint32_t mask) {
    const Pixels4 m = {mask, mask, mask, mask};
    const uint32_t* const end = in + n;
    for (; end - in >= 8; in += 8, out += 8) {
        Pixels4 a, b;
        std::memcpy(&a, in, sizeof a);
        std::memcpy(&b, in + 4, sizeof b);
        a &= m;
        b &= m;
        std::memcpy(out, &a, sizeof a);
        std::memcpy(out + 4, &b, sizeof b);
    }
    for (; in != end; ++in, ++out) *out = *in & mask;
}

// out[x] = palette[in[x]] unless that colour is the key: copy_row_keyed for a paletted source row.
inline void copy_row_keyed(uint32_t* __restrict out, const uint8_t* __restrict in, int n,
                           const uint32_t* __restrict palette, uint32_t key) {
    int x = 0;
    const Pixels4 k = {key, key, key, key};
    for (; x + 4 <= n; x += 4) {
        const Pixels4 s = {palette[in[x]], palette[in[x + 1]], palette[in[x + 2]], palette[in[x + 3]]};
        Pixels4 d;
        std::memcpy(&d, out + x, sizeof d);
        const Pixels4 keep = static_cast<Pixels4>(s == k);
        d = (d & keep) | (s & ~keep);
        std::memcpy(out + x, &d, sizeof d);
    }
    for (; x < n; ++x) out[x] = palette[in[x]] == key ? out[x] : palette[in[x]];
}

}  // namespace plat::gfx
