/*
 * Writes and reads the framing and basic values of stored files. A file is a header (magic,
 * version, flags, body length), the body, and a CRC-32 of the body, with numbers stored low byte
 * first. Writing goes through begin_store_file, the body and finish_store_file in that order, and
 * unframe_store_file checks the frame before giving out the body. ByteSource reports malformed
 * input by throwing StoreFormatError.
 */
#include "engine/store/format.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace qz7 {

void ByteSink::u16(uint16_t v) {
    uint8_t* p = room(2);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void ByteSink::text(std::string_view s) {
    varuint(static_cast<uint32_t>(s.size()));
    // An empty view may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
}

void ByteSource::need(size_t n) const {
    // Compares with what is left instead of adding n to the position, so a huge n cannot wrap
    // round.
    if (n > remaining()) throw StoreFormatError("file ends early");
}

uint8_t ByteSource::u8() {
    need(1);
    return in_[pos_++];
}

uint16_t ByteSource::u16() {
    need(2);
    const uint16_t v = static_cast<uint16_t>(in_[pos_] | (in_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteSource::u32() {
    need(4);
    uint32_t v = 0;
    // Starts from the highest byte: 78 56 34 12 is read as 0x12345678.
    for (int i = 3; i >= 0; --i) v = (v << 8) | in_[pos_ + static_cast<size_t>(i)];
    pos_ += 4;
    return v;
}

float ByteSource::f32() { return std::bit_cast<float>(u32()); }

// Seven bits a byte, lowest first, with the top bit set while more follow: AC 02 gives 0x2C + (2
// << 7) = 300.
uint32_t ByteSource::varuint() {
    uint32_t v = 0;
    for (int i = 0; i < 5; ++i) {
        const uint8_t b = u8();
        // Four bytes carry 28 bits, so the fifth may add only four more and must be the last.
        if (i == 4 && b > 0x0F) throw StoreFormatError("number over 32 bits");
        v |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            // A closing zero byte adds nothing: 80 00 would be a second spelling of 0. Refusing it
            // leaves one encoding for each number.
            if (i > 0 && b == 0) throw StoreFormatError("number not in its shortest form");
            return v;
        }
    }
    throw StoreFormatError("number over 32 bits");
}

std::string ByteSource::text(size_t max_bytes) {
    return std::string(text_view(max_bytes));
}

// The view points into the input bytes and is valid only as long as they are; text() makes a copy.
std::string_view ByteSource::text_view(size_t max_bytes) {
    const uint32_t n = varuint();
    if (n > max_bytes)
        throw StoreFormatError("text of " + std::to_string(n) + " bytes over the limit of " +
                               std::to_string(max_bytes));
    need(n);
    const std::string_view s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return s;
}

void ByteSource::skip_varuints(uint32_t count) {
    // Each number ends with the first byte below 0x80; the numbers themselves are not checked.
    size_t p = pos_;
    for (uint32_t left = count; left > 0; ++p) {
        if (p >= in_.size()) throw StoreFormatError("file ends early");
        if ((in_[p] & 0x80) == 0) --left;
    }
    // Set only after all the numbers were found, so a throw leaves the position unchanged.
    pos_ = p;
}

bool ByteSource::boolean() {
    const uint8_t b = u8();
    if (b > 1) throw StoreFormatError("boolean neither 0 nor 1");
    return b == 1;
}

uint32_t store_crc32(std::span<const uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB a call; files are far smaller, but feed it in slices anyway.
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t n = std::min<size_t>(bytes.size() - done, 1u << 30);
        crc = crc32(crc, bytes.data() + done, static_cast<uInt>(n));
        done += n;
    }
    return static_cast<uint32_t>(crc);
}

size_t begin_store_file(ByteSink& out) {
    out.bytes(kStoreMagic);
    out.u16(kStoreFormatVersion);
    out.u16(0);
    out.u32(0);  // the body length, filled in by finish_store_file
    return out.size();
}

// Call it once, after the last body byte: later changes to the body would not match the length and
// checksum.
void finish_store_file(std::vector<uint8_t>& file, size_t body_start) {
    const std::span<const uint8_t> body(file.data() + body_start, file.size() - body_start);
    const auto length = static_cast<uint32_t>(body.size());
    const uint32_t crc = store_crc32(body);
    // The length is the header's last four bytes, just before the body.
    for (size_t i = 0; i < 4; ++i) file[body_start - 4 + i] = static_cast<uint8_t>(length >> (8 * i));
    // Appending may move the vector's storage and leave the body span dangling, so the checksum is
    // taken beforehand.
    ByteSink(file).u32(crc);
}

std::vector<uint8_t> frame_store_body(std::span<const uint8_t> body) {
    std::vector<uint8_t> file;
    file.reserve(kStoreHeaderSize + body.size() + kStoreTrailerSize);
    ByteSink out(file);
    const size_t body_start = begin_store_file(out);
    out.bytes(body);
    finish_store_file(file, body_start);
    return file;
}

// The result is a view into file, not a copy, so the caller must keep those bytes alive.
std::span<const uint8_t> unframe_store_file(std::span<const uint8_t> file, const StoreLimits& limits) {
    if (file.size() > limits.max_file_bytes)
        throw StoreFormatError("file of " + std::to_string(file.size()) + " bytes over the limit of " +
                               std::to_string(limits.max_file_bytes));
    if (file.size() < kStoreHeaderSize + kStoreTrailerSize) throw StoreFormatError("file too short");
    if (!std::equal(kStoreMagic.begin(), kStoreMagic.end(), file.begin())) throw StoreFormatError("not a stored file");
    ByteSource in(file.subspan(kStoreMagic.size()));
    if (in.u16() != kStoreFormatVersion) throw StoreFormatError("unknown format version");
    if (in.u16() != 0) throw StoreFormatError("unknown flags");
    const uint32_t body_length = in.u32();
    // The size check above keeps this subtraction from wrapping below zero. Demanding equality
    // also refuses extra bytes after the checksum.
    if (body_length != file.size() - kStoreHeaderSize - kStoreTrailerSize) {
        throw StoreFormatError("body length does not match the file size");
    }
    const auto body = file.subspan(kStoreHeaderSize, body_length);
    ByteSource trailer(file.subspan(kStoreHeaderSize + body_length));
    if (trailer.u32() != store_crc32(body)) throw StoreFormatError("checksum mismatch");
    return body;
}

}  // namespace qz7
