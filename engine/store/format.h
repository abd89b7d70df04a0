#pragma once
// Framing of a stored object file (see docs/store-format.md): the tag, the body length and the
// CRC-32 of the body, with the byte-level reading and writing that the writer and reader share.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qz7 {

inline constexpr std::array<uint8_t, 8> kStoreMagic = {'Q', 'Z', 'O', 'B', 'J', 0, '\r', '\n'};
inline constexpr uint16_t kStoreFormatVersion = 1;
inline constexpr size_t kStoreHeaderSize = 16;  // tag, version, flags, body length
inline constexpr size_t kStoreTrailerSize = 4;  // CRC-32 of the body

// Everything a reader accepts at most. A file over any limit is refused whole.
struct StoreLimits {
    size_t max_file_bytes = 64u << 20;  // also the most an inflated file may grow to
    size_t max_text_bytes = 1u << 20;
    uint32_t max_classes = 4096;
    uint32_t max_fields = 4096;
    uint32_t max_objects = 2'000'000;
    uint32_t max_elements = 1u << 22;  // of one container
    uint32_t max_grid_side = 4096;
    size_t memory_budget = 256u << 20;
    uint32_t max_depth = 64;  // references on the longest chain from the root
};

// A refused file. Never leaves the reader: retrieval turns it into "nothing".
class StoreFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The numbers of the encoding, each written into room the caller has made; each answers the byte after it.
inline uint8_t* put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    return p + 4;
}
// Unsigned LEB128, shortest form: at most five bytes.
inline size_t varuint_size(uint32_t v) {
    size_t n = 1;
    for (uint32_t rest = v >> 7; rest != 0; rest >>= 7) ++n;
    return n;
}
inline uint8_t* put_varuint(uint8_t* p, uint32_t v) {
    for (; v >= 0x80; v >>= 7) *p++ = static_cast<uint8_t>(v | 0x80);
    *p++ = static_cast<uint8_t>(v);
    return p;
}

class ByteSink {
public:
    explicit ByteSink(std::vector<uint8_t>& out) : out_(out) {}
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v);
    // The numbers a graph's fields are made of, inline: a file is millions of them.
    void u32(uint32_t v) { put_u32(room(4), v); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void varuint(uint32_t v) { put_varuint(room(varuint_size(v)), v); }
    void text(std::string_view s);
    void bytes(std::span<const uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    size_t size() const { return out_.size(); }
    // n bytes of room at the end, for the caller to fill.
    uint8_t* extend(size_t n) { return room(n); }

private:
    // Each value takes its room at the end in one step and is written there (a byte at a time through
    // push_back, or through a range insert, takes twice as long in debug builds).
    uint8_t* room(size_t n) {
        const size_t at = out_.size();
        out_.resize(at + n);
        return out_.data() + at;
    }
    std::vector<uint8_t>& out_;
};

// A cursor over bytes; every read is checked and a short read is a StoreFormatError.
class ByteSource {
public:
    explicit ByteSource(std::span<const uint8_t> in) : in_(in) {}
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32();
    // Refuses values over 32 bits and encodings longer than the shortest.
    uint32_t varuint();
    std::string text(size_t max_bytes);
    // The same text in place, valid as long as the bytes are.
    std::string_view text_view(size_t max_bytes);
    // Passes over `count` numbers as varuint reads them, without their checks.
    void skip_varuints(uint32_t count);
    bool boolean();
    size_t remaining() const { return in_.size() - pos_; }
    size_t position() const { return pos_; }

private:
    void need(size_t n) const;
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
};

// The framed file around a body, and the body of a framed file after its checks (tag, version,
// flags, exact length, CRC).
std::vector<uint8_t> frame_store_body(std::span<const uint8_t> body);
// The same frame written in place around a body: begin writes the header with its length left open and
// answers where the body starts; once the body follows it in `file`, finish fills in the length and
// appends the CRC.
size_t begin_store_file(ByteSink& out);
void finish_store_file(std::vector<uint8_t>& file, size_t body_start);
std::span<const uint8_t> unframe_store_file(std::span<const uint8_t> file, const StoreLimits& limits);

uint32_t store_crc32(std::span<const uint8_t> bytes);

}  // namespace qz7
